/*
 * Checks the text forms of a string list: lines, delimited and comma text, name=value pairs and
 * GBK files. Most cases sit in tables, and the delimited ones go both ways, from strings to text
 * and back under the same settings. The file tests save one list and load it into another, also
 * where the save is refused or the folder takes no new entry.
 */
#include "GStringObjectList.h"
#include "PrintQt.h"
#include "ReadOnlyFolder.h"
#include "StringListTestSupport.h"
#include "XKQException.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

GStringObjectList listOf(const QStringList &strings)
{
    GStringObjectList list;
    for (const QString &s : strings)
        list.add(s);
    return list;
}

} // namespace

TEST(StringListText, LineText)
{
    // The last line gets its line break too, so an empty list and a list with one empty string
    // give different texts.
    EXPECT_EQ(listOf({"a", "b"}).text(), QStringLiteral("a\r\nb\r\n"));
    EXPECT_EQ(listOf({}).text(), QString());
    struct Case
    {
        QString text;
        QStringList lines;
    };
    // CR, LF and CR LF each end one line, so "\n\r" holds two breaks and gives two empty lines. A
    // break at the very end starts no further line. A NUL separates lines here and reading goes on
    // after it.
    const QList<Case> cases = {
        {"a\r\nb\nc\r", {"a", "b", "c"}},
        {"\n\r", {"", ""}},
        {"", {}},
        {"tail", {"tail"}},
        {QString("a") + QChar(0) + "b", {"a", "b"}},
    };
    for (const Case &c : cases) {
        GStringObjectList list;
        list.setText(c.text);
        EXPECT_EQ(contents(list), c.lines) << c.text.toStdString();
    }
}

TEST(StringListText, DelimitedTextWrittenAndRead)
{
    struct Case
    {
        const char *label;
        char quote;
        char delimiter;
        bool strict;
        QStringList strings;
        QString text;
    };
    // Each text serves as the expected output and as the input. A quote inside a quoted field is
    // doubled, and a lone empty string is written as a pair of quotes so that it differs from an
    // empty list. In strict mode a space needs no quotes.
    const QList<Case> cases = {
        {"apostrophe quotes", '\'', ',', false, {"a", "b c", "d'e"}, "a,'b c','d''e'"},
        {"strict keeps spaces", '"', ',', true, {"a", "b c"}, "a,b c"},
        {"one empty string", '"', ',', false, {""}, "\"\""},
        {"empty list", '"', ',', false, {}, ""},
        {"pipe delimiter", '"', '|', false, {"a|b", "c"}, "\"a|b\"|c"},
    };
    for (const Case &c : cases) {
        GStringObjectList list = listOf(c.strings);
        // The quote, delimiter and strict settings steer both writing and reading, so they must be
        // set before either call.
        list.setQuoteChar(c.quote);
        list.setDelimiter(c.delimiter);
        list.setStrictDelimiter(c.strict);
        EXPECT_EQ(list.delimitedText(), c.text) << c.label;
        list.setDelimitedText(c.text);
        EXPECT_EQ(contents(list), c.strings) << c.label;
    }
}

TEST(StringListText, DelimitedTextReadingEdges)
{
    struct Case
    {
        const char *label;
        bool strict;
        QString text;
        QStringList strings;
    };
    // A delimiter at either end adds an empty field. Outside strict mode a space separates fields
    // as well, and an unclosed quote runs to the end of the text. Unlike in setText, a NUL stops
    // the reading, so the c after it is lost.
    const QList<Case> cases = {
        {"trailing delimiter", false, "a,b,", {"a", "b", ""}},
        {"leading delimiter", false, ",a", {"", "a"}},
        {"strict space field", true, "a, b", {"a", " b"}},
        {"spaces split fields", false, "a b", {"a", "b"}},
        {"unclosed quote", false, "\"abc", {"abc"}},
        {"nul ends the text", false, QString("a,b") + QChar(0) + ",c", {"a", "b"}},
    };
    for (const Case &c : cases) {
        GStringObjectList list;
        list.setStrictDelimiter(c.strict);
        list.setDelimitedText(c.text);
        EXPECT_EQ(contents(list), c.strings) << c.label;
    }
}

TEST(StringListText, CommaTextKeepsTheListsOwnDelimiter)
{
    GStringObjectList list = listOf({"a b", "c"});
    list.setDelimiter(';');
    // Reading commaText uses the comma only for the time of the call and leaves the semicolon in
    // place, whereas setCommaText below leaves the comma behind as the delimiter.
    EXPECT_EQ(list.commaText(), QStringLiteral("\"a b\",c"));
    EXPECT_EQ(list.delimiter(), ';');
    list.setCommaText("x,y");
    EXPECT_EQ(contents(list), QStringList({"x", "y"}));
    EXPECT_EQ(list.delimiter(), ',');
}

TEST(StringListText, NameValuePairs)
{
    GStringObjectList list = listOf({"NAME=1", "xyz", "k=v=w"});
    EXPECT_EQ(list.values("name"), QStringLiteral("1"));
    // Only the first equals sign splits the pair; later ones belong to the value.
    EXPECT_EQ(list.values("k"), QStringLiteral("v=w"));
    EXPECT_EQ(list.values("none"), QString());
    // Without an equals sign the name is empty, yet one character is still skipped for the
    // separator, so "xyz" gives "yz".
    EXPECT_EQ(list.valueFromIndex(1), QStringLiteral("yz"));
    EXPECT_EQ(list.valueFromIndex(-1), QString());
    EXPECT_EQ(list.names(2), QStringLiteral("k"));
    // A bad index raises std::out_of_range here and not XKQException, while valueFromIndex answers
    // one with an empty string.
    EXPECT_THROW(list.names(3), std::out_of_range);

    list.setValue("new", "2");
    EXPECT_EQ(list.strings(3), QStringLiteral("new=2"));
    // An empty value removes the whole pair, found without regard to case, and "xyz" moves up to
    // position 0.
    list.setValue("name", "");
    EXPECT_EQ(list.indexOfName("NAME"), -1);
    list.setValueFromIndex(0, "changed");
    EXPECT_EQ(list.strings(0), QStringLiteral("=changed")) << "xyz has no name";
    list.setValueFromIndex(0, "");
    EXPECT_EQ(contents(list), QStringList({"k=v=w", "new=2"}));
}

TEST(StringListText, FilesAreGbkBothWays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("list.txt");
    GStringObjectList list = listOf({QString::fromUtf8("墙体"), "b"});
    list.saveToFile(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Two bytes for each Chinese character, then CR LF, then 62 for b and CR LF again. UTF-8 would
    // need three bytes for each of the two characters.
    EXPECT_EQ(file.readAll(), QByteArray::fromHex("c7bdcce50d0a620d0a"));

    GStringObjectList loaded;
    loaded.loadFromFile(path);
    EXPECT_EQ(contents(loaded), contents(list));
    // A missing file raises nothing and leaves the strings already loaded as they were.
    loaded.loadFromFile(dir.filePath("missing"));
    EXPECT_EQ(contents(loaded), contents(list));

    // GBK has no code for this character, so the text cannot be converted and the save must fail
    // before it touches the file.
    GStringObjectList emoji = listOf({QString::fromUtf8("\U0001F600")});
    EXPECT_THROW(emoji.saveToFile(path), XKQException);
    loaded.loadFromFile(path);
    EXPECT_EQ(contents(loaded), contents(list)) << "a refused save leaves the old file";
}

// A file the user may write is saved also in a folder that takes no new entry (no room for a
// file beside it to rename over it): it is written in place.
TEST(StringListText, AWritableFileInAFolderThatTakesNoNewEntryIsSaved)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("list.txt");
    // The file has to exist before the folder is locked, since creating it would need a new folder
    // entry.
    listOf({"old"}).saveToFile(path);
    // Declared after dir, so it is destroyed first, before QTemporaryDir removes the folder.
    const ReadOnlyFolder folder(dir.path().toStdString());
    // In a folder that can still be written the save would succeed anyway and prove nothing about
    // writing in place.
    if (!folder.isReadOnly())
        GTEST_SKIP() << "this file system lets the folder be written";
    GStringObjectList list = listOf({"a", "b"});
    list.saveToFile(path);
    GStringObjectList loaded;
    loaded.loadFromFile(path);
    EXPECT_EQ(contents(loaded), contents(list));
}
