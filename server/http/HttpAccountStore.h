// The accounts of the server's token endpoint: one JSON file of users, each with a random salt
// and a PBKDF2-HMAC-SHA256 hash of the password; no password is kept. Saved atomically.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

class HttpAccountStore
{
public:
    static constexpr int kIterations = 120000;

    explicit HttpAccountStore(const QString &filePath);

    // Reads the file; a missing one is an empty store. False (with error) on a damaged file.
    bool load(QString *error = nullptr);
    // Adds the user or replaces the password, then saves. False with error when the name is
    // empty or the file cannot be written (the old file stays whole).
    bool setPassword(const QString &user, const QString &password, QString *error = nullptr);
    bool verify(const QString &user, const QString &password) const;
    bool contains(const QString &user) const { return m_users.contains(user); }

private:
    struct Entry
    {
        QByteArray salt;
        QByteArray hash;
        int iterations = kIterations;
    };
    bool save(QString *error) const;

    QString m_filePath;
    QHash<QString, Entry> m_users;
};
