// The entry object of the cloud document client: log in through its dialog, list, download and
// log out. The kit holds the token and the listing for the whole process.
#pragma once

#include "DLXXKQCloudKit.h"

#include <QObject>

class DLXXKQCloud : public QObject
{
    Q_OBJECT

public:
    DLXXKQCloud();

    // True at once with a token; otherwise asks through the login dialog, gets a token and
    // lists all files. cancelled is set when the dialog was cancelled.
    bool login(bool *cancelled);
    bool listFiles(const QString &id, const QString &method = QString());
    // False when there is no such file or the service failed; content then stays empty.
    bool downloadFile(const QString &id, QByteArray *content);
    void logout();
    QVector<DLXXKQCloudFileInfo> files() const;
    bool rememberUser() const { return m_rememberUser; }

    static DLXXKQCloudKit &kit();
    static bool isLoggedIn();

private:
    bool m_rememberUser = true;
};
