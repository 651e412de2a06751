#include "CrashReporter.h"
#include "DLXAppConfig.h"
#include "DLXAppContext.h"
#include "DLXAppPaths.h"
#include "DLXCommonCtrlRegistration.h"
#include "DLXCrashMessage.h"
#include "DLXDataServerLauncher.h"
#include "DLXGeoBodyDecoder.h"
#include "DLXImportModules.h"
#include "DLXInputOffsetForm.h"
#include "DLXMaterialRegistration.h"
#include "DLXModelBrowserModule.h"
#include "DLXOffsetInput.h"
#include "DLXPanelsRegistration.h"
#include "DLXRemoteDataProxy.h"
#include "DLXShellPictures.h"
#include "DLXSimpleSelectCommand.h"
#include "DLXStartup.h"
#include "DLXStartupLogin.h"
#include "DLXViewerRegistration.h"
#include "DrawingBodyGeometry.h"
#include "FileSizeSignal.h"
#include "ProgramPath.h"
#include "ShellAssociation.h"
#include "XKQApplication.h"
#include "XKQMessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>

#include <cstdio>
#include <memory>

namespace {

// The viewer commands ask their exact values through the import module's offset dialog.
void installOffsetDialog()
{
    setOffsetAsker([](QWidget *parent, DLXOffsetKind kind) -> std::optional<DLXOffsetValues> {
        DLXInputOffsetForm form(parent, kind == DLXOffsetKind::Rotate ? DLXInputOffsetForm::Rotate
                                                                      : DLXInputOffsetForm::Offset);
        if (form.exec() != QDialog::Accepted)
            return std::nullopt;
        return DLXOffsetValues{form.firstValue(), form.secondValue()};
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList commandLine;
    for (int i = 0; i < argc; ++i)
        commandLine << QString::fromLocal8Bit(argv[i]);
    if (DLXStartup::asksForHelp(commandLine)) {
        std::fputs(qPrintable(DLXStartup::usage()), stdout);
        return 0;
    }
    if (DLXCrashMessage::isRequested(commandLine)) {
        QApplication app(argc, argv);
        installShellFontSubstitutions();
        const auto translators = DLXStartup::installTranslators(
            DLXCrashMessage::language(commandLine), QCoreApplication::applicationDirPath());
        DLXCrashMessage::show(commandLine);
        return 0;
    }

    // The data folder depends on the names; the crash reporter prepares its path before
    // anything else runs.
    QCoreApplication::setOrganizationName(QStringLiteral("Loftwise"));
    QCoreApplication::setApplicationName(QStringLiteral("Loftwise"));
    QDir().mkpath(dataFolderPath());
    const QString programFile = QString::fromStdString(vmk::GetProgramPath()) +
                                QFileInfo(commandLine.constFirst()).fileName();
    vmk::CrashReporter crashReporter(dataFolderPath(), DLXCrashMessage::command(programFile, {}));
    vmk::failWritesPastFileSizeLimit();

    // Every OpenGL context in one share group: the 3D view keeps its context when it moves into
    // the full-screen window and back. A context made anew there could take the old one's
    // address, and Qt's painter on OpenGL (one per thread) would go on with buffers of another
    // share group and draw from address 0.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    XKQApplication app(argc, argv);
    installShellFontSubstitutions();
    registerShellPictures();
    QApplication::setWindowIcon(
        QIcon(shellPicture(mainWindowResourcePath(QStringLiteral("logo.png")))));
    // Element bodies stored as 2D drawings are read by the drawing library.
    setDrawingBodyDecoder(&drawingBodyGeometries);

    // The model browser first: it is the module a project opens in.
    registerModelBrowserModule();
    registerImportModules();
    registerMaterialDialogs();
    installOffsetDialog();

    // The context lives for the whole run, as everyone reaches it through appContext().
    DLXAppContext::setModuleFactoryRegistration(&registerModelBrowserModuleFactory);
    auto *context = new DLXAppContext;
    context->openSystemDatabase();
    const QString language = DLXStartup::language(context->systemModel());
    const auto translators =
        DLXStartup::installTranslators(language, QCoreApplication::applicationDirPath());
    // A crash from here on tells the user in the chosen language.
    vmk::CrashReporter::setMessageCommand(
        DLXCrashMessage::command(QCoreApplication::applicationFilePath(), language));

    vmk::ShellAssociation(QCoreApplication::applicationFilePath(),
                          QObject::tr("open use CorvaneSoft Loftwize"))
        .update();

    const DLXStartup::Arguments arguments =
        DLXStartup::parseArguments(QCoreApplication::arguments(), QDir::currentPath());

    if (!runStartupLogin())
        return 0;

    // A remote proxy needs its data server: started here unless one answers already, and
    // stopped at exit only when started here. Without a server program the run goes on, and
    // the proxy's calls report the missing server.
    std::unique_ptr<DLXDataServerLauncher> server;
    if (DLXAppConfig::instance().isRemoteDataProxy()) {
        const DLXDataServerEndpoint endpoint = configuredDataServer();
        server = std::make_unique<DLXDataServerLauncher>(
            DLXDataServerLauncher::defaultServerProgram(), endpoint.address, endpoint.token);
    }
    if (server && !server->ensureRunning()) {
        XKQMessageBoxRequest request;
        request.icon = QMessageBox::Information;
        request.title = QObject::tr("error");
        request.text = QObject::tr("Cannot start server process!");
        showMessageBox(request);
        return -1;
    }

    registerViewerUIFactories();
    registerCommonCtrlUIFactories();
    registerPanelsUIFactories();
    registerSimpleSelectCommand();
    app.startupFinished();
    return DLXStartup::runMainWindow(arguments);
}
