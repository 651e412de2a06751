// Where the account and cloud document services are, from the configuration "Loftwise.xml":
//
//   <Account><TokenUrl/><RegisterPage/><PasswordPage/><ClientId/><ClientSecret/>
//            <TimeoutMs/></Account>
//   <Cloud><AccountUrl/><DocumentUrl/><ClientId/><ClientSecret/></Cloud>
//
// No token address (the default of a local installation) means no login. An address is used
// only when it is HTTPS, or plain HTTP to a loopback host. Without a RegisterPage the sign-up
// page is "/register" on the token service; without a PasswordPage the reset page is
// "/account/forgetInit" on the cloud service (the token service when there is none).
#pragma once

#include <QString>
#include <QUrl>

struct DLXAccountSettings
{
    QUrl tokenUrl;
    QUrl registerPage;
    QUrl passwordPage;
    QString clientId;
    QString clientSecret;
    int timeoutMs = 15000;

    QUrl cloudAccountUrl;  // ".../account"
    QUrl cloudDocumentUrl; // ".../document"
    QString cloudClientId;
    QString cloudClientSecret;

    // From the configuration file that applies (program folder or data folder).
    static DLXAccountSettings fromConfiguration();
    static DLXAccountSettings fromFile(const QString &path);

    bool isLoginConfigured() const { return isAllowedEndpoint(tokenUrl); }
    static bool isAllowedEndpoint(const QUrl &url);
    // A loopback host: "localhost" or a loopback address.
    static bool isOnThisMachine(const QUrl &url);
};
