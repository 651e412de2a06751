// The files of the cloud document endpoints: each user's folder under the documents root, named
// by the hex of the user name, so no name reaches a path. Files and folders are addressed by an
// id made from their place in the folder; a request names an id, never a path.
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QString>

class HttpDocumentStore
{
public:
    explicit HttpDocumentStore(const QString &rootFolder);

    QString userFolder(const QString &user) const;
    // Every file and folder of the user, as listing entries.
    QJsonArray listAll(const QString &user) const;
    // The entries directly inside the folder with the id; false when there is no such folder.
    bool listFolder(const QString &user, const QString &id, QJsonArray *entries) const;
    // The path of the file with the id; empty when there is none.
    QString filePath(const QString &user, const QString &id) const;

    static QString idOf(const QString &relativePath);

private:
    QString findPath(const QString &user, const QString &id) const;

    QString m_root;
};
