// The toolkit's benchmark program: every file of bench/toolkit adds its benchmarks; this
// one gives them a Qt application on the offscreen platform.
#include "platform/qt/UQtStartup.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UQtStartup::AfterApplicationCreated();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
