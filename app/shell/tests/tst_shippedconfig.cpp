/*
 * Checks what the Loftwise.xml in LOFTWISE_PROGRAM_DIR is set to, and how page addresses missing
 * from a configuration are derived. The first test reads that file through DLXAppConfig and again
 * through DLXAccountSettings. The second writes small files of its own and reads them through
 * DLXAccountSettings, so it does not depend on the shipped values.
 */
#include "DLXAccountSettings.h"
#include "DLXAppConfig.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The macro has to expand to a string literal, as it is joined to the file name by literal
// concatenation.
const QString shippedConfig = QStringLiteral(LOFTWISE_PROGRAM_DIR "/Loftwise.xml");

} // namespace

TEST(ShippedConfiguration, IsALocalInstallationWithoutAnAccountService)
{
    ASSERT_TRUE(QFileInfo::exists(shippedConfig));
    const DLXAppConfig config(shippedConfig);
    EXPECT_EQ(config.version(), QStringLiteral("2.0"));
    EXPECT_TRUE(config.isLocalDataProxy());
    EXPECT_FALSE(config.isRemoteDataProxy());

    const DLXAccountSettings settings = DLXAccountSettings::fromFile(shippedConfig);
    EXPECT_FALSE(settings.isLoginConfigured());
    EXPECT_TRUE(settings.registerPage.isEmpty());
    EXPECT_EQ(settings.timeoutMs, 15000);
    EXPECT_EQ(settings.clientId, QStringLiteral("Wp4Hc8Ns2Qe6Lr9Tz3Vb7Ky1Mg5Dj0Xa"));
    // Just the length is compared, so another secret of 32 characters passes too.
    EXPECT_EQ(settings.clientSecret.size(), 32);
    EXPECT_TRUE(settings.cloudDocumentUrl.isEmpty());
    EXPECT_EQ(settings.cloudClientId, QStringLiteral("Tq3mWv8Lk2Hs5Nb9Rd4Gx7Jc1Fp6Zy0A"));
    EXPECT_EQ(settings.cloudClientSecret.size(), 32);
}

// The sign-up and password pages a configuration leaves out are the services' own pages; a
// page it names is taken as it is.
TEST(ShippedConfiguration, PagesLeftOutLieOnTheirServices)
{
    struct Case
    {
        const char *account;
        const char *cloud;
        const char *registerPage;
        const char *passwordPage;
    };
    const Case cases[] = {
        {"<TokenUrl>https://accounts.example.org:8443/oauth/token</TokenUrl>",
         "<AccountUrl>https://cloud.example.org/api/account</AccountUrl>",
         "https://accounts.example.org:8443/register",
         "https://cloud.example.org/account/forgetInit"},
        {"<TokenUrl>http://127.0.0.1:9000/token</TokenUrl>", "", "http://127.0.0.1:9000/register",
         "http://127.0.0.1:9000/account/forgetInit"},
        {"<TokenUrl>https://a.example.org/t</TokenUrl><RegisterPage>https://a.example.org/"
         "join?lang=en</RegisterPage><PasswordPage>https://a.example.org/lost</PasswordPage>",
         "", "https://a.example.org/join?lang=en", "https://a.example.org/lost"},
        {"<TokenUrl>http://accounts.example.org/token</TokenUrl>", "", "", ""},
        {"", "", "", ""},
    };
    QTemporaryDir folder;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.account);
        const QString path = folder.filePath(QStringLiteral("Loftwise.xml"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("<Loftwise><Account>") + c.account + "</Account><Cloud>" + c.cloud +
                   "</Cloud></Loftwise>");
        // Closing flushes the text to disk before fromFile opens the same path.
        file.close();
        const DLXAccountSettings settings = DLXAccountSettings::fromFile(path);
        EXPECT_EQ(settings.registerPage, QUrl(QString::fromLatin1(c.registerPage)));
        EXPECT_EQ(settings.passwordPage, QUrl(QString::fromLatin1(c.passwordPage)));
    }
}
