#include "DLXAccountSettings.h"
#include "DLXAppConfig.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(settings.clientSecret.size(), 32);
    EXPECT_TRUE(settings.cloudDocumentUrl.isEmpty());
    EXPECT_EQ(settings.cloudClientId, QStringLiteral("Tq3mWv8Lk2Hs5Nb9Rd4Gx7Jc1Fp6Zy0A"));
    EXPECT_EQ(settings.cloudClientSecret.size(), 32);
}
