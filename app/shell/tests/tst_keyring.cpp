/*
 * Checks what a login leaves on disk and in the keyring, with and without the wish to be
 * remembered. Each test drives login dialogs against a local token service through logIn, then
 * scans folders for the password with filesHoldingThePassword. The fixture empties the data folder
 * first, so leftovers of an earlier test can't be mistaken for new ones. In the round trip, one
 * dialog hands the account to the next only through what was stored, so the order of the dialogs
 * matters.
 */
#include "DLXAppPaths.h"
#include "DLXInputEdit.h"
#include "DLXLoginDlg.h"
#include "DLXRememberedAccount.h"
#include "ShellTestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Run twice: alone, with no session bus (KeyringAbsent), and under with-test-keyring.sh with a
// session bus and an unlocked test keyring (KeyringSession, LOFTWISE_TEST_KEYRING=1).

namespace {

using shelltest::kPassword;
using shelltest::kUser;

bool underTestKeyring()
{
    return qEnvironmentVariableIsSet("LOFTWISE_TEST_KEYRING");
}

// The spy is connected before the click because a login may end within the click itself; wait()
// sees only later signals, so the count is checked first. The ASSERT macros need a void function,
// and a failed one leaves just this helper, not the calling test.
void logIn(DLXLoginDlg &dialog, bool remember, bool autoLogin)
{
    dialog.setGraceMilliseconds(0);
    dialog.accountEdit()->setValue(kUser);
    dialog.passwordEdit()->setValue(kPassword);
    dialog.rememberBox()->setChecked(remember);
    dialog.autoLoginBox()->setChecked(autoLogin);
    QSignalSpy finished(&dialog, &DLXLoginDlg::loginFinished);
    dialog.loginButton()->click();
    ASSERT_TRUE(finished.count() == 1 || finished.wait(20000));
    ASSERT_EQ(dialog.result(), QDialog::Accepted) << dialog.message().toStdString();
}

// Every file below the folders that holds the password in any of its usual encodings.
QStringList filesHoldingThePassword(const QStringList &folders)
{
    const QString password = QString::fromUtf8(kPassword);
    // The second form is the raw UTF-16 in the machine's byte order, two bytes per code unit
    // without the terminator. A file that matches several forms is listed once for each, which is
    // harmless as callers expect an empty list.
    const QByteArray forms[] = {
        password.toUtf8(),
        QByteArray(reinterpret_cast<const char *>(password.utf16()), password.size() * 2),
        QUrl::toPercentEncoding(password), password.toUtf8().toBase64()};
    QStringList found;
    for (const QString &folder : folders) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            // Files over 64 MiB and files that can't be opened are passed over, so an empty result
            // says nothing about them.
            if (file.size() > 64 * 1024 * 1024 || !file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = file.readAll();
            for (const QByteArray &form : forms)
                if (bytes.contains(form))
                    found << file.fileName();
        }
    }
    return found;
}

class KeyringTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(dataFolderPath()).removeRecursively();
        QDir().mkpath(dataFolderPath());
    }
};

TEST_F(KeyringTest, WithoutAKeyringTheBoxesAreOffAndNothingIsKept)
{
    if (underTestKeyring())
        GTEST_SKIP() << "runs without a session bus";
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // With the bus address gone, a D-Bus client may still look for a socket in the runtime folder,
    // so the variable points to an empty one.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    EXPECT_FALSE(DLXRememberedAccount::isKeyringAvailable());

    shelltest::TokenService token;
    DLXLoginDlg dialog(token.settings());
    dialog.prepareToShow();
    EXPECT_FALSE(dialog.canRemember());
    EXPECT_FALSE(dialog.rememberBox()->isEnabled());
    EXPECT_FALSE(dialog.autoLoginBox()->isEnabled());
    EXPECT_FALSE(dialog.rememberBox()->toolTip().isEmpty());

    logIn(dialog, false, false);
    EXPECT_FALSE(QFile::exists(DLXRememberedAccount::settingsFilePath()));
    EXPECT_EQ(filesHoldingThePassword({dataFolderPath()}), QStringList());
}

TEST_F(KeyringTest, APasswordRoundTripsThroughTheKeyringOnly)
{
    if (!underTestKeyring())
        GTEST_SKIP() << "needs with-test-keyring.sh";
    ASSERT_TRUE(DLXRememberedAccount::isKeyringAvailable());
    shelltest::TokenService token;
    {
        // The block destroys this dialog before the scan and before the next dialog reads the
        // stored account.
        DLXLoginDlg dialog(token.settings());
        dialog.prepareToShow();
        ASSERT_TRUE(dialog.rememberBox()->isEnabled());
        logIn(dialog, true, true);
    }
    EXPECT_EQ(filesHoldingThePassword({dataFolderPath(), QDir::homePath()}), QStringList());

    // The next start fills the fields and logs in by itself.
    DLXLoginDlg again(token.settings());
    again.setGraceMilliseconds(0);
    // The spy must exist before prepareToShow, since no click follows and that call alone sets off
    // the login.
    QSignalSpy finished(&again, &DLXLoginDlg::loginFinished);
    again.prepareToShow();
    EXPECT_EQ(again.accountEdit()->value(), QString::fromUtf8(kUser));
    EXPECT_EQ(again.passwordEdit()->value(), QString::fromUtf8(kPassword));
    EXPECT_TRUE(again.autoLoginBox()->isChecked());
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_EQ(again.result(), QDialog::Accepted);

    // A login without "remember" forgets the account, password included.
    DLXLoginDlg third(token.settings());
    third.prepareToShow();
    logIn(third, false, false);
    EXPECT_FALSE(QFile::exists(DLXRememberedAccount::settingsFilePath()));
    QString secret;
    DLXRememberedAccount::readSecret(QString::fromUtf8(kUser), &secret);
    EXPECT_TRUE(secret.isEmpty());
    DLXLoginDlg fourth(token.settings());
    fourth.prepareToShow();
    EXPECT_TRUE(fourth.passwordEdit()->value().isEmpty());
}

} // namespace
