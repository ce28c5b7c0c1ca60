// The component as the print routines meet it: the checks and their two texts, the style-set rules, the
// settings, the call log and the new-page event.
#include "platform/textprint/TextPrint.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUser.h"
#include "platform/report/GuiApp.h"

#include <gtest/gtest.h>

namespace vornu::textprint {
namespace {

// Drives a TRDprint through its public fields and print calls and compares three views of the
// result: the call log, the document and the events. A call on an open report is logged whether or
// not its position is accepted, but only an accepted one puts a text on the current page. Refusals
// reach OnError, and without that handler a position error vanishes while a report that is not
// open raises a box. The settings are plain fields that a test may change at any time, so several
// cases depend on whether a write comes before or after Abrir or a print.
struct Recorder {
    std::vector<std::string> errors;
    std::vector<int> newPages;
    // Both handlers capture this, so the recorder must stay at its address and must not be called
    // through rd once it is gone.
    void Attach(TRDprint& rd)
    {
        rd.OnError = [this](const std::string& m) { errors.push_back(m); };
        rd.OnNewPage = [this](int page) { newPages.push_back(page); };
    }
};

TEST(TextPrintChecks, OnlyTheStartOfATextIsChecked)
{
    struct Case {
        int linha, coluna;
        bool placed;
    };
    const Case cases[] = {
        {1, 1, true},     {999, 1, true},   {1, 136, true},   {0, 1, false},     {1000, 1, false},
        {-3, 10, false},  {1, 0, false},    {1, 137, false},  {5, -1, false},    {999, 136, true},
    };
    for (const Case& c : cases) {
        TRDprint rd;
        rd.TamanhoQteColunas = 136;
        Recorder rec;
        rec.Attach(rd);
        rd.Abrir();
        // The text has ten characters, so from column 136 it would end at column 145 of a
        // 136-column page. It is still placed, because the check looks at the start only.
        rd.ImpF(c.linha, c.coluna, "ABCDEFGHIJ", 64);
        SCOPED_TRACE(std::to_string(c.linha) + "/" + std::to_string(c.coluna));
        // A refused call is logged too, so the count is one in both outcomes. The assertion stops
        // the case before entry 0 is read from an empty log.
        ASSERT_EQ(rd.CallLog().size(), 1u);
        EXPECT_EQ(rd.CallLog()[0].aceito, c.placed);
        // Abrir starts page 1 by itself, so pages[0] exists even when the text was refused.
        EXPECT_EQ(rd.Documento().pages[0].textos.size(), c.placed ? 1u : 0u);
        if (c.placed) {
            EXPECT_TRUE(rec.errors.empty());
        } else {
            const std::string expected = "Erro #09 - (POSIÇÃO INVÁLIDA) Linha " + std::to_string(c.linha) + ", Coluna "
                                         + std::to_string(c.coluna);
            EXPECT_EQ(rec.errors, std::vector<std::string>{expected});
            EXPECT_EQ(rd.CallLog()[0].erro, expected);
        }
    }
}

TEST(TextPrintChecks, AColumnCheckFollowsTheWidthAsItStandsAtEachPrint)
{
    TRDprint rd;
    Recorder rec;
    rec.Attach(rd);
    // Column 100 lies outside 92 but inside 155, so the same position is refused first and
    // accepted after the width changes. A width cached at Abrir would refuse both.
    rd.TamanhoQteColunas = 92;
    rd.Abrir();
    rd.ImpF(1, 100, "A", 64);
    rd.TamanhoQteColunas = 155;   // a layout widening the page after the host opened it
    rd.ImpF(1, 100, "B", 64);
    EXPECT_EQ(rec.errors, std::vector<std::string>{"Erro #09 - (POSIÇÃO INVÁLIDA) Linha 1, Coluna 100"});
    ASSERT_EQ(rd.Documento().pages[0].textos.size(), 1u);
    EXPECT_EQ(rd.Documento().pages[0].textos[0].texto, "B");
}

TEST(TextPrintChecks, APositionErrorWithoutAnErrorEventIsDroppedSilently)
{
    std::vector<std::string> boxes;
    // The box handler is shared by the whole process and the setter returns the one it replaces.
    // It has to be put back before boxes goes out of scope, because the lambda holds a reference
    // to it.
    ErrorBoxHandler previous = SetErrorBoxHandler([&](const std::string& m) { boxes.push_back(m); });
    TRDprint rd;
    rd.Abrir();
    rd.ImpF(0, 1, "X", 64);
    rd.ImpF(1, 1, "Y", 64);   // the caller goes on
    SetErrorBoxHandler(std::move(previous));
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(rd.CallLog()[0].aceito);
    EXPECT_TRUE(rd.CallLog()[1].aceito);
}

TEST(TextPrintChecks, WithoutAnOpenReportNothingIsDoneAndErro06IsReported)
{
    const std::string erro06 = "Erro #06 - (IMP/IMPF) Relatório não foi aberto...";
    std::vector<std::string> boxes;
    ErrorBoxHandler previous = SetErrorBoxHandler([&](const std::string& m) { boxes.push_back(m); });

    // With an error event: the event gets it, no box.
    TRDprint withEvent;
    Recorder rec;
    rec.Attach(withEvent);
    // This report is never opened, and the three kinds of call, NovaPagina included, give the same
    // text although it names only IMP/IMPF.
    withEvent.ImpF(1, 1, "A", 64);
    withEvent.Imp(2, 1, "B");
    withEvent.NovaPagina();
    EXPECT_EQ(rec.errors, (std::vector<std::string>{erro06, erro06, erro06}));
    // A refused NovaPagina must not raise the page event, or a host would print a heading on a
    // page that does not exist.
    EXPECT_TRUE(rec.newPages.empty());
    EXPECT_TRUE(boxes.empty());

    // Without one: a box per call. After closing, the same.
    TRDprint noEvent;
    noEvent.ImpF(1, 1, "A", 64);
    noEvent.Abrir();
    noEvent.ImpF(1, 1, "B", 64);
    noEvent.Fechar();
    noEvent.NovaPagina();
    SetErrorBoxHandler(std::move(previous));
    // The two boxes come from the ImpF before Abrir and the NovaPagina after Fechar. The ImpF
    // between them is valid and raises none.
    EXPECT_EQ(boxes, (std::vector<std::string>{erro06, erro06}));
    // The document stays readable after Fechar, and the refused NovaPagina has added no second
    // page to it.
    const TTextDocument doc = noEvent.Documento();
    ASSERT_EQ(doc.pages.size(), 1u);
    ASSERT_EQ(doc.pages[0].textos.size(), 1u);
    EXPECT_EQ(doc.pages[0].textos[0].texto, "B");
}

TEST(TextPrintChecks, TheWindowLayerShowsErro06AsAnErrorBox)
{
    test::EnsureGuiApp();
    ui::TScriptedUser user;
    // The message log is shared with other tests, so it is emptied first to make the count of one
    // meaningful.
    ui::Messages().ClearLog();
    TRDprint rd;
    rd.ImpF(3, 4, "sem relatório", 64);
    ASSERT_EQ(ui::Messages().Log().size(), 1u);
    EXPECT_EQ(ui::Messages().Log()[0].type, ui::TMsgDlgType::mtError);
    EXPECT_EQ(ui::Messages().Log()[0].text.toStdString(), "Erro #06 - (IMP/IMPF) Relatório não foi aberto...");
    EXPECT_TRUE(user.Faults().empty());
}

TEST(TextPrintStyles, ASetGetsTheDefaultPitchWhenItHasNone)
{
    struct Case {
        std::optional<TStyleSet> passed;
        int fonte;
        TStyleSet effective;
    };
    // Flags 16, 32, 64, 128 and 256 carry the pitch. A set holding one of them is kept as passed,
    // otherwise the flag for the font code is added to the other bits: 8 with code 3 becomes 8 |
    // 64 = 72, while 16 with code 3 stays 16. Codes outside 0 to 4, such as 9 and -1, fall back to
    // 16.
    const Case cases[] = {
        {0, 0, 16},          {0, 3, 64},          {0, 4, 128},         {0, 1, 32},        {0, 2, 256},
        {std::nullopt, 3, 64}, {std::nullopt, 0, 16}, {8, 3, 8 | 64},   {8, 0, 8 | 16},    {1 | 2, 1, 1 | 2 | 32},
        {16, 3, 16},         {64, 0, 64},         {128, 3, 128},       {8 | 16, 3, 8 | 16}, {512, 3, 512 | 64},
        {0, 9, 16},          {0, -1, 16},         {16 | 64, 3, 16 | 64},
    };
    for (const Case& c : cases) {
        TRDprint rd;
        rd.FonteTamanhoPadrao = c.fonte;
        rd.Abrir();
        if (c.passed)
            rd.ImpF(1, 1, "X", *c.passed);
        else
            rd.Imp(1, 1, "X");
        const TPrintCall& call = rd.CallLog().at(0);
        // 9999 merely labels a call made without a style in the failure trace; it is never passed
        // to the component.
        SCOPED_TRACE(std::to_string(c.passed.value_or(9999)) + " fonte " + std::to_string(c.fonte));
        // The log keeps what the caller passed, with nullopt distinct from 0, next to the set that
        // was used. The document carries only the latter.
        EXPECT_EQ(call.estiloPassado, c.passed);
        EXPECT_EQ(call.estiloEfetivo, c.effective);
        EXPECT_EQ(rd.Documento().pages[0].textos[0].estilo, c.effective);
    }
}

TEST(TextPrintStyles, CodesSelectPitchAndSpacing)
{
    EXPECT_EQ(PitchOfCode(0), 10);
    EXPECT_EQ(PitchOfCode(1), 12);
    EXPECT_EQ(PitchOfCode(2), 15);
    EXPECT_EQ(PitchOfCode(3), 17);
    EXPECT_EQ(PitchOfCode(4), 20);
    EXPECT_EQ(PitchOfCode(5), 10);
    EXPECT_EQ(LinesPerInchOfCode(0), 6);
    EXPECT_EQ(LinesPerInchOfCode(1), 8);
    EXPECT_EQ(LinesPerInchOfCode(7), 6);
    // With two pitch flags in one set, 16 wins over 64. Bits that are not pitches, such as 8, are
    // ignored.
    EXPECT_EQ(PitchFlagOf(16 | 64), 16);
    EXPECT_EQ(PitchFlagOf(8 | 256), 256);
    // Ties the two mappings together, so that a code and the flag it adds mean the same pitch.
    // Code 2 adds 256, and both give 15.
    for (int code = 0; code <= 4; ++code)
        EXPECT_EQ(PitchOfFlag(DefaultStyleSet(code)), PitchOfCode(code)) << code;
}

TEST(TextPrintSettings, WhatALayoutWritesStaysAsWritten)
{
    TRDprint rd;
    rd.TamanhoQteLinhas = 44;
    rd.TamanhoQteColunas = 136;
    rd.Abrir();
    // Values a layout writes after the host opened the report, odd ones included: none is corrected.
    rd.TamanhoQteLinhas = 57;
    rd.TamanhoQteColunas = 155;
    rd.TamanhoQteLPP = 1;
    rd.FonteTamanhoPadrao = 7;
    rd.Imp(1, 1, "A");
    rd.Fechar();
    // The fields compare in the order lines, columns, lines-per-inch code, font code. The document
    // must show the values last written and not those present at Abrir, since a layout may set
    // them later.
    EXPECT_EQ(rd.Settings(), (TTextSettings{57, 155, 1, 7}));
    EXPECT_EQ(rd.Documento().settings, (TTextSettings{57, 155, 1, 7}));
    EXPECT_EQ(rd.TamanhoQteLinhas, 57);
    EXPECT_EQ(rd.FonteTamanhoPadrao, 7);
}

TEST(TextPrintPages, NewPageRaisesItsEventAndLaterTextsGoOnTheNewPage)
{
    TRDprint rd;
    Recorder rec;
    rec.Attach(rd);
    // The host's handler prints on the page that has just started.
    rd.OnNewPage = [&](int page) {
        rec.newPages.push_back(page);
        // This print runs inside NovaPagina, so the new page must already be current when the
        // event is raised. Otherwise the heading would land on the page just finished.
        rd.ImpF(1, 1, "CABECALHO " + std::to_string(page), 64);
    };
    rd.Abrir();
    rd.ImpF(5, 1, "um", 64);
    rd.NovaPagina();
    rd.ImpF(5, 1, "dois", 64);
    rd.NovaPagina();
    rd.Fechar();
    // Page 1 raises no event, so a heading for the first page has to be printed by the host
    // itself.
    EXPECT_EQ(rec.newPages, (std::vector<int>{2, 3}));
    const TTextDocument doc = rd.Documento();
    ASSERT_EQ(doc.pages.size(), 3u);
    EXPECT_EQ(doc.pages[0].textos.size(), 1u);
    // The heading comes before "dois" because the handler finishes before NovaPagina returns to
    // its caller.
    ASSERT_EQ(doc.pages[1].textos.size(), 2u);
    EXPECT_EQ(doc.pages[1].textos[0].texto, "CABECALHO 2");
    EXPECT_EQ(doc.pages[1].textos[1].texto, "dois");
    EXPECT_EQ(doc.pages[2].textos.size(), 1u);
}

TEST(TextPrintLog, TheLogKeepsEveryCallInOrderWithItsPageAndOutcome)
{
    TRDprint rd;
    rd.TamanhoQteColunas = 80;
    rd.FonteTamanhoPadrao = 3;
    rd.Abrir();
    rd.ImpF(12, 5, "item", 64, 0x0000FF);
    rd.Imp(13, 5, "sem estilo");
    rd.ImpF(13, 81, "fora", 8);
    rd.NovaPagina();
    rd.ImpF(12, 5, "segunda", 16);
    const std::vector<TPrintCall>& log = rd.CallLog();
    // Three prints on page 1, the page change and one print on page 2 make five entries. The
    // refused text at column 81 of 80 and the page change take numbers in the same sequence.
    ASSERT_EQ(log.size(), 5u);
    for (std::size_t i = 0; i < log.size(); ++i)
        EXPECT_EQ(log[i].ordem, static_cast<int>(i) + 1);
    EXPECT_EQ(log[0].pagina, 1);
    EXPECT_EQ(log[0].cor, 0x0000FF);
    EXPECT_EQ(log[1].estiloPassado, std::nullopt);
    EXPECT_EQ(log[1].estiloEfetivo, 64);
    EXPECT_EQ(log[1].cor, clNone);
    EXPECT_FALSE(log[2].aceito);
    // The style is completed even for a refused text: 8 has no pitch, so font code 3 adds 64.
    EXPECT_EQ(log[2].estiloEfetivo, 8 | 64);
    EXPECT_EQ(log[3].kind, TPrintCall::Kind::NewPage);
    // The entry for a page change carries the number of the page it starts, not of the one it
    // ends.
    EXPECT_EQ(log[3].pagina, 2);
    EXPECT_EQ(log[4].pagina, 2);
    EXPECT_EQ(log[4].texto, "segunda");
    // Opening again starts a new document and a new log.
    rd.Abrir();
    EXPECT_TRUE(rd.CallLog().empty());
    EXPECT_EQ(rd.PaginaAtual(), 1);
    EXPECT_TRUE(rd.Documento().pages[0].textos.empty());
}

TEST(TextPrintTexts, ControlCharactersInsideATextArePlacedAsBlanks)
{
    TRDprint rd;
    rd.Abrir();
    // The escape character is joined as a separate char because D is a hexadecimal digit, and
    // "\x1BD" would be read as one escape.
    const std::string passed = std::string("A\r\nB\fC") + '\x1B' + "D";
    rd.Imp(1, 1, passed);
    EXPECT_EQ(rd.CallLog()[0].texto, passed);
    // Each control character becomes exactly one blank, so CR LF gives two and the letters after
    // it keep their columns. The log still holds the text as passed.
    EXPECT_EQ(rd.Documento().pages[0].textos[0].texto, "A  B C D");
}

} // namespace
} // namespace vornu::textprint
