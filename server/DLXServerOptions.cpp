/*
 * Builds the server's settings from the command line. parse() fills an object the caller supplies,
 * whose incoming address, port and request size serve as defaults, and stops with false and a
 * message at the first value that does not fit. The projects folder is settled before the HTTP
 * part, because the accounts folder is placed relative to it. The final check joins isLoopback()
 * with the token read earlier. Settings may be half filled after a failure, so they count only
 * when parse() returned true.
 */
#include "DLXServerOptions.h"

#include "DLXServerToken.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QStandardPaths>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DLXServerOptions", text);
}

// Lets callers append a name directly: "/data" and "/data/" both give "/data/".
QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The first line of a file that only its owner may read; empty with error otherwise.
QString readSecretFile(const QString &path, QString *error)
{
    QFile file(path);
    // One of these two bits is enough to reject the file: mode 0640 fails on group read, 0600
    // passes.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (!file.open(QIODevice::ReadOnly) || (file.permissions() & others)) {
        *error = tr("The secret file %1 is missing or readable by others").arg(path);
        return QString();
    }
    // Only the first line counts, and trimming removes its line end and outer spaces, so a secret
    // cannot begin or end with a space.
    const QString secret = QString::fromUtf8(file.readLine()).trimmed();
    if (secret.isEmpty())
        *error = tr("The secret file %1 is empty").arg(path);
    return secret;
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
    // The option is in MiB, the field in bytes: 67108864 >> 20 shows 64 as the default, and the
    // shift back below restores the bytes.
    const QCommandLineOption maxRequest(QStringLiteral("max-request-mb"),
                                        tr("Largest request in MiB."), QStringLiteral("MiB"),
                                        QString::number(options->maxRequestBytes >> 20));
    const QCommandLineOption httpPort(QStringLiteral("http-port"),
                                      tr("TCP port of the token and document endpoints (0: any "
                                         "free one); without it there is no HTTP side."),
                                      QStringLiteral("port"));
    const QCommandLineOption httpData(QStringLiteral("http-data"),
                                      tr("Folder of the accounts and documents."),
                                      QStringLiteral("folder"));
    const QCommandLineOption httpCertificate(QStringLiteral("http-certificate"),
                                             tr("PEM certificate: the HTTP side speaks TLS."),
                                             QStringLiteral("file"));
    const QCommandLineOption httpKey(QStringLiteral("http-key"), tr("PEM key of the certificate."),
                                     QStringLiteral("file"));
    const QCommandLineOption httpClientId(QStringLiteral("http-client-id"),
                                          tr("Client id token requests present."),
                                          QStringLiteral("id"));
    const QCommandLineOption httpClientSecretFile(
        QStringLiteral("http-client-secret-file"),
        tr("File holding the client secret token requests present."), QStringLiteral("file"));
    const QCommandLineOption addUser(QStringLiteral("add-user"),
                                     tr("Adds a user (password read from standard input) and "
                                        "exits."),
                                     QStringLiteral("name"));
    parser.addOptions({listen, port, projects, templates, token, maxRequest, httpPort, httpData,
                       httpCertificate, httpKey, httpClientId, httpClientSecretFile, addUser});
    const QCommandLineOption help = parser.addHelpOption();
    // parse() is used instead of process(), which would end the program itself on an error or a
    // help request; here the caller decides.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return false;
    }
    // Returns true before a value is checked or a folder made, so the caller must look at
    // helpRequested before using the other settings.
    if (parser.isSet(help)) {
        options->helpRequested = true;
        options->helpText = parser.helpText();
        return true;
    }
    options->listenAddress = parser.value(listen);
    bool ok = false;
    const uint portNumber = parser.value(port).toUInt(&ok);
    // Text and negative numbers clear ok. The range check must come before the cast, since 70000
    // would turn into port 4464 in 16 bits.
    if (!ok || portNumber > 65535) {
        *error = tr("Not a port: %1").arg(parser.value(port));
        return false;
    }
    options->port = quint16(portNumber);
    const quint64 maxMiB = parser.value(maxRequest).toULongLong(&ok);
    // A limit of 0 is refused, as no request with content would fit it.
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
    // The default is relative to the program's folder, not the working directory, so it does not
    // depend on where the server is started.
    options->templateFolder = withSlash(
        parser.isSet(templates) ? parser.value(templates)
                                : programFolder + QStringLiteral("/../Projects/Template"));
    // mkpath() also succeeds when the folder is already there. The templates folder is not checked
    // here.
    if (!QDir().mkpath(options->projectsRoot)) {
        *error = tr("The projects folder %1 cannot be made").arg(options->projectsRoot);
        return false;
    }

    options->tokenFile = parser.value(token);
    if (!options->tokenFile.isEmpty()) {
        options->token = readServerToken(options->tokenFile, error);
        // A token file that was named but gives no token stops the start, instead of letting the
        // server run without one.
        if (options->token.isEmpty())
            return false;
    }
    options->addUser = parser.value(addUser);
    options->httpEnabled = parser.isSet(httpPort);
    // Adding a user needs the accounts folder even when no HTTP port is given. The port text is
    // then empty and ok is false, which is why the check below also asks for httpEnabled.
    if (options->httpEnabled || !options->addUser.isEmpty()) {
        HttpCloudOptions &http = options->http;
        const uint httpPortNumber = parser.value(httpPort).toUInt(&ok);
        if (options->httpEnabled && (!ok || httpPortNumber > 65535)) {
            *error = tr("Not a port: %1").arg(parser.value(httpPort));
            return false;
        }
        http.listen.port = quint16(httpPortNumber);
        // The name has to be mapped to an address by hand, as QHostAddress would be null for it.
        http.listen.address = options->listenAddress == QLatin1String("localhost")
                                  ? QHostAddress(QHostAddress::LocalHost)
                                  : QHostAddress(options->listenAddress);
        http.listen.certificateFile = parser.value(httpCertificate);
        http.listen.keyFile = parser.value(httpKey);
        // projectsRoot ends with a slash, so "/data/Projects/" leads to
        // "/data/Projects/../Accounts", a folder beside the projects and not among them.
        http.dataFolder = parser.isSet(httpData)
                              ? parser.value(httpData)
                              : options->projectsRoot + QStringLiteral("../Accounts");
        http.clientId = parser.value(httpClientId);
        if (parser.isSet(httpClientSecretFile)) {
            http.clientSecret = readSecretFile(parser.value(httpClientSecretFile), error);
            // readSecretFile() has already put the reason in error, whether the file was unusable
            // or empty.
            if (http.clientSecret.isEmpty())
                return false;
        }
    }
    // Comes last because it needs both the address and the token. On loopback the token stays
    // optional.
    if (!options->isLoopback() && options->token.isEmpty()) {
        *error = tr("A server on %1 needs a token file (--token-file): the connection is "
                    "unencrypted and open to the network")
                     .arg(options->listenAddress);
        return false;
    }
    return true;
}
