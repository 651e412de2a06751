/*
 * Splits path texts without touching the file system. The templates work on both std::string and
 * std::u16string; the vtString overloads convert to std::string and back around them. They all
 * rest on fileNameStart, which keeps a dot in a folder name from being taken for an extension.
 */
#include "vtPath.h"

#include "vtStringFields.h"

namespace vtutil {
namespace {

template<typename Text>
bool isSeparator(typename Text::value_type ch)
{
    return ch == '/' || ch == '\\' || ch == ':';
}

// Index where the file name starts.
template<typename Text>
std::size_t fileNameStart(const Text &path)
{
    // Scans backwards and returns the index after the separator: 7 for "C:\dir\a.txt", 2 for
    // "C:a.txt".
    for (std::size_t i = path.size(); i > 0; --i) {
        if (isSeparator<Text>(path[i - 1]))
            return i;
    }
    return 0;
}

// Index of the file name's first or last '.'; npos when it has none.
template<typename Text>
std::size_t extensionDot(const Text &path, bool first)
{
    const std::size_t start = fileNameStart(path);
    const std::size_t dot = first ? path.find('.', start) : path.rfind('.');
    // In "x/a.tar.gz" the name starts at 2, so the first dot is 3 and the last 7. In "a.b/c" rfind
    // finds 1, before the name's start at 4, hence none. A dot that opens the name counts, so
    // ".rc" is all extension.
    return dot != Text::npos && dot >= start ? dot : Text::npos;
}

template<typename Text>
Text folderPartOf(const Text &path, bool keepSeparator)
{
    Text folder = path.substr(0, fileNameStart(path));
    // Only one slash is dropped. A ':' stays, because "C:" without it would no longer name a
    // drive.
    if (!keepSeparator && !folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder;
}

// Unlike folderPartOf, this cuts whichever separator comes last, ':' included: "C:a" gives "C" and
// "/a" gives an empty text. With a trailing slash the name is empty, so "a/b/" gives "a/b".
template<typename Text>
Text parentPathOf(const Text &path)
{
    const std::size_t start = fileNameStart(path);
    return start == 0 ? Text() : path.substr(0, start - 1);
}

// The size tests guard the indexing, so an empty path is simply not absolute. A ':' in second
// place is enough, with or without a slash after it.
template<typename Text>
bool isAbsolute(const Text &path)
{
    return (path.size() > 1 && path[1] == ':') ||
           (!path.empty() && (path[0] == '/' || path[0] == '\\'));
}

template<typename Text>
Text extensionOf(const Text &path, bool first)
{
    const std::size_t dot = extensionDot(path, first);
    return dot == Text::npos ? Text() : path.substr(dot);
}

template<typename Text>
void removeExtensionOf(Text &path, bool all)
{
    const std::size_t dot = extensionDot(path, all);
    if (dot != Text::npos)
        path.erase(dot);
}

template<typename Text>
bool changeExtensionOf(Text &path, const Text &ext)
{
    const std::size_t dot = extensionDot(path, false);
    if (dot == Text::npos)
        return false;
    // The dot stays and ext follows it: "a.tar.gz" with "zip" becomes "a.tar.zip".
    path.erase(dot + 1);
    path += ext;
    return true;
}

// The templates need substr, erase and pop_back, so vtString text is copied into a std::string
// first.
std::string toStd(const vtString &text)
{
    return std::string(viewOf(text));
}

} // namespace

vtString fileNamePart(const vtString &path)
{
    const std::string text = toStd(path);
    return vtString(text.substr(fileNameStart(text)));
}

std::u16string fileNamePart(const std::u16string &path)
{
    return path.substr(fileNameStart(path));
}

vtString folderPart(const vtString &path, bool keepSeparator)
{
    return vtString(folderPartOf(toStd(path), keepSeparator));
}

std::u16string folderPart(const std::u16string &path, bool keepSeparator)
{
    return folderPartOf(path, keepSeparator);
}

vtString parentPath(const vtString &path)
{
    return vtString(parentPathOf(toStd(path)));
}

std::u16string parentPath(const std::u16string &path)
{
    return parentPathOf(path);
}

bool isAbsolutePath(const vtString &path)
{
    return isAbsolute(toStd(path));
}

bool isAbsolutePath(const std::u16string &path)
{
    return isAbsolute(path);
}

vtString extension(const vtString &path, bool first)
{
    return vtString(extensionOf(toStd(path), first));
}

std::u16string extension(const std::u16string &path, bool first)
{
    return extensionOf(path, first);
}

void removeExtension(vtString &path, bool all)
{
    std::string text = toStd(path);
    removeExtensionOf(text, all);
    path = vtString(text);
}

void removeExtension(std::u16string &path, bool all)
{
    removeExtensionOf(path, all);
}

bool changeExtension(vtString &path, const vtString &ext)
{
    std::string text = toStd(path);
    // path is written only after success, so a name without an extension leaves it untouched.
    if (!changeExtensionOf(text, toStd(ext)))
        return false;
    path = vtString(text);
    return true;
}

bool changeExtension(std::u16string &path, const std::u16string &ext)
{
    return changeExtensionOf(path, ext);
}

} // namespace vtutil
