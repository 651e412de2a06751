/*
 * Client side of the cloud document service: requestToken() stores a token, get() sends it with
 * each request, and parseFileList() turns the answered JSON into the list that files() returns.
 * Network calls look synchronous but run a local event loop, so other events of the program are
 * handled while they wait. State is the token and the list: a new token request or a 401 drops the
 * token, while the list is replaced in one step after a whole listing has been read. Addresses
 * pass isAllowedEndpoint() before a token request, a GET or a preview goes out.
 */
#include "DLXXKQCloudKit.h"

#include "DLXServiceReply.h"
#include "DLXTokenRequest.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <cmath>
#include <optional>

namespace {

// Whole numbers of a smaller magnitude fit a 64-bit integer.
constexpr double kInt64Limit = 9.2e18;

// A listing's members are read as common JSON readers convert them: null as an absent
// member, a number or a boolean where a text belongs as its text, a boolean where a number
// belongs as 1 or 0, and a flag as a number that is not zero. A value with no such reading (an
// object or an array, a text where a number or a flag belongs) is nothing.
std::optional<QString> textOf(const QJsonValue &member)
{
    switch (member.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return QString();
    case QJsonValue::String:
        return member.toString();
    case QJsonValue::Bool:
        return QString::fromLatin1(member.toBool() ? "true" : "false");
    case QJsonValue::Double: {
        // Whole numbers (ids) as integers, never in exponent form.
        const double number = member.toDouble();
        // 12.0 becomes "12" and 2.5 stays "2.5"; 1e19 is past the limit and takes the line below.
        // The bound also keeps the cast defined, since converting a double outside the range of
        // qint64 is undefined behaviour.
        if (number == std::trunc(number) && std::abs(number) < kInt64Limit)
            return QString::number(qint64(number));
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    default:
        return std::nullopt;
    }
}

std::optional<double> numberOf(const QJsonValue &member)
{
    switch (member.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        // An absent number counts as zero, so an entry without "folder" reads as a file and one
        // without "size" as "0".
        return 0.0;
    case QJsonValue::Bool:
        return member.toBool() ? 1.0 : 0.0;
    case QJsonValue::Double:
        return member.toDouble();
    default:
        return std::nullopt;
    }
}

// One listed entry, or nothing when a member cannot be read.
std::optional<DLXXKQCloudFileInfo> entryOf(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto member = [&object](const char *key) { return object.value(QLatin1String(key)); };
    const std::optional<QString> id = textOf(member("id"));
    const std::optional<QString> parentId = textOf(member("parentId"));
    const std::optional<QString> name = textOf(member("name"));
    const std::optional<QString> extension = textOf(member("extension"));
    const std::optional<QString> fullName = textOf(member("fullName"));
    const std::optional<double> isFolder = numberOf(member("folder"));
    const std::optional<double> hasFolder = numberOf(member("hasFolder"));
    const std::optional<double> size = numberOf(member("size"));
    const std::optional<double> updateTime = numberOf(member("updateTime"));
    // Only the id must be non-empty, as the listing is keyed by it. The other members may be
    // absent, but a value of an unreadable type refuses the entry, and with it the whole listing.
    if (!id || id->isEmpty() || !parentId || !name || !extension || !fullName || !isFolder ||
        !hasFolder || !size || !updateTime)
        return std::nullopt;
    // A size is written as a 64-bit integer: one beyond that range is not a file's.
    if (std::abs(*size) >= kInt64Limit)
        return std::nullopt;
    DLXXKQCloudFileInfo info;
    info.id = *id;
    info.parentId = *parentId;
    info.fileName = *name + QLatin1Char('.') + *extension;
    info.extension = *extension;
    info.fullName = *fullName;
    info.isFolder = *isFolder != 0;
    // The cast drops a fraction: 2048.9 is stored as "2048". The range check above has to come
    // first for the cast to be defined.
    info.size = QString::number(qint64(*size));
    // Six digits turn a large number into exponent form: 1234567890 is stored as "1.23457e+09".
    info.updateTime = QString::number(*updateTime, 'g', 6);
    info.hasFolder = *hasFolder != 0;
    return info;
}

} // namespace

DLXXKQCloudKit::DLXXKQCloudKit()
    : m_settings(DLXAccountSettings::fromConfiguration())
    , m_network(new QNetworkAccessManager(this))
{}

DLXXKQCloudKit &DLXXKQCloudKit::instance()
{
    // Built on the first call, which is also when the configured settings are read; later changes
    // come through setSettings().
    static DLXXKQCloudKit kit;
    return kit;
}

bool DLXXKQCloudKit::requestToken(const QString &userName, const QString &password)
{
    // The old token goes first, so a refused or failed request leaves the client logged out, not
    // on the former user's token.
    m_accessToken.clear();
    // The cloud's address and client data are put into a copy, because DLXTokenRequest reads the
    // general token fields and m_settings must keep its own. An account address ending in
    // "/account" gives "/account/oauth2/token".
    DLXAccountSettings tokenSettings = m_settings;
    tokenSettings.tokenUrl =
        QUrl(m_settings.cloudAccountUrl.toString() + QStringLiteral("/oauth2/token"));
    tokenSettings.clientId = m_settings.cloudClientId;
    tokenSettings.clientSecret = m_settings.cloudClientSecret;
    if (!DLXAccountSettings::isAllowedEndpoint(tokenSettings.tokenUrl))
        return false;
    DLXTokenRequest request;
    QEventLoop loop;
    connect(&request, &DLXTokenRequest::finished, &loop,
            [this, &loop](DLXTokenRequest::Outcome outcome, const QString &token) {
                if (outcome == DLXTokenRequest::Granted)
                    m_accessToken = token;
                loop.quit();
            });
    request.start(tokenSettings, userName, password);
    // A request that already ended inside start() has called quit() on a loop that was not
    // running, which has no effect; entering exec() then would wait with nothing left to end it.
    if (request.isRunning())
        loop.exec();
    return !m_accessToken.isEmpty();
}

bool DLXXKQCloudKit::parseToken(const QByteArray &text)
{
    QString token;
    // The text is judged as if it came with HTTP status 200. The outcome is not looked at: a token
    // left empty is the refusal, and it also replaces the one held before.
    DLXTokenRequest::evaluate(200, text, &token);
    m_accessToken = token;
    return !m_accessToken.isEmpty();
}

QNetworkRequest DLXXKQCloudKit::authorize(const QNetworkRequest &request) const
{
    QNetworkRequest authorized(request);
    authorized.setRawHeader("Authorization", "Bearer " + m_accessToken.toLatin1());
    return authorized;
}

QUrl DLXXKQCloudKit::fileUrl(const QString &id, const QString &query) const
{
    QString address =
        m_settings.cloudDocumentUrl.toString(QUrl::FullyEncoded) + QStringLiteral("/api/file");
    // The id is percent-encoded to stay one path segment: "a/b" becomes "a%2Fb". With "meta" as
    // query the address ends in "/api/file/a%2Fb?meta"; an empty id with "all" gives
    // "/api/file?all".
    if (!id.isEmpty())
        address += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(id));
    return QUrl(address + QLatin1Char('?') + query, QUrl::StrictMode);
}

int DLXXKQCloudKit::get(const QUrl &url, QByteArray *body)
{
    body->clear();
    if (!DLXAccountSettings::isAllowedEndpoint(url))
        return 0;
    QNetworkReply *reply = m_network->get(authorize(QNetworkRequest(url)));
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    // On time-out abort() makes the reply finish with an error, so the same finished signal ends
    // the loop and there is one way out of the wait.
    connect(&timeout, &QTimer::timeout, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timeout.start(m_settings.timeoutMs);
    if (!reply->isFinished())
        loop.exec();
    // The attribute is unset when no HTTP answer arrived, and toInt() then gives 0.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool complete = reply->error() == QNetworkReply::NoError;
    if (complete)
        *body = reply->readAll();
    reply->deleteLater();
    // Dropping the token here makes DLXXKQCloud::isLoggedIn() false, so the next login asks the
    // user again.
    if (status == 401)
        m_accessToken.clear();
    // A reply cut short (time-out, lost connection) counts as none, whatever its status said.
    return complete || status >= 400 ? status : 0;
}

bool DLXXKQCloudKit::requestFileList(const QString &id)
{
    QByteArray body;
    const QUrl url = id.isEmpty() ? fileUrl(QString(), QStringLiteral("all"))
                                  : fileUrl(id, QStringLiteral("meta"));
    return get(url, &body) == 200 && parseFileList(body);
}

bool DLXXKQCloudKit::parseFileList(const QByteArray &text)
{
    const QJsonDocument document = DLXServiceReply::parse(text);
    if (!document.isObject())
        return false;
    // Entries of all arrays meet in one map: an id listed twice keeps the entry read last.
    // Building it aside leaves m_files untouched if a later entry is refused.
    QMap<QString, DLXXKQCloudFileInfo> byId;
    const QJsonObject object = document.object();
    for (auto member = object.constBegin(); member != object.constEnd(); ++member) {
        if (!member.value().isArray())
            continue;
        for (const QJsonValue &value : member.value().toArray()) {
            const std::optional<DLXXKQCloudFileInfo> info = entryOf(value);
            if (!info)
                return false;
            byId.insert(info->id, *info);
        }
    }
    QVector<DLXXKQCloudFileInfo> files(byId.cbegin(), byId.cend());
    // The map hands the entries over in id order and the sort is stable, so files of the same name
    // stay ordered by id and the result does not depend on the order in the reply.
    std::stable_sort(files.begin(), files.end(),
                     [](const DLXXKQCloudFileInfo &a, const DLXXKQCloudFileInfo &b) {
                         return a.fileName < b.fileName;
                     });
    m_files = files;
    return true;
}

bool DLXXKQCloudKit::downloadContent(const QString &id, QByteArray *content)
{
    // get() empties content before anything else, so a refused address or an HTTP error does not
    // leave old bytes in it.
    return get(fileUrl(id, QStringLiteral("content")), content) == 200;
}

void DLXXKQCloudKit::openPreview(const QString &id) const
{
    // The desktop opens this address itself, so the request does not pass through authorize() and
    // carries no bearer token.
    const QUrl preview(
        m_settings.cloudDocumentUrl.toString(QUrl::FullyEncoded) + QStringLiteral("/id/file/") +
        QString::fromLatin1(QUrl::toPercentEncoding(id)) + QStringLiteral("?preview"));
    if (DLXAccountSettings::isAllowedEndpoint(preview))
        QDesktopServices::openUrl(preview);
}
