/*
 * Turns the command line into start-up choices, picks translation files by the system database's
 * language option, and runs the main window until its event loop ends. The functions are static
 * and share no state, so results pass through the caller: the string from language() selects the
 * files in installTranslators(), and the Arguments from parseArguments() steer runMainWindow().
 */
#include "DLXStartup.h"

#include "DLXMainWindow.h"
#include "TVQField.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

DLXStartup::Arguments DLXStartup::parseArguments(const QStringList &arguments,
                                                 const QString &workingFolder)
{
    Arguments parsed;
    const QDir folder(workingFolder);
    // Index 0 holds the program's own name, so the scan begins at 1.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // The bound check is needed because ++i takes the next argument as the file name. A
        // trailing "--screenshot" fails it and is then dropped by the "--" test below. With "a.ZPJ
        // --screenshot p.png b.ZPJ" the project is a.ZPJ and the picture p.png; b.ZPJ is ignored
        // because a project is already set.
        if (argument == QLatin1String("--screenshot") && i + 1 < arguments.size())
            parsed.screenshotPath = folder.absoluteFilePath(arguments.at(++i));
        else if (parsed.projectPath.isEmpty() && !argument.startsWith(QLatin1String("--")))
            parsed.projectPath = QDir::cleanPath(folder.absoluteFilePath(argument));
    }
    return parsed;
}

bool DLXStartup::asksForHelp(const QStringList &arguments)
{
    return arguments.mid(1).contains(QStringLiteral("--help")) ||
           arguments.mid(1).contains(QStringLiteral("-h"));
}

QString DLXStartup::usage()
{
    return QStringLiteral(
        "usage: Loftwise [project.ZPJ] [--screenshot <picture.png>]\n"
        "Starts the program and opens the project file when one is given.\n"
        "  --screenshot <file>  writes the first painted window to the file and ends\n"
        "  -h, --help           shows this text\n"
        "The data folder is LOFTWISE_DATA_DIR when set; BIMSERVER names the data server's host\n"
        "when Loftwise.xml gives none.\n");
}

QString DLXStartup::language(const TVQModel &systemModel)
{
    if (systemModel.isEmpty())
        return QString();
    const TVQTable options = systemModel.findTable(QStringLiteral("Option"), QStringLiteral("DB"));
    if (options.isEmpty() || options.recordCount() == 0)
        return QString();
    const TVQRecord option = options.record(0);
    if (option.findField(QStringLiteral("Language")).isEmpty())
        return QString();
    return option.asString(QStringLiteral("Language"));
}

std::vector<std::unique_ptr<QTranslator>> DLXStartup::installTranslators(const QString &language,
                                                                         const QString &folder)
{
    QStringList files;
    if (language.isEmpty() || language == QLatin1String("chs"))
        files = QStringList{QStringLiteral("qt_zh_CN.qm"), QStringLiteral("XKQ_zh_CN.qm"),
                            QStringLiteral("TVQ_zh_CN.qm"), QStringLiteral("loftwise_zh.qm")};
    else if (language == QLatin1String("en"))
        files = QStringList{QStringLiteral("loftwise_en.qm")};
    std::vector<std::unique_ptr<QTranslator>> translators;
    // Qt asks the translator installed last first, so the order of the list decides which file
    // wins when two translate the same text.
    for (const QString &file : qAsConst(files)) {
        auto translator = std::make_unique<QTranslator>();
        translator->load(folder + QLatin1Char('/') + file, QString(), QString(), QString());
        QCoreApplication::installTranslator(translator.get());
        translators.push_back(std::move(translator));
    }
    // The caller must keep this vector for as long as the texts are needed: destroying a
    // QTranslator also removes it from the application.
    return translators;
}

int DLXStartup::runMainWindow(const Arguments &arguments)
{
    DLXMainWindow window;
    window.show();
    window.showMax();
    window.setAttribute(Qt::WA_MouseTracking);
    if (!arguments.projectPath.isEmpty())
        window.openProject(arguments.projectPath);
    // The exit code can only take effect inside a running event loop, hence the timer. The lambda
    // holds references to the window and the arguments, which both outlive exec().
    if (!arguments.screenshotPath.isEmpty()) {
        // After the first paint of the shown window.
        QTimer::singleShot(0, &window, [&window, &arguments] {
            const bool saved = window.grab().save(arguments.screenshotPath);
            if (!saved)
                qWarning("The picture \"%s\" could not be written.",
                         qUtf8Printable(arguments.screenshotPath));
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return QApplication::exec();
}
