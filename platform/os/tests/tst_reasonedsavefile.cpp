#include "FullDisk.h"
#include "ReadOnlyMount.h"
#include "ReasonedSaveFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

constexpr std::uint64_t kSaveDiskSize = 1024 * 1024;
constexpr std::uint64_t kSaveDiskSpare = 4096;
constexpr int kSavedFileBytes = 64 * 1024;

QByteArray savedBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

enum class Disk { Full, ReadOnly };

// The disk the folder lies on, refusing the save; null with 'whyNot' when it cannot be made.
// 'oldFile' is written first, while the disk still takes it.
std::shared_ptr<void> refusingDisk(Disk disk, const QString &folder, const QString &oldFile,
                                   std::string *whyNot)
{
    const std::string path = QFile::encodeName(folder).toStdString();
    const auto writeOld = [&oldFile] {
        QFile old(oldFile);
        return old.open(QIODevice::WriteOnly) && old.write("old") == 3;
    };
    if (disk == Disk::Full) {
        auto full = std::make_shared<FullDisk>(path, kSaveDiskSize);
        if (!full->isMounted() || !writeOld() || !full->fill(kSaveDiskSpare)) {
            *whyNot = full->whyNot();
            return nullptr;
        }
        return full;
    }
    if (!writeOld())
        return nullptr;
    auto readOnly = std::make_shared<ReadOnlyMount>(path);
    *whyNot = readOnly->whyNot();
    return whyNot->empty() ? readOnly : nullptr;
}

} // namespace

// A file saved over an old one on a disk that refuses it: however it is written (at once, past
// the write buffer, or in pieces that would fill it), the save fails with the system's reason,
// the old file stays and nothing is left beside it.
TEST(ReasonedSaveFile, ARefusingDiskIsNamedAndTheOldFileKept)
{
    const struct
    {
        const char *name;
        Disk disk;
        int piece;
        int reason;
    } cases[] = {
        {"a full disk, written at once", Disk::Full, kSavedFileBytes, ENOSPC},
        {"a full disk, written in small pieces", Disk::Full, 100, ENOSPC},
        {"a read-only file system", Disk::ReadOnly, kSavedFileBytes, EROFS},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("plan"));
        std::string whyNot;
        const std::shared_ptr<void> disk = refusingDisk(c.disk, dir.path(), path, &whyNot);
        if (!disk)
            GTEST_SKIP() << whyNot;
        const QStringList before =
            QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);

        vmk::ReasonedSaveFile file(path);
        bool written = file.open(QIODevice::WriteOnly);
        const QByteArray bytes(kSavedFileBytes, 'b');
        for (int at = 0; written && at < bytes.size(); at += c.piece)
            written = file.write(bytes.constData() + at, c.piece) == c.piece;
        EXPECT_FALSE(written && file.commit());
        EXPECT_EQ(file.errorString().toStdString(), std::string(std::strerror(c.reason)));
        file.cancelWriting();
        file.commit();
        EXPECT_EQ(savedBytes(path), QByteArray("old"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), before);
    }
}
