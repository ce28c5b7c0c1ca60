/*
 * Changes and displays the members of a composed form by name, for the command line's --set and
 * --show-form. SetFormMember looks for a control first, then for a plain field of the regular
 * form, then for the orders query, and the text is converted according to what it finds. The
 * converters throw on a bad value before anything is assigned, so a refused member keeps its old
 * value. ShowForm is the reading side and changes nothing. Both expect the form's queries to have
 * been opened by the composer.
 */
#include "hostapp/PrintFormMembers.h"

#include "hostapp/PrintOptions.h"
#include "hostapp/ResultTable.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Utf8.h"

#include <cstdio>
#include <ostream>

namespace vornu::hostapp {

using namespace vornu::printing;

namespace {

// Never returns, which is why the converters can end with a call to it and need no value to give
// back.
[[noreturn]] void Refuse(const std::string& member, const std::string& value, const std::string& wanted) {
    throw GeneralError("member " + member + " needs " + wanted + ", not '" + value + "'");
}

double Number(const std::string& member, const std::string& value) {
    auto n = ParseTypedNumber(value);
    if (!n) Refuse(member, value, "a number");
    return *n;
}

long long Whole(const std::string& member, const std::string& value) {
    const double n = Number(member, value);
    if (n != static_cast<double>(static_cast<long long>(n))) Refuse(member, value, "a whole number");
    return static_cast<long long>(n);
}

// Case and surrounding spaces do not matter, so " sim " is true. Only plain ASCII spellings match;
// an accented "não" is refused.
bool Flag(const std::string& member, const std::string& value) {
    const std::string v = utf8::UpperAscii(utf8::Trim(value));
    if (v == "1" || v == "S" || v == "TRUE" || v == "SIM") return true;
    if (v == "0" || v == "N" || v == "FALSE" || v == "NAO") return false;
    Refuse(member, value, "1 or 0");
}

// A lone "0" gives the zero time without needing a colon.
DateTime Time(const std::string& member, const std::string& value) {
    const std::string v = utf8::Trim(value);
    if (v == "0") return DateTime(0);
    int h = -1, m = -1, s = 0;
    char rest = 0;
    // The seconds are optional: "12:30" fills two fields and leaves s at 0. The final %c is there
    // to catch text after the seconds, as "12:30:15x" fills four fields and is refused.
    const int n = std::sscanf(v.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &rest);
    if ((n != 2 && n != 3) || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
        Refuse(member, value, "a time hh:mm[:ss]");
    // A time is held as a fraction of a day: 06:30 is 23400 seconds, and 23400 / 86400 gives about
    // 0.2708.
    return DateTime((h * 3600.0 + m * 60.0 + s) / 86400.0);
}

// Lets one command-line argument carry several memo lines: a backslash followed by n becomes a CR
// LF pair. Any other backslash, including one at the very end, is copied as it is, and there is no
// way to write the pair literally.
std::string MemoText(const std::string& value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            out += "\r\n";
            ++i;
        } else {
            out += value[i];
        }
    }
    return out;
}

// Returns false only for a control type without a branch, which SetFormMember reports as chosen
// with --select; a bad value throws instead. The first type that matches wins, so a class derived
// from one already listed has to be tested ahead of it.
bool SetControl(TFormControl& c, const std::string& value) {
    const std::string& name = c.Name;
    if (auto* e = dynamic_cast<TEdit*>(&c)) {
        e->Text = value;
    } else if (auto* m = dynamic_cast<TMemo*>(&c)) {
        m->SetText(MemoText(value));
    } else if (auto* b = dynamic_cast<TCheckBox*>(&c)) {
        b->Checked = Flag(name, value);
    } else if (auto* r = dynamic_cast<TRadioGroup*>(&c)) {
        const long long index = Whole(name, value);
        // -1 is allowed and means no item chosen; with three items the range is -1 to 2. Checking
        // before the cast keeps a large number from being cut down to a valid index.
        if (index < -1 || index >= static_cast<long long>(r->Items.size())) Refuse(name, value, "an item index");
        r->ItemIndex = static_cast<int>(index);
    } else if (auto* d = dynamic_cast<TDateEdit*>(&c)) {
        // "0" sets the zero date and must be tested first, as it is not in the dd/mm/yyyy form
        // asked for below.
        if (utf8::Trim(value) == "0") {
            d->Date = DateTime(0);
        } else {
            auto day = TryStrToDate(utf8::Trim(value));
            if (!day) Refuse(name, value, "a date dd/mm/yyyy");
            d->Date = *day;
        }
    } else if (auto* t = dynamic_cast<TTimeEdit*>(&c)) {
        t->Time = Time(name, value);
    } else if (auto* n = dynamic_cast<TNumEdit*>(&c)) {
        n->SetValue(Number(name, value));
    } else {
        return false;   // the grid: chosen with --select
    }
    return true;
}

// Names are compared exactly, including case, and false means the name is not one of these. The
// list is kept by hand: a field added to the form can be set only once it has a line here.
bool SetPlain(TF_CertificadoInspecao& f, const std::string& member, const std::string& value) {
    auto whole = [&](int& target) { target = static_cast<int>(Whole(member, value)); };
    auto number = [&](double& target) { target = Number(member, value); };
    if (member == "ColunaInicial") whole(f.ColunaInicial);
    else if (member == "NumeroDocumento") whole(f.NumeroDocumento);
    else if (member == "QuantidadeItens") whole(f.QuantidadeItens);
    else if (member == "LayoutAlternativo") whole(f.LayoutAlternativo);
    else if (member == "Diversos") f.Diversos = Flag(member, value);
    else if (member == "DiversosVerificado") f.DiversosVerificado = Flag(member, value);
    else if (member == "ConsignatarioReferencia") f.ConsignatarioReferencia = value;
    else if (member == "DestinoReferencia") f.DestinoReferencia = value;
    else if (member == "PrimeiroConsignatario") f.PrimeiroConsignatario = value;
    else if (member == "PrimeiroDestino") f.PrimeiroDestino = value;
    else if (member == "TotalQuantidadePagina") number(f.TotalQuantidadePagina);
    else if (member == "TotalPesoPagina") number(f.TotalPesoPagina);
    else if (member == "SomaQuantidade") number(f.SomaQuantidade);
    else if (member == "SomaPeso") number(f.SomaPeso);
    else return false;
    return true;
}

std::string ControlValue(TFormControl& c) {
    if (auto* e = dynamic_cast<TEdit*>(&c)) return "\"" + e->Text + "\"";
    if (auto* m = dynamic_cast<TMemo*>(&c)) {
        std::string lines;
        for (const std::string& l : m->Lines()) lines += "\n      | " + l;
        return std::to_string(m->LineCount()) + " line(s) at width " + std::to_string(m->WrapWidth()) + lines;
    }
    if (auto* b = dynamic_cast<TCheckBox*>(&c)) return (b->Checked ? "checked (" : "unchecked (") + b->Caption + ")";
    if (auto* r = dynamic_cast<TRadioGroup*>(&c)) {
        // Guards the access to Items: with -1 or an index past the end, only the number is shown.
        // The size is cast to int so that -1 is compared as a signed number.
        const bool valid = r->ItemIndex >= 0 && r->ItemIndex < static_cast<int>(r->Items.size());
        return std::to_string(r->ItemIndex) + (valid ? " (" + r->Items[static_cast<std::size_t>(r->ItemIndex)] + ")" : "");
    }
    if (auto* d = dynamic_cast<TDateEdit*>(&c)) return d->HasDate() ? DateTimeToStr(d->Date) : "(none)";
    if (auto* t = dynamic_cast<TTimeEdit*>(&c)) return t->HasTime() ? TimeToStr(t->Time) : "(none)";
    // Shows the edit's text beside its value, as the two may differ by formatting.
    if (auto* n = dynamic_cast<TNumEdit*>(&c)) return n->Text() + " (Value " + FormatFloat("0.##", n->Value()) + ")";
    if (auto* g = dynamic_cast<TMultiSelectGrid*>(&c)) return std::to_string(g->SelectedCount()) + " row(s) selected";
    return "";
}

} // namespace

// Each call acts on what earlier ones left. Setting Q_Pedidos reloads ObsComplementar, so a text
// given to that memo must come after it to survive.
void SetFormMember(TFormularioEmissao& form, const std::string& member, const std::string& value) {
    if (TFormControl* c = form.FindControl(member)) {
        if (SetControl(*c, value)) return;
        throw GeneralError("member " + member + " is chosen with --select, not --set");
    }
    if (auto* regular = dynamic_cast<TF_CertificadoInspecao*>(&form)) {
        if (SetPlain(*regular, member, value)) return;
        if (member == "Q_Pedidos") {
            // The orders grid's current row, and the memo that shows its certificate observation.
            const long long order = Whole(member, value);
            // Moves only the current row; the orders selected in the grid are a separate choice. A
            // number that is not found throws before the memo is touched.
            if (!regular->Q_Pedidos.Locate("SEQUENCIAL_PEDIDO", Variant(order))) {
                throw GeneralError("member Q_Pedidos has no order " + std::to_string(order) + " (see --orders)");
            }
            regular->ObsComplementar.SetText(regular->Q_Pedidos.FieldByName("OBSERVACAO_CERTIFICADO").AsString());
            return;
        }
    }
    throw GeneralError(std::string(form.ClassName()) + " has no member " + member);
}

// The plain fields exist only on the regular form, so the stand-alone form shows just its controls
// and queries.
void ShowForm(TFormularioEmissao& form, std::ostream& out) {
    out << form.ClassName() << "\n";
    for (TFormControl* c : form.Controls()) out << "  " << c->Name << " = " << ControlValue(*c) << "\n";
    if (auto* f = dynamic_cast<TF_CertificadoInspecao*>(&form)) {
        out << "  ColunaInicial = " << f->ColunaInicial << "\n"
            << "  NumeroDocumento = " << f->NumeroDocumento << "\n"
            << "  QuantidadeItens = " << f->QuantidadeItens << "\n"
            << "  LayoutAlternativo = " << f->LayoutAlternativo << "\n"
            << "  Diversos = " << f->Diversos << ", DiversosVerificado = " << f->DiversosVerificado << "\n"
            << "  ConsignatarioReferencia = \"" << f->ConsignatarioReferencia << "\"\n"
            << "  DestinoReferencia = \"" << f->DestinoReferencia << "\"\n"
            << "  TotalQuantidadePagina = " << FormatFloat(",0.00", f->TotalQuantidadePagina) << "\n"
            << "  TotalPesoPagina = " << FormatFloat(",0.000", f->TotalPesoPagina) << "\n";
    }
    // A closed query is still named, marked as closed, but it has no rows to list.
    for (db::TQuery* q : form.Queries()) {
        out << "\n" << q->Name() << (q->Active() ? "" : " (closed)") << "\n";
        if (!q->Active()) continue;
        // Read from the held records, so the query keeps its current row.
        ResultTable table(q->FieldNames());
        for (int r = 0; r < q->RecordCount(); ++r) {
            std::vector<db::Value> row;
            for (int c = 0; c < q->FieldCount(); ++c) row.emplace_back(q->ValueAt(r, c));
            table.AddRow(row);
        }
        out << table.Text();
    }
}

} // namespace vornu::hostapp
