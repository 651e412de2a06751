#include "DLXServerOptions.h"

#include "DLXServerToken.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QHostAddress>
#include <QStandardPaths>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DLXServerOptions", text);
}

QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

bool DLXServerOptions::isLoopback() const
{
    return listenAddress == QLatin1String("localhost") || QHostAddress(listenAddress).isLoopback();
}

bool DLXServerOptions::parse(const QStringList &arguments, DLXServerOptions *options,
                             QString *error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(tr("Loftwise data server"));
    const QCommandLineOption listen(QStringLiteral("listen"), tr("Address to listen on."),
                                    QStringLiteral("address"), options->listenAddress);
    const QCommandLineOption port(QStringLiteral("port"), tr("UDP port (0: any free one)."),
                                  QStringLiteral("port"), QString::number(options->port));
    const QCommandLineOption projects(QStringLiteral("projects"), tr("Folder of the projects."),
                                      QStringLiteral("folder"));
    const QCommandLineOption templates(QStringLiteral("templates"),
                                       tr("Folder of the project templates."),
                                       QStringLiteral("folder"));
    const QCommandLineOption token(QStringLiteral("token-file"),
                                   tr("File of the token clients present."),
                                   QStringLiteral("file"));
    const QCommandLineOption maxRequest(QStringLiteral("max-request-mb"),
                                        tr("Largest request in MiB."), QStringLiteral("MiB"),
                                        QString::number(options->maxRequestBytes >> 20));
    parser.addOptions({listen, port, projects, templates, token, maxRequest});
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return false;
    }
    options->listenAddress = parser.value(listen);
    bool ok = false;
    const uint portNumber = parser.value(port).toUInt(&ok);
    if (!ok || portNumber > 65535) {
        *error = tr("Not a port: %1").arg(parser.value(port));
        return false;
    }
    options->port = quint16(portNumber);
    const quint64 maxMiB = parser.value(maxRequest).toULongLong(&ok);
    if (!ok || maxMiB == 0) {
        *error = tr("Not a size: %1").arg(parser.value(maxRequest));
        return false;
    }
    options->maxRequestBytes = maxMiB << 20;

    const QString programFolder = QCoreApplication::applicationDirPath();
    options->projectsRoot = withSlash(
        parser.isSet(projects) ? parser.value(projects)
                               : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                                     QStringLiteral("/Projects"));
    options->templateFolder = withSlash(
        parser.isSet(templates) ? parser.value(templates)
                                : programFolder + QStringLiteral("/../Projects/Template"));
    if (!QDir().mkpath(options->projectsRoot)) {
        *error = tr("The projects folder %1 cannot be made").arg(options->projectsRoot);
        return false;
    }

    options->tokenFile = parser.value(token);
    if (!options->tokenFile.isEmpty()) {
        options->token = readServerToken(options->tokenFile, error);
        if (options->token.isEmpty())
            return false;
    }
    if (!options->isLoopback() && options->token.isEmpty()) {
        *error = tr("A server on %1 needs a token file (--token-file): the connection is "
                    "unencrypted and open to the network")
                     .arg(options->listenAddress);
        return false;
    }
    return true;
}
