/*
 * Feeds the zip container archives that are damaged or that lie about themselves, and expects an
 * error instead of stray files or runaway memory use. Most tests build a valid archive with the
 * container, change bytes at fixed header offsets or cut the image short, and then load, read or
 * extract it. raisedMessage turns the outcome into text that is compared with nothingRaised or an
 * exact message. The extraction tests also list the folder afterwards, since an error alone does
 * not show that nothing was written.
 */
#include "AddressSpaceLimit.h"
#include "DeflateBomb.h"
#include "PrintQt.h"
#include "ZipTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <new>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// This has to be the very text raisedMessage returns when nothing is raised; with any other text
// the EXPECT_NE checks below would hold whatever happened.
const QString nothingRaised = QStringLiteral("(nothing raised)");

QStringList filesUnder(const QString &folder)
{
    QStringList files;
    // Folders are listed as well as files, and the System flag brings in dangling symbolic links,
    // so nearly anything an extraction leaves behind shows up.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order, and the tests compare whole lists.
    files.sort();
    return files;
}

class HostileArchives : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(target()));
    }
    // The target lies two levels down so that names climbing out of it still land inside the
    // temporary folder. For example, "../evil.txt" would become box/evil.txt, which filesUnder
    // sees.
    QString target() const { return m_dir.filePath("box/target"); }

    // Extracts an archive holding a harmless entry and one named `name`, from the loaded
    // container and straight from the image; returns the message when both raise the same.
    QString extractWithName(const QString &name)
    {
        ZipPtr zip = newZip();
        // The harmless entry comes first: if names were checked only as each entry's turn came,
        // harmless.txt would already be on disk when the bad name is met.
        addData(zip.get(), QStringLiteral("harmless.txt"), "ok");
        addData(zip.get(), name, "evil");
        const QByteArray image = saveToBytes(zip.get());
        ZipPtr loaded = loadFromBytes(image);
        const QString loadedMessage =
            raisedMessage([&] { loaded->extractAll(target(), QString()); });
        const QString streamedMessage = raisedMessage([&] { extractImage(image, target()); });
        return loadedMessage == streamedMessage ? loadedMessage
                                                : loadedMessage + " / " + streamedMessage;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(HostileArchives, NamesLeavingTheTargetAreRefusedBeforeAnythingIsWritten)
{
    // The names cover both kinds of slash, absolute paths, drive prefixes, paths that end at a
    // folder and embedded zero characters. The zero is joined on as a QChar because it would end a
    // plain literal.
    const QStringList names = {
        "../evil.txt",
        "a/../../evil.txt",
        "..\\evil.txt",
        "a\\..\\..\\evil.txt",
        "/tmp/evil-abs.txt",
        "\\evil.txt",
        "C:/evil.txt",
        "c:evil.txt",
        "..",
        "a/..",
        QString("nul") + QChar(0) + "/../../evil.txt",
        QString("cut") + QChar(0) + ".txt",
    };
    for (const QString &name : names) {
        const QString message = extractWithName(name);
        EXPECT_TRUE(message.contains(QStringLiteral("outside the target folder")))
            << name.toStdString();
        EXPECT_EQ(filesUnder(m_dir.path()), QStringList({"box", "box/target"}))
            << name.toStdString();
    }
    // This path is outside the temporary folder, so the listing above cannot show it.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/evil-abs.txt")));
}

TEST_F(HostileArchives, SymbolicLinkInsideTheTargetDoesNotLeadOutside)
{
    const QString outside = m_dir.filePath("outside");
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(QFile::link(outside, target() + "/link"));
    // victim.txt does not exist, so this link dangles; writing through it would create the file
    // outside the target.
    ASSERT_TRUE(QFile::link(outside + "/victim.txt", target() + "/file-link.txt"));
    EXPECT_NE(extractWithName(QStringLiteral("link/evil.txt")), nothingRaised);
    EXPECT_TRUE(QDir(outside).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System));
    EXPECT_NE(extractWithName(QStringLiteral("file-link.txt")), nothingRaised);
    EXPECT_FALSE(QFile::exists(outside + "/victim.txt"));
}

TEST(HostileImages, EveryTruncationOfAValidArchiveIsRefused)
{
    ZipPtr zip = newZip();
    zip->setComment(QStringLiteral("ProjectID=1"));
    addData(zip.get(), QStringLiteral("a.txt"), "alpha alpha alpha");
    addData(zip.get(), QStringLiteral("dir/b.txt"), QByteArray(300, 'b'));
    const QByteArray image = saveToBytes(zip.get());
    QTemporaryDir dir;
    // Every shorter length is tried, down to nothing. Even the longest cut loses the last
    // character of the comment, which is then shorter than its declared length.
    for (int size = 0; size < image.size(); ++size) {
        const QByteArray cut = image.left(size);
        EXPECT_NE(raisedMessage([&] { loadFromBytes(cut); }), nothingRaised) << size;
        EXPECT_NE(raisedMessage([&] { commentOfImage(cut); }), nothingRaised) << size;
        EXPECT_NE(raisedMessage([&] { extractImage(cut, dir.filePath("out")); }), nothingRaised)
            << size;
    }
    // The uncut image loads, so the refusals above come from the cutting.
    EXPECT_EQ(loadFromBytes(image)->entryCount(), 2);
    EXPECT_EQ(commentOfImage(image), QStringLiteral("ProjectID=1"));
}

TEST(HostileImages, DeclaredSizesBeyondTheArchiveAreRefused)
{
    ZipPtr zip = newZip();
    addData(zip.get(), QStringLiteral("a.txt"), "abc");
    const QByteArray image = saveToBytes(zip.get());
    struct Case
    {
        const char *label;
        int offset;
        quint32 value;
    };
    // Offsets count from the local header that starts the image. At 26 lie the name length and the
    // extra length, 16 bits each, so one 32-bit write sets both to 65535.
    const QList<Case> cases = {
        {"compressed size", 18, 0x7FFFFFF0u},
        {"name and extra lengths", 26, 0xFFFFFFFFu},
    };
    for (const Case &c : cases) {
        QByteArray bad = image;
        putU32(bad, c.offset, c.value);
        EXPECT_NE(raisedMessage([&] { loadFromBytes(bad); }), nothingRaised) << c.label;
    }
    QByteArray badComment = image;
    // With no comment set, the archive ends with the two-byte comment length, low byte first. This
    // makes it claim 255 bytes where none follow.
    badComment[badComment.size() - 2] = char(0xFF);
    EXPECT_NE(raisedMessage([&] { loadFromBytes(badComment); }), nothingRaised);
}

TEST(HostileImages, DeflateBombsStopAtTheDeclaredSize)
{
    ZipPtr zip = newZip();
    addData(zip.get(), QStringLiteral("bomb"), QByteArray(20 * 1024 * 1024, '\0'));
    QByteArray image = saveToBytes(zip.get());
    ASSERT_LT(u32At(image, 18), 30000u);

    QByteArray understated = image;
    // Offset 22 holds the uncompressed size. The altered image still loads, and the mismatch comes
    // to light when the entry is inflated.
    putU32(understated, 22, 1000);
    ZipPtr small = loadFromBytes(understated);
    EXPECT_NE(raisedMessage([&] { dataOf(small.get(), "bomb"); }), nothingRaised);

    QByteArray overstated = image;
    // The claim is now almost 4 GiB for 20 MiB of data. The exact message is checked so that a
    // failed allocation does not pass for a detected mismatch.
    putU32(overstated, 22, 0xFFFFFFF0u);
    ZipPtr huge = loadFromBytes(overstated);
    EXPECT_EQ(raisedMessage([&] { dataOf(huge.get(), "bomb"); }),
              QStringLiteral("Compressed data errors"));

    QTemporaryDir dir;
    EXPECT_NE(raisedMessage([&] { small->extractAll(dir.path(), QString()); }), nothingRaised);
    // Stopping part way must not leave a partial file behind.
    EXPECT_TRUE(filesUnder(dir.path()).isEmpty());
}

// An entry that inflates to a thousand times its stored bytes (a deflate bomb) is extracted to its
// file piece by piece: it lands whole where memory has room for much less than the entry, while
// reading it into memory whole is refused.
TEST(HostileImages, AnEntryBeyondWhatMemoryHoldsIsExtractedPieceByPiece)
{
    constexpr quint32 size = 512u << 20;
    ZipPtr zip = newZip();
    addData(zip.get(), QStringLiteral("small.txt"), "ok");
    const QByteArray image =
        withZeroEntry(saveToBytes(zip.get()), QStringLiteral("big/zeros.bin"), size);
    ASSERT_FALSE(image.isEmpty());
    // 512 MiB is 536870912 bytes, so the image has to stay below 1073741 bytes, small enough to
    // load under the child's limit.
    ASSERT_LT(image.size(), int(size / 500));

    QTemporaryDir dir;
    // Its own process: a bounded address space cannot be widened again.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves only through _exit. A normal return would run the rest of the test twice
    // and let its copy of the QTemporaryDir delete the folder the parent is about to inspect. The
    // exit codes tell the parent what happened: 77 for no limit, 3 for memory running out and 4
    // for any other exception.
    if (child == 0) {
        std::string whyNot;
        // 256 MiB is half the entry's size, so an extraction that held the entry whole could not
        // succeed.
        if (!limitAddressSpace(256 << 20, &whyNot))
            _exit(77);
        try {
            extractImage(image, dir.path());
            _exit(0);
        } catch (const std::bad_alloc &) {
            _exit(3);
        } catch (...) {
            _exit(4);
        }
    }
    int status = 0;
    // The files are complete only once the child has ended, so the parent waits before looking at
    // them.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "the address space cannot be bounded here";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("big/zeros.bin"))).size(), qint64(size));
    EXPECT_EQ(filesUnder(dir.path()), QStringList({"big", "big/zeros.bin", "small.txt"}));

    ZipPtr loaded = loadFromBytes(image);
    EXPECT_EQ(raisedMessage([&] { dataOf(loaded.get(), "big/zeros.bin"); }),
              QStringLiteral("The entry big/zeros.bin is too large to be read into memory"));
    // Refusing the large entry leaves the rest of the archive readable.
    EXPECT_EQ(dataOf(loaded.get(), "small.txt"), QByteArray("ok"));
}

TEST(HostileImages, StoredEntriesMustHoldTheirDeclaredSize)
{
    ZipPtr zip = newZip();
    EntryPtr entry(zip->addEntry(QStringLiteral("s")));
    QByteArray image = saveToBytes(zip.get());
    // Offset 8 is the low byte of the compression method. A stored entry is copied without
    // inflating, so no decompressor would notice the missing bytes and the size has to be checked
    // by itself.
    image[8] = 0;         // stored
    putU32(image, 22, 5); // claims 5 bytes, holds none
    EXPECT_NE(raisedMessage([&] { dataOf(loadFromBytes(image).get(), "s"); }), nothingRaised);
}
