// Extracting a large entry straight to a file: a disk that fills up while the file is written is
// reported as a failed extraction, data that do not inflate as a damaged entry, and in both
// cases the file that was there before stays whole. The writes are made to fail by libfiu's
// POSIX wrappers, which the test is run with (LD_PRELOAD of fiu_posix_preload.so).
#include "PrintQt.h"
#include "ZipTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <fiu-control.h>
#include <fiu.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <ostream>

namespace {

const char *const writePoint = "posix/io/rw/write";

// Every write of the process fails with a full disk while the object lives.
class FullDisk
{
public:
    FullDisk() { fiu_enable(writePoint, 1, reinterpret_cast<void *>(long(ENOSPC)), 0); }
    ~FullDisk() { fiu_disable(writePoint); }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;
};

struct ExtractCase
{
    const char *what;
    bool diskFull;
    bool corrupt; // the entry's first deflate block gets the reserved block type
    const char *message;
};

void PrintTo(const ExtractCase &c, std::ostream *out)
{
    *out << c.what;
}

class ZipExtractToFile : public ::testing::TestWithParam<ExtractCase>
{
protected:
    void SetUp() override
    {
        const char *preload = std::getenv("LD_PRELOAD");
        if (!preload || !std::strstr(preload, "fiu_posix_preload"))
            GTEST_SKIP() << "run with LD_PRELOAD of libfiu's fiu_posix_preload.so";
        ASSERT_EQ(fiu_init(0), 0);
        ASSERT_TRUE(m_dir.isValid());
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_P(ZipExtractToFile, FailuresNameTheirCauseAndKeepTheOldFile)
{
    const ExtractCase &c = GetParam();
    const QByteArray data = noisyText(300000);
    ZipPtr zip = newZip();
    addData(zip.get(), QStringLiteral("big.txt"), data);
    QByteArray image = saveToBytes(zip.get());
    if (c.corrupt) {
        const int dataStart = 30 + int(qstrlen("big.txt"));
        image[dataStart] = char(image[dataStart] | 0x06);
    }
    ZipPtr loaded = loadFromBytes(image);
    EntryPtr entry(loaded->entryAt(0));

    const QString path = m_dir.filePath(QStringLiteral("big.txt"));
    const QByteArray old("the file as it was");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(old), old.size());
    }
    std::optional<FullDisk> full;
    if (c.diskFull)
        full.emplace();
    const QString message = raisedMessage([&] { entry->decompressToFile(path); });
    full.reset();
    EXPECT_EQ(message, QString::fromLatin1(c.message));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), c.diskFull || c.corrupt ? old : data);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, ZipExtractToFile,
    ::testing::Values(ExtractCase{"written whole", false, false, "(nothing raised)"},
                      ExtractCase{"disk full", true, false, "Extracting data to a file error"},
                      ExtractCase{"damaged entry", false, true, "File big.txt CRC32 check error"}));
