/*
 * Puts status, search, deletion, copying and line reading behind pairs of functions for UTF-8 and
 * UTF-16 names. Most pairs turn the name into file-system bytes with nativePath and hand it to one
 * shared helper, so both forms behave alike. A plain copy streams the content through a QSaveFile,
 * which replaces the target only on commit. shellCopy settles the final target, refuses a folder
 * copied into itself, then walks the tree recursively through copyEntry.
 */
#include "vtFile.h"

#include "DirectoryReader.h"
#include "vtNativePath.h"
#include "vtStringFields.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>

namespace vtutil {
namespace {

// Qt's file classes take a QString; decodeName is the counterpart of the encoding QFile applies
// when it opens the name.
QString qtPath(const std::string &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// Last component with trailing slashes ignored: for "/a/b//" end is 3 and slash is 2, which gives
// "b". A path of slashes alone, or an empty one, comes back as it is.
std::string entryName(const std::string &path)
{
    const std::size_t end = path.find_last_not_of('/');
    if (end == std::string::npos)
        return path;
    const std::size_t slash = path.rfind('/', end);
    // Without a slash, npos + 1 wraps to 0, so the length becomes end + 1 and the name is taken
    // from the start.
    return path.substr(slash == std::string::npos ? 0 : slash + 1, end - (slash + 1) + 1);
}

// Fails only when the entry itself cannot be examined. A link carries its own bit as well as those
// of its target: a link named ".x" to a writable regular file gives 0x400 | 0x20 | 0x02 = 0x422.
bool attributesOf(const std::string &path, unsigned &attributes)
{
    struct stat link;
    if (::lstat(path.c_str(), &link) != 0)
        return false;
    struct stat target;
    const bool isLink = S_ISLNK(link.st_mode);
    // A link whose target cannot be reached falls back to its own record, so it still exists but
    // gets no type bit.
    const struct stat &record = isLink && ::stat(path.c_str(), &target) == 0 ? target : link;
    attributes = isLink ? unsigned(vtAttributeSymbolicLink) : 0u;
    if (S_ISDIR(record.st_mode))
        attributes |= vtAttributeDirectory;
    else if (S_ISREG(record.st_mode))
        attributes |= vtAttributeArchive;
    else if (S_ISCHR(record.st_mode) || S_ISBLK(record.st_mode))
        attributes |= vtAttributeDevice;
    // Looks at the owner's write bit, not at whether this process may write.
    if (!(record.st_mode & S_IWUSR))
        attributes |= vtAttributeReadOnly;
    const std::string name = entryName(path);
    // "." and ".." start with a dot too but are not hidden names.
    if (name.size() > 1 && name[0] == '.' && name != "..")
        attributes |= vtAttributeHidden;
    return true;
}

// Follows links, so a link reports its target's size. An empty file and a missing one both give 0.
std::int64_t sizeOf(const std::string &path)
{
    struct stat record;
    return ::stat(path.c_str(), &record) == 0 ? static_cast<std::int64_t>(record.st_size) : 0;
}

// Opens the file instead of reading its mode bits, so the system itself decides for the current
// user.
bool readable(const std::string &path)
{
    std::FILE *file = std::fopen(path.c_str(), "r");
    if (file)
        std::fclose(file);
    return file != nullptr;
}

template<typename Text, typename List>
Text findIn(const List &folders, const Text &name)
{
    // An empty name would otherwise make the loop test the folder texts by themselves.
    if (name.empty())
        return Text();
    if (readable(nativePath(name)))
        return name;
    for (const auto &folder : folders) {
        const Text candidate = Text(viewOf(folder)) + name;
        if (readable(nativePath(candidate)))
            return candidate;
    }
    return Text();
}

// Returning before commit drops the temporary file, so the early exits leave the target as it was.
bool copyFile(const std::string &from, const std::string &to, bool failIfExists)
{
    struct stat existing;
    // lstat, so a link at the target counts as existing even when it points nowhere.
    if (failIfExists && ::lstat(to.c_str(), &existing) == 0)
        return false;
    QFile source(qtPath(from));
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QSaveFile target(qtPath(to));
    if (!target.open(QIODevice::WriteOnly))
        return false;
    char buffer[64 * 1024];
    // read gives 0 at the end and -1 on failure; both end the loop, and source.error() below tells
    // them apart.
    for (qint64 count; (count = source.read(buffer, sizeof buffer)) > 0;) {
        if (target.write(buffer, count) != count)
            return false;
    }
    if (source.error() != QFileDevice::NoError || !target.commit())
        return false;
    // Only after commit does the new file stand under its final name. The result is ignored: a
    // copy whose permissions cannot be set still counts as made.
    QFile::setPermissions(qtPath(to), source.permissions());
    return true;
}

// Recreates the link with the same text, so a relative link is resolved from its new place. The
// old target is unlinked first because symlink refuses an existing name; where that unlink fails,
// symlink fails too and the result is false.
bool copyLink(const std::string &from, const std::string &to)
{
    std::string linkText(4096, '\0');
    for (;;) {
        const ssize_t length = ::readlink(from.c_str(), linkText.data(), linkText.size());
        if (length < 0)
            return false;
        // readlink cuts long text silently and adds no terminator. Only a length below the buffer
        // size proves the text complete; a full 4096 bytes leads to another try with 8192.
        if (static_cast<std::size_t>(length) < linkText.size()) {
            linkText.resize(static_cast<std::size_t>(length));
            break;
        }
        linkText.resize(linkText.size() * 2);
    }
    ::unlink(to.c_str());
    return ::symlink(linkText.c_str(), to.c_str()) == 0;
}

// Works by the entry's type; kinds other than link, file and folder are not copied and give false.
// Files and links already at the target are replaced, while an existing folder is kept and merged
// into.
bool copyEntry(const std::string &from, const std::string &to)
{
    vmk::DirectoryEntry entry;
    if (!vmk::readDirectoryEntry(from, entry))
        return false;
    switch (entry.type) {
    case vmk::DirectoryEntry::SymbolicLink:
        return copyLink(from, to);
    case vmk::DirectoryEntry::File:
        return copyFile(from, to, false);
    case vmk::DirectoryEntry::Directory:
        break;
    default:
        return false;
    }
    // mkdir also fails when the folder is already there, which is fine as long as it is a folder.
    if (::mkdir(to.c_str(), 0777) != 0 && !vmk::isDirectoryPath(to))
        return false;
    bool copied = true;
    vmk::DirectoryReader reader(from);
    for (vmk::DirectoryEntry child; reader.next(child);) {
        // The call stands before "&& copied" so that one failed child does not keep its later
        // siblings from being copied. "." and ".." must be skipped, or the walk would re-enter the
        // same folder or climb out of it.
        if (child.name != "." && child.name != "..")
            copied = copyEntry(from + '/' + child.name, to + '/' + child.name) && copied;
    }
    return copied;
}

// A folder copied into itself would grow for ever.
bool isInside(const std::string &path, const std::string &folder)
{
    // The target may not exist yet, and canonicalFilePath is empty for a missing path. Only its
    // parent is therefore resolved through links and compared with the resolved folder.
    const QString inner = QFileInfo(qtPath(path)).absoluteFilePath();
    const QString outer = QFileInfo(qtPath(folder)).canonicalFilePath();
    const QString innerParent = QFileInfo(QFileInfo(inner).absolutePath()).canonicalFilePath();
    // The added '/' keeps sibling names apart: with the folder "/a/b", a parent "/a/b/c" is inside
    // but "/a/bc" is not.
    return !outer.isEmpty() && (innerParent == outer || innerParent.startsWith(outer + '/'));
}

// With an existing folder "/dst", copying "/src/docs/" goes to "/dst/docs"; otherwise the target
// name is taken as given.
bool copyShell(const std::string &from, const std::string &to)
{
    const std::string target = vmk::isDirectoryPath(to) ? to + '/' + entryName(from) : to;
    if (vmk::isDirectoryPath(from) && isInside(target, from))
        return false;
    return copyEntry(from, target);
}

// getline takes off the '\n', the loop the '\r' that a CRLF line leaves behind. An empty result
// may be an empty line or the end of input, so the caller has to look at the stream's state.
template<typename Char>
std::basic_string<Char> readWholeLine(std::basic_istream<Char> &stream)
{
    std::basic_string<Char> line;
    std::getline(stream, line, Char('\n'));
    while (!line.empty() && (line.back() == Char('\r') || line.back() == Char('\n')))
        line.pop_back();
    return line;
}

} // namespace

int fileStat(const vtString &name, struct stat &record)
{
    return ::stat(nativePath(name).c_str(), &record);
}

int fileStat(const std::u16string &name, struct stat &record)
{
    return ::stat(nativePath(name).c_str(), &record);
}

std::int64_t vtFileSize(const vtString &name)
{
    return sizeOf(nativePath(name));
}

std::int64_t vtFileSize(const std::u16string &name)
{
    return sizeOf(nativePath(name));
}

// unlink removes a link itself, not what it points at.
bool vtDeleteFile(const vtString &name)
{
    return ::unlink(nativePath(name).c_str()) == 0;
}

bool vtDeleteFile(const std::u16string &name)
{
    return ::unlink(nativePath(name).c_str()) == 0;
}

std::FILE *openFile(const vtString &name, const char *mode)
{
    return std::fopen(nativePath(name).c_str(), mode);
}

std::FILE *openFile(const std::u16string &name, const char16_t *mode)
{
    // nativePath serves here only to turn the UTF-16 mode text into bytes.
    return std::fopen(nativePath(name).c_str(), nativePath(std::u16string(mode)).c_str());
}

bool fileReadable(const vtString &name)
{
    return readable(nativePath(name));
}

bool fileReadable(const std::u16string &name)
{
    return readable(nativePath(name));
}

bool vtFileExists(const std::u16string &name, unsigned attributeMask)
{
    unsigned attributes = 0;
    return attributesOf(nativePath(name), attributes) &&
           (attributeMask == 0 || (attributes & attributeMask) != 0);
}

// attributesOf looks through links, so a link to a folder counts as a folder.
bool folderExists(const std::u16string &name)
{
    return vtFileExists(name, vtAttributeDirectory);
}

// A link counts as existing even when its target is gone.
bool pathExists(const vtString &name)
{
    unsigned attributes = 0;
    return !name.isEmpty() && attributesOf(nativePath(name), attributes);
}

bool pathExists(const std::u16string &name)
{
    unsigned attributes = 0;
    return !name.empty() && attributesOf(nativePath(name), attributes);
}

// The search runs on std::string, since findIn joins and returns its Text type; an empty result
// becomes an empty vtString.
vtString findFile(const vtStringList &folders, const vtString &name)
{
    return vtString(findIn(folders, nativePath(name)));
}

std::u16string findFile(const std::vector<std::u16string> &folders, const std::u16string &name)
{
    return findIn(folders, name);
}

bool vtCopyFile(const vtString &from, const vtString &to, bool failIfExists)
{
    return copyFile(nativePath(from), nativePath(to), failIfExists);
}

bool vtCopyFile(const std::u16string &from, const std::u16string &to, bool failIfExists)
{
    return copyFile(nativePath(from), nativePath(to), failIfExists);
}

bool shellCopy(const vtString &from, const vtString &to)
{
    return copyShell(nativePath(from), nativePath(to));
}

bool shellCopy(const std::u16string &from, const std::u16string &to)
{
    return copyShell(nativePath(from), nativePath(to));
}

vtString readLine(std::istream &stream)
{
    return vtString(readWholeLine(stream));
}

std::u16string readLine(std::basic_istream<char16_t> &stream)
{
    return readWholeLine(stream);
}

} // namespace vtutil
