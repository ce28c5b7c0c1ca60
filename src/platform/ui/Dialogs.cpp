#include "platform/ui/Dialogs.h"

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
} // namespace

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
        if (g_cursor != TCursor::crDefault) QGuiApplication::restoreOverrideCursor();
        if (cursor != TCursor::crDefault) QGuiApplication::setOverrideCursor(QCursor(Shape(cursor)));
    }
    g_cursor = cursor;
}

TCursorGuard::TCursorGuard(TCursor cursor) : previous_(TScreen::Cursor()) { TScreen::SetCursor(cursor); }
TCursorGuard::~TCursorGuard() { TScreen::SetCursor(previous_); }

void Beep() { Application().Beep(); }

} // namespace vornu::ui
