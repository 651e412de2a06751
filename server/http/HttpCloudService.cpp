/*
 * Answers token requests from the accounts file and document requests from the user folders, both
 * through one HTTP server. A login checks the password and stores a random token with its user and
 * expiry. Each document request turns its bearer token back into that user, and the user name then
 * selects the folder that is searched. Tokens live in memory only, so a restart ends every login.
 * The routes are set up on construction, but the stores have no real path until the service is
 * started.
 */
#include "HttpCloudService.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

namespace {

const char kFilesPath[] = "/document/api/file";

QString formValue(const QUrlQuery &form, const QString &key)
{
    return form.queryItemValue(key, QUrl::FullyDecoded);
}

// A form body: '+' is a blank there, which QUrlQuery leaves alone.
QUrlQuery parseForm(const QByteArray &body)
{
    QByteArray text = body;
    // Done before the percent codes are decoded, so an encoded plus survives: "a+b%2Bc" becomes "a
    // b%2Bc" and is later read as "a b+c".
    text.replace('+', ' ');
    return QUrlQuery(QString::fromUtf8(text));
}

// 32 bytes from the system generator become 64 hex digits, which fit in a header or in JSON
// without escaping.
QString randomToken()
{
    QByteArray bytes(32, '\0');
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return QString::fromLatin1(bytes.toHex());
}

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

// The empty paths are placeholders, as both stores are replaced once the data folder is known.
HttpCloudService::HttpCloudService(QObject *parent)
    : QObject(parent)
    , m_accounts(QString())
    , m_documents(QString())
{
    m_server.addRoute("POST", QStringLiteral("/account/oauth2/token"),
                      [this](const HttpRequest &request) { return issueToken(request); });
    m_server.addRoute("GET", QLatin1String(kFilesPath),
                      [this](const HttpRequest &request) { return listFiles(request); });
    // The closing slash makes this a prefix route, so it takes "/document/api/file/" followed by
    // an id, while the route above takes only the bare path.
    m_server.addRoute("GET", QLatin1String(kFilesPath) + QLatin1Char('/'),
                      [this](const HttpRequest &request) { return fileRequest(request); });
}

QString HttpCloudService::accountsFile(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("/http-users.json");
}

QString HttpCloudService::documentsFolder(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("/documents");
}

bool HttpCloudService::addUser(const QString &dataFolder, const QString &user,
                               const QString &password, QString *error)
{
    HttpAccountStore store(accountsFile(dataFolder));
    // The load comes first because the save rewrites the whole file; a damaged file stops here and
    // is left as it was.
    return store.load(error) && store.setPassword(user, password, error);
}

bool HttpCloudService::start(const HttpCloudOptions &options, QString *error)
{
    m_options = options;
    m_accounts = HttpAccountStore(accountsFile(options.dataFolder));
    m_documents = HttpDocumentStore(documentsFolder(options.dataFolder));
    // The accounts are read before the port opens, so a damaged file means no listening at all.
    return m_accounts.load(error) && m_server.start(options.listen, error);
}

HttpResponse HttpCloudService::issueToken(const HttpRequest &request)
{
    if (!m_options.clientId.isEmpty()) {
        // The whole header is compared, scheme included, so "Basic" must be spelt exactly like
        // this.
        const QByteArray expected =
            "Basic " +
            (m_options.clientId + QLatin1Char(':') + m_options.clientSecret).toUtf8().toBase64();
        if (request.header("authorization") != expected)
            return HttpResponse::error(401, QStringLiteral("invalid_client"));
    }
    // Credentials travel in the body only; a query carrying them is refused.
    if (request.query.hasQueryItem(QStringLiteral("password")))
        return HttpResponse::error(400, QStringLiteral("invalid_request"));
    const QUrlQuery form = parseForm(request.body);
    if (formValue(form, QStringLiteral("grant_type")) != QLatin1String("password"))
        return HttpResponse::error(400, QStringLiteral("unsupported_grant_type"));
    const QString user = formValue(form, QStringLiteral("username"));
    // Wrong credentials answer 401: the program's login tells them from other refusals by it.
    if (!m_accounts.verify(user, formValue(form, QStringLiteral("password"))))
        return HttpResponse::error(401, QStringLiteral("invalid_grant"));
    const QString token = randomToken();
    m_tokens.insert(
        token, {user, QDateTime::currentDateTimeUtc().addSecs(m_options.tokenLifetimeSeconds)});
    return HttpResponse::json(200, compact({{"access_token", token},
                                            {"token_type", "bearer"},
                                            {"expires_in", m_options.tokenLifetimeSeconds}}));
}

// An empty result can stand for "no valid token" because the account store refuses empty user
// names, both when loading and when setting a password.
QString HttpCloudService::authorizedUser(const HttpRequest &request) const
{
    const QByteArray authorization = request.header("authorization");
    if (!authorization.startsWith("Bearer "))
        return QString();
    // Skips the 7 characters of "Bearer ", the blank included.
    const auto grant = m_tokens.constFind(QString::fromLatin1(authorization.mid(7)));
    if (grant == m_tokens.constEnd() || grant->expires < QDateTime::currentDateTimeUtc())
        return QString();
    return grant->user;
}

HttpResponse HttpCloudService::listFiles(const HttpRequest &request) const
{
    const QString user = authorizedUser(request);
    if (user.isEmpty())
        return HttpResponse::error(401, QStringLiteral("invalid_token"));
    return HttpResponse::json(200, compact({{"files", m_documents.listAll(user)}}));
}

HttpResponse HttpCloudService::fileRequest(const HttpRequest &request) const
{
    const QString user = authorizedUser(request);
    if (user.isEmpty())
        return HttpResponse::error(401, QStringLiteral("invalid_token"));
    // Drops the 18 characters of the base path and the slash: "/document/api/file/ab12" gives
    // "ab12". The prefix route guarantees that both are there.
    const QString id = request.path.mid(int(qstrlen(kFilesPath)) + 1);
    if (request.query.hasQueryItem(QStringLiteral("content"))) {
        QFile file(m_documents.filePath(user, id));
        // The path is empty when the id is unknown or belongs to a folder, so both cases answer
        // 404 just like a file that cannot be opened.
        if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
            return HttpResponse::error(404, QStringLiteral("not_found"));
        HttpResponse response;
        response.contentType = "application/octet-stream";
        response.body = file.readAll();
        return response;
    }
    // Reached by every request without a "content" key, whether or not it carries "meta". An id
    // that names a file gives 404 here, as only folders can be listed.
    QJsonArray entries;
    if (!m_documents.listFolder(user, id, &entries))
        return HttpResponse::error(404, QStringLiteral("not_found"));
    return HttpResponse::json(200, compact({{"files", entries}}));
}
