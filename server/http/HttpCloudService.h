// What the data server serves over HTTP for self-hosting: the OAuth2 token endpoint (password
// grant against the accounts file) and the cloud document endpoints (listing, metadata and
// content of the files in each user's folder), both under one server.
//
//   POST /account/oauth2/token    form body grant_type=password&username=..&password=..
//   GET  /document/api/file?all   all entries; GET /document/api/file/<id>?meta a folder's
//   GET  /document/api/file/<id>?content   the file's bytes
#pragma once

#include "HttpAccountStore.h"
#include "HttpDocumentStore.h"
#include "HttpServer.h"

#include <QDateTime>
#include <QHash>

struct HttpCloudOptions
{
    HttpListenOptions listen;
    QString dataFolder; // holds "http-users.json" and "documents/"
    // When set, token requests must present them as HTTP Basic authorisation.
    QString clientId;
    QString clientSecret;
    int tokenLifetimeSeconds = 3600;
};

class HttpCloudService : public QObject
{
    Q_OBJECT

public:
    explicit HttpCloudService(QObject *parent = nullptr);

    // Loads the accounts and starts listening; false with error when either fails.
    bool start(const HttpCloudOptions &options, QString *error = nullptr);
    quint16 port() const { return m_server.serverPort(); }
    HttpServer &server() { return m_server; }

    static QString accountsFile(const QString &dataFolder);
    static QString documentsFolder(const QString &dataFolder);
    // The server command that adds a user or changes a password: reads the password from the
    // given text (so it never appears in a process list) and saves the accounts file.
    static bool addUser(const QString &dataFolder, const QString &user, const QString &password,
                        QString *error = nullptr);

private:
    HttpResponse issueToken(const HttpRequest &request);
    // The user of a valid bearer token; empty when there is none.
    QString authorizedUser(const HttpRequest &request) const;
    HttpResponse listFiles(const HttpRequest &request) const;
    HttpResponse fileRequest(const HttpRequest &request) const;

    struct Grant
    {
        QString user;
        QDateTime expires;
    };
    HttpServer m_server;
    HttpCloudOptions m_options;
    HttpAccountStore m_accounts;
    HttpDocumentStore m_documents;
    QHash<QString, Grant> m_tokens;
};
