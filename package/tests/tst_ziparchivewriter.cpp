#include "PackageTestSupport.h"
#include "ZipArchiveWriter.h"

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

TEST_F(ZipArchiveWriterTest, EntriesDeflatedInPiecesReadBackInTheirOrder)
{
    // Files are deflated in pieces of 1 MiB, sixteen at a time: sizes about a piece's end, a
    // file of uneven pieces and a text that repeats across the joins, more pieces than are
    // read at once, must come back whole.
    std::string repeated;
    while (repeated.size() < (20u << 20))
        repeated += "IfcBeam #" + std::to_string(repeated.size() % 977) + ";";
    const std::vector<std::pair<std::string, std::string>> files{
        {"empty.db", ""},
        {"small.db", "a few bytes"},
        {"large.geo", mixedBytes((5 << 20) + 3)},
        {"one-piece.db", mixedBytes(1 << 20)},
        {"piece-and-a-byte.db", mixedBytes((1 << 20) + 1)},
        {"repeated.db", repeated},
    };
    const std::vector<std::string> paths = writeFiles(files);
    const fs::path archive = m_work / "out.ikat";
    ikat::ZipArchiveWriter zip;
    ASSERT_TRUE(zip.create(archive.string()));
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

TEST_F(ZipArchiveWriterTest, MissingFileFails)
{
    ikat::ZipArchiveWriter zip;
    ASSERT_TRUE(zip.create((m_work / "out.ikat").string()));
    EXPECT_FALSE(zip.addFile("missing.db", (m_work / "missing.db").string()));
}

} // namespace
