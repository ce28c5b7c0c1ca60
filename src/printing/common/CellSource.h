#pragma once
// What a frame cell prints and when, as data: small trees of sources and conditions, built with the
// functions below and read against a PrintContext. Each node also describes itself, so a descriptor can
// be listed (docs/printing-engine.md, the tests' failure messages).
//
//   Src::Override("edit_consignatario", Src::Diversos(Src::Kept("consignatario")), TextTest::AsTyped)
//   Src::Number(Src::Column("PESO"), ",0.000", 15)
#include "printing/common/PrintContext.h"

#include <memory>
#include <string>
#include <vector>

namespace vornu::printing {

// How an override's own text counts as given: trimmed first, or as typed (blanks count as text).
enum class TextTest { Trimmed, AsTyped };
enum class Total { Quantity, Weight };
// Where page totals come from: the page state, or the form's TotalQuantidadePagina/TotalPesoPagina.
enum class TotalFrom { Page, Form };
enum class DatePartKind { Day, MonthName, Year, ShortYear };
enum class DateRef { Today, Issue };

class Src {
public:
    struct Node {
        virtual ~Node() = default;
        virtual std::string Eval(const PrintContext& ctx) const = 0;
        virtual std::string Describe() const = 0;
    };

    std::string Eval(const PrintContext& ctx) const { return node_->Eval(ctx); }
    std::string Describe() const { return node_->Describe(); }

    static Src Text(std::string text);
    static Src Column(std::string name);                 // the item row's column, as text
    static Src QueryColumn(std::string query, std::string column);  // another query of the form
    static Src Edit(std::string control);                // text of an edit, memo or numeric edit
    static Src Kept(std::string name);                   // a value the layout kept (PrintContext::Kept)
    static Src Member(std::string name);                 // a plain text member of the regular form
    // `control` when its text is given (per `test`), else `fallback`.
    static Src Override(std::string control, Src fallback, TextTest test);
    // The typed edit when `checkBox` is checked (even when empty), else `otherwise`.
    static Src TypedIfChecked(std::string checkBox, std::string control, Src otherwise);
    // "DIVERSOS" when the regular form's Diversos is set, else `otherwise`.
    static Src Diversos(Src otherwise);
    // `first` when its text is not empty (per `test`), else `second`.
    static Src FirstNonEmpty(Src first, Src second, TextTest test = TextTest::AsTyped);
    static Src IfFlag(std::string flag, Src then, Src otherwise);
    static Src Number(Src value, std::string pattern, int width);  // formatted, right-aligned (0: not aligned)
    static Src NumberColumn(std::string column, std::string pattern, int width);
    static Src PageTotal(Total which, std::string pattern, int width, TotalFrom from = TotalFrom::Page);
    static Src Copies(std::string pattern = "00");       // TNumEdit value of edVias
    static Src SealTime();                               // AdrockDateTimeEdit3 in the long time format
    static Src Date(DatePartKind part, DateRef ref);
    static Src Join(std::vector<Src> parts);
    static Src First(Src value, int count);              // the first `count` characters
    static Src Right(Src value, int width);              // PreencheEsquerda
    static Src Trim(Src value);
    static Src Repeat(char32_t c, int count);
    static Src Custom(std::string description, std::function<std::string(const PrintContext&)> fn);

private:
    explicit Src(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    std::shared_ptr<const Node> node_;
};

class Cond {
public:
    struct Node {
        virtual ~Node() = default;
        virtual bool Eval(const PrintContext& ctx) const = 0;
        virtual std::string Describe() const = 0;
    };

    bool Eval(const PrintContext& ctx) const { return node_ ? node_->Eval(ctx) : true; }
    std::string Describe() const { return node_ ? node_->Describe() : "always"; }
    bool IsAlways() const { return !node_; }

    static Cond Always() { return Cond(nullptr); }
    static Cond Flag(std::string name);
    static Cond Not(Cond c);
    static Cond And(Cond a, Cond b);
    static Cond NotEmpty(Src value, TextTest test = TextTest::AsTyped);
    static Cond Equals(Src value, std::string text);
    static Cond Checked(std::string checkBox);
    static Cond TimeSet();            // AdrockDateTimeEdit3 is not 0
    static Cond CopiesPositive();     // edVias greater than 0
    static Cond Custom(std::string description, std::function<bool(const PrintContext&)> fn);

private:
    explicit Cond(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    std::shared_ptr<const Node> node_;
};

} // namespace vornu::printing
