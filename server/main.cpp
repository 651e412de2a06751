// The data server: answers the data proxy's remote calls over the network library and keeps the
// projects in a project store. Prints "Listening on <address>:<port>" once it listens and runs
// until SIGINT or SIGTERM.
#include "CorvanePeer.h"
#include "DLXKeyValue.h"
#include "DLXProjectStore.h"
#include "DLXServerCalls.h"
#include "DLXServerOptions.h"
#include "TVQEngineUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <cstdio>
#include <pthread.h>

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

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("LoftwiseServer"));
    DLXServerOptions options;
    QString error;
    if (!DLXServerOptions::parse(app.arguments(), &options, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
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
    // The HTTP side (token and cloud-document endpoints) starts here once it is linked in.
    std::printf("Listening on %s:%u\n", host.constData(), unsigned(peer.BoundPort()));
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    peer.Shutdown(200);
    return 0;
}
