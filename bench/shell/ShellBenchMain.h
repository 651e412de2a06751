// The main() of the program's benchmarks: a throw-away data folder, the program folder and record
// engine of the build, offscreen widgets unless the benchmark draws with OpenGL (then it runs
// under xvfb-run), and what a benchmark sets up before its runs and releases after them.
#pragma once

#include "DLXAppPaths.h"
#include "TVQEngineUtils.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <benchmark/benchmark.h>

struct BenchmarkRun
{
    bool offscreen = true;
    std::function<void()> setUp;
    std::function<void()> release;
};

inline int runShellBenchmarks(int argc, char **argv, const BenchmarkRun &run = {})
{
    if (run.offscreen && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data;
    qputenv("LOFTWISE_DATA_DIR", QFile::encodeName(data.path()));
    QApplication app(argc, argv);
    setProgramFolderPath(QStringLiteral(LOFTWISE_PROGRAM_DIR));
    tvq::setDefaultEngineFileName(QDir(QStringLiteral(LOFTWISE_PROGRAM_DIR))
                                      .filePath(tvq::CTVQEngineUtils::libraryFileName()));
    if (run.setUp)
        run.setUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (run.release)
        run.release();
    return 0;
}
