/*
 * Each call goes to the one process-wide kit, so objects of this class share its token and
 * listing; only the remember flag is their own.
 */
#include "DLXXKQCloud.h"

#include "DLXXKQCloudLogin.h"
#include "XKQDialogs.h"

DLXXKQCloud::DLXXKQCloud() = default;

DLXXKQCloudKit &DLXXKQCloud::kit()
{
    return DLXXKQCloudKit::instance();
}

bool DLXXKQCloud::isLoggedIn()
{
    return !kit().accessToken().isEmpty();
}

bool DLXXKQCloud::login(bool *cancelled)
{
    *cancelled = false;
    if (isLoggedIn())
        return true;
    DLXXKQCloudLogin dialog;
    if (execDialog(dialog) != QDialog::Accepted) {
        *cancelled = true;
        return false;
    }
    m_rememberUser = dialog.rememberUser();
    // The order matters: the listing request carries the token that the first call stored, and is
    // not sent when none was granted.
    return kit().requestToken(dialog.userName(), dialog.password()) && listFiles(QString());
}

bool DLXXKQCloud::listFiles(const QString &id, const QString &)
{
    return kit().requestFileList(id);
}

bool DLXXKQCloud::downloadFile(const QString &id, QByteArray *content)
{
    return kit().downloadContent(id, content);
}

void DLXXKQCloud::logout()
{
    kit().setAccessToken(QString());
    kit().clearFiles();
}

QVector<DLXXKQCloudFileInfo> DLXXKQCloud::files() const
{
    return kit().files();
}
