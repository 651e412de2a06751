#include "ZipArchiveWriter.h"
#include "PackageTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace ikattest;

namespace {

class ZipArchiveWriterTest : public PackageTest
{
protected:
    // Writes the contents as files named after their entries, in the work folder.
    std::vector<std::string>
    writeFiles(const std::vector<std::pair<std::string, std::string>> &files)
    {
        std::vector<std::string> paths;
        for (const auto &file : files) {
            paths.push_back((m_work / file.first).string());
            writeFile(paths.back(), file.second);
        }
        return paths;
    }
};

std::string mixedBytes(std::size_t size)
{
    // Runs of repeats between random bytes, so that deflate both matches and stores literals.
    std::mt19937 random(7);
    std::string bytes;
    while (bytes.size() < size)
        bytes +=
            random() % 2 ? std::string(random() % 40, char(random())) : std::to_string(random());
    bytes.resize(size);
    return bytes;
}

TEST_F(ZipArchiveWriterTest, EntriesDeflatedAheadReadBackInTheirOrder)
{
    // Large files are deflated in pieces of 512 KiB, or in eight larger ones: sizes about a
    // piece's end, a file of eight uneven pieces and a text that repeats across the joins must
    // come back whole.
    std::string repeated;
    while (repeated.size() < (1500u << 10))
        repeated += "IfcBeam #" + std::to_string(repeated.size() % 977) + ";";
    const std::vector<std::pair<std::string, std::string>> files{
        {"empty.db", ""},
        {"small.db", "a few bytes"},
        {"large.geo", mixedBytes((5 << 20) + 3)},
        {"one-piece.db", mixedBytes(512 << 10)},
        {"piece-and-a-byte.db", mixedBytes((512 << 10) + 1)},
        {"repeated.db", repeated},
        {"streamed.geo", mixedBytes(100000)},
    };
    const std::vector<std::string> paths = writeFiles(files);
    const fs::path archive = m_work / "out.ikat";
    ikat::ZipArchiveWriter zip;
    ASSERT_TRUE(zip.create(archive.string()));
    // The last file is not deflated ahead: both ways must give the same entries.
    zip.deflateAhead({paths.begin(), paths.end() - 1});
    for (std::size_t i = 0; i < files.size(); ++i)
        ASSERT_TRUE(zip.addFile(files[i].first, paths[i])) << files[i].first;
    ASSERT_TRUE(zip.close());

    std::vector<std::string> names;
    for (const auto &file : files)
        names.push_back(file.first);
    EXPECT_EQ(archiveEntries(archive), names);
    for (const auto &file : files) {
        const fs::path extracted = m_work / ("x-" + file.first);
        // Extraction checks each entry's CRC as well as its bytes.
        ASSERT_TRUE(extractEntry(archive, file.first, extracted)) << file.first;
        EXPECT_EQ(readFile(extracted), file.second) << file.first;
    }
}

TEST_F(ZipArchiveWriterTest, MissingFileDeflatedAheadStillFails)
{
    const std::string missing = (m_work / "missing.db").string();
    ikat::ZipArchiveWriter zip;
    ASSERT_TRUE(zip.create((m_work / "out.ikat").string()));
    zip.deflateAhead({missing});
    EXPECT_FALSE(zip.addFile("missing.db", missing));
}

} // namespace
