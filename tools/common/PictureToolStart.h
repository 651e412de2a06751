// The start that the tools drawing pictures into a folder share: "--help", an offscreen
// application and the folder named by the one argument.
#pragma once

#include "ToolHelp.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

struct PictureToolStart
{
    std::unique_ptr<QGuiApplication> app; // kept while the tool draws
    QDir folder;
    int exitStatus = -1; // the status to end with now, or -1 to go on
};

inline PictureToolStart startPictureTool(int &argc, char **argv, const char *usage)
{
    PictureToolStart start;
    if (answerHelp(argc, argv, usage)) {
        start.exitStatus = 0;
        return start;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    start.app = std::make_unique<QGuiApplication>(argc, argv);
    if (argc != 2) {
        std::fputs(usage, stderr);
        start.exitStatus = 2;
        return start;
    }
    start.folder = QDir(QString::fromLocal8Bit(argv[1]));
    return start;
}
