/*
 * Looks up by name what the cells of one print call need: column values, named conditions, and the
 * controls and queries of the issuing form. Columns come from the snapshot while one is set, else
 * from the dataset's current row, so a frame can be printed after the dataset has moved on. An
 * unknown condition, control, query or snapshot column raises a GeneralError that names it.
 */
#include "printing/common/PrintContext.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <cstring>

namespace vornu::printing {

const char* BlockKindName(BlockKind kind) {
    switch (kind) {
    case BlockKind::LoopBreak: return "loop break";
    case BlockKind::FillBreak: return "fill break";
    case BlockKind::Closing: return "closing";
    case BlockKind::InvoiceClose: return "invoice close";
    }
    // Reached only by a value outside the four enumerators.
    return "?";
}

RowSnapshot RowSnapshot::Of(const db::TDataSet& dataSet) {
    RowSnapshot s;
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        const db::TField& f = dataSet.Fields(i);
        // The value is stored beside a pointer to its field, not a copy of the field, so the
        // dataset's fields must outlive the snapshot.
        s.values_.emplace_back(&f, f.Value());
    }
    return s;
}

bool RowSnapshot::Has(const std::string& column) const {
    for (const auto& [field, value] : values_) {
        // Column names match without regard to case.
        if (strcasecmp(field->FieldName().c_str(), column.c_str()) == 0) return true;
    }
    return false;
}

std::string RowSnapshot::Text(const std::string& column) const {
    for (const auto& [field, value] : values_) {
        // The field supplies the formatting, but the text comes from the stored value, not from
        // the row the dataset is on now.
        if (strcasecmp(field->FieldName().c_str(), column.c_str()) == 0) return field->AsStringOf(value);
    }
    throw GeneralError("Campo " + column + " não encontrado.");
}

double RowSnapshot::Number(const std::string& column) const {
    for (const auto& [field, value] : values_) {
        if (strcasecmp(field->FieldName().c_str(), column.c_str()) == 0) {
            // A null counts as 0, while a missing column throws below.
            return value.IsNull() ? 0.0 : value.ToDouble();
        }
    }
    throw GeneralError("Campo " + column + " não encontrado.");
}

namespace {
TF_CertificadoInspecao* RegularOf(TFormularioEmissao& form) {
    // The static_cast relies on this comparison. The class name must match exactly; any other form
    // gives nullptr.
    return std::strcmp(form.ClassName(), TF_CertificadoInspecao::kClassName) == 0
               ? static_cast<TF_CertificadoInspecao*>(&form)
               : nullptr;
}
} // namespace

PrintContext::PrintContext(TFormularioEmissao& form, db::TDataSet& itens, PrintTarget& target)
    : Form(form), Regular(RegularOf(form)), Itens(&itens), Target(target), Today(Clock::Today()),
      IssueDate(Today) {}

std::string PrintContext::Column(const std::string& name) const {
    if (Snapshot) return Snapshot->Text(name);
    return Itens->FieldByName(name).AsString();
}

double PrintContext::ColumnNumber(const std::string& name) const {
    if (Snapshot) return Snapshot->Number(name);
    return Itens->FieldByName(name).AsFloat();
}

bool PrintContext::Flag(const std::string& name) const {
    auto it = Flags.find(name);
    // An undefined condition throws instead of counting as false, so a misspelt name cannot
    // silently drop a field.
    if (it == Flags.end()) throw GeneralError("Condição de impressão desconhecida: " + name);
    return it->second(*this);
}

TFormControl& PrintContext::Control(const std::string& name) const {
    if (TFormControl* c = Form.FindControl(name)) return *c;
    throw GeneralError(std::string(Form.ClassName()) + " não tem o controle " + name + ".");
}

void PrintContext::ThrowWrongKind(const std::string& name) const {
    // Always throws, which is why ControlAs can end with this call and no return.
    throw GeneralError("O controle " + name + " de " + Form.ClassName() + " não é do tipo esperado.");
}

db::TQuery& PrintContext::Query(const std::string& name) const {
    if (db::TQuery* q = Form.FindQuery(name)) return *q;
    throw GeneralError(std::string(Form.ClassName()) + " não tem a consulta " + name + ".");
}

TF_CertificadoInspecao& PrintContext::RegularForm() const {
    if (!Regular) throw GeneralError(std::string(Form.ClassName()) + " não é o formulário de emissão regular.");
    return *Regular;
}

} // namespace vornu::printing
