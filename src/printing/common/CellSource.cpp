/*
 * Builds the small expression trees that say what a cell prints and when. Each factory wraps a
 * lambda and a readable description in a shared node, and composite sources hold copies of their
 * operands and call their Eval in turn. Nothing is read when a tree is built: controls, queries,
 * kept values and totals are looked up in the PrintContext at each evaluation, so one descriptor
 * serves row after row. A misspelled control or kept name therefore shows up while printing, not
 * while the table is set up.
 */
#include "printing/common/CellSource.h"

#include "dbutil/TextRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Utf8.h"
#include "platform/db/Field.h"

namespace vornu::printing {

namespace {

// Every node is a function with its description: the trees stay data, the evaluation stays short.
struct SrcFn final : Src::Node {
    std::string description;
    std::function<std::string(const PrintContext&)> fn;
    SrcFn(std::string d, std::function<std::string(const PrintContext&)> f)
        : description(std::move(d)), fn(std::move(f)) {}
    std::string Eval(const PrintContext& ctx) const override { return fn(ctx); }
    std::string Describe() const override { return description; }
};

// The counterpart of SrcFn for conditions, with a bool result.
struct CondFn final : Cond::Node {
    std::string description;
    std::function<bool(const PrintContext&)> fn;
    CondFn(std::string d, std::function<bool(const PrintContext&)> f) : description(std::move(d)), fn(std::move(f)) {}
    bool Eval(const PrintContext& ctx) const override { return fn(ctx); }
    std::string Describe() const override { return description; }
};

// Decides whether a text counts as present without changing it: three blanks are absent under
// Trimmed but present as typed.
bool Given(const std::string& text, TextTest test) {
    return test == TextTest::Trimmed ? !utf8::Trim(text).empty() : !text.empty();
}

// Reads the text of an edit, a memo or a numeric edit. Another kind of control, such as a check
// box, raises an error instead of printing blank.
std::string ControlText(const PrintContext& ctx, const std::string& name) {
    TFormControl& c = ctx.Control(name);
    if (auto* e = dynamic_cast<TEdit*>(&c)) return e->Text;
    if (auto* m = dynamic_cast<TMemo*>(&c)) return m->Text();
    if (auto* n = dynamic_cast<TNumEdit*>(&c)) return n->Text();
    throw GeneralError("O controle " + name + " não tem texto.");
}

const char* TestName(TextTest t) { return t == TextTest::Trimmed ? "trimmed" : "as typed"; }

} // namespace

// The other Src factories end here, so each source has both an evaluation and a description.
Src Src::Custom(std::string description, std::function<std::string(const PrintContext&)> fn) {
    return Src(std::make_shared<SrcFn>(std::move(description), std::move(fn)));
}

Src Src::Text(std::string text) {
    return Custom("\"" + text + "\"", [text](const PrintContext&) { return text; });
}

// Reads the row current at evaluation, which lets the same item cell print a different text for
// each row.
Src Src::Column(std::string name) {
    return Custom(name, [name](const PrintContext& ctx) { return ctx.Column(name); });
}

Src Src::QueryColumn(std::string query, std::string column) {
    return Custom(query + "." + column,
                  [query, column](const PrintContext& ctx) { return ctx.Query(query).FieldByName(column).AsString(); });
}

Src Src::Edit(std::string control) {
    return Custom(control, [control](const PrintContext& ctx) { return ControlText(ctx, control); });
}

// A name that was not kept raises an error, so a forgotten capture cannot pass for an empty field;
// a value kept as empty prints empty.
Src Src::Kept(std::string name) {
    return Custom("kept " + name, [name](const PrintContext& ctx) {
        auto it = ctx.Kept.find(name);
        if (it == ctx.Kept.end()) throw GeneralError("Valor de impressão não guardado: " + name);
        return it->second;
    });
}

// The name is compared at evaluation, so an unknown member raises its error when the cell prints.
// A new text member needs its own line here.
Src Src::Member(std::string name) {
    return Custom(name, [name](const PrintContext& ctx) -> std::string {
        const TF_CertificadoInspecao& f = ctx.RegularForm();
        if (name == "ConsignatarioReferencia") return f.ConsignatarioReferencia;
        if (name == "DestinoReferencia") return f.DestinoReferencia;
        if (name == "PrimeiroConsignatario") return f.PrimeiroConsignatario;
        if (name == "PrimeiroDestino") return f.PrimeiroDestino;
        if (name == "ConsignatarioAtual") return f.ConsignatarioAtual;
        if (name == "DestinoAtual") return f.DestinoAtual;
        throw GeneralError("Membro de texto desconhecido: " + name);
    });
}

// The fallback is evaluated just when the typed text does not count as given. The typed text is
// returned as it is, so under Trimmed " 123 " passes the test and keeps its blanks.
Src Src::Override(std::string control, Src fallback, TextTest test) {
    return Custom(control + " (" + TestName(test) + ") else " + fallback.Describe(),
                  [control, fallback, test](const PrintContext& ctx) {
                      std::string typed = ControlText(ctx, control);
                      return Given(typed, test) ? typed : fallback.Eval(ctx);
                  });
}

// The box alone decides: when it is checked, an empty control prints empty and the other source is
// not consulted.
Src Src::TypedIfChecked(std::string checkBox, std::string control, Src otherwise) {
    return Custom(checkBox + " ? " + control + " : " + otherwise.Describe(),
                  [checkBox, control, otherwise](const PrintContext& ctx) {
                      return ctx.ControlAs<TCheckBox>(checkBox).Checked ? ControlText(ctx, control)
                                                                       : otherwise.Eval(ctx);
                  });
}

Src Src::Diversos(Src otherwise) {
    return Custom("Diversos ? \"DIVERSOS\" : " + otherwise.Describe(), [otherwise](const PrintContext& ctx) {
        return ctx.RegularForm().Diversos ? std::string("DIVERSOS") : otherwise.Eval(ctx);
    });
}

// Evaluates the first source once and reuses the result. The second is not tested, so the cell is
// empty when both are.
Src Src::FirstNonEmpty(Src first, Src second, TextTest test) {
    return Custom(first.Describe() + " (" + TestName(test) + ") else " + second.Describe(),
                  [first, second, test](const PrintContext& ctx) {
                      std::string a = first.Eval(ctx);
                      return Given(a, test) ? a : second.Eval(ctx);
                  });
}

// Evaluates just the chosen branch. In Zerdol's F18 to F20 the flag imprimeDados1 selects between
// the issue date and today.
Src Src::IfFlag(std::string flag, Src then, Src otherwise) {
    return Custom(flag + " ? " + then.Describe() + " : " + otherwise.Describe(),
                  [flag, then, otherwise](const PrintContext& ctx) {
                      return ctx.Flag(flag) ? then.Eval(ctx) : otherwise.Eval(ctx);
                  });
}

// For a source that yields text: an empty text counts as 0, and anything else, blanks included,
// goes to StrToFloat. A width of 0 or less leaves the number unpadded.
Src Src::Number(Src value, std::string pattern, int width) {
    return Custom(value.Describe() + " \"" + pattern + "\"" + (width > 0 ? " >" + std::to_string(width) : ""),
                  [value, pattern, width](const PrintContext& ctx) {
                      const std::string text = value.Eval(ctx);
                      const double v = text.empty() ? 0.0 : StrToFloat(text);
                      const std::string formatted = FormatFloat(pattern, v);
                      return width > 0 ? dbutil::PreencheEsquerda(formatted, width) : formatted;
                  });
}

// Takes the column as a number, without the detour through text that Number makes. PESO with
// ",0.000" and width 15 is described as PESO ",0.000" >15.
Src Src::NumberColumn(std::string column, std::string pattern, int width) {
    return Custom(column + " \"" + pattern + "\"" + (width > 0 ? " >" + std::to_string(width) : ""),
                  [column, pattern, width](const PrintContext& ctx) {
                      const std::string formatted = FormatFloat(pattern, ctx.ColumnNumber(column));
                      return width > 0 ? dbutil::PreencheEsquerda(formatted, width) : formatted;
                  });
}

// Reads the running totals at evaluation, so the result depends on when the block prints. Unlike
// Number, it pads whatever the width is.
Src Src::PageTotal(Total which, std::string pattern, int width, TotalFrom from) {
    std::string d = std::string(which == Total::Weight ? "weight" : "quantity") + " total" +
                    (from == TotalFrom::Form ? " (form)" : "") + " \"" + pattern + "\" >" + std::to_string(width);
    return Custom(d, [which, pattern, width, from](const PrintContext& ctx) {
        double v = 0;
        if (from == TotalFrom::Page) {
            v = which == Total::Weight ? ctx.Page.TotalPeso : ctx.Page.TotalQuantidade;
        } else {
            // The regular form is asked for just when the form's own totals are wanted; page
            // totals come from the context alone.
            const TF_CertificadoInspecao& f = ctx.RegularForm();
            v = which == Total::Weight ? f.TotalPesoPagina : f.TotalQuantidadePagina;
        }
        return dbutil::PreencheEsquerda(FormatFloat(pattern, v), width);
    });
}

// Formats zero like any other number; a sheet that must leave the field blank pairs it with
// Cond::CopiesPositive, as F16 does.
Src Src::Copies(std::string pattern) {
    return Custom("edVias \"" + pattern + "\"", [pattern](const PrintContext& ctx) {
        return FormatFloat(pattern, ctx.ControlAs<TNumEdit>("edVias").Value());
    });
}

// Formats the time whether or not one was set, which is why F14 carries Cond::TimeSet.
Src Src::SealTime() {
    return Custom("AdrockDateTimeEdit3 long time", [](const PrintContext& ctx) {
        return TimeToStr(ctx.ControlAs<TTimeEdit>("AdrockDateTimeEdit3").Time);
    });
}

// The part's enum value indexes the names array, so a new or reordered DatePartKind must be
// matched there as well as in the switch.
Src Src::Date(DatePartKind part, DateRef ref) {
    static const char* const names[] = {"day", "month name", "year", "short year"};
    return Custom(std::string(ref == DateRef::Today ? "today" : "issue date") + " " +
                      names[static_cast<int>(part)],
                  [part, ref](const PrintContext& ctx) -> std::string {
                      // Both dates come from the context, so the issue date must be stored before
                      // the first cell that prints it.
                      const DateTime d = ref == DateRef::Today ? ctx.Today : ctx.IssueDate;
                      switch (part) {
                      // For 5 March 2024 the parts are "05", the name of month 3, "2024" and "24".
                      case DatePartKind::Day: return FormatDateTime("DD", d);
                      case DatePartKind::MonthName: return dbutil::NomeMes(dbutil::DecompoeDataHora(d).Mes);
                      case DatePartKind::Year: return FormatDateTime("YYYY", d);
                      case DatePartKind::ShortYear: return FormatDateTime("YY", d);
                      }
                      return {};
                  });
}

// Adds no separator, so the parts carry their own blanks: "ROD: " and a PLACAS of "ABC1234" give
// "ROD: ABC1234", and an empty PLACAS still leaves "ROD: ". No parts give an empty text.
Src Src::Join(std::vector<Src> parts) {
    std::string d;
    for (const Src& p : parts) d += (d.empty() ? "" : " + ") + p.Describe();
    return Custom(d, [parts](const PrintContext& ctx) {
        std::string out;
        for (const Src& p : parts) out += p.Eval(ctx);
        return out;
    });
}

Src Src::First(Src value, int count) {
    return Custom("first " + std::to_string(count) + " of " + value.Describe(), [value, count](const PrintContext& ctx) {
        // A negative count is raised to 0 before the cast, since -1 as an unsigned size would be
        // huge and keep the whole text.
        return utf8::Left(value.Eval(ctx), static_cast<std::size_t>(std::max(count, 0)));
    });
}

// Pads on the left so that texts end at the same column: a six-letter city in F17's width of 30
// gets 24 positions of padding in front.
Src Src::Right(Src value, int width) {
    return Custom(value.Describe() + " >" + std::to_string(width),
                  [value, width](const PrintContext& ctx) { return dbutil::PreencheEsquerda(value.Eval(ctx), width); });
}

// Changes the printed text itself, whereas TextTest::Trimmed just tests a trimmed copy.
Src Src::Trim(Src value) {
    return Custom("trim " + value.Describe(), [value](const PrintContext& ctx) { return utf8::Trim(value.Eval(ctx)); });
}

Src Src::Repeat(char32_t c, int count) {
    return Custom(std::to_string(count) + " x '" + utf8::Encode(c) + "'",
                  [c, count](const PrintContext&) { return dbutil::ReplicaCaractere(c, count); });
}

Cond Cond::Custom(std::string description, std::function<bool(const PrintContext&)> fn) {
    return Cond(std::make_shared<CondFn>(std::move(description), std::move(fn)));
}

Cond Cond::Flag(std::string name) {
    return Custom(name, [name](const PrintContext& ctx) { return ctx.Flag(name); });
}

// Holds its own copy of the condition, so the caller's may go out of scope.
Cond Cond::Not(Cond c) {
    return Custom("not " + c.Describe(), [c](const PrintContext& ctx) { return !c.Eval(ctx); });
}

// Stops at the first false operand, so put a condition that guards the other one first.
Cond Cond::And(Cond a, Cond b) {
    return Custom(a.Describe() + " and " + b.Describe(),
                  [a, b](const PrintContext& ctx) { return a.Eval(ctx) && b.Eval(ctx); });
}

Cond Cond::NotEmpty(Src value, TextTest test) {
    return Custom(value.Describe() + " not empty (" + TestName(test) + ")",
                  [value, test](const PrintContext& ctx) { return Given(value.Eval(ctx), test); });
}

// Compares the exact text, not its numeric value: F5 is hidden when edGrau1 holds "0" but not when
// it holds "0,0" or is empty.
Cond Cond::Equals(Src value, std::string text) {
    return Custom(value.Describe() + " = \"" + text + "\"",
                  [value, text](const PrintContext& ctx) { return value.Eval(ctx) == text; });
}

Cond Cond::Checked(std::string checkBox) {
    return Custom(checkBox + " checked",
                  [checkBox](const PrintContext& ctx) { return ctx.ControlAs<TCheckBox>(checkBox).Checked; });
}

// Tests the same control that Src::SealTime prints, so the two must keep naming the same one.
Cond Cond::TimeSet() {
    return Custom("seal time not 0",
                  [](const PrintContext& ctx) { return ctx.ControlAs<TTimeEdit>("AdrockDateTimeEdit3").HasTime(); });
}

// Compares the numeric value, so zero and negative counts both suppress the cell.
Cond Cond::CopiesPositive() {
    return Custom("edVias > 0", [](const PrintContext& ctx) { return ctx.ControlAs<TNumEdit>("edVias").Value() > 0; });
}

} // namespace vornu::printing
