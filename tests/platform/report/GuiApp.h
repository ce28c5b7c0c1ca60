#pragma once
// One QApplication for the whole test program: the report engine measures text with the font database,
// and the viewer is a widget.
#include <QApplication>

namespace vornu::test {

inline void EnsureGuiApp()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    static int argc = 1;
    static char name[] = "test_report";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

} // namespace vornu::test
