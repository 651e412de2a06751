// The record engine of the benchmarks: the library the build put into the program folder.
#pragma once

#include "TVQEngineUtils.h"

#include <QDir>

inline TVQEngineApi engine()
{
    tvq::setDefaultEngineFileName(QDir(QStringLiteral(LOFTWISE_PROGRAM_DIR))
                                      .filePath(tvq::CTVQEngineUtils::libraryFileName()));
    return tvq::getEngine();
}
