/*
 * Checks that a numbered badge is drawn onto an icon and that a desktop entry can be pointed at
 * the result. The fixture builds a blue icon and a shortcut in a temporary folder, so drawing is
 * judged by pixel colours and the shortcut by its Icon line. Badged icons go to a temp folder
 * beside the source icon, and some tests check that this folder is absent when no badge is due.
 */
#include "PrintQt.h"
#include "XKQBadgeIcon.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A plain blue icon and a desktop entry that shows it.
class BadgeFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_icon = m_dir.filePath("app.png");
        QImage image(48, 48, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(m_icon));
        m_link = m_dir.filePath("loftwise.desktop");
        // The second group has an Icon line of its own, which shows whether a change stays within
        // the first group.
        writeFile(m_link, "[Desktop Entry]\nName=Loftwise\nIcon=old.png\n\n[Desktop Action x]\n"
                          "Icon=keep.png\n");
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Returns the first Icon value, which is that of [Desktop Entry] because this group comes
    // first: "Icon=old.png" gives "old.png" once the five characters of the key are cut off.
    QString linkIcon() const
    {
        for (const QByteArray &line : readFile(m_link).split('\n')) {
            if (line.startsWith("Icon="))
                return QString::fromUtf8(line.mid(5));
        }
        return {};
    }

    QTemporaryDir m_dir;
    QString m_icon;
    QString m_link;
};

} // namespace

TEST_F(BadgeFixture, BadgeIsRedInTheUpperRightOnly)
{
    const QString badged = makeBadgeIcon(m_icon, 7);
    EXPECT_TRUE(badged.startsWith(m_dir.filePath("temp/")));
    EXPECT_TRUE(badged.endsWith(".ico"));
    const QImage image(badged);
    ASSERT_FALSE(image.isNull());
    // This is pixel (28, 8) of the 48 by 48 icon: 48 - 12 - 8 across and 48 / 6 down. The limits
    // below leave room for blended colours.
    const QColor badge = image.pixelColor(48 - 48 / 4 - 8, 48 / 6);
    EXPECT_GT(badge.red(), 150);
    EXPECT_LT(badge.blue(), 100);
    EXPECT_EQ(image.pixelColor(4, 44), QColor(Qt::blue));
}

// The disc's edge blends into the icon; a jagged edge would leave every pixel either the icon's
// blue or the badge's red.
TEST_F(BadgeFixture, TheDiscsEdgeIsSmoothed)
{
    const QImage image(makeBadgeIcon(m_icon, 7));
    ASSERT_FALSE(image.isNull());
    int blended = 0;
    for (int x = 24; x < 48; ++x) {
        const QColor pixel = image.pixelColor(x, 16); // below the number
        // Wants red and weakened blue in one pixel. The plain icon has no red and fails the first
        // test; pure red has no blue and fails the second.
        if (pixel.red() > 30 && pixel.blue() > 100 && pixel.blue() < 250)
            ++blended;
    }
    EXPECT_GE(blended, 2);
}

TEST_F(BadgeFixture, MissingIconWritesNoFileButMakesTheFolder)
{
    const QString badged = makeBadgeIcon(m_dir.filePath("missing.png"), 3);
    // A path comes back even though no file was written, so a result that is not empty does not
    // prove success.
    EXPECT_FALSE(badged.isEmpty());
    EXPECT_FALSE(QFile::exists(badged));
    EXPECT_TRUE(QFileInfo(m_dir.filePath("temp")).isDir());
}

TEST_F(BadgeFixture, ShortcutCountsAboveNinetyNineShowNinetyNine)
{
    const QImage expected(makeBadgeIcon(m_icon, 99));
    // Comparing with 98 as well shows that the number really changes the picture; otherwise any
    // badge would pass as 99.
    const QImage other(makeBadgeIcon(m_icon, 98));
    ASSERT_TRUE(setShortcutBadge(m_link, m_icon, 150));
    const QImage shown(linkIcon());
    EXPECT_EQ(shown, expected);
    EXPECT_NE(shown, other);
    EXPECT_TRUE(readFile(m_link).contains("Icon=keep.png")); // other groups stay
}

TEST_F(BadgeFixture, ZeroGivesTheIconItself)
{
    // A count of zero means no badge: the shortcut gets the source icon's own path, and no temp
    // folder is made.
    ASSERT_TRUE(setShortcutBadge(m_link, m_icon, 0));
    EXPECT_EQ(linkIcon(), m_icon);
    EXPECT_FALSE(QFile::exists(m_dir.filePath("temp")));
}

TEST_F(BadgeFixture, NotAShortcutIsLeftAlone)
{
    const QString text = m_dir.filePath("notes.desktop");
    writeFile(text, "just text\n");
    EXPECT_FALSE(setShortcutBadge(text, m_icon, 5));
    EXPECT_EQ(readFile(text), QByteArray("just text\n"));
    // Here the PNG itself is passed as the shortcut, and after it a path that does not exist. Both
    // are refused before a badge is made, as the missing temp folder shows.
    EXPECT_FALSE(setShortcutBadge(m_icon, m_icon, 5));
    EXPECT_FALSE(setShortcutBadge(m_dir.filePath("none.desktop"), m_icon, 5));
    EXPECT_FALSE(QFile::exists(m_dir.filePath("temp")));
}
