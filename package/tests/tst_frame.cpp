// The library frame: last error, handles, temporary files and path helpers.

#include "CEdge.h"
#include "Entities.h"
#include "LastError.h"
#include "Model.h"
#include "ObjectId.h"
#include "OwnedNames.h"
#include "PackageTestSupport.h"
#include "TempPaths.h"
#include "TextUtil.h"

#include <TextConversionCases.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <set>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

using namespace ikattest;

namespace {

// Runs first in its process: nothing has failed yet.
TEST(LastErrorTest, StartsAsZeroAndEmpty)
{
    const LastError error = lastError();
    EXPECT_EQ(error.code, 0);
    EXPECT_TRUE(error.message.empty());
}

TEST(LastErrorTest, SurvivesLaterSuccess)
{
    EXPECT_EQ(iwCreateFloor(nullptr), nullptr);
    _IW_STRUCT *model = iwInitializeModel();
    ASSERT_NE(model, nullptr);
    EXPECT_NE(iwCreateFloor(model), nullptr);
    const LastError error = lastError();
    EXPECT_EQ(error.code, 5);
    EXPECT_EQ(error.message, u"参数非法");
    iwDestroyModel(model);
}

TEST(LastErrorTest, LongMessageIsCutWithoutSplittingASurrogatePair)
{
    std::u16string message(1022, u'x');
    message += u"\U0001F600"; // a pair at units 1022 and 1023
    message += u"tail";
    ikat::setLastError(1000, message);
    const LastError error = lastError();
    EXPECT_EQ(error.code, 1000);
    EXPECT_EQ(error.message, std::u16string(1022, u'x'));
}

TEST(PathTest, JoinPathPutsExactlyOneSeparator)
{
    struct Case
    {
        const char *folder, *name, *expected;
    };
    const Case cases[] = {
        {"/tmp/a/", "/b", "/tmp/a/b"},
        {"/tmp/a", "b", "/tmp/a/b"},
        {"/tmp/a\\", "\\b", "/tmp/a\\b"},
        {"/tmp/a", "/b", "/tmp/a/b"},
        {"", "b", "b"}, // not "/b", a name in the root folder
    };
    for (const Case &c : cases)
        EXPECT_EQ(ikat::joinPath(c.folder, c.name), c.expected) << c.folder << " + " << c.name;
}

// Paths are joined within 259 UTF-16 units: a longer folder or result gives the empty text.
TEST(PathTest, JoinPathGivesNothingBeyondItsBuffer)
{
    struct Case
    {
        std::string folder, name;
        bool joined;
    };
    const std::string chinese = "\xe5\x88\x9b"; // one UTF-16 unit in three bytes
    const Case cases[] = {
        {"/" + std::string(256, 'a'), "b", true},   // 257 + "/" + "b" = 259
        {"/" + std::string(256, 'a'), "bc", false}, // 260 does not fit
        {"/" + std::string(257, 'a'), "", false},   // a folder of 258
        {"/" + std::string(257, 'a') + "/", "b", false},
        {"/", std::string(259, 'n'), false},
        {"/" + std::string(100, 'a'), std::string(100, 'n'), true},
        {"/",
         [&] {
             std::string name;
             for (int i = 0; i < 257; ++i)
                 name += chinese;
             return name;
         }(),
         true},
    };
    for (const Case &c : cases) {
        const std::string joined = ikat::joinPath(c.folder, c.name);
        if (c.joined)
            EXPECT_EQ(joined, c.folder + (c.folder.back() == '/' ? "" : "/") + c.name)
                << c.folder.size() << " + " << c.name.size();
        else
            EXPECT_EQ(joined, "") << c.folder.size() << " + " << c.name.size();
    }
}

TEST(PathTest, FileNamePartTakesTextAfterLastSeparator)
{
    EXPECT_EQ(ikat::fileNamePart("/a/b\\c.png"), "c.png");
    EXPECT_EQ(ikat::fileNamePart("plain"), "plain");
    EXPECT_EQ(ikat::fileNamePart("/a/"), "");
}

class TempFolderTest : public PackageTest
{};

std::string hostName()
{
    char buffer[HOST_NAME_MAX + 1] = {};
    gethostname(buffer, sizeof buffer - 1);
    return buffer;
}

// The id of a process that has ended.
pid_t endedProcess()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST_F(TempFolderTest, TempFolderPathKeepsOneTrailingSeparator)
{
    setenv("TMPDIR", (m_tmp.string() + "//").c_str(), 1);
    EXPECT_EQ(ikat::tempFolderPath(), m_tmp.string() + "/");
    setenv("TMPDIR", (m_root / "absent").c_str(), 1);
    EXPECT_EQ(ikat::tempFolderPath(), "");
}

TEST_F(TempFolderTest, NewTempFilePathsDifferAndCreateNothing)
{
    const std::string first = ikat::newTempFilePath();
    const std::string second = ikat::newTempFilePath();
    EXPECT_NE(first, second);
    // Named after their writer, then up to twenty decimal digits.
    const std::string tag = "ikat-" + std::to_string(getpid()) + "@" + hostName() + "@";
    for (const std::string &path : {first, second}) {
        EXPECT_EQ(fs::path(path).parent_path(), m_tmp);
        const std::string name = fs::path(path).filename();
        ASSERT_EQ(name.compare(0, tag.size(), tag), 0) << name;
        const std::string id = name.substr(tag.size());
        EXPECT_LE(id.size(), 20u);
        EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos);
        EXPECT_FALSE(fs::exists(path));
    }
}

// Only what an ended process of this host left is removed: never files of a running process,
// of another host or of no tag of ours, nor what a link points to.
TEST_F(TempFolderTest, StaleFilesOfEndedProcessesAreRemoved)
{
    const std::string host = hostName();
    const std::string ended = std::to_string(endedProcess());
    const std::string running = std::to_string(getpid());
    fs::create_directories(m_work / "outside");
    writeFile(m_work / "outside" / "keep", "k");
    const fs::path package = m_work / "a.ikat";
    writeFile(package, "old");

    const std::vector<fs::path> stale = {
        m_tmp / ("ikat-" + ended + "@" + host + "@1"),
        m_tmp / ("ikat-" + ended + "@" + host + "@2-journal"),
        m_tmp / ("ikat-" + ended + "@" + host + "@folder"),
        m_work / ("a.ikat.part-" + ended + "@" + host + "@3"),
    };
    const std::vector<fs::path> kept = {
        m_tmp / ("ikat-" + running + "@" + host + "@4"),
        m_tmp / ("ikat-" + ended + "@other-" + host + "@5"),
        m_tmp / ("ikat-" + ended + "@" + host + "x@6"),
        m_tmp / "7",
        m_work / ("b.ikat.part-" + ended + "@" + host + "@8"),
        m_work / ("a.ikat.part-" + running + "@" + host + "@9"),
    };
    for (const fs::path &path : stale)
        writeFile(path, "x");
    fs::remove(stale[2]);
    fs::create_directories(stale[2] / "inner");
    fs::create_directory_symlink(m_work / "outside", stale[2] / "link");
    for (const fs::path &path : kept)
        writeFile(path, "x");

    ikat::removeStaleFiles(package.string());
    for (const fs::path &path : stale)
        EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << path;
    for (const fs::path &path : kept)
        EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_EQ(readFile(package), "old");
    EXPECT_TRUE(fs::exists(m_work / "outside" / "keep"));
}

TEST_F(TempFolderTest, RemoveFolderTreeRemovesEveryLevel)
{
    const fs::path top = m_tmp / "top";
    fs::create_directories(top / "a" / "b");
    writeFile(top / "one", "1");
    writeFile(top / "a" / "two", "2");
    writeFile(top / "a" / "b" / "three", "3");
    // A link out of the tree is removed, never followed.
    fs::create_directories(m_work / "outside");
    writeFile(m_work / "outside" / "keep", "k");
    fs::create_directory_symlink(m_work / "outside", top / "a" / "link");

    EXPECT_TRUE(ikat::removeFolderTree(top.string()));
    EXPECT_FALSE(fs::exists(top));
    EXPECT_TRUE(fs::exists(m_work / "outside" / "keep"));
    EXPECT_FALSE(ikat::removeFolderTree((m_tmp / "missing").string()));

    // Nor is a link that stands where the folder should be.
    fs::create_directory_symlink(m_work / "outside", m_tmp / "linked-top");
    EXPECT_FALSE(ikat::removeFolderTree((m_tmp / "linked-top").string()));
    EXPECT_TRUE(fs::exists(m_work / "outside" / "keep"));
}

TEST_F(TempFolderTest, TempFileIsCreatedEmptyAndPrivate)
{
    std::string path;
    ikat::RawFile file = ikat::createTempFile(path);
    ASSERT_TRUE(file.isOpen());
    EXPECT_EQ(fs::path(path).parent_path(), m_tmp);
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_EQ(fs::status(path).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
}

TEST_F(TempFolderTest, ModelTemporaryFilesLiveExactlyAsLongAsTheModel)
{
    _IW_STRUCT *model = iwInitializeModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(treeOf(m_tmp).size(), 2u); // geometry data file and picture folder
    iwDestroyModel(model);
    EXPECT_TRUE(treeOf(m_tmp).empty());
}

// The C edge carries UTF-8 messages out as UTF-16 and takes UTF-16 file paths in as UTF-8: the
// same table as every converter of the tree, with ill-formed paths refused rather than changed
// into the name of another file.
TEST_F(TempFolderTest, TextCrossesTheCEdgeAsEveryConverterConvertsIt)
{
    for (const auto &c : vmk::testing::utf8Cases()) {
        ikat::guardedVoid([&] { throw std::runtime_error(c.bytes); });
        EXPECT_EQ(lastError().message, c.text) << c.what;
    }
    _IW_STRUCT *model = iwInitializeModel();
    ASSERT_NE(model, nullptr);
    for (const auto &c : vmk::testing::utf16Cases()) {
        const std::u16string name = c.text + u".ikat";
        const fs::path written = m_work / (c.bytes + ".ikat");
        EXPECT_EQ(iwModelSaveToFile(model, (m_work.u16string() + u"/" + name).c_str()),
                  c.wellFormed)
            << c.what;
        EXPECT_EQ(fs::exists(written), c.wellFormed) << c.what;
        if (!c.wellFormed) {
            EXPECT_EQ(lastError().code, IKAT_ERR_INVALID_ARGUMENT) << c.what;
        }
        EXPECT_EQ(ikat::filePath(c.text).has_value(), c.wellFormed) << c.what;
    }
    iwDestroyModel(model);
}

TEST_F(TempFolderTest, InitializeFailsWithCode1WithoutTemporaryFolder)
{
    setenv("TMPDIR", (m_root / "absent").c_str(), 1);
    EXPECT_EQ(iwInitializeModel(), nullptr);
    EXPECT_EQ(lastError().code, 1);
    EXPECT_EQ(lastError().message, u"创建临时文件失败: No such file or directory");
}

// The model's temporary file is made, its folder's longer name no longer fits the path buffer:
// the model fails with error 1 and that reason, and its file goes again.
TEST_F(TempFolderTest, InitializeFailsWithCode1WhenOnlyTheFolderCannotBeMade)
{
    const std::size_t fileName = ikat::temporaryName("XXXXXX").size();
    const std::size_t folderName = ikat::temporaryName(std::to_string(ikat::newObjectId())).size();
    ASSERT_GT(folderName, fileName);
    // The longest folder whose temporary file's path still fits (259 units and the NUL).
    const std::size_t length = 259 - 1 - fileName;
    fs::path folder = m_root;
    while (folder.string().size() + 1 < length)
        folder /= std::string(std::min<std::size_t>(100, length - folder.string().size() - 1), 'd');
    ASSERT_EQ(folder.string().size(), length);
    fs::create_directories(folder);
    setenv("TMPDIR", folder.c_str(), 1);
    errno = 0;
    EXPECT_EQ(iwInitializeModel(), nullptr);
    EXPECT_EQ(lastError().code, 1);
    EXPECT_EQ(lastError().message, u"创建临时文件失败: File name too long");
    EXPECT_TRUE(fs::is_empty(folder));
}

// Handles carry their kind: wrong kinds and destroyed entities are refused, never used.
class HandleTest : public ModelTest
{
protected:
    void expectRefused()
    {
        EXPECT_EQ(lastError().code, 5);
        ikat::setLastError(0, u"");
    }
};

TEST_F(HandleTest, WrongKindIsRefusedWithError5)
{
    _IW_STRUCT *floor = iwCreateFloor(m_handle);
    _IW_STRUCT *edo = iwCreateEDO(m_handle);
    ikat::setLastError(0, u"");

    EXPECT_EQ(iwCreateFloor(floor), nullptr);
    expectRefused();
    iwEDOSetAttribute(floor, u"n", u"", u"", 0, u"v", u"", true, 0);
    expectRefused();
    iwEDOSet(edo, u"n", u"k", 1000, edo, nullptr, nullptr); // an EDO given as floor
    expectRefused();
    EXPECT_FALSE(iwAddElementEDO(edo, edo));
    expectRefused();
    EXPECT_FALSE(iwModelSaveToFile(floor, u"x"));
    expectRefused();
    // Destroying an entity that is not a model would leave it in its model's lists.
    iwDestroyModel(floor);
    expectRefused();
    EXPECT_EQ(ikat::entityAs<ikat::Floor>(floor)->model, ikat::entityAs<ikat::Model>(m_handle));
}

TEST_F(HandleTest, DestroyedHandlesAreRefused)
{
    _IW_STRUCT *other = iwInitializeModel();
    _IW_STRUCT *edo = iwCreateEDO(other);
    iwDestroyModel(other);
    ikat::setLastError(0, u"");

    iwDestroyModel(other);
    expectRefused();
    iwEDOSetQuantity(edo, u"c", u"", 1, u"", 0, u"", true);
    expectRefused();
    EXPECT_EQ(iwCreateBar(other), nullptr);
    expectRefused();
}

TEST_F(HandleTest, ReferencesIntoAnotherModelAreRefused)
{
    _IW_STRUCT *other = iwInitializeModel();
    _IW_STRUCT *foreignFloor = iwCreateFloor(other);
    _IW_STRUCT *edo = iwCreateEDO(m_handle);
    iwEDOSet(edo, u"name", u"key", 1000, foreignFloor, nullptr, nullptr);
    EXPECT_EQ(lastError().code, 6);
    iwDestroyModel(other);
    const auto *stored = ikat::entityAs<ikat::EDO>(edo);
    EXPECT_EQ(stored->floor, nullptr);
    EXPECT_TRUE(stored->name.empty());
}

} // namespace
