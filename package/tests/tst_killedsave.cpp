// A save killed at any moment: the old package stays whole, and the next save removes what the
// killed one left (its partial archive beside the target, its temporary files).

#include "PackageTestSupport.h"

#include <streams/GeometryBlobFormat.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace ikattest;

namespace {

const double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A run of bytes the package stores as they are (of no known body kind), different per EDO so
// that the geo files do not shrink to nothing.
std::vector<uint8_t> opaqueBody(int seed)
{
    std::vector<uint8_t> body(256);
    std::mt19937 random(static_cast<unsigned>(seed));
    for (auto &byte : body)
        byte = static_cast<uint8_t>(random());
    const int32_t kind = -1;
    static_assert(!vmk::blob::isKnownKind(kind));
    std::memcpy(body.data(), &kind, sizeof kind);
    return body;
}

void fill(_IW_STRUCT *model, int edos)
{
    _IW_STRUCT *file = iwCreateSourceFile(model);
    _IW_STRUCT *floor = iwCreateFloor(model);
    for (int i = 0; i < edos; ++i) {
        _IW_STRUCT *edo = iwCreateEDO(model);
        iwEDOSet(edo, u"edo", u"key", 1000 + i % 50, floor, nullptr, file);
        iwEDOSetAttribute(edo, u"Material", u"材质", u"", 0, u"C30", u"C30", true, 1);
        iwEDOSetQuantity(edo, u"V", u"体积", 1.5, u"m3", 0, u"L*W*H", true);
        const std::vector<uint8_t> body = opaqueBody(i);
        iwEDOSetGeometryWithOutAnalyseSameBody(edo, body.data(), int32_t(body.size()), kIdentity);
    }
}

std::set<fs::path> entriesOf(const fs::path &folder)
{
    std::set<fs::path> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename());
    return names;
}

// Every entry of the archive, extracted, as bytes; empty when the archive cannot be read whole.
std::map<std::string, std::string> contentOf(const fs::path &archive, const fs::path &scratch)
{
    std::map<std::string, std::string> content;
    for (const std::string &entry : archiveEntries(archive)) {
        if (entry.back() == '/')
            continue;
        if (!extractEntry(archive, entry, scratch))
            return {};
        content[entry] = readFile(scratch);
    }
    return content;
}

class KilledSaveTest : public ModelTest
{};

TEST_F(KilledSaveTest, OldPackageStaysWholeAndTheNextSaveRemovesTheLeftovers)
{
    fill(m_handle, 2000);
    const fs::path target = m_work / "big.ikat";
    const std::u16string targetText = target.u16string();
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(iwModelSaveToFile(m_handle, targetText.c_str()));
    const auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    const fs::path scratch = m_root / "entry";
    const auto oldContent = contentOf(target, scratch);
    ASSERT_FALSE(oldContent.empty());
    const std::set<fs::path> modelTemporaries = entriesOf(m_tmp);

    // Kills spread over the whole save, from before its first file to after its rename.
    std::mt19937 random(19);
    std::uniform_int_distribution<long> delay(0, saveTime.count() * 3 / 2);
    int leftBehind = 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            _exit(iwModelSaveToFile(m_handle, targetText.c_str()) ? 0 : 1);
        usleep(static_cast<useconds_t>(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) || WEXITSTATUS(status) == 0) << attempt;

        // The same model either way: the old package, or the complete new one.
        EXPECT_EQ(contentOf(target, scratch), oldContent) << attempt;
        if (entriesOf(m_tmp) != modelTemporaries || entriesOf(m_work).size() > 1)
            ++leftBehind;
    }
    EXPECT_GT(leftBehind, 0) << "no kill came during a save";

    ASSERT_TRUE(iwModelSaveToFile(m_handle, targetText.c_str()));
    EXPECT_EQ(entriesOf(m_work), std::set<fs::path>{"big.ikat"});
    EXPECT_EQ(entriesOf(m_tmp), modelTemporaries);
    EXPECT_EQ(contentOf(target, scratch), oldContent);
}

} // namespace
