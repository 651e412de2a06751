#include "DLXXKQCloudKit.h"

#include "DLXServiceReply.h"
#include "DLXTokenRequest.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <cmath>
#include <optional>

namespace {

// One listed entry, or nothing when a member has the wrong type.
std::optional<DLXXKQCloudFileInfo> entryOf(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto text = [&object](const char *key, QString *out) {
        const QJsonValue member = object.value(QLatin1String(key));
        if (!member.isString() && !member.isUndefined() && !member.isNull())
            return false;
        *out = member.toString();
        return true;
    };
    const auto flag = [&object](const char *key, bool *out) {
        const QJsonValue member = object.value(QLatin1String(key));
        if (!member.isBool() && !member.isUndefined())
            return false;
        *out = member.toBool();
        return true;
    };
    DLXXKQCloudFileInfo info;
    QString name;
    const QJsonValue size = object.value(QLatin1String("size"));
    const QJsonValue updateTime = object.value(QLatin1String("updateTime"));
    if (!text("id", &info.id) || info.id.isEmpty() || !text("parentId", &info.parentId) ||
        !text("name", &name) || !text("extension", &info.extension) ||
        !text("fullName", &info.fullName) || !flag("folder", &info.isFolder) ||
        !flag("hasFolder", &info.hasFolder) || !(size.isDouble() || size.isUndefined()) ||
        !(updateTime.isDouble() || updateTime.isUndefined()))
        return std::nullopt;
    // A size is written as a 64-bit integer: one beyond that range is not a file's.
    if (std::abs(size.toDouble()) >= 9.2e18)
        return std::nullopt;
    info.fileName = name + QLatin1Char('.') + info.extension;
    info.size = QString::number(qint64(size.toDouble()));
    info.updateTime = QString::number(updateTime.toDouble(), 'g', 6);
    return info;
}

} // namespace

DLXXKQCloudKit::DLXXKQCloudKit()
    : m_settings(DLXAccountSettings::fromConfiguration())
    , m_network(new QNetworkAccessManager(this))
{}

DLXXKQCloudKit &DLXXKQCloudKit::instance()
{
    static DLXXKQCloudKit kit;
    return kit;
}

bool DLXXKQCloudKit::requestToken(const QString &userName, const QString &password)
{
    m_accessToken.clear();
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
    if (request.isRunning())
        loop.exec();
    return !m_accessToken.isEmpty();
}

bool DLXXKQCloudKit::parseToken(const QByteArray &text)
{
    QString token;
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
    connect(&timeout, &QTimer::timeout, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timeout.start(m_settings.timeoutMs);
    if (!reply->isFinished())
        loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool complete = reply->error() == QNetworkReply::NoError;
    if (complete)
        *body = reply->readAll();
    reply->deleteLater();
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
    std::stable_sort(files.begin(), files.end(),
                     [](const DLXXKQCloudFileInfo &a, const DLXXKQCloudFileInfo &b) {
                         return a.fileName < b.fileName;
                     });
    m_files = files;
    return true;
}

bool DLXXKQCloudKit::downloadContent(const QString &id, QByteArray *content)
{
    return get(fileUrl(id, QStringLiteral("content")), content) == 200;
}

void DLXXKQCloudKit::openPreview(const QString &id) const
{
    const QUrl preview(
        m_settings.cloudDocumentUrl.toString(QUrl::FullyEncoded) + QStringLiteral("/id/file/") +
        QString::fromLatin1(QUrl::toPercentEncoding(id)) + QStringLiteral("?preview"));
    if (DLXAccountSettings::isAllowedEndpoint(preview))
        QDesktopServices::openUrl(preview);
}
