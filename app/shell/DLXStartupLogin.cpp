/*
 * Lets start-up go on at once when no login is configured, otherwise only when the dialog is
 * accepted.
 */
#include "DLXStartupLogin.h"

#include "DLXLoginDlg.h"
#include "XKQDialogs.h"

#include <QDebug>

bool runStartupLogin(const DLXAccountSettings &settings)
{
    if (!settings.isLoginConfigured()) {
        qInfo("No account service is configured: start-up skips the login.");
        return true;
    }
    DLXLoginDlg dialog(settings);
    return execDialog(dialog) == QDialog::Accepted;
}
