/*
 * Runs the HTTP cloud service on its own, or adds one user and exits. Serving uses the default
 * listen options: loopback, plain HTTP and a free port, which is printed for whoever started the
 * program. Exit code 2 means wrong usage and 1 a failed operation.
 */
#include "HttpCloudService.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int dataAt = args.indexOf(QStringLiteral("--data"));
    if (dataAt < 0 || dataAt + 1 >= args.size()) {
        std::fprintf(stderr, "usage: %s --data <folder> [--add-user <name>]\n", argv[0]);
        return 2;
    }
    const QString dataFolder = args[dataAt + 1];
    QString error;
    const int userAt = args.indexOf(QStringLiteral("--add-user"));
    if (userAt >= 0 && userAt + 1 < args.size()) {
        // The password is the first line of standard input, without its line end.
        QTextStream input(stdin);
        input.setCodec("UTF-8");
        if (HttpCloudService::addUser(dataFolder, args[userAt + 1], input.readLine(), &error))
            return 0;
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    HttpCloudOptions options;
    options.dataFolder = dataFolder;
    HttpCloudService service;
    if (!service.start(options, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("port %u\n", unsigned(service.port()));
    // Output to a pipe is buffered and the event loop keeps running, so without the flush a
    // waiting reader would not see the port.
    std::fflush(stdout);
    return app.exec();
}
