#pragma once
// Widgets need an application; the benchmarks make one that draws nowhere.

#include <QApplication>

namespace fluvo::bench {

inline void application()
{
    static int argc = 1;
    static char name[] = "fluvo_bench";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QApplication app(argc, argv);
    }
}

} // namespace fluvo::bench
