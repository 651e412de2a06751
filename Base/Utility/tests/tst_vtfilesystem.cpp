/*
 * Exercises the file, folder, path and process helpers against the real file system. Each
 * FileSystemTest gets a fresh temporary folder, builds its files there with writeFile and checks
 * the results through std::filesystem or readAll, independently of the helpers under test. Most
 * helpers are called in both their vtString and UTF-16 forms. The vtProcessTest cases need no
 * folder, as they work on the environment and the loaded modules.
 */
#include "FileText.h"
#include "Utility/DirIterator.h"
#include "Utility/vtFile.h"
#include "Utility/vtFolder.h"
#include "Utility/vtPath.h"
#include "Utility/vtProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>

using namespace vtutil;
namespace fs = std::filesystem;

namespace {

// Gives each test its own folder, made in SetUp and removed with its content in TearDown, so tests
// cannot see each other's files. Paths passed to path and writeFile are relative to it.
class FileSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "vtutil-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so pattern holds the real path only after
        // this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override { fs::remove_all(m_root); }

    std::string path(const std::string &relative) const { return (m_root / relative).string(); }
    void writeFile(const std::string &relative, const std::string &content) const
    {
        // An ofstream does not create folders, so the missing levels are made first.
        fs::create_directories(fs::path(path(relative)).parent_path());
        std::ofstream(path(relative), std::ios::binary) << content;
    }

    fs::path m_root;
};

std::u16string wide(const std::string &ascii)
{
    // Widens char by char, which gives correct UTF-16 for ASCII text only.
    return std::u16string(ascii.begin(), ascii.end());
}

} // namespace

TEST_F(FileSystemTest, MakePathCreatesEveryMissingLevel)
{
    EXPECT_TRUE(vtMakePath(vtString(path("x/y/z/").c_str())));
    EXPECT_TRUE(fs::is_directory(path("x/y/z")));
    EXPECT_TRUE(vtMakePath(vtString(path("x/y/z").c_str()))); // already there
    EXPECT_TRUE(vtMakePath(wide(path("w/\u00e9"))));
    // An empty path names nothing to create and counts as a failure.
    EXPECT_FALSE(vtMakePath(vtString()));
    // A file in the way is a failure, not a success.
    writeFile("file", "data");
    EXPECT_FALSE(vtMakePath(vtString(path("file/sub").c_str())));
    EXPECT_TRUE(makeDirectory(vtString(path("one").c_str())));
    // Unlike vtMakePath, makeDirectory reports a folder that already exists as a failure.
    EXPECT_FALSE(makeDirectory(vtString(path("one").c_str())));
}

TEST_F(FileSystemTest, RemoveFolderLeavesNothing)
{
    writeFile("tree/a.txt", "a");
    writeFile("tree/sub/b.txt", "b");
    // A hidden file must go too, or its folder could not be removed.
    writeFile("tree/sub/deeper/.hidden", "c");
    fs::create_directories(path("tree/empty"));
    removeFolder(vtString(path("tree").c_str()));
    EXPECT_FALSE(fs::exists(path("tree")));

    writeFile("wide/\u4e2d/x", "x");
    removeFolder(wide(path("wide")));
    EXPECT_FALSE(fs::exists(path("wide")));
}

TEST_F(FileSystemTest, RemoveFolderNeverFollowsSymbolicLinks)
{
    writeFile("outside/keep.txt", "precious");
    writeFile("outside/inner/keep2.txt", "precious");
    writeFile("tree/own.txt", "x");
    // The links point out of the tree to be removed: one to a folder, one to a file, and toplink
    // stands in for the folder argument itself.
    fs::create_directory_symlink(path("outside"), path("tree/link"));
    fs::create_symlink(path("outside/keep.txt"), path("tree/filelink"));
    fs::create_directory_symlink(path("outside"), path("toplink"));

    removeFolder(vtString(path("tree").c_str()));
    EXPECT_FALSE(fs::exists(path("tree")));
    EXPECT_EQ(readAll(path("outside/keep.txt")), "precious");
    EXPECT_EQ(readAll(path("outside/inner/keep2.txt")), "precious");

    // A link given as the folder itself, with or without a trailing '/', goes as a link.
    removeFolder(vtString((path("toplink") + "/").c_str()));
    // is_symlink looks at the link itself, so a link left behind would be noticed whatever its
    // target.
    EXPECT_FALSE(fs::is_symlink(path("toplink")));
    EXPECT_EQ(readAll(path("outside/inner/keep2.txt")), "precious");
}

TEST_F(FileSystemTest, DirIteratorListsEntries)
{
    writeFile("list/file.txt", "12345");
    writeFile("list/.dot", "");
    writeFile(u8"list/平面.txt", "");
    fs::create_directories(path("list/folder"));
    fs::create_directory_symlink(path("list/folder"), path("list/link"));

    std::set<std::string> names;
    std::set<std::string> hidden;
    std::set<std::string> folders;
    // A default-constructed iterator marks the end of the listing.
    for (DirIterator it(vtString(path("list").c_str())); it != DirIterator(); it.next()) {
        std::string name;
        it.currentName(name);
        names.insert(name);
        if (it.isHidden())
            hidden.insert(name);
        if (it.isDirectory())
            folders.insert(name);
        // Checked for each entry, so the link must be reported as one and nothing else may be.
        EXPECT_EQ(it.isSymbolicLink(), name == "link");
    }
    EXPECT_EQ(names, (std::set<std::string>{".", "..", ".dot", "file.txt", "folder", "link",
                                            u8"平面.txt"}));
    // The entries "." and ".." begin with a dot too, but do not count as hidden.
    EXPECT_EQ(hidden, std::set<std::string>{".dot"});
    // The link is absent although it leads to a folder: isDirectory describes the entry, not its
    // target.
    EXPECT_EQ(folders, (std::set<std::string>{".", "..", "folder"}));

    // A file's own path gives that one entry; a missing path none.
    DirIterator single(wide(path("list/file.txt")));
    ASSERT_FALSE(single.atEnd());
    EXPECT_EQ(single.currentName(), u"file.txt");
    single.next();
    EXPECT_TRUE(single.atEnd());
    // A name outside ASCII: UTF-16 in the wide form, UTF-8 in the 8-bit one.
    DirIterator chinese(vtString(path(u8"list/平面.txt").c_str()));
    ASSERT_FALSE(chinese.atEnd());
    std::string utf8;
    chinese.currentName(utf8);
    EXPECT_EQ(utf8, u8"平面.txt");
    EXPECT_EQ(chinese.currentName(), u"平面.txt");
    EXPECT_TRUE(DirIterator(vtString(path("missing").c_str())).atEnd());
    EXPECT_TRUE(folderListable(vtString(path("list").c_str())));
    EXPECT_FALSE(folderListable(vtString(path("missing").c_str())));
}

TEST_F(FileSystemTest, ExistenceAndAttributes)
{
    writeFile("f.txt", "abc");
    fs::create_directories(path("d"));
    const std::u16string file = wide(path("f.txt"));
    // A mask of 0 asks for existence alone; other masks also require the attribute.
    EXPECT_TRUE(vtFileExists(file, 0));
    EXPECT_TRUE(vtFileExists(file, vtAttributeArchive));
    // An existing file still fails when the attribute asked for is not its own.
    EXPECT_FALSE(vtFileExists(file, vtAttributeDirectory));
    EXPECT_TRUE(folderExists(wide(path("d"))));
    EXPECT_FALSE(folderExists(file));
    EXPECT_FALSE(vtFileExists(wide(path("none")), 0));
    EXPECT_TRUE(pathExists(vtString(path("d").c_str())));
    EXPECT_FALSE(pathExists(vtString()));
    EXPECT_FALSE(pathExists(wide(path("none"))));
    fs::permissions(path("f.txt"), fs::perms::owner_write, fs::perm_options::remove);
    // Taking away the owner's write permission is what makes the file read-only here.
    EXPECT_TRUE(vtFileExists(file, vtAttributeReadOnly));
    EXPECT_TRUE(fileReadable(file));
    EXPECT_FALSE(fileReadable(vtString(path("none").c_str())));
}

TEST_F(FileSystemTest, SizeIsSixtyFourBit)
{
    const std::string big = path("sparse");
    std::ofstream(big).close();
    // 5 GiB + 7 bytes does not fit in 32 bits: cut to them, the size would read as 1 GiB + 7.
    fs::resize_file(big, (std::uintmax_t(5) << 30) + 7); // sparse: takes no disk space
    EXPECT_EQ(vtFileSize(vtString(big.c_str())), (std::int64_t(5) << 30) + 7);
    // A missing file gives 0, the same as an empty one; fileStat below tells them apart with -1.
    EXPECT_EQ(vtFileSize(wide(path("none"))), 0);
    struct stat record;
    EXPECT_EQ(fileStat(vtString(big.c_str()), record), 0);
    EXPECT_EQ(fileStat(wide(path("none")), record), -1);
}

TEST_F(FileSystemTest, FindFileJoinsFolderAndNameAsTheyStand)
{
    writeFile("b/x.cfg", "x");
    const vtStringList folders = {vtString(path("a/").c_str()), vtString(path("b/").c_str())};
    // The folders are tried in order: a/ has no x.cfg, so the match comes from b/. Each folder
    // brings its own '/', as none is added.
    EXPECT_STREQ(findFile(folders, "x.cfg").text(), path("b/x.cfg").c_str());
    EXPECT_STREQ(findFile(folders, "y.cfg").text(), "");
    // An empty name finds nothing, although joining it to b/ would give an existing folder.
    EXPECT_STREQ(findFile(folders, "").text(), "");
    const std::string direct = path("b/x.cfg");
    // Joined to a/ the full path leads nowhere, so the name is found as it stands.
    EXPECT_EQ(findFile({wide(path("a/"))}, wide(direct)), wide(direct));
}

TEST_F(FileSystemTest, CopyFile)
{
    writeFile("src.bin", std::string(200000, 'z'));
    writeFile("old.bin", "old");
    const vtString source(path("src.bin").c_str());
    // With true as the last argument an existing target makes the copy fail and keeps its content;
    // false overwrites it.
    EXPECT_FALSE(vtCopyFile(source, vtString(path("old.bin").c_str()), true));
    EXPECT_EQ(readAll(path("old.bin")), "old");
    EXPECT_TRUE(vtCopyFile(source, vtString(path("old.bin").c_str()), false));
    EXPECT_EQ(readAll(path("old.bin")), std::string(200000, 'z'));
    EXPECT_FALSE(vtCopyFile(wide(path("none")), wide(path("copy")), false));
    // A failed copy must not leave an empty target behind.
    EXPECT_FALSE(fs::exists(path("copy")));
    EXPECT_TRUE(vtDeleteFile(vtString(path("old.bin").c_str())));
    EXPECT_FALSE(vtDeleteFile(wide(path("old.bin"))));
}

TEST_F(FileSystemTest, ShellCopyTakesLongPathsAndFolders)
{
    // A path past the old 272-character buffer.
    std::string deep = "deep";
    // Each round adds 21 characters, so 19 rounds take the 4-character start to 403. Every single
    // name stays short, since the file system limits those as well.
    while (deep.size() < 400)
        deep += "/level-of-a-long-path";
    writeFile(deep + "/file.txt", "content");
    writeFile("folder/a.txt", "a");
    writeFile("folder/sub/b.txt", "b");
    fs::create_directories(path("target"));

    EXPECT_TRUE(shellCopy(vtString(path(deep + "/file.txt").c_str()),
                          vtString(path("target/copied.txt").c_str())));
    EXPECT_EQ(readAll(path("target/copied.txt")), "content");
    // An existing target folder receives the source as a subfolder, hence target/folder below.
    EXPECT_TRUE(shellCopy(wide(path("folder")), wide(path("target"))));
    EXPECT_EQ(readAll(path("target/folder/sub/b.txt")), "b");
    // A target that does not exist becomes the copy itself, so a.txt lies directly in renamed.
    EXPECT_TRUE(shellCopy(vtString(path("folder").c_str()), vtString(path("renamed").c_str())));
    EXPECT_EQ(readAll(path("renamed/a.txt")), "a");
    // Into itself would never end.
    EXPECT_FALSE(shellCopy(vtString(path("folder").c_str()), vtString(path("folder/sub").c_str())));
    EXPECT_FALSE(shellCopy(vtString(path("none").c_str()), vtString(path("target").c_str())));
}

TEST_F(FileSystemTest, ReadLineReadsWholeLines)
{
    const std::string longLine(1000, 'L');
    // Covers the line ends in turn: CR LF, LF, an empty line, and a last line with no end.
    std::istringstream in(longLine + "\r\nsecond\n\nlast");
    EXPECT_STREQ(readLine(in).text(), longLine.c_str());
    EXPECT_STREQ(readLine(in).text(), "second");
    EXPECT_STREQ(readLine(in).text(), "");
    EXPECT_STREQ(readLine(in).text(), "last");

    std::basic_istringstream<char16_t> wideIn(u"\u4E2D" + std::u16string(300, u'w') + u"\r\r\nx");
    // One character and 300 w's make 301, so both carriage returns before the line feed are
    // dropped.
    EXPECT_EQ(readLine(wideIn).size(), 301u);
    EXPECT_EQ(readLine(wideIn), u"x");
}

TEST(vtProcessTest, SetEnvironmentKeepsItsOwnCopy)
{
    {
        vtString name("VTUTIL_TEST_VARIABLE");
        vtString value("first value");
        ASSERT_TRUE(setEnvironment(name, value));
        // Writes into the name's own buffer; an environment that pointed at it would now hold
        // another variable name.
        name.getBuffer(0)[0] = 'X'; // the caller's texts change and go
        value = "changed";
    }
    char scratch[64];
    // Writes new stack data after the block's texts are gone, to help expose a pointer kept to
    // them.
    std::snprintf(scratch, sizeof scratch, "%s", "overwrite the stack");
    EXPECT_STREQ(std::getenv("VTUTIL_TEST_VARIABLE"), "first value");
    // Replaces the earlier value; the UTF-16 text is stored as UTF-8.
    EXPECT_TRUE(setEnvironment(u"VTUTIL_TEST_VARIABLE", u"\u4E2D"));
    EXPECT_STREQ(std::getenv("VTUTIL_TEST_VARIABLE"), "\xE4\xB8\xAD");
    // A name cannot contain '=', which separates name from value in the environment.
    EXPECT_FALSE(setEnvironment("BAD=NAME", "x"));
}

TEST(vtProcessTest, ModuleFileName)
{
    vtString program;
    // An empty name asks for the running program itself.
    ASSERT_TRUE(moduleFileName("", program));
    EXPECT_TRUE(pathExists(program));
    // Ties the test to the executable's name, so renaming the test program means changing this
    // text.
    EXPECT_STREQ(fileNamePart(program).text(), "base_utility_tests");

    vtString libc;
    // The name may leave out the suffix and version, while the wide call below gives it in full.
    ASSERT_TRUE(moduleFileName("libc", libc));
    EXPECT_NE(std::string(libc.text()).find("libc.so"), std::string::npos);
    std::u16string wideLibc;
    EXPECT_TRUE(moduleFileName(u"libc.so.6", wideLibc));

    vtString untouched("kept");
    // On failure the output keeps its text, so callers must go by the result and not by an empty
    // string.
    EXPECT_FALSE(moduleFileName("no-such-module", untouched));
    EXPECT_STREQ(untouched.text(), "kept");
}

TEST_F(FileSystemTest, ModuleFileNameTakesLongPaths)
{
    // A small library of the C library's, loaded from a folder past the old 256-character buffer.
    const fs::path library = "/lib/x86_64-linux-gnu/libanl.so.1";
    // The path exists only on some systems; elsewhere the test is skipped, not failed.
    if (!fs::exists(library))
        GTEST_SKIP() << "no " << library << " to load";
    std::string deep = "deep";
    // Rounds of 26 characters lead from 4 to 316 after twelve.
    while (deep.size() < 300)
        deep += "/a-rather-long-folder-name";
    fs::create_directories(path(deep));
    const std::string copy = path(deep + "/libvtutilprobe.so");
    // The copy gets a name of its own, so the look-up cannot match the system's library.
    fs::copy_file(library, copy);
    // The library stays loaded until after the look-up and is closed before TearDown deletes its
    // file.
    void *handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    vtString found;
    EXPECT_TRUE(moduleFileName("libvtutilprobe", found));
    EXPECT_STREQ(found.text(), copy.c_str());
    dlclose(handle);
}
