// Start to a painted start page: the application context with its system database, the main
// window with title bar, menu, start page and project window, shown and painted once, as the
// program does before the user sees anything.
#include "DLXAppContext.h"
#include "DLXMainWindow.h"
#include "ShellBenchMain.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

void BM_StartToAPaintedStartPage(benchmark::State &state)
{
    for (auto _ : state) {
        DLXAppContext context;
        context.openSystemDatabase();
        DLXMainWindow window;
        window.resize(1920, 1080);
        window.show();
        QImage picture(window.size(), QImage::Format_ARGB32_Premultiplied);
        window.render(&picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_StartToAPaintedStartPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runShellBenchmarks(argc, argv);
}
