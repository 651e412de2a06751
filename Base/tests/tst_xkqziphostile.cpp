#include "PrintQt.h"
#include "ZipTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString nothingRaised = QStringLiteral("(nothing raised)");

QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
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
    QString target() const { return m_dir.filePath("box/target"); }

    // Extracts an archive holding a harmless entry and one named `name`, from the loaded
    // container and straight from the image; returns the message when both raise the same.
    QString extractWithName(const QString &name)
    {
        ZipPtr zip = newZip();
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
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/evil-abs.txt")));
}

TEST_F(HostileArchives, SymbolicLinkInsideTheTargetDoesNotLeadOutside)
{
    const QString outside = m_dir.filePath("outside");
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(QFile::link(outside, target() + "/link"));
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
    for (int size = 0; size < image.size(); ++size) {
        const QByteArray cut = image.left(size);
        EXPECT_NE(raisedMessage([&] { loadFromBytes(cut); }), nothingRaised) << size;
        EXPECT_NE(raisedMessage([&] { commentOfImage(cut); }), nothingRaised) << size;
        EXPECT_NE(raisedMessage([&] { extractImage(cut, dir.filePath("out")); }), nothingRaised)
            << size;
    }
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
    putU32(understated, 22, 1000);
    ZipPtr small = loadFromBytes(understated);
    EXPECT_NE(raisedMessage([&] { dataOf(small.get(), "bomb"); }), nothingRaised);

    QByteArray overstated = image;
    putU32(overstated, 22, 0xFFFFFFF0u);
    ZipPtr huge = loadFromBytes(overstated);
    EXPECT_EQ(raisedMessage([&] { dataOf(huge.get(), "bomb"); }),
              QStringLiteral("Compressed data errors"));

    QTemporaryDir dir;
    EXPECT_NE(raisedMessage([&] { small->extractAll(dir.path(), QString()); }), nothingRaised);
    EXPECT_TRUE(filesUnder(dir.path()).isEmpty());
}

TEST(HostileImages, StoredEntriesMustHoldTheirDeclaredSize)
{
    ZipPtr zip = newZip();
    EntryPtr entry(zip->addEntry(QStringLiteral("s")));
    QByteArray image = saveToBytes(zip.get());
    image[8] = 0;         // stored
    putU32(image, 22, 5); // claims 5 bytes, holds none
    EXPECT_NE(raisedMessage([&] { dataOf(loadFromBytes(image).get(), "s"); }), nothingRaised);
}
