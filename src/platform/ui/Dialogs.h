#pragma once
// The small services of the desktop the forms use: the open-file dialog, the print dialog, the clipboard,
// the screen cursor (restored on every path by a guard) and the beep. The dialogs ask the scripted user
// while one is installed.
#include "platform/core/Api.h"
#include <QString>

#include <string>
#include <string_view>

namespace vornu::ui {

class VORNU_API TOpenDialog {
public:
    QString Title;
    QString Filter;        // "Planilhas (*.xls *.xlsx *.ods)"
    QString InitialDir;
    QString FileName;      // the chosen file after Execute
    // True when a file was chosen.
    bool Execute();
};

// A file name is bytes, not always UTF-8 (a folder copied from another machine, a blank at its end). These
// carry it into a text field and back unchanged: each byte that is not part of a valid UTF-8 sequence
// travels as the code unit U+DC80 + byte, which no valid name decodes to.
VORNU_API QString FileNameToText(std::string_view name);
VORNU_API std::string FileNameFromText(const QString& text);

class VORNU_API TPrintDialog {
public:
    QString PrinterName;   // the chosen printer after Execute
    int Copies = 1;
    bool Execute();
};

class VORNU_API TClipboard {
public:
    static QString AsText();
    static void SetAsText(const QString& text);
};

enum class TCursor { crDefault, crHourGlass, crSQLWait, crHandPoint, crNo, crIBeam };

class VORNU_API TScreen {
public:
    static TCursor Cursor();
    static void SetCursor(TCursor cursor);
};

// Shows a cursor while it lives and puts the default cursor back when it goes, also when an exception
// leaves the scope.
class VORNU_API TCursorGuard {
public:
    explicit TCursorGuard(TCursor cursor = TCursor::crHourGlass);
    ~TCursorGuard();
    TCursorGuard(const TCursorGuard&) = delete;
    TCursorGuard& operator=(const TCursorGuard&) = delete;

private:
    TCursor previous_;
};

VORNU_API void Beep();

} // namespace vornu::ui
