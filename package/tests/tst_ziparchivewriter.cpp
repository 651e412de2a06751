#include "PackageTestSupport.h"
#include "RawFile.h"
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

    // A folder opens for reading, but every read of it fails.
    fs::path unreadableFile()
    {
        const fs::path folder = m_work / "unreadable";
        fs::create_directory(folder);
        writeFile(folder / "inside", "bytes");
        EXPECT_GT(ikat::RawFile::open(folder.string(), ikat::RawFile::Mode::Read).size(), 0);
        return folder;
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
    // Files are deflated in pieces of 1 MiB, sixteen at a time, across the entries of one call:
    // sizes about a piece's end, a file of uneven pieces, a text that repeats across the joins,
    // more pieces than are read at once and a folder between files must come back whole and in
    // order, whether added one by one or all at once.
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
    std::vector<ikat::ArchiveEntry> entries;
    for (std::size_t i = 0; i < files.size(); ++i) {
        entries.push_back({files[i].first, paths[i]});
        if (i == 2)
            entries.push_back({"folder/", std::string()});
    }
    std::vector<std::string> names;
    for (const auto &entry : entries)
        names.push_back(entry.name);
    for (const bool allAtOnce : {false, true}) {
        SCOPED_TRACE(allAtOnce ? "all at once" : "one by one");
        const fs::path archive = m_work / "out.ikat";
        ikat::ZipArchiveWriter zip;
        ASSERT_TRUE(zip.create(archive.string()));
        if (allAtOnce) {
            ASSERT_TRUE(zip.addEntries(entries));
        } else {
            for (const auto &entry : entries) {
                ASSERT_TRUE(entry.path.empty() ? zip.addFolder(entry.name)
                                               : zip.addFile(entry.name, entry.path))
                    << entry.name;
            }
        }
        ASSERT_TRUE(zip.close());

        EXPECT_EQ(archiveEntries(archive), names);
        for (const auto &file : files) {
            const fs::path extracted = m_work / ("x-" + file.first);
            // Extraction checks each entry's CRC as well as its bytes.
            ASSERT_TRUE(extractEntry(archive, file.first, extracted)) << file.first;
            EXPECT_EQ(readFile(extracted), file.second) << file.first;
        }
    }
}

TEST_F(ZipArchiveWriterTest, AFileThatCannotBeOpenedOrReadFails)
{
    ikat::ZipArchiveWriter zip;
    ASSERT_TRUE(zip.create((m_work / "out.ikat").string()));
    EXPECT_FALSE(zip.addFile("missing.db", (m_work / "missing.db").string()));
    writeFile(m_work / "present.db", "bytes");
    EXPECT_FALSE(zip.addEntries({{"present.db", (m_work / "present.db").string()},
                                 {"missing.db", (m_work / "missing.db").string()}}));
    EXPECT_FALSE(zip.addEntries({{"model.db", unreadableFile().string()},
                                 {"present.db", (m_work / "present.db").string()}}));
}

// Only the picture that cannot be opened or read is left out, with no entry begun for it: the
// pictures after it still go in and the archive reads back whole.
TEST_F(ZipArchiveWriterTest, AnOptionalFileThatCannotBeOpenedOrReadIsLeftOut)
{
    writeFile(m_work / "present.db", "bytes");
    writeFile(m_work / "7", "picture");
    writeFile(m_work / "8", mixedBytes((2 << 20) + 9));
    const fs::path unreadable = unreadableFile();
    const fs::path archive = m_work / "out.ikat";
    ikat::ZipArchiveWriter zip;
    ASSERT_TRUE(zip.create(archive.string()));
    ASSERT_TRUE(zip.addEntries({{"barpic/gone.png", (m_work / "gone.png").string(), true},
                                {"barpic/7", (m_work / "7").string(), true},
                                {"barpic/unreadable", unreadable.string(), true},
                                {"barpic/8", (m_work / "8").string(), true},
                                {"present.db", (m_work / "present.db").string()}}));
    ASSERT_TRUE(zip.close());
    const std::vector<std::string> names{"barpic/7", "barpic/8", "present.db"};
    EXPECT_EQ(archiveEntries(archive), names);
    for (const std::string &name : names) {
        const fs::path original = m_work / fs::path(name).filename();
        const fs::path extracted = m_work / ("x-" + original.filename().string());
        ASSERT_TRUE(extractEntry(archive, name, extracted)) << name;
        EXPECT_EQ(readFile(extracted), readFile(original)) << name;
    }
}

TEST_F(ZipArchiveWriterTest, AnArchiveOfMoreFilesThanMayBeOpenAtOnceIsWrittenWhole)
{
    // A package may hold a bar picture or a body file for each of thousands of elements; an
    // optional picture must not be left out, nor the save fail, for want of file handles.
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < 400; ++i)
        files.emplace_back("barpic-" + std::to_string(i) + ".png", mixedBytes(100 + i));
    files.emplace_back("large.geo", mixedBytes((3 << 20) + 5));
    const std::vector<std::string> paths = writeFiles(files);
    std::vector<ikat::ArchiveEntry> entries;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < files.size(); ++i) {
        entries.push_back({files[i].first, paths[i], i % 2 == 0});
        names.push_back(files[i].first);
    }
    const fs::path archive = m_work / "out.ikat";
    {
        const ScopedResourceLimit openFiles(RLIMIT_NOFILE, 64);
        ikat::ZipArchiveWriter zip;
        ASSERT_TRUE(zip.create(archive.string()));
        ASSERT_TRUE(zip.addEntries(entries));
        ASSERT_TRUE(zip.close());
    }
    EXPECT_EQ(archiveEntries(archive), names);
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i % 57 != 0 && i + 1 != files.size())
            continue;
        const fs::path extracted = m_work / ("x-" + files[i].first);
        ASSERT_TRUE(extractEntry(archive, files[i].first, extracted)) << files[i].first;
        EXPECT_EQ(readFile(extracted), files[i].second) << files[i].first;
    }
}

} // namespace
