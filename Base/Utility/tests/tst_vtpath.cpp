/*
 * Runs the path helpers over Windows and Unix style paths, in many cases with the same path in its
 * 8-bit and its UTF-16 form, so that the two overloads have to agree. Expected texts are written
 * once in ASCII and widened by a helper. The rule behind the cases is that a slash, a backslash or
 * a drive colon ends the folder part, and that a dot counts as an extension only after it.
 */
#include "Utility/vtPath.h"

#include <gtest/gtest.h>

using namespace vtutil;

namespace {

struct PathCase
{
    const char *path;
    const char *expected;
};

void expectBothForms(const PathCase &c, const char *actual8, const std::u16string &actual16,
                     const std::u16string &expected16)
{
    EXPECT_STREQ(actual8, c.expected) << c.path;
    EXPECT_EQ(actual16, expected16) << c.path;
}

// Widens each char by its value, which is right for ASCII only; a UTF-8 sequence would come out as
// one unit per byte.
std::u16string wide(const char *ascii)
{
    return std::u16string(ascii, ascii + std::char_traits<char>::length(ascii));
}

} // namespace

TEST(vtPathTest, FileNamePart)
{
    const PathCase cases[] = {
        {"C:\\a\\b.txt", "b.txt"}, {"C:b.txt", "b.txt"}, {"name", "name"},
        {"/usr/lib/x.so", "x.so"}, {"dir/", ""},         {"", ""},
    };
    for (const PathCase &c : cases)
        expectBothForms(c, fileNamePart(c.path).text(), fileNamePart(wide(c.path)),
                        wide(c.expected));
}

TEST(vtPathTest, FolderPartAndParent)
{
    EXPECT_STREQ(folderPart("C:\\a\\b.txt", false).text(), "C:\\a");
    EXPECT_STREQ(folderPart("C:\\a\\b.txt", true).text(), "C:\\a\\");
    // The colon ends the folder part but belongs to it, so it stays even when no trailing
    // separator is wanted; the backslash after C:\a is dropped in that case.
    EXPECT_STREQ(folderPart("C:b.txt", false).text(), "C:");
    EXPECT_EQ(folderPart(u"/x/y", false), u"/x");
    EXPECT_STREQ(parentPath("/x/y/z").text(), "/x/y");
    EXPECT_STREQ(parentPath("z").text(), "");
    EXPECT_EQ(parentPath(u"C:\\a"), u"C:");
}

TEST(vtPathTest, IsAbsolute)
{
    const struct
    {
        const char *path;
        bool absolute;
    } cases[] = {{"C:\\x", true}, {"/x", true}, {"\\x", true},
                 {"x/y", false},  {"", false},  {"c", false}};
    for (const auto &c : cases) {
        EXPECT_EQ(isAbsolutePath(c.path), c.absolute) << c.path;
        EXPECT_EQ(isAbsolutePath(wide(c.path)), c.absolute) << c.path;
    }
}

TEST(vtPathTest, Extension)
{
    const struct
    {
        const char *path;
        const char *last;
        const char *first;
    } cases[] = {
        {"C:\\a.b\\c.tar.gz", ".gz", ".tar.gz"},
        {"C:\\a.b\\c", "", ""},
        {"/x.y/file.txt", ".txt", ".txt"},
        {".hidden", ".hidden", ".hidden"},
        {"noext", "", ""},
    };
    for (const auto &c : cases) {
        // The flag picks the dot to start from: for c.tar.gz false gives .gz, from the last dot,
        // and true gives .tar.gz, from the first one in the file name. The dot in the folder a.b
        // is passed over.
        EXPECT_STREQ(extension(c.path, false).text(), c.last) << c.path;
        EXPECT_STREQ(extension(c.path, true).text(), c.first) << c.path;
        EXPECT_EQ(extension(wide(c.path), true), wide(c.first)) << c.path;
    }
}

TEST(vtPathTest, RemoveExtension)
{
    const struct
    {
        const char *path;
        bool all;
        const char *expected;
    } cases[] = {
        {"c.tar.gz", false, "c.tar"},
        {"c.tar.gz", true, "c"},
        {"a.b/c", false, "a.b/c"},
        {"a.b/c.d.e", true, "a.b/c"},
    };
    for (const auto &c : cases) {
        vtString path(c.path);
        removeExtension(path, c.all);
        EXPECT_STREQ(path.text(), c.expected) << c.path;
        std::u16string widePath = wide(c.path);
        removeExtension(widePath, c.all);
        EXPECT_EQ(widePath, wide(c.expected)) << c.path;
    }
}

TEST(vtPathTest, ChangeExtensionLooksInTheFileNameOnly)
{
    const struct
    {
        const char *path;
        bool changed;
        const char *expected;
    } cases[] = {
        {"C:\\a.b\\c", false, "C:\\a.b\\c"}, // the folder's dot is not the file's
        {"C:\\a.b\\c.doc", true, "C:\\a.b\\c.txt"},
        {"x.tar.gz", true, "x.tar.txt"},
        {"dir.d/", false, "dir.d/"},
    };
    for (const auto &c : cases) {
        vtString path(c.path);
        // The new extension is given without its dot and replaces the last one only, so x.tar.gz
        // becomes x.tar.txt. With no dot in the file name nothing is added and the answer is
        // false.
        EXPECT_EQ(changeExtension(path, "txt"), c.changed) << c.path;
        EXPECT_STREQ(path.text(), c.expected);
        std::u16string widePath = wide(c.path);
        EXPECT_EQ(changeExtension(widePath, u"txt"), c.changed) << c.path;
        EXPECT_EQ(widePath, wide(c.expected));
    }
}
