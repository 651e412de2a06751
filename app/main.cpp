#include "DLXAppConfig.h"
#include "DLXDataServerLauncher.h"
#include "DLXGeoBodyDecoder.h"
#include "DLXRemoteDataProxy.h"
#include "DrawingBodyGeometry.h"
#include "XKQApplication.h"
#include "XKQMessageBox.h"
#include "XKQTr.h"

#include <memory>

int main(int argc, char *argv[])
{
    XKQApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Loftwise"));
    // Element bodies stored as 2D drawings are read by the drawing library.
    setDrawingBodyDecoder(&drawingBodyGeometries);
    // A remote proxy needs its data server: started here unless one answers already, and
    // stopped at exit only when started here.
    std::unique_ptr<DLXDataServerLauncher> dataServer;
    if (DLXAppConfig::instance().isRemoteDataProxy()) {
        const DLXDataServerEndpoint server = configuredDataServer();
        dataServer = std::make_unique<DLXDataServerLauncher>(
            DLXDataServerLauncher::defaultServerProgram(), server.address, server.token);
        dataServer->ensureRunning();
    }
    app.startupFinished();
    showPrompt(xkqTr("The main window is not available yet."));
    return 0;
}
