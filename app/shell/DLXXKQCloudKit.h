// The HTTP client of the cloud document service: a token by the password grant, the bearer
// token on every request, file listings, file content and the preview page. Each call waits for
// its reply in a local event loop, bounded by the settings' time-out. Replies are checked: a
// failed request or an HTTP error is no content, a listing of the wrong shape changes nothing,
// and a 401 drops the token.
#pragma once

#include "DLXAccountSettings.h"

#include <QNetworkRequest>
#include <QObject>
#include <QVector>

struct DLXXKQCloudFileInfo
{
    QString id;
    QString parentId;
    QString fileName; // name + "." + extension
    QString extension;
    QString fullName;
    bool isFolder = false;
    QString size;       // decimal, 64-bit
    QString updateTime; // the number with 6 significant digits
    bool hasFolder = false;
};

class QNetworkAccessManager;
class QNetworkReply;

class DLXXKQCloudKit : public QObject
{
    Q_OBJECT

public:
    DLXXKQCloudKit();

    static DLXXKQCloudKit &instance();

    void setSettings(const DLXAccountSettings &settings) { m_settings = settings; }
    const DLXAccountSettings &settings() const { return m_settings; }

    bool requestToken(const QString &userName, const QString &password);
    bool parseToken(const QByteArray &text);
    QNetworkRequest authorize(const QNetworkRequest &request) const;
    bool requestFileList(const QString &id);
    // False (and the list unchanged) unless the text is an object whose arrays hold entries of
    // the expected types. Entries are keyed by id and sorted by file name.
    bool parseFileList(const QByteArray &text);
    // False when the request failed or the service answered with an error.
    bool downloadContent(const QString &id, QByteArray *content);
    void openPreview(const QString &id) const;

    QString accessToken() const { return m_accessToken; }
    void setAccessToken(const QString &token) { m_accessToken = token; }
    const QVector<DLXXKQCloudFileInfo> &files() const { return m_files; }
    void clearFiles() { m_files.clear(); }

    QUrl fileUrl(const QString &id, const QString &query) const;

private:
    // Runs a GET to its end; the HTTP status, 0 when there was no reply.
    int get(const QUrl &url, QByteArray *body);

    DLXAccountSettings m_settings;
    QNetworkAccessManager *m_network;
    QVector<DLXXKQCloudFileInfo> m_files;
    QString m_accessToken;
};
