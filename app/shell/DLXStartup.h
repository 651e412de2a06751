// The program's start-up steps that main() runs in order, and the run of the main window.
#pragma once

#include "TVQModel.h"

#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>
#include <vector>

class DLXStartup
{
public:
    struct Arguments
    {
        // Absolute; a relative path given on the command line is taken from the working folder.
        QString projectPath;
        // "--screenshot <file>": the first painted window is written there and the program ends.
        QString screenshotPath;
    };

    static Arguments parseArguments(const QStringList &arguments, const QString &workingFolder);
    // "--help" or "-h" on the command line: main prints usage() and ends before anything starts.
    static bool asksForHelp(const QStringList &arguments);
    static QString usage();
    // The "Language" option of the system database; empty when the model, the table, its first
    // record or the field is missing.
    static QString language(const TVQModel &systemModel);
    // The translators of the language, installed on the application: empty or "chs" the Chinese
    // set, "en" the English file, anything else none. A file that does not load still counts.
    static std::vector<std::unique_ptr<QTranslator>> installTranslators(const QString &language,
                                                                        const QString &folder);
    // Shows the main window maximised, opens the project, runs the event loop.
    static int runMainWindow(const Arguments &arguments);
};
