// A small HTTP/1.1 server on a QTcpServer: one request per connection, routed by method and
// path to handlers, with bounded request sizes and an idle time-out. It serves plain HTTP on a
// loopback address only; any other address needs a certificate and key, and then speaks TLS.
// Connections are bounded well below the files the process may open, which the rest of the
// server needs: one beyond the bound closes the oldest connection whose request is still
// coming, or, when every one is being answered, is closed itself.
#pragma once

#include "HttpMessage.h"

#include <QHostAddress>
#include <QObject>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

#include <functional>

struct HttpListenOptions
{
    QHostAddress address = QHostAddress::LocalHost;
    quint16 port = 0;        // 0 picks a free port
    QString certificateFile; // PEM; with keyFile turns TLS on
    QString keyFile;
    int idleTimeoutMs = 30000;
    // 0: a quarter of the files the process may open (at least kMinConnections).
    int maxConnections = 0;
};

class HttpServer : public QTcpServer
{
    Q_OBJECT

public:
    using Handler = std::function<HttpResponse(const HttpRequest &)>;
    static constexpr int kMinConnections = 16;

    explicit HttpServer(QObject *parent = nullptr);

    bool start(const HttpListenOptions &options, QString *error = nullptr);
    // A path ending in '/' matches every path below it; any other matches exactly. The longest
    // match wins; no match answers 404.
    void addRoute(const QByteArray &method, const QString &path, Handler handler);
    bool usesTls() const { return !m_certificate.isNull(); }
    int maxConnections() const { return m_maxConnections; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    HttpResponse dispatch(const HttpRequest &request) const;
    // False when the bound leaves no room for a new connection.
    bool makeRoom();
    void forget(QTcpSocket *socket);

    struct Route
    {
        QByteArray method;
        QString path;
        Handler handler;
    };
    QList<Route> m_routes;
    QSslCertificate m_certificate;
    QSslKey m_key;
    int m_idleTimeoutMs = 30000;
    int m_maxConnections = kMinConnections;
    QList<QTcpSocket *> m_open;    // every connection, oldest first
    QList<QTcpSocket *> m_waiting; // those whose request is still coming, oldest first
};
