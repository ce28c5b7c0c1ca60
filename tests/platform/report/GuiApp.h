#pragma once
// One QGuiApplication for the whole test program: the report engine measures text with the font database.
#include <QGuiApplication>

namespace vornu::test {

inline void EnsureGuiApp()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    static int argc = 1;
    static char name[] = "test_report";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

} // namespace vornu::test
