/*
 * Reads the account and cloud service settings from the XML configuration and works out the
 * sign-up and password pages it leaves out. Addresses are stored as read; isAllowedEndpoint() is a
 * separate check, applied here to the service a missing page is derived from.
 */
#include "DLXAccountSettings.h"

#include "DLXAppConfig.h"
#include "XKQFile.h"
#include "XKQXml.h"

#include <QHostAddress>

namespace {

QUrl readUrl(const QDomElement &group, const char *name)
{
    // Strict parsing does not repair a malformed address, so blanks around the XML text are
    // trimmed first.
    return QUrl(readChildText(group, QLatin1String(name), QString()).trimmed(), QUrl::StrictMode);
}

// A page the configuration leaves out lies at its fixed path on the service it belongs to.
QUrl pageOnService(const QUrl &service, const QString &path)
{
    if (!DLXAccountSettings::isAllowedEndpoint(service))
        return QUrl();
    // Only scheme, host and port carry over: a token address ending in :8443/oauth/token gives
    // :8443/register.
    QUrl page;
    page.setScheme(service.scheme());
    page.setHost(service.host());
    page.setPort(service.port());
    page.setPath(path);
    return page;
}

} // namespace

DLXAccountSettings DLXAccountSettings::fromConfiguration()
{
    return fromFile(DLXAppConfig::configFilePath());
}

DLXAccountSettings DLXAccountSettings::fromFile(const QString &path)
{
    DLXAccountSettings settings;
    // No file means defaults: empty addresses and a timeout of 15000.
    if (!fileExists(path))
        return settings;
    const QDomElement root = loadXMLDocument(path).documentElement();
    const QDomElement account = findChildElement(root, QStringLiteral("Account"));
    settings.tokenUrl = readUrl(account, "TokenUrl");
    settings.registerPage = readUrl(account, "RegisterPage");
    settings.passwordPage = readUrl(account, "PasswordPage");
    settings.clientId = readChildText(account, QStringLiteral("ClientId"), QString());
    settings.clientSecret = readChildText(account, QStringLiteral("ClientSecret"), QString());
    const int timeout = readChildInt(account, QStringLiteral("TimeoutMs"), settings.timeoutMs);
    // Zero or negative values keep the default.
    if (timeout > 0)
        settings.timeoutMs = timeout;
    const QDomElement cloud = findChildElement(root, QStringLiteral("Cloud"));
    settings.cloudAccountUrl = readUrl(cloud, "AccountUrl");
    settings.cloudDocumentUrl = readUrl(cloud, "DocumentUrl");
    settings.cloudClientId = readChildText(cloud, QStringLiteral("ClientId"), QString());
    settings.cloudClientSecret = readChildText(cloud, QStringLiteral("ClientSecret"), QString());
    if (settings.registerPage.isEmpty())
        settings.registerPage = pageOnService(settings.tokenUrl, QStringLiteral("/register"));
    if (settings.passwordPage.isEmpty()) {
        // The token service steps in only when the cloud address is empty; a cloud address that is
        // not allowed leaves the page empty.
        const QUrl service =
            settings.cloudAccountUrl.isEmpty() ? settings.tokenUrl : settings.cloudAccountUrl;
        settings.passwordPage = pageOnService(service, QStringLiteral("/account/forgetInit"));
    }
    return settings;
}

bool DLXAccountSettings::isAllowedEndpoint(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    return isOnThisMachine(url);
}

bool DLXAccountSettings::isOnThisMachine(const QUrl &url)
{
    const QHostAddress address(url.host());
    return url.host() == QLatin1String("localhost") || (!address.isNull() && address.isLoopback());
}
