/*
 * Lists a user's files and finds them again by id, reading the disk afresh on each call and
 * keeping no index. An id is a hash of the path relative to the user's folder, so it cannot be
 * turned back into a path; a lookup walks the tree and hashes each entry until one matches.
 * Listing and lookup must therefore build the relative path in the same way.
 */
#include "HttpDocumentStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonObject>

namespace {

// Links are left out: nothing outside a user's folder is listed or served.
constexpr QDir::Filters kEntries =
    QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks;

QJsonObject entryOf(const QDir &home, const QFileInfo &info)
{
    const QString relative = home.relativeFilePath(info.absoluteFilePath());
    // An entry at the top has the parent ".", which is sent as an empty id; "a/b.txt" has the
    // parent "a" and gets the id of that folder.
    const QString parent = QFileInfo(relative).path();
    bool hasFolder = false;
    if (info.isDir())
        hasFolder =
            !QDir(info.absoluteFilePath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty();
    // Only the last suffix is split off: "report.tar.gz" has the name "report.tar" and the
    // extension "gz". Sizes and times are doubles because JSON numbers are.
    return QJsonObject{
        {"id", HttpDocumentStore::idOf(relative)},
        {"parentId", parent == QLatin1String(".") ? QString() : HttpDocumentStore::idOf(parent)},
        {"name", info.isDir() ? info.fileName() : info.completeBaseName()},
        {"extension", info.isDir() ? QString() : info.suffix()},
        {"fullName", relative},
        {"size", double(info.isDir() ? 0 : info.size())},
        {"updateTime", double(info.lastModified().toMSecsSinceEpoch())},
        {"folder", info.isDir()},
        {"hasFolder", hasFolder}};
}

} // namespace

HttpDocumentStore::HttpDocumentStore(const QString &rootFolder)
    : m_root(rootFolder)
{}

QString HttpDocumentStore::userFolder(const QString &user) const
{
    // Hex holds no slash or dot, so a name cannot lead out of the root: "bob" becomes "626f62".
    return m_root + QLatin1Char('/') + QString::fromLatin1(user.toUtf8().toHex());
}

// Keeps 20 hex digits, 80 bits of the hash. Moving or renaming an entry changes its id, and
// renaming a folder changes the ids of everything below it.
QString HttpDocumentStore::idOf(const QString &relativePath)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(relativePath.toUtf8(), QCryptographicHash::Sha1).toHex().left(20));
}

QJsonArray HttpDocumentStore::listAll(const QString &user) const
{
    const QDir home(userFolder(user));
    QJsonArray entries;
    QDirIterator it(home.path(), kEntries, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        entries.append(entryOf(home, it.fileInfo()));
    }
    return entries;
}

// Walks this user's folder only, so an id taken from another user's listing finds nothing unless
// the same relative path exists here. The cost grows with the number of entries.
QString HttpDocumentStore::findPath(const QString &user, const QString &id) const
{
    const QDir home(userFolder(user));
    QDirIterator it(home.path(), kEntries, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (idOf(home.relativeFilePath(path)) == id)
            return path;
    }
    return QString();
}

bool HttpDocumentStore::listFolder(const QString &user, const QString &id,
                                   QJsonArray *entries) const
{
    const QString path = findPath(user, id);
    // An empty id matches no entry, so the user's top folder cannot be listed this way. Nothing is
    // appended on failure.
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return false;
    const QDir home(userFolder(user));
    for (const QFileInfo &info : QDir(path).entryInfoList(kEntries))
        entries->append(entryOf(home, info));
    return true;
}

QString HttpDocumentStore::filePath(const QString &user, const QString &id) const
{
    const QString path = findPath(user, id);
    return QFileInfo(path).isFile() ? path : QString();
}
