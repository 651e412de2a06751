/*
 * Accepts connections, reads one request from each, passes it to the matching route and closes
 * after the answer. Each socket has its own parser and a timer, and is held in two lists: all open
 * connections, and those whose request is still arriving. The second list decides which connection
 * can be dropped when the limit is reached. Handlers run directly in the socket's read slot, so a
 * slow one holds up the other connections of that thread.
 */
#include "HttpServer.h"

#include "ErrorOut.h"
#include "HttpRequestParser.h"
#include "SystemInfo.h"

#include <QFile>
#include <QSslSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

bool readPem(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return true;
}

} // namespace

HttpServer::HttpServer(QObject *parent)
    : QTcpServer(parent)
{}

bool HttpServer::start(const HttpListenOptions &options, QString *error)
{
    m_idleTimeoutMs = options.idleTimeoutMs;
    // With a limit of 1024 open files this gives 256 connections; with 40 a quarter would be 10,
    // so the minimum of 16 applies.
    m_maxConnections = options.maxConnections > 0
                           ? options.maxConnections
                           : std::max(kMinConnections, vmk::openFileLimit() / 4);
    // Naming just one of the two files also leads here and fails on reading the other, so half a
    // TLS setup does not fall back to plain HTTP.
    if (!options.certificateFile.isEmpty() || !options.keyFile.isEmpty()) {
        QByteArray certificate, key;
        if (!readPem(options.certificateFile, certificate) || !readPem(options.keyFile, key)) {
            setError(error, QStringLiteral("Cannot read the TLS certificate or key"));
            return false;
        }
        m_certificate = QSslCertificate(certificate, QSsl::Pem);
        m_key = QSslKey(key, QSsl::Rsa, QSsl::Pem);
        // The key class has to be told the algorithm and is null when it does not fit, so RSA is
        // tried first and then elliptic curve.
        if (m_key.isNull())
            m_key = QSslKey(key, QSsl::Ec, QSsl::Pem);
        if (m_certificate.isNull() || m_key.isNull()) {
            setError(error, QStringLiteral("The TLS certificate or key is not valid PEM"));
            return false;
        }
    } else if (!options.address.isLoopback()) {
        setError(error, QStringLiteral("Plain HTTP is served on a loopback address only; give a "
                                       "certificate and key for %1")
                            .arg(options.address.toString()));
        return false;
    }
    if (!listen(options.address, options.port)) {
        setError(error, errorString());
        return false;
    }
    return true;
}

void HttpServer::addRoute(const QByteArray &method, const QString &path, Handler handler)
{
    m_routes.append({method, path, std::move(handler)});
}

HttpResponse HttpServer::dispatch(const HttpRequest &request) const
{
    const Route *best = nullptr;
    // Separates a wrong method from an unknown path: a POST to "/document/api/file" matches a
    // route path but not its method, so it answers 405 and not 404.
    bool pathKnown = false;
    for (const Route &route : m_routes) {
        const bool matches = route.path.endsWith(QLatin1Char('/'))
                                 ? request.path.startsWith(route.path)
                                 : request.path == route.path;
        if (!matches)
            continue;
        pathKnown = true;
        // Length is compared only among routes with the right method, so a longer path registered
        // for another method does not hide a shorter one that fits.
        if (route.method == request.method && (!best || route.path.size() > best->path.size()))
            best = &route;
    }
    if (!best)
        return HttpResponse::error(pathKnown ? 405 : 404, pathKnown
                                                              ? QStringLiteral("method_not_allowed")
                                                              : QStringLiteral("not_found"));
    return best->handler(request);
}

bool HttpServer::makeRoom()
{
    if (m_open.size() < m_maxConnections)
        return true;
    if (m_waiting.isEmpty())
        return false;
    QTcpSocket *oldest = m_waiting.first();
    // Taken off the lists at once, because deletion happens later in the event loop and the new
    // connection needs the place now. The second call on destruction finds nothing to remove.
    forget(oldest);
    oldest->abort();
    oldest->deleteLater();
    return true;
}

void HttpServer::forget(QTcpSocket *socket)
{
    m_open.removeOne(socket);
    m_waiting.removeOne(socket);
}

void HttpServer::incomingConnection(qintptr descriptor)
{
    if (!makeRoom()) {
        QTcpSocket refused;
        // A socket has to take over the descriptor so that it gets closed; otherwise it would stay
        // open and use up a file.
        refused.setSocketDescriptor(descriptor);
        refused.abort();
        return;
    }
    QTcpSocket *socket = nullptr;
    if (usesTls()) {
        auto *secure = new QSslSocket(this);
        if (!secure->setSocketDescriptor(descriptor)) {
            delete secure;
            return;
        }
        // Certificate and key must be in place before the handshake starts on the line after them.
        secure->setLocalCertificate(m_certificate);
        secure->setPrivateKey(m_key);
        secure->startServerEncryption();
        socket = secure;
    } else {
        socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
    }
    m_open.append(socket);
    m_waiting.append(socket);
    // Covers every way a socket can end. The pointer is only compared with the list entries here,
    // not followed, as the object is already being destroyed.
    connect(socket, &QObject::destroyed, this, [this, socket] { forget(socket); });
    // Shared with the read handler below, so the parser keeps its partial request between reads
    // and goes away with the connection.
    auto parser = std::make_shared<HttpRequestParser>();
    auto *idle = new QTimer(socket);
    idle->setSingleShot(true);
    connect(idle, &QTimer::timeout, socket, &QTcpSocket::abort);
    // Started once and not restarted when bytes arrive, so it limits the time for the whole
    // request: with 30000 ms, a client sending one byte a second is cut off after 30 seconds.
    idle->start(m_idleTimeoutMs);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, parser, idle] {
        const HttpRequestParser::State state = parser->feed(socket->readAll());
        if (state == HttpRequestParser::NeedMore)
            return;
        idle->stop();
        // From here on the connection cannot be dropped to make room, but it still counts as open
        // until its socket is destroyed.
        m_waiting.removeOne(socket);
        // Without this, further bytes would call the handler again and the finished parser would
        // cause a second answer.
        disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
        const HttpResponse response =
            state == HttpRequestParser::Complete
                ? dispatch(parser->request())
                : HttpResponse::error(parser->failureStatus(), QStringLiteral("invalid_request"));
        socket->write(response.serialized());
        // Closes only after the pending answer has been written, unlike an abort, which would
        // throw it away.
        socket->disconnectFromHost();
    });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QAbstractSocket::errorOccurred, socket, &QObject::deleteLater);
}
