/*
 * Splits and joins path texts, and copies, deletes and lists files and folders through Qt. The
 * path functions work on the text alone and mostly rest on lastDelimiterPos and isPathDelimiter,
 * while the others ask the file system and report failure by their result instead of throwing.
 * Deleting a folder is a mutual recursion: deleteDirectory hands each entry to removeEntry, which
 * calls back for real subfolders and removes files and links itself. The listing functions first
 * turn their pattern or filter list into what QDir expects.
 */
#include "XKQFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>

namespace {

constexpr QFileDevice::Permissions writePermissions =
    QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup |
    QFileDevice::WriteOther;

bool isDelimiter(QChar ch)
{
    return ch == QLatin1Char('\\') || ch == QLatin1Char('/');
}

QStringList patternFilters(const QString &pattern)
{
    return {pattern.isEmpty() ? QStringLiteral("*.*") : pattern};
}

// QDir reads an empty filter as a wildcard that matches no name; a list of just that one
// empty text asks for every file, which QDir gives for no filters at all.
QStringList effectiveNameFilters(const QStringList &nameFilters)
{
    return nameFilters == QStringList(QString()) ? QStringList() : nameFilters;
}

void noteFailure(QStringList *failures, const QString &path)
{
    if (failures)
        failures->append(path);
}

// Removes one entry of a folder being deleted; links go as links, folders with their content.
bool removeEntry(const QFileInfo &entry, QStringList *failures)
{
    const QString path = entry.absoluteFilePath();
    if (entry.isDir() && !entry.isSymLink()) {
        // Listing a folder and removing its entries need the owner's read, write and search
        // rights, so they are added before going in.
        QFile::setPermissions(path, entry.permissions() | QFileDevice::ReadOwner |
                                        QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // No failure is noted here, because deleteDirectory has already noted its own.
        return deleteDirectory(path, failures);
    }
    // A read-only file cannot be removed on Windows. Links are skipped because setPermissions
    // would change the file they point to.
    if (!entry.isSymLink() && !entry.permission(QFileDevice::WriteOwner))
        QFile::setPermissions(path, entry.permissions() | QFileDevice::WriteOwner);
    if (QFile::remove(path))
        return true;
    noteFailure(failures, path);
    return false;
}

} // namespace

QChar pathDelimiter()
{
    return QDir::separator();
}

QChar altPathDelimiter()
{
    return QDir::separator() == QLatin1Char('/') ? QLatin1Char('\\') : QLatin1Char('/');
}

QChar driveDelimiter()
{
    return QLatin1Char(':');
}

bool isPathDelimiter(const QString &text, int index)
{
    // The range check lets callers pass size() - 1 for an empty text, which is -1 and gives false.
    return index >= 0 && index < text.size() && isDelimiter(text.at(index));
}

QString includeTrailingPathDelimiter(const QString &path)
{
    if (isPathDelimiter(path, path.size() - 1))
        return path;
    return path + pathDelimiter();
}

// Takes off a single delimiter, so "a//" becomes "a/".
QString excludeTrailingPathDelimiter(const QString &path)
{
    return isPathDelimiter(path, path.size() - 1) ? path.left(path.size() - 1) : path;
}

// Gives -1 when there is no delimiter; extractFilePath and extractFileName add 1 to it and so get
// an empty folder and the whole text.
int lastDelimiterPos(const QString &path)
{
    return std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
}

QString extractFilePath(const QString &path)
{
    return path.left(lastDelimiterPos(path) + 1);
}

QString extractFileDir(const QString &path)
{
    const int pos = lastDelimiterPos(path);
    if (pos < 0)
        return {};
    // For "C:\a.txt" pos is 2 and the character before it is ':', so "C:\" is returned;
    // "C:\dir\a.txt" has pos 6 and gives "C:\dir".
    if (pos > 0 && path.at(pos - 1) == driveDelimiter())
        return path.left(pos + 1);
    return path.left(pos);
}

QString extractFileName(const QString &path)
{
    return path.mid(lastDelimiterPos(path) + 1);
}

QString extractFileExt(const QString &path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : path.mid(dot);
}

QString extractFileNameNoExt(const QString &path)
{
    // The folder part is cut off first, so a dot in a folder name does not count: "v1.2/readme"
    // gives "readme".
    const QString name = extractFileName(path);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString changeFileExt(const QString &path, const QString &newExt)
{
    // Only the file's own suffix changes; the same letters elsewhere in the path stay.
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.isEmpty())
        return path;
    // The suffix does not include its dot, so the dot stays: "a.txt" with "pdf" is cut to "a." and
    // becomes "a.pdf".
    return path.left(path.size() - suffix.size()) + newExt;
}

QString withFileSuffix(const QString &path, const QString &suffix)
{
    const QString name = extractFileName(path);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString typed = dot < 0 ? QString() : name.mid(dot + 1);
    // An empty typed part also matches, so "plan." becomes "plan.pdf" for the suffix "pdf".
    if (dot >= 0 && suffix.startsWith(typed, Qt::CaseInsensitive)) {
        // A start of the suffix with the same length is the whole suffix, apart from case, so the
        // path keeps the case it was typed in.
        if (typed.size() == suffix.size())
            return path;
        return path.left(path.size() - typed.size()) + suffix;
    }
    return path + QLatin1Char('.') + suffix;
}

QString absoluteNativePath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// Different texts can end up the same: "a?b" and "a*b" both give "a_b". A CR LF pair turns into
// one underscore.
QString validFileName(const QString &text)
{
    static const char *const forbidden[] = {"\\", "/", ":", "\"", ">", "<", "\r\n", "|", "?", "*"};
    QString result = text;
    for (const char *part : forbidden)
        result.replace(QLatin1String(part), QLatin1String("_"));
    return result;
}

// Builds the text alone: no folder is created, and the result has no delimiter added at its end.
QString companyDataFolder(const QString &base, const QString &folder1, const QString &folder2)
{
    const QChar d = pathDelimiter();
    return includeTrailingPathDelimiter(base) + QLatin1String("Harrowind") + d + folder1 + d +
           folder2;
}

QString folderPathText(const QString &folder)
{
    if (folder.isEmpty())
        return folder;
    QString text = QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/'));
    return text.endsWith(QLatin1Char('/')) ? text : text + QLatin1Char('/');
}

bool fileExists(const QString &path)
{
    // isDir follows links, so a link to a folder is no file here, and a broken link does not
    // exist.
    return !QFileInfo(path).isDir() && QFile::exists(path);
}

bool directoryExists(const QString &path)
{
    // QDir takes an empty path for the current folder, which would make the answer true.
    return !path.isEmpty() && QDir(path).exists();
}

// Gives 0 for a missing file as well as for an empty one.
qint64 fileSize(const QString &path)
{
    return QFileInfo(path).size();
}

bool deleteFile(const QString &path)
{
    return fileExists(path) && QFile::remove(path);
}

bool copyFile(const QString &source, const QString &target, bool failIfExists)
{
    if (failIfExists && QFileInfo::exists(target))
        return false;
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    // Written beside the target and renamed over it, so a failed copy leaves the old file whole.
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk;
    // Reads up to 1 MiB at a time. Returning from inside the loop skips commit, and QSaveFile then
    // discards what was written.
    while (!(chunk = input.read(1 << 20)).isEmpty()) {
        if (output.write(chunk) != chunk.size())
            return false;
    }
    // An empty chunk can mean the end or a read error, so the error is checked before the target
    // is replaced.
    if (input.error() != QFileDevice::NoError || !output.commit())
        return false;
    QFile::setPermissions(target, input.permissions());
    return true;
}

// Creates one level, so the parent must exist; makePath also creates the missing parents.
bool createDir(const QString &path)
{
    return QDir().mkdir(path);
}

bool makePath(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QString folder = excludeTrailingPathDelimiter(path);
    return QDir(folder).exists() || QDir().mkpath(folder);
}

bool deleteDirectory(const QString &path, QStringList *failures)
{
    // "link/" names what the link points to: the entry itself is looked at, without delimiters.
    QString entryPath = path;
    while (entryPath.size() > 1 && isPathDelimiter(entryPath, entryPath.size() - 1))
        entryPath.chop(1);
    if (entryPath.isEmpty())
        return false;
    const QFileInfo folder(entryPath);
    // Only a folder is deleted: a file, or a link that leads to no folder, stays where it is.
    if (!folder.isDir())
        return true;
    if (folder.isSymLink())
        return removeEntry(folder, failures);
    // Hidden and system entries are listed too, because one left behind would make rmdir fail.
    const QFileInfoList entries = QDir(entryPath).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Goes on after a failure, to delete as much as possible. If the file f in a/b cannot be
    // removed, 'failures' gets f, then b, then a, as each rmdir finds its folder not empty.
    for (const QFileInfo &entry : entries)
        removeEntry(entry, failures);
    if (QDir().rmdir(entryPath))
        return true;
    noteFailure(failures, folder.absoluteFilePath());
    return false;
}

bool setFileReadOnly(const QString &path, bool readOnly)
{
    const QFileDevice::Permissions current = QFile::permissions(path);
    // Setting read-only takes the write right from everyone, but clearing it gives it back to the
    // owner alone: rw-rw-r-- becomes r--r--r-- and then rw-r--r--.
    const QFileDevice::Permissions wanted =
        readOnly ? current & ~writePermissions
                 : current | QFileDevice::WriteOwner | QFileDevice::WriteUser;
    return QFile::setPermissions(path, wanted);
}

QString createTempFile(const QString &prefix, const QString &folder)
{
    QTemporaryFile file(includeTrailingPathDelimiter(folder) + prefix +
                        QLatin1String("XXXXXX.tmp"));
    // Otherwise the file would be deleted when the local object goes out of scope on return.
    file.setAutoRemove(false);
    return file.open() ? file.fileName() : QString();
}

std::unique_ptr<QFile> newFile(const QString &path)
{
    return std::make_unique<QFile>(path);
}

void listSubfolders(const QString &path, QStringList &names)
{
    names = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

void listFiles(const QString &path, const QStringList &nameFilters, QStringList &names,
               bool withFolders)
{
    QDir::Filters filters = QDir::Files | QDir::NoDotAndDotDot;
    // The name filters apply to these folder names as well.
    if (withFolders)
        filters |= QDir::Dirs;
    names += QDir(path).entryList(effectiveNameFilters(nameFilters), filters);
}

void listFilesByPattern(const QString &path, QStringList &names, const QString &pattern)
{
    names += QDir(path).entryList(patternFilters(pattern), QDir::Files | QDir::NoDotAndDotDot);
}

void findFilesRecursive(const QString &path, const QStringList &nameFilters, QStringList &paths)
{
    const QString base = includeTrailingPathDelimiter(path);
    const QDir folder(path);
    // Files of this folder come before those of its subfolders, and the paths stay relative when
    // the given path is.
    for (const QString &name :
         folder.entryList(effectiveNameFilters(nameFilters), QDir::Files | QDir::NoDotAndDotDot))
        paths.append(base + name);
    // Listed without the name filters, so a search for "*.txt" still enters a folder named "docs".
    const QStringList subfolders =
        folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString &name : subfolders)
        findFilesRecursive(base + name, nameFilters, paths);
}

void findFiles(const QString &path, const QString &pattern, QStringList &paths)
{
    findFilesRecursive(path, patternFilters(pattern), paths);
}
