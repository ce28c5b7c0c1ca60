/*
 * Wraps the desktop's dialogs, clipboard and cursor. Both dialogs ask the scripted user first and
 * open a real window when there is none; a cancelled choice returns false and leaves the previous
 * result in place. File names travel through text by mapping stray bytes to lone low surrogates
 * and back. The cursor is one shared value, which guards save and restore.
 */
#include "platform/ui/Dialogs.h"

#include "platform/core/Utf8.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedUser.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace vornu::ui {

namespace {
TCursor g_cursor = TCursor::crDefault;

Qt::CursorShape Shape(TCursor c) {
    switch (c) {
    case TCursor::crDefault: return Qt::ArrowCursor;
    case TCursor::crHourGlass: return Qt::WaitCursor;
    case TCursor::crSQLWait: return Qt::BusyCursor;
    case TCursor::crHandPoint: return Qt::PointingHandCursor;
    case TCursor::crNo: return Qt::ForbiddenCursor;
    case TCursor::crIBeam: return Qt::IBeamCursor;
    }
    return Qt::ArrowCursor;
}

constexpr char16_t kEscapedByte = 0xDC00;   // + the byte, for bytes 0x80..0xFF

} // namespace

QString FileNameToText(std::string_view name)
{
    QString text;
    text.reserve(static_cast<qsizetype>(name.size()));
    while (!name.empty()) {
        char32_t cp = 0;
        std::size_t n = utf8::ValidSequence(name, 0, cp);
        if (n == 0) {
            // A stray byte 0xE9 becomes the code unit 0xDCE9, and one byte is consumed so decoding
            // resumes at the next.
            text += QChar(static_cast<char16_t>(kEscapedByte + static_cast<unsigned char>(name[0])));
            n = 1;
        } else {
            const char32_t one[1] = {cp};
            text += QString::fromUcs4(one, 1);
        }
        name.remove_prefix(n);
    }
    return text;
}

std::string FileNameFromText(const QString& text)
{
    std::string name;
    name.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // Tested on a unit standing alone. The low half of a real pair is skipped by the step at
        // the loop's end, so U+1F480 (D83D DC80) is not mistaken for the byte 0x80.
        if (u >= kEscapedByte + 0x80 && u <= kEscapedByte + 0xFF) {
            name += static_cast<char>(u - kEscapedByte);
            continue;
        }
        qsizetype n = 1;
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            n = 2;
        name += text.mid(i, n).toStdString();
        i += n - 1;
    }
    return name;
}

bool TOpenDialog::Execute() {
    if (TScriptedUser* user = Application().ScriptedUser()) {
        const QString chosen = user->ChooseFile(Title);
        if (chosen.isEmpty()) return false;
        FileName = chosen;
        return true;
    }
    const QString chosen = QFileDialog::getOpenFileName(Application().ActiveForm(), Title, InitialDir, Filter);
    if (chosen.isEmpty()) return false;
    FileName = chosen;
    return true;
}

bool TPrintDialog::Execute() {
    // The scripted path sets just the printer, and Copies keeps its earlier value.
    if (TScriptedUser* user = Application().ScriptedUser()) {
        const QString chosen = user->ChoosePrinter();
        if (chosen.isEmpty()) return false;
        PrinterName = chosen;
        return true;
    }
    QPrinter printer;
    QPrintDialog dialog(&printer, Application().ActiveForm());
    if (dialog.exec() != QDialog::Accepted) return false;
    PrinterName = printer.printerName();
    Copies = printer.copyCount();
    return true;
}

QString TClipboard::AsText() { return QGuiApplication::clipboard()->text(); }
void TClipboard::SetAsText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

TCursor TScreen::Cursor() { return g_cursor; }

void TScreen::SetCursor(TCursor cursor) {
    if (cursor == g_cursor) return;
    if (qApp) {
        // Qt stacks override cursors. Popping the old one before pushing the next keeps at most
        // one entry of ours, so going from crHourGlass to crSQLWait to crDefault leaves the stack
        // as it was.
        if (g_cursor != TCursor::crDefault) QGuiApplication::restoreOverrideCursor();
        if (cursor != TCursor::crDefault) QGuiApplication::setOverrideCursor(QCursor(Shape(cursor)));
    }
    g_cursor = cursor;
}

// The previous cursor is read before the new one is set. Nested guards therefore unwind in order:
// an inner one ending inside an hourglass scope brings back the hourglass, not the default.
TCursorGuard::TCursorGuard(TCursor cursor) : previous_(TScreen::Cursor()) { TScreen::SetCursor(cursor); }
TCursorGuard::~TCursorGuard() { TScreen::SetCursor(previous_); }

void Beep() { Application().Beep(); }

} // namespace vornu::ui
