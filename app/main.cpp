#include "CrashReporter.h"
#include "DLXAppConfig.h"
#include "DLXAppContext.h"
#include "DLXAppPaths.h"
#include "DLXDataServerProcess.h"
#include "DLXGeoBodyDecoder.h"
#include "DLXShellPictures.h"
#include "DLXStartup.h"
#include "DLXStartupLogin.h"
#include "DrawingBodyGeometry.h"
#include "ShellAssociation.h"
#include "XKQApplication.h"
#include "XKQMessageBox.h"

#include <QDir>
#include <QIcon>

int main(int argc, char *argv[])
{
    // The data folder depends on the names; the crash reporter prepares its path before
    // anything else runs.
    QCoreApplication::setOrganizationName(QStringLiteral("Loftwise"));
    QCoreApplication::setApplicationName(QStringLiteral("Loftwise"));
    QDir().mkpath(dataFolderPath());
    vmk::CrashReporter crashReporter(dataFolderPath());

    XKQApplication app(argc, argv);
    installShellFontSubstitutions();
    QApplication::setWindowIcon(QIcon(mainWindowResourcePath(QStringLiteral("logo.png"))));
    // Element bodies stored as 2D drawings are read by the drawing library.
    setDrawingBodyDecoder(&drawingBodyGeometries);

    // The context lives for the whole run, as everyone reaches it through appContext().
    auto *context = new DLXAppContext;
    context->openSystemDatabase();
    const auto translators = DLXStartup::installTranslators(
        DLXStartup::language(context->systemModel()), QCoreApplication::applicationDirPath());

    vmk::ShellAssociation(QCoreApplication::applicationFilePath(),
                          QObject::tr("open use CorvaneSoft Loftwize"))
        .update();

    const DLXStartup::Arguments arguments =
        DLXStartup::parseArguments(QCoreApplication::arguments(), QDir::currentPath());

    if (!runStartupLogin())
        return 0;

    DLXDataServerProcess server;
    if (!DLXAppConfig::instance().isLocalDataProxy() &&
        server.start() == DLXDataServerProcess::Start::Failed) {
        XKQMessageBoxRequest request;
        request.icon = QMessageBox::Information;
        request.title = QObject::tr("error");
        request.text = QObject::tr("Cannot start server process!");
        showMessageBox(request);
        return -1;
    }

    app.startupFinished();
    const int result = DLXStartup::runMainWindow(arguments);
    server.stop();
    return result;
}
