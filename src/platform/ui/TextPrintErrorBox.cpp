// The text-print component has no windows of its own: its "report not open" error falls back to a box,
// and this is the box. Installed when the platform library loads, so every component of the process
// gets it; a program without a window system still sees the text on stderr.
#include "platform/textprint/TextPrint.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <iostream>

namespace vornu::ui {

namespace {

void ShowTextPrintError(const std::string& message)
{
    const bool canShow = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr
                         || (QCoreApplication::instance() != nullptr && Application().ScriptedUser() != nullptr);
    if (canShow)
        ShowError(QString::fromStdString(message));
    else
        std::cerr << message << '\n';
}

[[maybe_unused]] const bool kInstalled = [] {
    textprint::SetErrorBoxHandler(&ShowTextPrintError);
    return true;
}();

} // namespace

} // namespace vornu::ui
