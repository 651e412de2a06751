// Start to a painted start page: the application context with its system database, the main
// window with title bar, menu, start page and project window, shown and painted once, as the
// program does before the user sees anything.
#include "DLXAppContext.h"
#include "DLXAppPaths.h"
#include "DLXMainWindow.h"
#include "TVQEngineUtils.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data;
    qputenv("LOFTWISE_DATA_DIR", QFile::encodeName(data.path()));
    QApplication app(argc, argv);
    setProgramFolderPath(QStringLiteral(LOFTWISE_PROGRAM_DIR));
    tvq::setDefaultEngineFileName(QDir(QStringLiteral(LOFTWISE_PROGRAM_DIR))
                                      .filePath(tvq::CTVQEngineUtils::libraryFileName()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
