/*
 * Covers path texts and file operations. The path tests work on strings alone and accept both
 * slash and backslash whatever the platform. The FileTree tests build a small real folder tree for
 * each test, then list, copy, search and delete in it. Their main concern is what must stay
 * untouched: the target of a failed copy, files reached through links, and paths that turn out not
 * to be folders.
 */
#include "PrintQt.h"
#include "XKQFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Functions that add a delimiter use the platform's own, so expected texts are built with this and
// not with a fixed slash.
const QString d = pathDelimiter();

struct PathCase
{
    const char *path;
    const char *dir;
    const char *name;
    const char *ext;
    const char *nameNoExt;
};

class PathTexts : public testing::TestWithParam<PathCase>
{};

// A folder with files, a hidden subfolder and a read-only file to list and delete.
class FileTree : public testing::Test
{
protected:
    // A failed assertion here keeps the test body from running on a half-built tree. The folders
    // come first because opening a file does not create its parent.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_root = m_dir.filePath("tree");
        ASSERT_TRUE(QDir().mkpath(m_root + "/Sub/deeper"));
        ASSERT_TRUE(QDir().mkpath(m_root + "/.hidden"));
        write("a.txt", "a");
        write("b.dat", "bb");
        write("README", "r");
        write("Sub/c.txt", "c");
        write("Sub/deeper/d.txt", "d");
        write(".hidden/e.txt", "e");
        write(".dotfile", "f");
    }

    // Creates the file or replaces its content. The QFile closes on return, so the bytes are on
    // disk before a test looks at them. A failed assertion leaves only this helper, not the
    // calling test.
    void write(const QString &relative, const QByteArray &bytes)
    {
        QFile file(m_root + "/" + relative);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QString path(const QString &relative) const { return m_root + "/" + relative; }

    // Deletes itself with the fixture. The tree is a subfolder of it, which leaves room for a test
    // to put files beside the tree.
    QTemporaryDir m_dir;
    QString m_root;
};

} // namespace

TEST_P(PathTexts, SplitWithEitherDelimiter)
{
    const PathCase &c = GetParam();
    EXPECT_EQ(extractFileDir(c.path), c.dir);
    EXPECT_EQ(extractFileName(c.path), c.name);
    EXPECT_EQ(extractFileExt(c.path), c.ext);
    EXPECT_EQ(extractFileNameNoExt(c.path), c.nameNoExt);
}

// The folder loses its trailing delimiter except after a drive, where "C:\" stays whole. The
// extension runs from the last dot of the entire path, so a dotted folder gives ".2\readme",
// whereas the name without extension is cut from the file name alone.
INSTANTIATE_TEST_SUITE_P(
    Table, PathTexts,
    testing::Values(PathCase{"C:\\a.txt", "C:\\", "a.txt", ".txt", "a"},
                    PathCase{"C:\\dir\\a.txt", "C:\\dir", "a.txt", ".txt", "a"},
                    PathCase{"a.txt", "", "a.txt", ".txt", "a"},
                    PathCase{"dir/sub/a", "dir/sub", "a", "", "a"},
                    PathCase{"dir\\sub/a.b", "dir\\sub", "a.b", ".b", "a"},
                    PathCase{"C:\\rel1.2\\readme", "C:\\rel1.2", "readme", ".2\\readme", "readme"},
                    PathCase{"C:\\dir\\a.b.txt", "C:\\dir", "a.b.txt", ".txt", "a.b"},
                    PathCase{"/", "", "", "", ""}));

TEST(PathTexts, TrailingDelimiters)
{
    EXPECT_EQ(includeTrailingPathDelimiter("C:\\dir"), "C:\\dir" + d);
    // A delimiter of either kind is accepted as it is and not doubled or converted.
    EXPECT_EQ(includeTrailingPathDelimiter("C:\\dir/"), "C:\\dir/");
    EXPECT_EQ(includeTrailingPathDelimiter("C:\\dir\\"), "C:\\dir\\");
    EXPECT_EQ(includeTrailingPathDelimiter("\\"), "\\");
    EXPECT_EQ(includeTrailingPathDelimiter(""), d);
    EXPECT_EQ(excludeTrailingPathDelimiter("a/b\\"), "a/b");
    EXPECT_EQ(excludeTrailingPathDelimiter("a/b"), "a/b");
    // Unlike extractFileDir, this keeps the delimiter at the end.
    EXPECT_EQ(extractFilePath("a\\b/c.txt"), "a\\b/");
    EXPECT_EQ(lastDelimiterPos("a\\b/c\\d"), 5);
    EXPECT_EQ(lastDelimiterPos("abc"), -1);
    EXPECT_TRUE(isPathDelimiter("a\\", 1));
    // Index 2 is one past the end of this two-character text; positions outside the text answer
    // false.
    EXPECT_FALSE(isPathDelimiter("a\\", 2));
    EXPECT_FALSE(isPathDelimiter("a\\", -1));
    EXPECT_NE(pathDelimiter(), altPathDelimiter());
}

TEST(PathTexts, NamesAndFolders)
{
    EXPECT_EQ(validFileName("a:b/c?"), "a_b_c_");
    // A CR LF pair becomes one underscore while a lone CR or LF stays. The six forbidden
    // characters at the end become one underscore each.
    EXPECT_EQ(validFileName("a\r\nb\rc\nd<>|*\"\\"), "a_b\rc\nd______");
    EXPECT_EQ(changeFileExt("/p/model.ifc", "zpj"), "/p/model.zpj");
    // A name without an extension is returned unchanged; none is added.
    EXPECT_EQ(changeFileExt("/p/noext", "zpj"), "/p/noext");
    // Only the extension at the end changes, although the same letters also occur in the folder
    // names.
    EXPECT_EQ(changeFileExt("/ifc/ifc.d/a.ifc", "zpj"), "/ifc/ifc.d/a.zpj");
    EXPECT_EQ(companyDataFolder("base", "Loftwise", "Cache"),
              "base" + d + "Harrowind" + d + "Loftwise" + d + "Cache");
    EXPECT_EQ(folderPathText("C:\\Users\\x\\Documents"), "C:/Users/x/Documents/");
    EXPECT_EQ(folderPathText("/home/x/"), "/home/x/");
    EXPECT_EQ(folderPathText(""), "");
    EXPECT_EQ(absoluteNativePath("/a/b"), QDir::toNativeSeparators("/a/b"));
}

TEST(PathTexts, ASavedFileEndsInTheSuffixOfItsFormat)
{
    // A typed suffix that is a shortened form of the wanted one is completed: .xls becomes .xlsx,
    // .htm becomes .html and a bare dot becomes .pdf. An unrelated one such as .v2 is treated as
    // part of the name, and the suffix is added after it. Dots in folder names play no part, and a
    // suffix that already matches keeps its case.
    const struct
    {
        const char *typed, *suffix, *saved;
    } cases[] = {
        {"/out/plan", "pdf", "/out/plan.pdf"},
        {"/out/plan.pdf", "pdf", "/out/plan.pdf"},
        {"/out/PLAN.PDF", "pdf", "/out/PLAN.PDF"},
        {"/out/x.xls", "xlsx", "/out/x.xlsx"},
        {"/out/x.XLS", "xlsx", "/out/x.xlsx"},
        {"/out/page.htm", "html", "/out/page.html"},
        {"/out/plan.", "pdf", "/out/plan.pdf"},
        {"/out/plan.v2", "pdf", "/out/plan.v2.pdf"},
        {"/out/x.xlsx.bak", "xlsx", "/out/x.xlsx.bak.xlsx"},
        {"/out/v1.2/plan", "pdf", "/out/v1.2/plan.pdf"},
        {"/out/v1.pd/plan", "pdf", "/out/v1.pd/plan.pdf"},
        {"/out/报告", "html", "/out/报告.html"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(withFileSuffix(QString::fromUtf8(c.typed), c.suffix), QString::fromUtf8(c.saved))
            << c.typed;
    }
}

TEST_F(FileTree, ExistenceAndSizes)
{
    EXPECT_TRUE(fileExists(path("a.txt")));
    EXPECT_FALSE(fileExists(path("Sub")));
    EXPECT_TRUE(directoryExists(path("Sub")));
    EXPECT_FALSE(directoryExists(""));
    EXPECT_EQ(fileSize(path("b.dat")), 2);
    // deleteFile refuses folders and reports a missing file as a failure, unlike deleteDirectory,
    // which answers true when nothing is there.
    EXPECT_FALSE(deleteFile(path("Sub")));
    EXPECT_FALSE(deleteFile(path("missing")));
    EXPECT_TRUE(deleteFile(path("a.txt")));
    EXPECT_FALSE(QFile::exists(path("a.txt")));
}

TEST_F(FileTree, CopyRespectsFailIfExists)
{
    EXPECT_FALSE(copyFile(path("b.dat"), path("a.txt"), true));
    QFile a(path("a.txt"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), QByteArray("a"));
    // Closed before the next copy, since Windows can refuse to replace a file that is still open.
    a.close();
    EXPECT_TRUE(copyFile(path("b.dat"), path("a.txt"), false));
    EXPECT_EQ(fileSize(path("a.txt")), 2);
    EXPECT_TRUE(copyFile(path("b.dat"), path("new.dat"), true));
}

TEST_F(FileTree, FailedCopyLeavesTargetWhole)
{
    EXPECT_FALSE(copyFile(path("missing"), path("a.txt"), false));
    EXPECT_FALSE(copyFile(path("Sub"), path("a.txt"), false)); // a folder cannot be read
    // Still one byte: a copy that fails must not have truncated the old target first.
    EXPECT_EQ(fileSize(path("a.txt")), 1);
    EXPECT_FALSE(copyFile(path("b.dat"), path("Sub"), false)); // nor replaced by a file
    EXPECT_TRUE(directoryExists(path("Sub")));
}

TEST_F(FileTree, CopyKeepsContentAndPermissions)
{
    // The odd 7 bytes leave a short last block for a copy made in chunks, and the single y would
    // reveal misplaced data.
    QByteArray big(3 * 1024 * 1024 + 7, 'x');
    big[5] = 'y';
    write("big.bin", big);
    ASSERT_TRUE(QFile::setPermissions(
        path("big.bin"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    ASSERT_TRUE(copyFile(path("big.bin"), path("copy.bin"), true));
    QFile copy(path("copy.bin"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), big);
    EXPECT_TRUE(copy.permissions() & QFileDevice::ExeOwner);
}

TEST_F(FileTree, MakePathAndCreateDir)
{
    EXPECT_FALSE(makePath(""));
    EXPECT_TRUE(makePath(path("x/y/z") + d));
    EXPECT_TRUE(directoryExists(path("x/y/z")));
    // A path that already exists counts as success.
    EXPECT_TRUE(makePath(path("x/y/z")));
    // createDir makes one level only: p is missing here, so p/q fails, and p itself then succeeds.
    EXPECT_FALSE(createDir(path("p/q")));
    EXPECT_TRUE(createDir(path("p")));
}

TEST_F(FileTree, ListingsSkipHiddenEntries)
{
    // The old entry must be gone afterwards, because the list is replaced and not appended to.
    QStringList names{"stale"};
    listSubfolders(m_root, names);
    EXPECT_EQ(names, QStringList({"Sub"}));

    // Name filters match as QDir's wildcards do ("*.*" wants a dot); a list of one empty text
    // matches everything.
    const struct
    {
        QStringList filters;
        // Folders have to pass the same filters as files, so Sub is missing from the "*.txt" row
        // even though folders are requested.
        bool withFolders;
        // Expected in order, sorted without regard to case; otherwise README would come first.
        QStringList names;
    } listings[] = {
        {{}, false, {"a.txt", "b.dat", "README"}},
        {{"*"}, true, {"a.txt", "b.dat", "README", "Sub"}},
        {{"*.*"}, false, {"a.txt", "b.dat"}},
        {{"*.txt"}, true, {"a.txt"}},
        {{""}, false, {"a.txt", "b.dat", "README"}},
        {{""}, true, {"a.txt", "b.dat", "README", "Sub"}},
        {{"", "*.txt"}, false, {"a.txt"}},
    };
    for (const auto &listing : listings) {
        QStringList files;
        listFiles(m_root, listing.filters, files, listing.withFolders);
        EXPECT_EQ(files, listing.names) << listing.filters.join(',').toStdString();
    }

    // Here an empty pattern means "*.*" and leaves out README, while a single empty filter in
    // listFiles above lets it in.
    const struct
    {
        QString pattern;
        QStringList names;
    } patterns[] = {{"", {"a.txt", "b.dat"}}, {"*", {"a.txt", "b.dat", "README"}},
                    {"*.dat", {"b.dat"}}};
    for (const auto &pattern : patterns) {
        QStringList byPattern;
        listFilesByPattern(m_root, byPattern, pattern.pattern);
        EXPECT_EQ(byPattern, pattern.names) << pattern.pattern.toStdString();
    }
}

TEST_F(FileTree, FindFilesRecursesInOrderWithoutFollowingLinks)
{
    // The link points back to the root, so a search that followed it would go round in circles or
    // list files twice.
    ASSERT_TRUE(QFile::link(m_root, path("Sub/loop")));
    QStringList paths;
    findFiles(m_root, "*.txt", paths);
    const QString base = includeTrailingPathDelimiter(m_root);
    const QString sub = includeTrailingPathDelimiter(base + "Sub");
    // The files of a folder come before those of its subfolders, and the hidden folder's e.txt is
    // not searched.
    EXPECT_EQ(paths, QStringList({base + "a.txt", sub + "c.txt",
                                  includeTrailingPathDelimiter(sub + "deeper") + "d.txt"}));
    paths.clear();
    findFiles(m_root, "", paths);
    EXPECT_EQ(paths.size(), 4); // "*.*": a.txt, b.dat, c.txt, d.txt; README has no dot
    paths.clear();
    // With the filter list, an empty text matches everything, so README is found this time.
    findFilesRecursive(m_root, {""}, paths);
    EXPECT_EQ(paths, QStringList({base + "a.txt", base + "b.dat", base + "README", sub + "c.txt",
                                  includeTrailingPathDelimiter(sub + "deeper") + "d.txt"}));
}

TEST_F(FileTree, DeleteDirectoryRemovesReadOnlyAndHiddenEntries)
{
    ASSERT_TRUE(setFileReadOnly(path("Sub/c.txt"), true));
    // On Unix, removing an entry needs write permission on its folder, so d.txt can go only after
    // deleteDirectory has restored that permission.
    ASSERT_TRUE(
        QFile::setPermissions(path("Sub/deeper"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QStringList failures;
    EXPECT_TRUE(deleteDirectory(m_root, &failures));
    EXPECT_TRUE(failures.isEmpty()) << failures.join(", ").toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_root));
    // A folder that does not exist counts as deleted, but an empty path is an error.
    EXPECT_TRUE(deleteDirectory(m_root)); // already gone
    EXPECT_FALSE(deleteDirectory(""));
}

TEST_F(FileTree, DeleteDirectoryRemovesLinksWithoutFollowingThem)
{
    QTemporaryDir outside;
    QFile kept(outside.filePath("kept.txt"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    // One link leads to a folder and one to a file. Deleting the tree must remove both links and
    // leave kept.txt, which lies outside it.
    ASSERT_TRUE(QFile::link(outside.path(), path("Sub/outside")));
    ASSERT_TRUE(QFile::link(outside.filePath("kept.txt"), path("kept-link")));
    EXPECT_TRUE(deleteDirectory(m_root));
    EXPECT_FALSE(QFileInfo::exists(m_root));
    EXPECT_TRUE(QFile::exists(outside.filePath("kept.txt")));

    // A folder path that is itself a link, written as a folder ("link/"), removes the link only.
    QTemporaryDir links;
    const QString folderLink = links.filePath("folder-link");
    ASSERT_TRUE(QFile::link(outside.path(), folderLink));
    EXPECT_TRUE(deleteDirectory(folderLink + "/"));
    EXPECT_FALSE(QFileInfo(folderLink).isSymLink());
    EXPECT_TRUE(QFile::exists(outside.filePath("kept.txt")));
}

TEST_F(FileTree, DeleteDirectoryDeletesOnlyFolders)
{
    const QString outside = m_dir.filePath("outside");
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(QFile::copy(path("a.txt"), outside + "/kept.txt"));
    ASSERT_TRUE(QFile::link(path("b.dat"), path("file-link")));
    // "missing" is never created, so this link has no target.
    ASSERT_TRUE(QFile::link(path("missing"), path("broken-link")));
    ASSERT_TRUE(QFile::link(outside, path("folder-link")));

    // A path that names no folder is left as it is and answers true.
    const struct
    {
        QString relative;
        bool kept;
    } cases[] = {
        {"a.txt", true},         {"README/", true},  {"file-link", true},
        {"broken-link/", true},  {"missing", false}, {"Sub/", false},
        {".hidden", false},      {"folder-link/", false},
    };
    for (const auto &entry : cases) {
        const QString entryPath = path(entry.relative);
        // With a trailing slash the system would resolve a link to its target; without it,
        // QFileInfo looks at the link itself.
        const QString entryName = excludeTrailingPathDelimiter(entryPath);
        const bool wasLink = QFileInfo(entryName).isSymLink();
        EXPECT_TRUE(deleteDirectory(entryPath)) << entry.relative.toStdString();
        const QFileInfo after(entryName);
        // exists() follows links and is false for the broken one, so isSymLink() is needed to see
        // that it is still there.
        EXPECT_EQ(after.exists() || after.isSymLink(), entry.kept) << entry.relative.toStdString();
        EXPECT_EQ(after.isSymLink(), entry.kept && wasLink) << entry.relative.toStdString();
    }
    // The links' targets must be unchanged as well, not just the entries in the table.
    EXPECT_EQ(fileSize(path("a.txt")), 1);
    EXPECT_EQ(fileSize(path("b.dat")), 2);
    EXPECT_TRUE(QFile::exists(outside + "/kept.txt"));
}

TEST_F(FileTree, SetFileReadOnlyTogglesOnlyWritePermissions)
{
    const QString file = path("b.dat");
    // Taken before the change, so the read permissions can be compared with what the file really
    // had.
    const QFileDevice::Permissions before = QFile::permissions(file);
    ASSERT_TRUE(setFileReadOnly(file, true));
    const QFileDevice::Permissions readOnly = QFile::permissions(file);
    EXPECT_FALSE(readOnly &
                 (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
    EXPECT_EQ(readOnly & QFileDevice::ReadOwner, before & QFileDevice::ReadOwner);
    EXPECT_EQ(readOnly & QFileDevice::ReadOther, before & QFileDevice::ReadOther);
    ASSERT_TRUE(setFileReadOnly(file, false));
    EXPECT_TRUE(QFile::permissions(file) & QFileDevice::WriteOwner);
    // Clearing read-only returns write access to the owner without opening the file to others.
    EXPECT_FALSE(QFile::permissions(file) & QFileDevice::WriteOther);
}

TEST_F(FileTree, TempFilesAreKeptAndNamedFromThePrefix)
{
    const QString name = createTempFile("zip", m_root);
    ASSERT_FALSE(name.isEmpty());
    // The file is really created, which reserves its name: the second call with the same prefix
    // has to choose another.
    EXPECT_TRUE(QFile::exists(name));
    EXPECT_TRUE(extractFileName(name).startsWith("zip"));
    EXPECT_TRUE(name.endsWith(".tmp"));
    EXPECT_NE(createTempFile("zip", m_root), name);
    // A missing folder is not created; the empty name reports the failure.
    EXPECT_TRUE(createTempFile("zip", path("missing/folder")).isEmpty());
    EXPECT_EQ(newFile(name)->fileName(), name);
}
