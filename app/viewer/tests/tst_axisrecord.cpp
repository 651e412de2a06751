// The stored axis texts read into axis records, in any locale, and the records linked into
// chains that never loop.
#include "CommaDecimalLocale.h"
#include "DLXAxisRecord.h"
#include "DLXAxisRecordSet.h"

#include <curves/CArc2d.h>
#include <curves/CLine2d.h>

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Splits a grid text in two: property lines before it, the geometry text with its own ::: parts
// after it. A text without it, or with it twice as in AuxiliaryAxes, is read in the auxiliary form
// instead.
const QString kSeparator = QStringLiteral("<*&*>");
// A five-part geometry text whose entries give no lines.
const QString kPlainGeometry = QStringLiteral("x:::10,20,0:::0,0:::0.5:::t");

// Drops the result of parseContent, so tests that check acceptance call parseContent themselves.
// The record is fresh each time, so a value the text does not set shows its default.
DLXAxisRecord parsed(const QString &text)
{
    DLXAxisRecord record;
    record.parseContent(text);
    return record;
}

TEST(AxisRecordTest, StartsWithItsDefaults)
{
    const DLXAxisRecord record;
    // -1 means no kind was recognised; the tables below expect it again for an unknown type and
    // for rejected descriptions.
    EXPECT_EQ(record.kind, -1);
    EXPECT_EQ(record.basePoint, vmk::CVec3());
    EXPECT_EQ(record.angle, 0.0);
    EXPECT_EQ(record.gridAngle, 0.0);
    EXPECT_EQ(record.property("RefAxisRawID"), "-1");
    EXPECT_EQ(record.property("Index"), "0");
    EXPECT_EQ(record.property("IPX"), "");
}

TEST(AxisRecordTest, GridProperties)
{
    const DLXAxisRecord grid =
        parsed("Type=0\nSKJ=1,1,3000,2,1,3000,3,1\nZJS=A,1,6000,B,1\n Name = Grid 1 \na=b=c" +
               kSeparator + kPlainGeometry);
    EXPECT_EQ(grid.kind, 0);
    // SKJ fills row 0 and ZJS row 2 with groups of name, number and spacing. The last group may
    // leave out its spacing: "3,1" still makes axis 3, with spacing 0.
    EXPECT_EQ(grid.axisNames[0], (QStringList{"1", "2", "3"}));
    EXPECT_EQ(grid.axisSpacings[0], (QVector<double>{3000, 3000, 0}));
    EXPECT_EQ(grid.axisSides[0], (QVector<int>{2, 2, 2}));
    EXPECT_EQ(grid.axisNames[2], (QStringList{"A", "B"}));
    EXPECT_EQ(grid.axisSpacings[2], (QVector<double>{6000, 0}));
    // Blanks around the key and around the value are trimmed, while the one inside "Grid 1" stays.
    // The line a=b=c has two equals signs and gives no property.
    EXPECT_EQ(grid.property("Name"), "Grid 1");
    EXPECT_FALSE(grid.properties.contains("a"));
    EXPECT_EQ(grid.basePoint, vmk::CVec3(10, 20, 0));
    EXPECT_EQ(grid.gridAngle, 0.5);

    struct Case
    {
        const char *properties;
        // The stored type is not the kind: 1 becomes kind 2, 2 becomes kind 1, and the non-number
        // X leaves -1.
        int kind;
        int upperAxes;
    } cases[] = {
        {"Type=1\nSKJ=1,1,30\nYJS=A,1,3", 2, 0}, // an arc grid has no upper or right row
        {"SKJ=1,1,30\nYJS=A,1,3\nType=1", 2, 1}, // ... unless they come before its type
        {"Type=2\nSKJ=1,1,30", 1, 1},            // oblique
        {"Type=X\nSKJ=1,1,30,2", -1, 1},         // an incomplete last triple is dropped
    };
    for (const Case &c : cases) {
        const DLXAxisRecord record = parsed(QLatin1String(c.properties) + kSeparator);
        EXPECT_EQ(record.kind, c.kind) << c.properties;
        EXPECT_EQ(record.axisNames[0].size(), c.upperAxes) << c.properties;
    }
    EXPECT_EQ(parsed("Type=1\nSKJ=1,1,30" + kSeparator).property("SKJ"), "");
}

TEST(AxisRecordTest, GridGeometryGoesToItsRows)
{
    // Two upper axes through the grid (side 3), lower named as the upper, two left ones.
    const QString properties =
        "Type=0\nSKJ=1,1,3000,2,1\nXKJ=1,1,3000,2,1\nZJS=A,1,6000,B,1\nYJS=A,1,6000,B,1";
    // Entries are joined by | and hold a name, a side and the two end points. Side 3 sends an
    // entry to both the upper and the lower row, so the four entries here serve all the rows.
    const QString entries = "1,3,((0,0);(0,6000))|2,3,((3000, 0); (3000, 6000))|"
                            "A,1,((0,0);(3000,0))|B,1,((0,6000);(3000,6000))";
    const DLXAxisRecord grid =
        parsed(properties + kSeparator + entries + ":::100,200,0:::0,0:::0.25:::F");
    // Asserted, not just expected, because the next lines index into the row and would read past
    // its end if it were short.
    ASSERT_EQ(grid.axisCurves[0].size(), 2u);
    ASSERT_TRUE(grid.axisCurves[0][1]);
    EXPECT_EQ(grid.axisCurves[0][1]->StartPoint(), vmk::CVec2(3000, 0)); // blanks are skipped
    ASSERT_EQ(grid.axisCurves[1].size(), 2u);
    // Compares pointers, not coordinates: both rows hold the same curve object, so changing it
    // through one row changes the other.
    EXPECT_EQ(grid.axisCurves[1][0].get(), grid.axisCurves[0][0].get()); // shared through axes
    EXPECT_EQ(grid.axisSides[1], (QVector<int>{1, 1}));
    EXPECT_EQ(grid.basePoint, vmk::CVec3(100, 200, 0));
    EXPECT_EQ(grid.gridAngle, 0.25);
    // A geometry text without five parts keeps the placement.
    EXPECT_EQ(parsed(properties + kSeparator + "a:::b").basePoint, vmk::CVec3());
}

TEST(AxisRecordTest, AuxiliaryAxes)
{
    // Four parts: description, code, then label, style and axis line, then bracketed numbers. The
    // third part's line goes to axisCurves[0] and the bracketed one to axisCurve; their ends, x =
    // 1000 and x = 2000, tell them apart.
    const DLXAxisRecord free = parsed("x:::0:::B,1,((0,0);(1000,0)):::[0,0,2000,0,0,line]");
    EXPECT_EQ(free.kind, 0);
    EXPECT_EQ(free.property("Label"), "B");
    EXPECT_EQ(free.property("LabelStyle"), "1");
    ASSERT_EQ(free.axisCurves[0].size(), 1u);
    EXPECT_EQ(free.axisCurves[0][0]->EndPoint(), vmk::CVec2(1000, 0));
    ASSERT_TRUE(free.axisCurve);
    EXPECT_EQ(free.axisCurve->EndPoint(), vmk::CVec2(2000, 0));

    const auto curveOf = [](const char *word) {
        return parsed(QStringLiteral("x:::0:::B,1,((0,0);(1,0)):::[1000,0,0,1000,1000,%1]")
                          .arg(QLatin1String(word)))
            .axisCurve;
    };
    const auto arc = curveOf("ltCSArc");
    // Stops the test unless the curve is an arc, which makes the static_cast on the next line
    // valid.
    ASSERT_TRUE(dynamic_cast<vmk::CArc2d *>(arc.get()));
    EXPECT_EQ(static_cast<vmk::CArc2d *>(arc.get())->ArcType(), 2);
    EXPECT_TRUE(dynamic_cast<vmk::CLine2d *>(curveOf("LTCSARC").get())); // exact words only
    // The word follows the fifth number's comma at once, or there is none.
    for (const char *bent : {"[1000,0,0,1000,1000 ,ltCSArc]", "[1000,0,0,1000,1000x,ltCSArc]"}) {
        const auto curve =
            parsed(QStringLiteral("x:::0:::B,1,((0,0);(1,0)):::") + QLatin1String(bent)).axisCurve;
        // The five numbers alone still give a curve, so a word that is not read leads to a line
        // and not to a null pointer.
        EXPECT_TRUE(dynamic_cast<vmk::CLine2d *>(curve.get())) << bent;
    }
    // Part 4 shorter than its brackets makes no curve.
    EXPECT_FALSE(parsed("x:::0:::B,1,((0,0);(1,0)):::]").axisCurve);
    // Three parts at the grid separator: the auxiliary form of the first.
    EXPECT_EQ(parsed("x:::0:::B,1,((0,0);(1,0)):::[]" + kSeparator + "a" + kSeparator + "b").kind,
              0);
}

TEST(AxisRecordTest, AuxiliaryDescriptions)
{
    struct Case
    {
        QString code;
        QString description;
        // Acceptance and kind are separate results: code 9, and code 4 with Index -1, are accepted
        // and still leave kind at -1. The Index also picks the kind: under code 1 an Index of 1
        // gives 2, and -1 gives 3.
        bool accepted;
        int kind;
        // Compared as text. The id 9000000000123 does not fit in 32 bits, so narrowing it on the
        // way would show here.
        const char *rawGridId;
        const char *index;
    } cases[] = {
        {"1", "", true, 0, "0", "0"},
        {"1", "偏移值: 1200 ; GridID: 9000000000123 Type: 2 Index: 1", true, 2, "9000000000123",
         "1"},
        {"1", "x 偏移值: 1200 ; GridID: 7 Type: 2 Index: -1", true, 3, "7", "-1"},
        {"1", "offset 1200", false, -1, "0", "0"}, // no marker
        {"2", "line\n 基准点坐标: (1200.5,300)\n 角度: 30", true, 1, "0", "0"},
        {"2", " 基准点坐标: (1200.5,300) 角度: 30", false, -1, "0", "0"}, // no line feed
        {"3", "a\nb\n 基准点坐标: (5,6)\n 角度: 45 ; GridID: 8 Type: 3 Index: 2", true, 4, "8",
         "2"},
        {"3", "a\nb\nc\n 角度: 45", false, -1, "0", "0"},
        {"4", "a\nb\nc\n 角度: 15 ; GridID: 8 Type: 1 Index: 0", true, 6, "8", "0"},
        {"4", "a\nb\nc\n 角度: 15 ; GridID: 8 Type: 1 Index: -1", true, -1, "8", "-1"},
        {"4", "a\nb", false, -1, "0", "0"},
        {"9", "whatever", true, -1, "0", "0"},
    };
    for (const Case &c : cases) {
        DLXAxisRecord record;
        const bool accepted =
            record.parseContent(c.description + ":::" + c.code + ":::B,1,((0,0);(1,0)):::[]");
        EXPECT_EQ(accepted, c.accepted) << c.code.toStdString() << c.description.toStdString();
        EXPECT_EQ(record.kind, c.kind) << c.description.toStdString();
        EXPECT_EQ(record.property("RawGridID"), c.rawGridId) << c.description.toStdString();
        EXPECT_EQ(record.property("Index"), c.index) << c.description.toStdString();
    }
    // The table checks only kind and properties; the point and the angle read from a description
    // are checked here.
    DLXAxisRecord point;
    point.parseContent("line\n 基准点坐标: (1200.5,300)\n 角度: 30:::2:::B,1,((0,0);(1,0)):::[]");
    EXPECT_EQ(point.basePoint.x, 1200.5);
    EXPECT_EQ(point.angle, 30.0);
}

// Numbers read the same under a locale with a decimal comma.
TEST(AxisRecordTest, NumbersIgnoreTheLocale)
{
    CommaDecimalLocale comma;
    // If the comma locale could not be set, the checks below would pass without proving anything.
    ASSERT_TRUE(comma.isActive());
    // Qt keeps its default locale apart from the C library's, so both are given a decimal comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    DLXAxisRecord point;
    point.parseContent(
        "line\n 基准点坐标: (1200.5,300.25)\n 角度: 22.5:::2:::B,1,((0,0);(1,0)):::[]");
    const DLXAxisRecord grid =
        parsed("Type=0\nSKJ=1,1,1500.5,2,1" + kSeparator + "x:::10.5,20.25,0:::0,0:::0.125:::t");
    // The default holds for the whole process, so it is reset before the checks. An ASSERT placed
    // between the two calls could return early and leave the German locale to later tests.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(point.basePoint.x, 1200.5);
    EXPECT_EQ(point.basePoint.y, 300.25);
    EXPECT_EQ(point.angle, 22.5);
    EXPECT_EQ(grid.axisSpacings[0][0], 1500.5);
    EXPECT_EQ(grid.basePoint.x, 10.5);
    EXPECT_EQ(grid.gridAngle, 0.125);
}

// Numbers and white space read as the C formats read them from the stored 8-bit text.
TEST(AxisRecordTest, NumbersAndBlanksReadAsTheCFormatsReadThem)
{
    const struct
    {
        const char *number;
        // "0x1p1" is 1 times 2 to the power 1, so 2; "-0X.8" is minus 8/16, so -0.5. "0x" and "1e"
        // read as far as they form a number, giving 0 and 1.
        double angle; // the grid angle read from the number
    } numbers[] = {
        {"0x1p1", 2.0},
        {"-0X.8", -0.5},
        {"0x", 0.0},
        {"1e", 1.0},
        {"+.5e1", 5.0},
        {" \t\v\f\r12", 12.0},
        {"\u00a012", 7.0}, // no C blank: nothing is read
        {"\u300012", 7.0},
        {"INF", std::numeric_limits<double>::infinity()},
        {"-infinity", -std::numeric_limits<double>::infinity()},
        {"1e999", std::numeric_limits<double>::infinity()},
    };
    for (const auto &c : numbers) {
        DLXAxisRecord grid;
        // A preset that no readable row expects, so a number that was not read (7 stays) differs
        // from one read as zero, as in "0x".
        grid.gridAngle = 7.0;
        grid.parseContent("Type=0" + kSeparator +
                          "x:::0,0,0:::0,0:::" + QString::fromUtf8(c.number) + ":::t");
        EXPECT_EQ(grid.gridAngle, c.angle) << c.number;
    }
    DLXAxisRecord notANumber;
    notANumber.parseContent("Type=0" + kSeparator + "x:::0,0,0:::0,0:::nan(1):::t");
    // NaN is unequal even to itself, so this case cannot sit in the table with its EXPECT_EQ.
    EXPECT_TRUE(std::isnan(notANumber.gridAngle));

    // An entry's blanks are the C blanks: another white space keeps the entry from its line.
    const struct
    {
        const char *entry;
        bool line;
    } entries[] = {
        {"1,3,(( 0,\t0);\r\n(0,\v12000))", true},
        {"1,3,((0,\u30000);(0,12000))", false},
        {"1,3,((0,\u00a00);(0,12000))", false},
    };
    for (const auto &c : entries) {
        const DLXAxisRecord grid = parsed("Type=0\nSKJ=1,1" + kSeparator +
                                          QString::fromUtf8(c.entry) + ":::0,0,0:::0,0:::0:::t");
        // The axis comes from SKJ=1,1 and keeps its slot whether or not its entry is readable; a
        // rejected entry leaves a null curve in it.
        ASSERT_EQ(grid.axisCurves[0].size(), 1u) << c.entry;
        EXPECT_EQ(bool(grid.axisCurves[0][0]), c.line) << c.entry;
    }
    // The curve word ends at a C blank only.
    const auto curveOf = [](const char *word) {
        return parsed(QStringLiteral("x:::0:::B,1,((0,0);(1,0)):::[1000,0,0,1000,1000,%1]")
                          .arg(QString::fromUtf8(word)))
            .axisCurve;
    };
    // The blank before the word is skipped and the tab ends it, so the x is ignored. U+3000 in the
    // next check stays part of the word, which then no longer matches.
    EXPECT_TRUE(dynamic_cast<vmk::CArc2d *>(curveOf(" ltCSArc\tx").get()));
    EXPECT_TRUE(dynamic_cast<vmk::CLine2d *>(curveOf("ltCSArc\u3000").get()));
}

// A refersTo of 0 means the record refers to no other.
std::unique_ptr<DLXAxisRecord> linkedRecord(quint64 id, quint64 refersTo)
{
    auto record = std::make_unique<DLXAxisRecord>();
    record->edoId = id;
    record->refAxisEdoId = refersTo;
    return record;
}

DLXAxisRecordSet recordSet(std::initializer_list<std::pair<quint64, quint64>> links)
{
    DLXAxisRecordSet set;
    for (const auto &[id, ref] : links)
        set.add(linkedRecord(id, ref));
    // Linking waits until all records are added, since a record may refer to one added after it,
    // as 1 does to 2 in the loop cases.
    set.link();
    return set;
}

TEST(AxisRecordSetTest, ChainsAndLoops)
{
    struct Case
    {
        const char *name;
        std::initializer_list<std::pair<quint64, quint64>> links;
        // Maps each record id to the id of the record at the top of its chain.
        std::map<quint64, quint64> roots;
        int warnings;
    } cases[] = {
        {"chain", {{1, 0}, {2, 1}, {3, 2}}, {{1, 1}, {2, 1}, {3, 1}}, 0},
        {"unknown referent", {{1, 99}}, {{1, 1}}, 0},
        {"itself", {{1, 1}}, {{1, 1}}, 1},
        {"two in a loop", {{1, 2}, {2, 1}}, {{1, 1}, {2, 1}}, 1},
        {"a tail into a loop", {{1, 2}, {2, 3}, {3, 2}}, {{1, 2}, {2, 2}, {3, 2}}, 1},
    };
    // In the loop rows the top is the first record met twice when walking from 1: 1, 2, 3, 2 gives
    // 2. A loop warns once, however many records it holds, while an unknown referent gives no
    // warning.
    for (const Case &c : cases) {
        const DLXAxisRecordSet set = recordSet(c.links);
        std::map<quint64, quint64> roots;
        for (const auto &[id, top] : set.roots())
            roots[id] = top->edoId;
        EXPECT_EQ(roots, c.roots) << c.name;
        EXPECT_EQ(set.warnings().size(), c.warnings) << c.name;
    }
}

TEST(AxisRecordSetTest, RemovingARecordReRootsItsDependents)
{
    DLXAxisRecordSet set = recordSet({{1, 0}, {2, 1}, {3, 2}, {4, 1}});
    // Only direct dependents count: 2 and 4 refer to 1, while 3 hangs below 2.
    EXPECT_EQ(set.find(1)->dependents.size(), 2u);
    // The caller now owns the record; removing the same id again returns an empty pointer.
    const std::unique_ptr<DLXAxisRecord> removed = set.remove(2);
    ASSERT_TRUE(removed);
    EXPECT_EQ(set.find(1)->dependents.count(2), 0u);
    EXPECT_EQ(set.roots().count(2), 0u);
    EXPECT_EQ(set.roots().at(3)->edoId, 3u); // a root of its own now
    // The reference itself is cleared, so 3 no longer names the removed record.
    EXPECT_EQ(set.find(3)->refAxisEdoId, 0u);
    EXPECT_EQ(set.roots().at(4)->edoId, 1u);
    EXPECT_FALSE(set.remove(2));
    // The tops are 1, which keeps 4, and 3.
    EXPECT_EQ(set.topRecords().size(), 2u);
}

} // namespace
