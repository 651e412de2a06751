/*
 * Checks the XML helpers for four jobs: reading values with defaults, writing values with
 * defaults, saving and loading documents, and telling XML streams from others. Each fixture test
 * starts with a fresh document whose root is empty. Children for the read tests are put in through
 * writeChildText, so those tests rest on the writer as well. The file tests go through a temporary
 * folder and compare the raw bytes, because the form of the declaration matters and not just the
 * parsed content.
 */
#include "PrintQt.h"
#include "XKQXml.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A document with one root element <Setting> to read from and write into.
class XmlFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_document = createXMLDocument();
        m_root = m_document.createElement("Setting");
        m_document.appendChild(m_root);
    }

    // The writer leaves out a value that equals its default while no such child exists. The
    // control character passed as the default matches no text used here, so the child is written
    // each time.
    void addChild(const QString &name, const QString &text)
    {
        // A QDomNode is a handle: the copy refers to the same node as m_root, so the child lands
        // under m_root.
        QDomNode root = m_root;
        writeChildText(root, name, text, QString("\x01"));
    }

    // The name is matched with its case, and elementsByTagName looks at all descendants, not just
    // direct children.
    int childCount(const QString &name) const { return m_root.elementsByTagName(name).size(); }

    QDomDocument m_document;
    QDomElement m_root;
};

using XmlRead = XmlFixture;
using XmlWrite = XmlFixture;

// A file that cannot be opened gives empty bytes, so a startsWith check on them fails.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(XmlRead, ChildValuesAndDefaults)
{
    addChild("Version", "12x");
    addChild("Visible", "TRUE");
    addChild("Yes", "yes");
    addChild("One", "1");
    addChild("Big", "9000000000");
    addChild("Ratio", "0.25");

    EXPECT_EQ(readChildInt(m_root, "version", 5), 0); // not an integer: 0, not the default
    EXPECT_EQ(readChildInt(m_root, "Missing", 5), 5);
    EXPECT_TRUE(readChildBool(m_root, "Visible", false));
    // A child that is present sets the default aside even when its text is not a recognised word:
    // "yes" and "1" both give false although the default is true.
    EXPECT_FALSE(readChildBool(m_root, "Yes", true));
    EXPECT_FALSE(readChildBool(m_root, "One", true));
    // 9000000000 does not fit in 32 bits, so a narrower conversion on the way would show.
    EXPECT_EQ(readChildInt64(m_root, "Big", 0), 9000000000LL);
    // Unlike readChildInt above, the 64-bit reader answers "12x" with the default.
    EXPECT_EQ(readChildInt64(m_root, "Version", 7), 7);
    EXPECT_EQ(readChildUInt64(m_root, "big", 0), 9000000000ULL);
    EXPECT_DOUBLE_EQ(readChildFloat(m_root, "Ratio", 1.0), 0.25);
    EXPECT_DOUBLE_EQ(readChildFloat(m_root, "Version", 1.0), 1.0);
    EXPECT_EQ(readChildText(m_root, "VISIBLE", "d"), "TRUE");
    EXPECT_EQ(readChildText(m_root, "None", "d"), "d");
}

TEST_F(XmlRead, AttributeValuesAndDefaults)
{
    m_root.setAttribute("Count", "12x");
    m_root.setAttribute("On", "true");
    m_root.setAttribute("Size", "42");
    // For attributes the int reader also falls back to the default on "12x", where the child
    // reader gives 0.
    EXPECT_EQ(readAttributeInt(m_root, "Count", 5), 5);
    EXPECT_EQ(readAttributeInt(m_root, "Size", 5), 42);
    EXPECT_EQ(readAttributeInt64(m_root, "Count", -1), -1);
    EXPECT_EQ(readAttributeUInt64(m_root, "Size", 0), 42u);
    EXPECT_DOUBLE_EQ(readAttributeFloat(m_root, "Count", 2.5), 2.5);
    EXPECT_TRUE(readAttributeBool(m_root, "On", false));
    EXPECT_TRUE(readAttributeBool(m_root, "Off", true));
    EXPECT_EQ(readAttribute(m_root, "Size", "d"), "42");
    EXPECT_EQ(readAttribute(m_root, "size", "d"), "d"); // attributes match exactly
}

TEST_F(XmlRead, FindChildIgnoresCaseFirstChildDoesNot)
{
    addChild("Version", "1");
    EXPECT_EQ(findChildElement(m_root, "version").text(), "1");
    EXPECT_TRUE(firstChildElement(m_root, "version").isNull());
    EXPECT_FALSE(firstChildElement(m_root, "Version").isNull());
    EXPECT_TRUE(findChildElement(m_root, "other").isNull());
}

TEST_F(XmlWrite, DefaultsAreWrittenOnlyOverExistingValues)
{
    QDomNode root = m_root;
    // The value equals the default and there is no Width yet, so nothing is added. Once 3 has been
    // written, the same call does add a child.
    writeChildInt(root, "Width", 0, 0);
    EXPECT_EQ(childCount("Width"), 0);
    writeChildInt(root, "Width", 3, 0);
    writeChildInt(root, "Width", 0, 0);
    EXPECT_EQ(childCount("Width"), 2); // appended, not replaced
    // As doubles, 0.1 + 0.2 is 0.30000000000000004 and not 0.3, so the comparison with the default
    // has to allow for rounding.
    writeChildFloat(root, "Gap", 0.1 + 0.2, 0.3);
    EXPECT_EQ(childCount("Gap"), 0);
    writeChildBool(root, "Shown", true, false);
    // This is the largest unsigned 64-bit value; passing through a signed type would turn it into
    // -1.
    writeChildUInt64(root, "Id", 18446744073709551615ull, 0);
    EXPECT_EQ(readChildText(m_root, "Shown", ""), "True");
    EXPECT_EQ(readChildText(m_root, "Id", ""), "18446744073709551615");

    writeAttributeFloat(m_root, "Gap", 0.1 + 0.2, 0.3);
    EXPECT_FALSE(m_root.hasAttribute("Gap"));
    writeAttributeBool(m_root, "On", false, true);
    EXPECT_EQ(m_root.attribute("On"), "False");
    writeAttributeBool(m_root, "On", true, true); // present, so written over
    EXPECT_EQ(m_root.attribute("On"), "True");
    writeAttributeInt(m_root, "N", -9000000000LL, 0);
    EXPECT_EQ(m_root.attribute("N"), "-9000000000");
    writeAttribute(m_root, "Name", "x", "x");
    EXPECT_FALSE(m_root.hasAttribute("Name"));
}

TEST_F(XmlWrite, RemoveChildElementsKeepsOtherNodes)
{
    addChild("A", "1");
    m_root.appendChild(m_document.createComment("note"));
    addChild("B", "2");
    QDomNode root = m_root;
    // The comment sits between the two elements, so the removal has to step past it and still
    // reach B.
    removeChildElements(root);
    EXPECT_TRUE(m_root.firstChildElement().isNull());
    EXPECT_TRUE(m_root.firstChild().isComment());
}

TEST_F(XmlWrite, SavedDeclarationKeepsOrGetsOne)
{
    QTemporaryDir dir;
    const QString made = dir.filePath("made.xml");
    addChild("Version", "1");
    ASSERT_TRUE(saveXMLDocument(m_document, made));
    EXPECT_TRUE(fileBytes(made).startsWith(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Setting>\n <Version>1</Version>"));

    // This document is parsed from text without a declaration, so saving has to supply one. The
    // supplied form has a space before the closing mark, while the one from createXMLDocument has
    // none.
    QDomDocument bare;
    ASSERT_TRUE(bare.setContent(QByteArray("<Root><A/></Root>")));
    const QString read = dir.filePath("read.xml");
    ASSERT_TRUE(saveXMLDocument(bare, read));
    EXPECT_TRUE(fileBytes(read).startsWith("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Root>"));
    EXPECT_EQ(loadXMLDocument(read).documentElement().tagName(), "Root");
}

TEST(XmlFiles, UnreadableOrBrokenFilesGiveEmptyDocuments)
{
    QTemporaryDir dir;
    EXPECT_TRUE(loadXMLDocument(dir.filePath("missing.xml")).isNull());
    const QString broken = dir.filePath("broken.xml");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<a><b></a>");
    // Closing flushes the text to disk before loadXMLDocument opens the same path.
    file.close();
    EXPECT_TRUE(loadXMLDocument(broken).documentElement().isNull());
    QDomDocument document = createXMLDocument();
    EXPECT_FALSE(saveXMLDocument(document, dir.filePath("no/such/folder/x.xml")));
    EXPECT_FALSE(saveXMLDocumentToDevice(document, nullptr));
}

struct StreamCase
{
    QByteArray data;
    bool isXml;
};

class IsXmlStream : public testing::TestWithParam<StreamCase>
{};

TEST_P(IsXmlStream, DetectsDeclarationAndKeepsPosition)
{
    // The two leading bytes put the data at position 2, so the check must start from the current
    // position, not from 0, and return there.
    QByteArray data = "ab" + GetParam().data;
    QBuffer buffer(&data);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    buffer.seek(2);
    EXPECT_EQ(isXMLStream(&buffer), GetParam().isXml);
    EXPECT_EQ(buffer.pos(), 2);
}

// A byte order mark and white space may come before the declaration. The match keeps case, and a
// bare "<?xml" is not enough: a blank has to follow it.
INSTANTIATE_TEST_SUITE_P(
    Table, IsXmlStream,
    testing::Values(StreamCase{"\xEF\xBB\xBF\r\n\r\n<?xml version=\"1.0\"?><a/>", true},
                    StreamCase{"<?xml version=\"1.0\"?>", true}, StreamCase{" \t<?xml ", true},
                    StreamCase{"<?XML version=\"1.0\"?>", false}, StreamCase{"<root/>", false},
                    StreamCase{"", false}, StreamCase{"   ", false}, StreamCase{"<?xml", false}));

TEST(XmlEscape, ReplacesMarkupCharacters)
{
    EXPECT_EQ(xmlEscape("a<b>&\"c'", false), "a&lt;b&gt;&amp;&quot;c&apos;");
    EXPECT_EQ(xmlEscape("a\r\nb", false), "a\r\nb");
    // With the flag set, line breaks become character references, CR as &#xD; and LF as &#xA;;
    // without it they pass unchanged.
    EXPECT_EQ(xmlEscape("a\r\nb", true), "a&#xD;&#xA;b");
    EXPECT_EQ(xmlEscape("plain", true), "plain");
}
