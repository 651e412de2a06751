/*
 * Checks how a table's fields are written as XML and read back, including the forms of older
 * versions. The fixture keeps one definition with a single table: written() turns that table's
 * fields into text, and read() parses XML into the same fields and returns their dump. roundTrip()
 * chains the two, so most tests compare the exact XML first and then the fields that come back
 * from it.
 */
#include "CTVQSubModelInfo.h"
#include "SubModelDump.h"
#include "TVQEnums.h"
#include "TVQSubModelFieldXml.h"
#include "TVQSubModelXml.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// One byte for each part of the version: 0x020001 is 2.0.1 and 0x020004 is 2.0.4.
constexpr unsigned v201 = 0x020001;
constexpr unsigned v204 = 0x020004;

// GoogleTest makes a new object for each test, so no field carries over from one test to the next.
// Within a test, the table added by the constructor has to stay at index 0, where fields() and
// read() look it up.
class FieldXmlTest : public ::testing::Test
{
protected:
    FieldXmlTest() { m_info->tableInfos().add(QString(), QStringLiteral("T")); }

    TVQSubModelFieldInfos &fields() { return m_info->tableInfos().at(0)->fieldInfos(); }

    QString written()
    {
        // The writer fills an element that the caller makes and names. The first line of the
        // document text is cut off afterwards, so the expected strings start at the collection
        // element.
        QDomDocument document;
        QDomElement collection = document.createElement(QStringLiteral("c:FieldInfos"));
        document.appendChild(collection);
        tvqsubmodel::writeFieldInfos(collection, fields());
        return tvqsubmodel::documentText(document, -1).section(QLatin1Char('\n'), 1).trimmed();
    }

    // Reads the collection into the fields and returns them as text.
    QString read(const QString &xml, unsigned version = tvqsubmodel::currentVersion)
    {
        // Without namespace processing the prefixes stay part of the names, so "o:FieldInfo" needs
        // no namespace declaration in the test strings.
        QDomDocument document;
        EXPECT_TRUE(document.setContent(xml, false));
        tvqsubmodel::readFieldInfos(document.documentElement(), fields(), version);
        // Skips the first line of the table's dump, which leaves the lines of the fields.
        return dumpSubModelTable(*m_info->tableInfos().at(0)).section(QLatin1Char('\n'), 1);
    }

    // Reading replaces the fields that were just written; if it added to them, each would be
    // listed twice.
    QString roundTrip() { return read(written()); }

private:
    SubModelRef m_info;
};

} // namespace

// A and C are equal and share one element at A's place, so the order after reading is A, C, B. The
// new field B writes TrimSpace even though it is False, because a missing element would read as
// True.
TEST_F(FieldXmlTest, EqualDefinitionsAreWrittenOnceAndReadBackInTheirPlaces)
{
    fields().add(QStringLiteral("A"));
    fields().add(QStringLiteral("B"))->setIsNewField(true);
    fields().add(QStringLiteral("C"));
    EXPECT_EQ(written(), QStringLiteral("<c:FieldInfos><o:FieldInfo FieldName=\"A;C\"/>"
                                        "<o:FieldInfo FieldName=\"B\" IsNewField=\"True\">"
                                        "<a:FieldKind>fkCalc</a:FieldKind>"
                                        "<a:TrimSpace>False</a:TrimSpace></o:FieldInfo>"
                                        "</c:FieldInfos>"));
    EXPECT_EQ(roundTrip(), QStringLiteral("  field A\n  field C\n  field B new\n"));
}

// A list whose first name is empty still carries the others: dropping it would lose "D".
TEST_F(FieldXmlTest, AGroupWhoseFirstNameIsEmptyKeepsTheOthers)
{
    fields().add(QString());
    fields().add(QStringLiteral("D"));
    EXPECT_EQ(written(),
              QStringLiteral("<c:FieldInfos><o:FieldInfo FieldName=\";D\"/></c:FieldInfos>"));
    EXPECT_EQ(roundTrip(), QStringLiteral("  field \n  field D\n"));
}

// Three fields come back as two: the first "*" becomes the attribute, and the last one, equal to
// it, is covered by the same attribute.
TEST_F(FieldXmlTest, AllFieldsBecomeAnAttribute)
{
    fields().add(QStringLiteral("*"));
    fields().add(QStringLiteral("X"));
    fields().add(QStringLiteral("*"));
    EXPECT_EQ(written(), QStringLiteral("<c:FieldInfos AllFields=\"True\"><o:FieldInfo "
                                        "FieldName=\"X\"/></c:FieldInfos>"));
    EXPECT_EQ(roundTrip(), QStringLiteral("  field *\n  field X\n"));
}

// One row: the fields to build, the exact XML they give and their dump after a round trip.
struct AllFieldsCase
{
    const char *name;
    // Each field as its name and the one property it uses ("" for none): fields that use the same
    // property share their definition.
    std::vector<std::pair<const char *, const char *>> fields;
    const char *xml;
    const char *readBack;
};

// A "*" behind a field of its own definition joins that field's name list and keeps its place;
// any other "*" becomes the AllFields attribute, read back at the front (the table takes all
// fields wherever the "*" stands).
TEST_F(FieldXmlTest, AStarJoinsAnEarlierEqualDefinitionOrBecomesAllFields)
{
    // In the fourth row X opens a group that uses Required. The first "*" has no equal field
    // before it and becomes the attribute, while the second "*" equals X and joins it as "X;*".
    // Two stars are therefore read back, one in front and one behind X.
    const AllFieldsCase cases[] = {
        {"a star first", {{"*", ""}, {"X", ""}},
         "<c:FieldInfos AllFields=\"True\"><o:FieldInfo FieldName=\"X\"/></c:FieldInfos>",
         "  field *\n  field X\n"},
        {"a star after a field of the same definition", {{"X", ""}, {"*", ""}},
         "<c:FieldInfos><o:FieldInfo FieldName=\"X;*\"/></c:FieldInfos>",
         "  field X\n  field *\n"},
        {"a star after a field of another definition", {{"X", "Required"}, {"*", ""}},
         "<c:FieldInfos AllFields=\"True\"><o:FieldInfo FieldName=\"X\">"
         "<a:Required>False</a:Required></o:FieldInfo></c:FieldInfos>",
         "  field *\n  field X used=Required\n"},
        {"the attribute does not take a star an earlier group holds",
         {{"X", "Required"}, {"*", ""}, {"*", "Required"}},
         "<c:FieldInfos AllFields=\"True\"><o:FieldInfo FieldName=\"X;*\">"
         "<a:Required>False</a:Required></o:FieldInfo></c:FieldInfos>",
         "  field *\n  field X used=Required\n  field * used=Required\n"},
        {"the attribute takes a star of a later group's definition",
         {{"*", ""}, {"Y", ""}, {"*", ""}},
         "<c:FieldInfos AllFields=\"True\"><o:FieldInfo FieldName=\"Y\"/></c:FieldInfos>",
         "  field *\n  field Y\n"},
    };
    for (const AllFieldsCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one table, and the round trip of the row before has left its fields
        // there.
        fields().clear();
        for (const auto &spec : c.fields) {
            TVQSubModelFieldInfo *field = fields().add(QString::fromUtf8(spec.first));
            // An empty text has the terminating zero as its first character, so no name is added
            // for it.
            if (*spec.second)
                field->usePropNames().add(QString::fromUtf8(spec.second));
        }
        EXPECT_EQ(written(), QString::fromUtf8(c.xml));
        EXPECT_EQ(roundTrip(), QString::fromUtf8(c.readBack));
    }
}

// Required is written because it is used, although False is also a fresh field's value. DataType
// has been set but is not used, so it stays out. StrLength is used but left out for a number type,
// so it is no longer among the used names after reading.
TEST_F(FieldXmlTest, UsedPropertiesAreWrittenWhateverTheirValue)
{
    TVQSubModelFieldInfo *field = fields().add(QStringLiteral("A"));
    field->usePropNames().add(QStringLiteral("Required"));
    field->usePropNames().add(QStringLiteral("StrLength"));
    field->setDataType(tvq::dtDouble);
    EXPECT_EQ(written(), QStringLiteral("<c:FieldInfos><o:FieldInfo FieldName=\"A\">"
                                        "<a:Required>False</a:Required></o:FieldInfo>"
                                        "</c:FieldInfos>"));
    EXPECT_EQ(roundTrip(), QStringLiteral("  field A used=Required\n"));
}

// The values set for the string properties do not reach the XML, so reading gives what a missing
// element stands for and not what was set.
TEST_F(FieldXmlTest, NewNumberFieldsLeaveOutTheStringProperties)
{
    TVQSubModelFieldInfo *field = fields().add(QStringLiteral("N"));
    field->setIsNewField(true);
    field->setDataType(tvq::dtDouble);
    field->setStrLength(12);
    field->setCaseSensitive(true);
    const QString xml = written();
    EXPECT_FALSE(xml.contains(QStringLiteral("StrLength")));
    EXPECT_FALSE(xml.contains(QStringLiteral("TrimSpace")));
    EXPECT_FALSE(xml.contains(QStringLiteral("CaseSensitive")));
    read(written());
    const TVQSubModelFieldInfo *readBack = fields().at(0);
    EXPECT_EQ(readBack->dataType(), tvq::dtDouble);
    // A missing TrimSpace reads as True, whereas a fresh field has False.
    EXPECT_TRUE(readBack->trimSpace());
    EXPECT_EQ(readBack->strLength(), 0);
}

// One row: XML as a given version wrote it and the dump expected after reading it.
struct ReadCase
{
    const char *name;
    // Handed to the reader as an argument, as the XML of a row does not state its version.
    unsigned version;
    const char *xml;
    const char *expected;
};

// The 2.0.1 form holds the name in a child element and marks a new field by FieldInfoType, where
// blanks around the word do not matter. The later forms have the name as an attribute, which may
// list several.
TEST_F(FieldXmlTest, EveryVersionReadsItsOwnForm)
{
    // In the dump, a new field without FieldKind has fkCalc, the kind of a fresh field, so fkExpr
    // from the older forms has become fkCalc. An inherited field that is detached gets FieldKind
    // as a used name with the value fkNormalData. Precision "x" is no number: the property counts
    // as used but keeps its default.
    const ReadCase cases[] = {
        {"2.0.1 new field keeps its calculation", v201,
         "<c:FieldInfos><o:FieldInfo FieldInfoType=' newfield '><a:FieldName>N</a:FieldName>"
         "<a:IsCalcField>True</a:IsCalcField><a:FieldKind>fkExpr</a:FieldKind></o:FieldInfo>"
         "</c:FieldInfos>",
         "  field N new TrimSpace=True\n"},
        {"2.0.1 field without IsCalcField is detached", v201,
         "<c:FieldInfos><o:FieldInfo><a:FieldName>A</a:FieldName>"
         "<a:UsePropNames>Required;AliasName</a:UsePropNames></o:FieldInfo></c:FieldInfos>",
         "  field A used=AliasName;FieldKind;Required FieldKind=fkNormalData\n"},
        {"2.0.4 new field reads as calculated", v204,
         "<c:FieldInfos><o:FieldInfo FieldName='N'><a:IsNewField>True</a:IsNewField>"
         "<a:FieldKind>fkExpr</a:FieldKind></o:FieldInfo></c:FieldInfos>",
         "  field N new TrimSpace=True\n"},
        {"2.0.4 detached inherited field", v204,
         "<c:FieldInfos><o:FieldInfo FieldName='A'><a:DetachCalcRelation>True"
         "</a:DetachCalcRelation></o:FieldInfo></c:FieldInfos>",
         "  field A used=FieldKind FieldKind=fkNormalData\n"},
        {"2.0.9 present properties become used", tvqsubmodel::currentVersion,
         "<c:FieldInfos><o:FieldInfo FieldName='A'><a:Required>true</a:Required>"
         "<a:Precision>x</a:Precision></o:FieldInfo></c:FieldInfos>",
         "  field A used=Precision;Required Required=True\n"},
        {"miscased and unknown names read the default", tvqsubmodel::currentVersion,
         "<c:FieldInfos><o:FieldInfo FieldName='A' IsNewField='True'>"
         "<a:FieldKind>FKNORMALDATA</a:FieldKind><a:DataType>dtText</a:DataType>"
         "<a:LookupKind>lkMaybe</a:LookupKind><a:Relationship>mdrOneToOne</a:Relationship>"
         "</o:FieldInfo></c:FieldInfos>",
         "  field A new DataType=dtText FieldKind=fkNormalData TrimSpace=True "
         "Relationship=mdrOneToOne\n"},
        {"an element named in another case is no property", tvqsubmodel::currentVersion,
         "<c:FieldInfos><o:FieldInfo FieldName='A'><a:required>True</a:required>"
         "<a:Precision>3</a:Precision></o:FieldInfo></c:FieldInfos>",
         "  field A used=Precision Precision=3\n"},
        {"a name list with an empty part", tvqsubmodel::currentVersion,
         "<c:FieldInfos><o:FieldInfo FieldName='A;;B'/></c:FieldInfos>",
         "  field A\n  field \n  field B\n"},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each read replaces the fields of the row before, so nothing has to be cleared between
        // rows.
        EXPECT_EQ(read(QString::fromUtf8(c.xml), c.version), QString::fromUtf8(c.expected));
    }
}
