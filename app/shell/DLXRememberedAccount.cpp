/*
 * Remembers one login: the name and the auto-login choice go to an ini file, the password to the
 * keyring with the user name as its key. The file is thus the way to the secret, and load and
 * forget read the name from it first. Keyring jobs are asynchronous; runJob waits for them in a
 * nested event loop, so other events may be handled during these calls.
 */
#include "DLXRememberedAccount.h"

#include "DLXAppPaths.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QTimer>

#include <qt5keychain/keychain.h>

namespace {

const char kService[] = "Loftwise";
const char kProbeKey[] = "keyring-probe";
constexpr int kKeyringTimeoutMs = 10000;

// Runs a keyring job to its end, or until the time-out; true when it ended without an error.
bool runJob(QKeychain::Job *job)
{
    // The jobs live on the callers' stack and must not delete themselves when they finish.
    job->setAutoDelete(false);
    QEventLoop loop;
    bool done = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    QTimer::singleShot(kKeyringTimeoutMs, &loop, &QEventLoop::quit);
    job->start();
    // A job may finish inside start(). Its quit() then came before the loop ran and has no effect,
    // so entering the loop would wait for the whole time-out.
    if (!done)
        loop.exec();
    return done && job->error() == QKeychain::NoError;
}

// The keyring or nothing: never QtKeychain's clear-text fallback file.
void prepareJob(QKeychain::Job &job, const QString &key)
{
    job.setInsecureFallback(false);
    job.setKey(key);
}

} // namespace

QString DLXRememberedAccount::settingsFilePath()
{
    return dataFolderPath() + QStringLiteral("/account.ini");
}

bool DLXRememberedAccount::writeSecret(const QString &key, const QString &secret)
{
    QKeychain::WritePasswordJob job{QLatin1String(kService)};
    prepareJob(job, key);
    job.setTextData(secret);
    return runJob(&job);
}

bool DLXRememberedAccount::readSecret(const QString &key, QString *secret)
{
    QKeychain::ReadPasswordJob job{QLatin1String(kService)};
    prepareJob(job, key);
    const bool ok = runJob(&job);
    *secret = ok ? job.textData() : QString();
    return ok;
}

bool DLXRememberedAccount::deleteSecret(const QString &key)
{
    QKeychain::DeletePasswordJob job{QLatin1String(kService)};
    prepareJob(job, key);
    return runJob(&job);
}

bool DLXRememberedAccount::isKeyringAvailable()
{
    // Both halves must succeed, and each may take the full time-out, so the answer can take up to
    // 20 seconds.
    return writeSecret(QLatin1String(kProbeKey), QStringLiteral("-")) &&
           deleteSecret(QLatin1String(kProbeKey));
}

DLXRememberedAccount DLXRememberedAccount::load()
{
    DLXRememberedAccount account;
    if (!QFile::exists(settingsFilePath()))
        return account;
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    account.user = settings.value(QStringLiteral("account/user")).toString();
    account.autoLogin = settings.value(QStringLiteral("account/autoLogin")).toBool();
    if (!account.user.isEmpty())
        readSecret(account.user, &account.password);
    // Without a password there is nothing to log in with; the name is still returned.
    if (account.password.isEmpty())
        account.autoLogin = false;
    return account;
}

bool DLXRememberedAccount::save() const
{
    // Must come first: once the file names the new user, the former user's secret can no longer be
    // found.
    forget();
    if (user.isEmpty() || !writeSecret(user, password))
        return false;
    QDir().mkpath(dataFolderPath());
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("account/user"), user);
    settings.setValue(QStringLiteral("account/autoLogin"), autoLogin);
    // Forces the write now, so that status() reports its outcome.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void DLXRememberedAccount::forget()
{
    if (!QFile::exists(settingsFilePath()))
        return;
    const QString user = QSettings(settingsFilePath(), QSettings::IniFormat)
                             .value(QStringLiteral("account/user"))
                             .toString();
    if (!user.isEmpty())
        deleteSecret(user);
    QFile::remove(settingsFilePath());
}
