// The data server: answers the data proxy's remote calls over the network library and keeps the
// projects in a project store; with an HTTP port it also serves the token and cloud-document
// endpoints. Prints "Listening on <address>:<port>" once it listens (then "HTTP on
// <address>:<port>" when the HTTP side runs) and runs until SIGINT or SIGTERM. "--add-user <name>"
// stores a user of the HTTP side with the password read from standard input and exits.
#include "CorvanePeer.h"
#include "DLXKeyValue.h"
#include "DLXProjectStore.h"
#include "DLXServerCalls.h"
#include "DLXServerOptions.h"
#include "FileSizeSignal.h"
#include "HttpCloudService.h"
#include "TVQEngineUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <thread>

namespace {

// The record engine beside the server, or in the program folder above its "Server" folder.
void findRecordEngine()
{
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString &folder : {here.path(), here.filePath(QStringLiteral(".."))}) {
        const QString engine = QDir(folder).filePath(QStringLiteral("TVQEngine.so"));
        if (QFileInfo::exists(engine)) {
            tvq::setDefaultEngineFileName(QFileInfo(engine).canonicalFilePath());
            return;
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // Blocked before any thread starts, so that only the wait below takes the signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    vmk::failWritesPastFileSizeLimit();

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("LoftwiseServer"));
    DLXServerOptions options;
    QString error;
    if (!DLXServerOptions::parse(app.arguments(), &options, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    if (options.helpRequested) {
        std::fputs(qPrintable(options.helpText), stdout);
        return 0;
    }
    if (!options.addUser.isEmpty()) {
        QTextStream input(stdin);
        input.setCodec("UTF-8");
        if (HttpCloudService::addUser(options.http.dataFolder, options.addUser, input.readLine(),
                                      &error))
            return 0;
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    findRecordEngine();
    registerRemoteCallTypes();

    DLXProjectStore store(options.projectsRoot, options.templateFolder);
    CorvaneNet::CorvanePeer peer;
    DLXServerCalls calls(&store, options.token,
                         [&peer](CorvaneNet::PeerId drop) { peer.DropPeer(drop); });
    peer.SetMaxMessageSize(options.maxRequestBytes);
    const QByteArray host = options.listenAddress.toLocal8Bit();
    if (!peer.Listen(CorvaneNet::SystemAddress(host.constData(), options.port), &calls)) {
        std::fprintf(stderr, "Cannot listen on %s:%u\n", host.constData(), unsigned(options.port));
        return 1;
    }
    HttpCloudService http;
    if (options.httpEnabled && !http.start(options.http, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("Listening on %s:%u\n", host.constData(), unsigned(peer.BoundPort()));
    if (options.httpEnabled)
        std::printf("HTTP on %s:%u\n", host.constData(), unsigned(http.port()));
    std::fflush(stdout);

    // The HTTP side needs the event loop; a thread waits for the stop signals and ends it.
    std::thread signalWaiter([&stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        QMetaObject::invokeMethod(QCoreApplication::instance(), "quit", Qt::QueuedConnection);
    });
    const int status = app.exec();
    signalWaiter.join();
    peer.Shutdown(200);
    return status;
}
