/*
 * Keeps user names with salted password hashes in a table and mirrors that table to a JSON file.
 * Loading fills the table from disk, and checking a password reads the table alone, so a load has
 * to come first. Setting a password writes the whole table back, so a store that was not loaded
 * beforehand would replace the users already in the file.
 */
#include "HttpAccountStore.h"

#include "ErrorOut.h"
#include "XKQString.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSaveFile>

namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

// The same password, salt and iteration count give the same 32 bytes again, which is what lets a
// password be checked against a stored hash.
QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, kHashBytes);
}

} // namespace

HttpAccountStore::HttpAccountStore(const QString &filePath)
    : m_filePath(filePath)
{}

bool HttpAccountStore::load(QString *error)
{
    // Emptied before the file is looked at, so a missing file leaves an empty store and still
    // counts as success. That is how the first user can be added.
    m_users.clear();
    QFile file(m_filePath);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("Cannot read %1").arg(m_filePath));
        return false;
    }
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject() || !document.object().value("users").isArray()) {
        setError(error, QStringLiteral("%1 is not a user file").arg(m_filePath));
        return false;
    }
    for (const QJsonValue &value : document.object().value("users").toArray()) {
        const QJsonObject user = value.toObject();
        Entry entry;
        entry.salt = QByteArray::fromBase64(user.value("salt").toString().toLatin1());
        entry.hash = QByteArray::fromBase64(user.value("hash").toString().toLatin1());
        entry.iterations = user.value("iterations").toInt();
        const QString name = user.value("name").toString();
        // A missing "iterations" reads as 0 and text that is not a string reads as empty, so
        // absent fields are caught here too. One bad entry rejects the whole file and leaves no
        // half-filled table.
        if (name.isEmpty() || entry.salt.isEmpty() || entry.hash.size() != kHashBytes ||
            entry.iterations <= 0) {
            setError(error, QStringLiteral("%1 holds a damaged user entry").arg(m_filePath));
            m_users.clear();
            return false;
        }
        m_users.insert(name, entry);
    }
    return true;
}

bool HttpAccountStore::setPassword(const QString &user, const QString &password, QString *error)
{
    if (user.isEmpty()) {
        setError(error, QStringLiteral("A user needs a name"));
        return false;
    }
    Entry entry;
    entry.salt.resize(kSaltBytes);
    QRandomGenerator::system()->generate(entry.salt.begin(), entry.salt.end());
    entry.hash = derive(password, entry.salt, entry.iterations);
    // Kept so that a failed save can put the table back, leaving memory in step with the file on
    // disk.
    const QHash<QString, Entry> previous = m_users;
    m_users.insert(user, entry);
    if (save(error))
        return true;
    m_users = previous;
    return false;
}

bool HttpAccountStore::verify(const QString &user, const QString &password) const
{
    const auto it = m_users.constFind(user);
    if (it == m_users.constEnd())
        return false;
    // Uses the salt and count stored with the user, so entries made with another iteration count
    // still verify.
    return bytesEqualInConstantTime(derive(password, it->salt, it->iterations), it->hash);
}

bool HttpAccountStore::save(QString *error) const
{
    QJsonArray users;
    for (auto it = m_users.cbegin(); it != m_users.cend(); ++it)
        users.append(QJsonObject{{"name", it.key()},
                                 {"salt", QString::fromLatin1(it->salt.toBase64())},
                                 {"hash", QString::fromLatin1(it->hash.toBase64())},
                                 {"iterations", it->iterations}});
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QSaveFile file(m_filePath);
    if (file.open(QIODevice::WriteOnly)) {
        // Narrowed to the owner before the hashes are written, not after.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.write(QJsonDocument(QJsonObject{{"users", users}}).toJson());
        // The target is replaced only here. An earlier write error makes the commit fail, so the
        // write above needs no check of its own.
        if (file.commit())
            return true;
    }
    setError(error, QStringLiteral("Cannot write %1").arg(m_filePath));
    return false;
}
