#pragma once
// Everything one print call's cells read: the issuing form, the item dataset, the page state, the values
// the layout kept from the first row, its named conditions and its dates. One per call.
#include "printing/common/IssuingForms.h"
#include "printing/common/PageState.h"
#include "printing/common/PrintTarget.h"
#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vornu::printing {

// Which block a frame is printed for; cells may differ per block (CellOverride).
enum class BlockKind {
    LoopBreak,     // page break inside the item loop
    FillBreak,     // page break while the observation or the fill lines are printed
    Closing,       // the frame of the last page
    InvoiceClose,  // the frame that closes an invoice before the next one starts
};
const char* BlockKindName(BlockKind kind);

// The values of one row, kept so a frame can still read a row the dataset has already left.
class RowSnapshot {
public:
    static RowSnapshot Of(const db::TDataSet& dataSet);
    bool Has(const std::string& column) const;
    std::string Text(const std::string& column) const;
    double Number(const std::string& column) const;

private:
    std::vector<std::pair<const db::TField*, Variant>> values_;
};

class PrintContext {
public:
    PrintContext(TFormularioEmissao& form, db::TDataSet& itens, PrintTarget& target);

    TFormularioEmissao& Form;
    // The regular form's plain members, or nullptr on the stand-alone form.
    TF_CertificadoInspecao* const Regular;
    db::TDataSet* Itens;
    PrintTarget& Target;
    PageState Page;
    // Values the layout took once (first consignee, sender, ...), read by Kept cells.
    std::map<std::string, std::string> Kept;
    // The layout's named conditions (edible geometry, calculation method, ...), read at every test.
    std::map<std::string, std::function<bool(const PrintContext&)>> Flags;
    DateTime Today;      // the local date of the print
    DateTime IssueDate;  // the layout's issue date; Today unless the layout sets another
    // While set, column cells read this row instead of the dataset's current one.
    const RowSnapshot* Snapshot = nullptr;

    std::string Column(const std::string& name) const;
    double ColumnNumber(const std::string& name) const;
    bool Flag(const std::string& name) const;   // GeneralError when the layout did not define it
    TFormControl& Control(const std::string& name) const;  // GeneralError when the form has none
    template <class T>
    T& ControlAs(const std::string& name) const {
        if (auto* c = dynamic_cast<T*>(&Control(name))) return *c;
        ThrowWrongKind(name);
    }
    db::TQuery& Query(const std::string& name) const;
    TF_CertificadoInspecao& RegularForm() const;  // GeneralError on the stand-alone form

private:
    [[noreturn]] void ThrowWrongKind(const std::string& name) const;
};

} // namespace vornu::printing
