// The main() of the shell's benchmarks: offscreen widgets, a throw-away data folder, and the
// program folder and record engine of the build.
#pragma once

#include "DLXAppPaths.h"
#include "TVQEngineUtils.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

inline int runShellBenchmarks(int argc, char **argv)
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
