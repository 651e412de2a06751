#include "FullDisk.h"
#include "ReasonedSaveFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr std::uint64_t kSaveDiskSize = 1024 * 1024;
constexpr std::uint64_t kSaveDiskSpare = 4096;
constexpr int kSavedFileBytes = 64 * 1024;

QByteArray savedBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// A file saved over an old one on a disk without room for it: however it is written (at once,
// past the write buffer, or in pieces that would fill it), the save fails with the system's
// reason, the old file stays and nothing is left beside it.
TEST(ReasonedSaveFile, AFullDiskIsNamedAndTheOldFileKept)
{
    const struct
    {
        const char *name;
        int piece;
    } cases[] = {{"at once", kSavedFileBytes}, {"in small pieces", 100}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        FullDisk disk(QFile::encodeName(dir.path()).toStdString(), kSaveDiskSize);
        if (!disk.isMounted())
            GTEST_SKIP() << disk.whyNot();
        const QString path = dir.filePath(QStringLiteral("plan"));
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        ASSERT_TRUE(disk.fill(kSaveDiskSpare)) << disk.whyNot();

        vmk::ReasonedSaveFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray bytes(kSavedFileBytes, 'b');
        bool written = true;
        for (int at = 0; written && at < bytes.size(); at += c.piece)
            written = file.write(bytes.constData() + at, c.piece) == c.piece;
        EXPECT_FALSE(written && file.commit());
        EXPECT_EQ(file.errorString().toStdString(), std::string(std::strerror(ENOSPC)));
        file.cancelWriting();
        file.commit();
        EXPECT_EQ(savedBytes(path), QByteArray("old"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  (QStringList{QStringLiteral("filler"), QStringLiteral("plan")}));
    }
}
