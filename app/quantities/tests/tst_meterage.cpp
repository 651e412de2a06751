/*
 * Checks how rebar and element quantities become detail rows, how these are summed, shown in a
 * grid and exported, and what DLXEdoDetails fetches for selected EDOs. A test project supplies the
 * EDOs and their details; rebuild(), or a widget's calcQuantity(), turns them into a detail table,
 * and sum() or setSumType() groups that into the display table which the grid and the workbook are
 * compared with. Projects are filled in a fixed order: EDOs, load(), stored values closed by
 * saveStoredDetails(), then details held in memory. Rows are compared as texts joined by '|'.
 */
#include "DLXBarMeterage.h"
#include "DLXBarQuantityWidget.h"
#include "DLXEdoBarDetail.h"
#include "DLXEdoDetails.h"
#include "DLXEdoQuantity.h"
#include "DLXElementMeterage.h"
#include "DLXModelElementQuantityWidget.h"
#include "QuantityTestSupport.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTableView.h"
#include "XKQException.h"
#include "XlsxReadBack.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>

using namespace quantitytest;

namespace {

// Takes the list by value, so the caller's rows keep their order. Used where a test fixes which
// rows a sum gives but leaves their order open.
QStringList sorted(QStringList rows)
{
    rows.sort();
    return rows;
}

// Every row the view's model holds, at any depth.
int modelRows(const QAbstractItemModel *model, const QModelIndex &parent = QModelIndex())
{
    // A parent counts as well as its children: one row with two children adds 3. Comparing this
    // with a record count therefore also notices extra grouping rows in the grid.
    int rows = 0;
    for (int row = 0; row < model->rowCount(parent); ++row)
        rows += 1 + modelRows(model, model->index(row, 0, parent));
    return rows;
}

QStringList barSums(const TVQTable &display)
{
    QStringList rows;
    for (int i = 0; i < display.recordCount(); ++i) {
        const TVQRecord r = display.record(i);
        rows.append(QStringList{r.asString("BuildingFloor"), r.asString("Level"),
                                QString::number(r.asFloat("Diam"), 'g', 10),
                                QString::number(r.asFloat("Weight"), 'g', 10),
                                QString::number(r.asInteger("JoinInt"))}
                        .join('|'));
    }
    return rows;
}

// Rebar on two floors: diameters 6 and 6.5, 12 and 11.9999 on the first, 6 on the second.
void addRebar(TestProject &p)
{
    // EDO 3 is a plain wall, so the bar of weight 100 given to it below must not reach any row; if
    // it did, the total for diameter 6 would be 111 instead of 11.
    p.addEdo(1, kRebarWall, kFirstFloor);
    p.addEdo(2, kRebarBeam, kSecondFloor);
    p.addEdo(3, kWall, kFirstFloor); // another specialty
    p.load();
    p.bar(1, 6, 1, 1);
    p.bar(1, 6.5, 2, 1);
    p.bar(1, 12, 3.0626, 2);
    // No joint count is passed here; the expected rows show it as 0.
    p.bar(1, 11.9999, 4);
    p.bar(2, 6, 10, 3);
    p.bar(3, 6, 100);
    p.quantity(1, "体积", 1); // not a rebar detail
}

} // namespace

TEST(BarMeterage, DiametersAndFloorsKeepTheirOwnRows)
{
    FreshProject project;
    addRebar(project);
    DLXBarMeterage meterage;
    meterage.rebuild(project.details(), {}, project.project());
    // Detail rows keep the weight as entered, 3.0626, and follow the order in which the bars were
    // added.
    EXPECT_EQ(barSums(meterage.detailTable()),
              (QStringList{"B1-F1|C|6|1|1", "B1-F1|C|6.5|2|1", "B1-F1|C|12|3.0626|2",
                           "B1-F1|C|11.9999|4|0", "B1-F2|C|6|10|3"}));
    struct Case
    {
        int sumType;
        QStringList rows; // floor shown only where the sum groups by it
        bool byFloor;
    };
    // Sums round the weight to three decimals, so 3.0626 becomes 3.063. Diameter 6 merges both
    // floors into 1 + 10 = 11 with 1 + 3 = 4 joints, unless the floor is part of the key. 11.9999
    // must never fall into the row of 12. With a single segment, the segment sum equals the
    // diameter sum.
    const Case cases[] = {
        {DLXBarMeterage::SumByDiam,
         {"C|6|11|4", "C|6.5|2|1", "C|12|3.063|2", "C|11.9999|4|0"},
         false},
        {DLXBarMeterage::SumBySegmentDiam,
         {"C|6|11|4", "C|6.5|2|1", "C|12|3.063|2", "C|11.9999|4|0"},
         false},
        {DLXBarMeterage::SumByFloorDiam,
         {"B1-F1|C|6|1|1", "B1-F1|C|6.5|2|1", "B1-F1|C|12|3.063|2", "B1-F1|C|11.9999|4|0",
          "B1-F2|C|6|10|3"},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sumType);
        ASSERT_TRUE(meterage.sum(c.sumType));
        QStringList rows = barSums(meterage.displayTable());
        // Cuts off the first field, the floor, because the expected rows leave it out for sums
        // that merge floors.
        if (!c.byFloor) {
            for (QString &row : rows)
                row = row.section('|', 1);
        }
        EXPECT_EQ(sorted(rows), sorted(c.rows));
    }
    ASSERT_TRUE(meterage.sum(DLXBarMeterage::SumByLevel));
    ASSERT_EQ(meterage.displayTable().recordCount(), 1);
    // All five bars share level C: 1 + 2 + 3.0626 + 4 + 10 = 20.0626, shown as 20.063.
    EXPECT_DOUBLE_EQ(meterage.displayTable().record(0).asFloat("Weight"), 20.063);
    // An unknown sum type is refused with false, and the one row of the level sum stays in the
    // display table.
    EXPECT_FALSE(meterage.sum(7));
    EXPECT_EQ(meterage.displayTable().recordCount(), 1);
}

TEST(BarMeterage, TheBarCodeFilterKeepsTheAcceptedDetails)
{
    FreshProject project;
    addRebar(project);
    DLXBarMeterage meterage;
    struct Case
    {
        const char *column;
        QStringList values;
        QStringList rows;
    };
    // Values are matched as texts against the named column. The bars keep their default joint type
    // and bar_lb, so "0" for joint_type accepts all five rows and "1" for bar_lb accepts none;
    // level "D" accepts none because the bars are of level C.
    const Case cases[] = {
        {"bar_diam", {"6", "11.9999"}, {"B1-F1|C|6|1|1", "B1-F1|C|11.9999|4|0", "B1-F2|C|6|10|3"}},
        {"level_name", {"D"}, {}},
        {"joint_type",
         {"0"},
         {"B1-F1|C|6|1|1", "B1-F1|C|6.5|2|1", "B1-F1|C|12|3.0626|2", "B1-F1|C|11.9999|4|0",
          "B1-F2|C|6|10|3"}},
        {"bar_lb", {"1"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        // A new filter for each case, so that values of an earlier column do not narrow the next
        // one. The meterage is shared on purpose: rebuild() has to replace the rows of the case
        // before.
        EdoDetailFilter filter;
        filter.barCode.emplace();
        for (const QString &value : c.values)
            filter.barCode->insert(c.column, value);
        meterage.rebuild(project.details(), filter, project.project());
        EXPECT_EQ(barSums(meterage.detailTable()), c.rows);
    }
}

// Gives each test a widget already calculated from the addRebar() bars. The project is set and
// announced with projectChanged() before calcQuantity(), the order the element fixture follows
// too.
class BarWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        addRebar(m_project);
        m_widget.setProject(m_project.project());
        m_widget.projectChanged();
        m_widget.calcQuantity(m_project.details(), {});
    }

    // Declared before the widget, so it is destroyed after it: members go in reverse order, and
    // the widget never outlives the project it was given.
    FreshProject m_project;
    DLXBarQuantityWidget m_widget;
    QTemporaryDir m_folder;
};

// The sum-type slot belongs to each widget's own meta-object; the base declares no signal, slot
// or property of its own.
TEST(MeterageWidgets, TheSumTypeSlotIsEachWidgetsOwn)
{
    const QMetaObject &base = DLXModelMeterageBaseWidget::staticMetaObject;
    // methodCount() includes inherited methods and methodOffset() is where the class's own begin,
    // so the two are equal exactly when the class adds none.
    EXPECT_EQ(base.methodCount(), base.methodOffset());
    EXPECT_EQ(base.propertyCount(), base.propertyOffset());
    for (const QMetaObject *widget : {&DLXBarQuantityWidget::staticMetaObject,
                                      &DLXModelElementQuantityWidget::staticMetaObject}) {
        // indexOfSlot() also finds inherited slots and gives -1 for a missing one. Asking for an
        // index at or above the widget's own offset rules out both.
        const int slot = widget->indexOfSlot("onCurrentIndexChanged(int)");
        EXPECT_GE(slot, widget->methodOffset()) << widget->className();
    }
}

// The label is 60 pixels wide, or as wide as its caption needs in a larger font (a fixed 60
// pixels cut the caption off).
TEST(MeterageWidgets, TheSumTypeLabelShowsItsWholeCaption)
{
    const QFont systemFont = QApplication::font();
    QFont large = systemFont;
    large.setPointSize(28);
    // The large font applies only while the widget is built, which is when the label's width is
    // settled. It is restored at once so that later tests run with the usual font.
    QApplication::setFont(large);
    DLXModelElementQuantityWidget widget(nullptr);
    QApplication::setFont(systemFont);
    const QLabel *label = widget.toolBar()->findChild<QLabel *>();
    ASSERT_NE(label, nullptr);
    // Without a caption wider than 60 pixels the checks below would pass for a fixed width of 60
    // as well.
    ASSERT_GT(label->sizeHint().width(), 60);
    EXPECT_GE(label->minimumWidth(), label->sizeHint().width());
    EXPECT_EQ(label->maximumWidth(), label->minimumWidth());
}

TEST_F(BarWidgetTest, EverySumTypeShowsAllItsRowsWithItsColumns)
{
    struct Case
    {
        int sumType;
        int rows;
        QList<int> hidden;
    };
    // Column 0 appears for the segment sum alone and column 1, the floor, for the floor sum alone.
    // Column 5, the diameter, is hidden when summing by level, which merges all diameters into one
    // row.
    const Case cases[] = {{0, 4, {0, 1}}, {1, 1, {0, 1, 5}}, {2, 4, {1}}, {3, 5, {0}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sumType);
        m_widget.setSumType(c.sumType, true);
        EXPECT_EQ(modelRows(m_widget.tableView()->model()), c.rows);
        for (int column = 0; column < 10; ++column)
            EXPECT_EQ(m_widget.tableView()->isColumnHidden(column), c.hidden.contains(column))
                << column;
    }
}

TEST_F(BarWidgetTest, TheGridShowsEachSumSortedByItsKeys)
{
    // Grid rows as "floor|diameter"; the floor sum sorts by diameter, then by floor.
    auto shown = [this] {
        const QAbstractItemModel *model = m_widget.tableView()->model();
        QStringList rows;
        for (int row = 0; row < model->rowCount(); ++row)
            rows.append(model->index(row, 1).data().toString() + "|" +
                        model->index(row, 5).data().toString());
        return rows;
    };
    m_widget.setSumType(DLXBarMeterage::SumByFloorDiam, true);
    // The floor leads and the diameter orders the rows within it. Diameters compare as numbers; as
    // texts, 11.9999 and 12 would come before 6.
    EXPECT_EQ(shown(),
              (QStringList{"B1-F1|6", "B1-F1|6.5", "B1-F1|11.9999", "B1-F1|12", "B1-F2|6"}));
    m_widget.setSumType(DLXBarMeterage::SumByDiam, true);
    QStringList diameters;
    for (const QString &row : shown())
        diameters.append(row.section('|', 1));
    EXPECT_EQ(diameters, (QStringList{"6", "6.5", "11.9999", "12"}));
}

TEST_F(BarWidgetTest, AFailureKeepsThePreviousRowsAndGoesOn)
{
    m_widget.setSumType(DLXBarMeterage::SumByFloorDiam, false);
    const QStringList before = barSums(m_widget.meterage().displayTable());
    // A further diameter, so a calculation that went through would give six rows instead of five
    // and the comparison below would notice it.
    m_project.bar(1, 40, 1);
    {
        // Lives in its own block so that the refusal ends with it, before the later calculation.
        RefuseInserts refuse(m_widget.meterage().detailTable());
        EXPECT_THROW(m_widget.calcQuantity(m_project.details(), {}), XKQException);
    }
    // The exception must leave the old sums in the display table and in the grid, not an empty or
    // half-filled table.
    EXPECT_EQ(barSums(m_widget.meterage().displayTable()), before);
    EXPECT_EQ(modelRows(m_widget.tableView()->model()), before.size());

    // Calculating without details is no failure: it clears the sums instead of keeping the last
    // ones.
    m_widget.calcQuantity({}, {});
    EXPECT_EQ(m_widget.meterage().displayTable().recordCount(), 0);
}

TEST_F(BarWidgetTest, EachSumTypeExportsItsOwnSheet)
{
    struct Case
    {
        int sumType;
        QString title;
        QStringList headers;
        // Counted from 1 like the sheet's columns, which leaves 0 free to mean that the sheet has
        // no diameter column.
        int diamColumn; // 0: none
    };
    const Case cases[] = {
        {0,
         "BarQuantity-SumByDiam",
         {"BarType", "BarClasscition", "Level", "Diam", "Weight", "Unit", "JoinType", "JoinInt"},
         4},
        {1,
         "BarQuantity-SumByLevel",
         {"BarType", "BarClasscition", "Level", "Weight", "Unit", "JoinType", "JoinInt"},
         0},
        {2,
         "BarQuantity-SumBySegDiam",
         {"SegmentName", "BarType", "BarClasscition", "Diam", "Level", "Weight", "Unit", "JoinType",
          "JoinInt"},
         4},
        {3,
         "BarQuantity-SumByFloorDiam",
         {"BuildingFloor", "BarType", "BarClasscition", "Diam", "Level", "Weight", "Unit",
          "JoinType", "JoinInt"},
         4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sumType);
        m_widget.setSumType(c.sumType, false);
        const QString path = m_folder.filePath(QStringLiteral("sum%1.xlsx").arg(c.sumType));
        const ExportRun run = runExport([this] { m_widget.onExportExcel(); }, path);
        EXPECT_EQ(run.messages, QStringList{"SuccessImport"});
        const XlsxReadBack book = readXlsx(path);
        ASSERT_TRUE(book.ok) << book.error.toStdString();
        EXPECT_EQ(book.sheet(0).value("title").toString(), c.title);
        QStringList headers;
        // Reads one column past the last header; that cell has to be empty, which shows that no
        // hidden grid column slipped into the sheet.
        for (int column = 1; column <= c.headers.size() + 1; ++column)
            headers.append(book.cell(0, 1, column).value("value").toString());
        EXPECT_EQ(headers, c.headers + QStringList{QString()});
        const TVQTable display = m_widget.meterage().displayTable();
        // One row more than the records, for the header in row 1. Record i is therefore found in
        // sheet row i + 2.
        ASSERT_EQ(book.rowCount(0), display.recordCount() + 1);
        // indexOf() counts from 0 and the sheet from 1: for sum type 0, Weight is at index 4 and
        // so in column 5.
        const int weight = c.headers.indexOf("Weight") + 1;
        const int joints = c.headers.indexOf("JoinInt") + 1;
        for (int i = 0; i < display.recordCount(); ++i) {
            const TVQRecord record = display.record(i);
            EXPECT_DOUBLE_EQ(book.cell(0, i + 2, weight).value("value").toDouble(),
                             record.asFloat("Weight"));
            EXPECT_EQ(book.cell(0, i + 2, joints).value("type").toString(), "int");
            // The diameter is exported as text with six significant digits, just enough to keep
            // 11.9999 from turning into 12. Weight stays a number and the joint count an integer.
            if (c.diamColumn) {
                const QJsonObject diam = book.cell(0, i + 2, c.diamColumn);
                EXPECT_EQ(diam.value("type").toString(), "str");
                EXPECT_EQ(diam.value("value").toString(),
                          QString::number(record.asFloat("Diam"), 'g', 6));
            }
        }
    }
}

namespace {

QStringList meterageRows(const TVQTable &table)
{
    return rowsOf(table, {"Specialty", "BuildingFloor", "ElementType", "Property", "QuantityType",
                          "Unit", "Quantity"});
}

// Civil walls with a child EDO on another floor, a beam without key properties, a pipe with
// two, a rebar wall and an element type the catalogue does not know.
void addElements(TestProject &p)
{
    // The fourth argument makes EDO 11 a child of wall 1. It lies on the second floor, so a row
    // that took its own labels would show B1-F2.
    p.addEdo(1, kWall, kFirstFloor);
    p.addEdo(11, kWall, kSecondFloor, 1);
    p.addEdo(2, kBeam, kSecondFloor);
    p.addEdo(3, kPipe, kFirstFloor);
    p.addEdo(4, kRebarWall, kFirstFloor);
    p.addEdo(5, 9999, kFirstFloor);
    p.load();
    p.addKeyProperty(kWall, "Width");
    p.addKeyProperty(kWall, "Height");
    // Passing false marks Color as no key property, so its stored value "red" must not show up in
    // the labels.
    p.addKeyProperty(kWall, "Color", false);
    p.addKeyProperty(kPipe, "Dn");
    p.addKeyProperty(kPipe, "Material");
    p.storeProperty(1, "Width", "宽度", "200");
    p.storeProperty(1, "Height", "高度", ""); // an empty value is left out
    p.storeProperty(1, "Color", "颜色", "red");
    p.storeProperty(3, "Dn", "管径", "100");
    p.storeProperty(3, "Material", "材质", "PPR");
    p.saveStoredDetails();
    p.quantity(1, "体积", 2);
    // The one quantity given the code MJ, which the filter test picks out.
    p.quantity(1, "面积", 3, "m2").m_code = "MJ";
    p.quantity(11, "体积", 1);
    p.quantity(2, "体积", 5);
    p.quantity(3, "长度", 4, "m");
    p.quantity(4, "体积", 9);
    p.quantity(5, "体积", 1);
    p.emptyEntry(6); // an EDO the project does not hold
}

// The child's row stands right after its parent's rows, not at the place of its id 11. Height,
// being empty, and Color are absent from the labels, and several key properties are joined by
// three spaces. Rebar wall 4 and the empty entry 6 give no row; the unknown type keeps its floor
// but has no specialty or type name.
const QStringList allElementRows{
    "土建|B1-F1|墙|宽度:200|体积|m3|2",
    "土建|B1-F1|墙|宽度:200|面积|m2|3",
    "土建|B1-F1|墙|宽度:200|体积|m3|1", // the child EDO carries its parent's labels
    "土建|B1-F2|梁||体积|m3|5",
    "给排水|B1-F1|管道(水)|管径:100   材质:PPR|长度|m|4",
    "|B1-F1|||体积|m3|1",
};

} // namespace

TEST(ElementMeterage, RowsCarryTheLabelsOfTheirTopLevelEdo)
{
    FreshProject project;
    addElements(project);
    DLXElementMeterage meterage;
    QList<QPair<int, int>> steps;
    meterage.rebuild(project.details(), {}, project.project(), 0, [&steps](int done, int count) {
        steps.append({done, count});
    });
    EXPECT_EQ(meterageRows(meterage.detailTable()), allElementRows);
    // An EDO of unknown element type is marked by a SpecialtyID with all bits set, not by 0.
    EXPECT_EQ(meterage.detailTable().record(5).asUInt64("SpecialtyID"), ~quint64(0));
    // Every map entry is a step, child and unknown EDOs included.
    EXPECT_EQ(steps, (QList<QPair<int, int>>{
                         {0, 7}, {1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}}));

    EdoDetailFilter filter;
    filter.quantityCode.emplace();
    // Narrows the walls' rows alone: their volumes 2 and 1 drop out, the child's included, and the
    // area with code MJ stays. Beam, pipe and unknown type pass whole.
    filter.quantityCode->insert(1, "MJ");
    meterage.rebuild(project.details(), filter, project.project(), 0);
    EXPECT_EQ(meterageRows(meterage.detailTable()),
              (QStringList{"土建|B1-F1|墙|宽度:200|面积|m2|3", allElementRows[3], allElementRows[4],
                           allElementRows[5]}));
}

TEST(ElementMeterage, SumTypesGroupByTheirOwnLabels)
{
    FreshProject project;
    addElements(project);
    DLXElementMeterage meterage;
    meterage.rebuild(project.details(), {}, project.project(), 0);
    const QStringList fields{"Specialty", "Segment",      "BuildingFloor", "ElementType",
                             "Property",  "QuantityType", "Unit",          "Quantity"};
    struct Case
    {
        int sumType;
        QStringList rows;
    };
    // Labels a sum does not group by are left empty. The wall's volume is 2 + 1 = 3 even by floor,
    // since the child counts on its parent's floor; volume and area stay apart. The unknown type 7
    // empties the table, unlike the rebar sums, which keep the previous one.
    const Case cases[] = {
        {0,
         {"土建|||墙||体积|m3|3", "土建|||墙||面积|m2|3", "土建|||梁||体积|m3|5",
          "给排水|||管道(水)||长度|m|4", "|||||体积|m3|1"}},
        {2,
         {"土建||B1-F1|墙||体积|m3|3", "土建||B1-F1|墙||面积|m2|3", "土建||B1-F2|梁||体积|m3|5",
          "给排水||B1-F1|管道(水)||长度|m|4", "||B1-F1|||体积|m3|1"}},
        {3,
         {"土建|||墙|宽度:200|体积|m3|3", "土建|||墙|宽度:200|面积|m2|3", "土建|||梁||体积|m3|5",
          "给排水|||管道(水)|管径:100   材质:PPR|长度|m|4", "|||||体积|m3|1"}},
        {7, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sumType);
        meterage.sum(c.sumType);
        EXPECT_EQ(sorted(rowsOf(meterage.displayTable(), fields)), sorted(c.rows));
    }
    meterage.sum(1);
    EXPECT_EQ(meterage.displayTable().recordCount(), 5); // one segment: as by element type
}

TEST(ElementMeterage, KeyPropertiesFollowTheProjectAndNoProjectGivesNothing)
{
    DLXModelElementQuantityWidget widget;
    // Held by pointer so that it can be destroyed midway, while the widget lives on and moves to
    // the second project.
    auto first = std::make_unique<FreshProject>(21, "First");
    first->addEdo(1, kWall);
    first->load();
    first->addKeyProperty(kWall, "Width");
    first->storeProperty(1, "Width", "宽度", "200");
    first->storeProperty(1, "Height", "高度", "3000");
    first->saveStoredDetails();
    first->quantity(1, "体积", 2);
    widget.setProject(first->project());
    widget.projectChanged();
    widget.calcQuantity(first->details(), {});
    EXPECT_EQ(meterageRows(widget.meterage().detailTable()),
              QStringList{"土建|B1-F1|墙|宽度:200|体积|m3|2"});

    // Without a project even valid details must give no rows, and those of the last calculation
    // must go. Detaching also has to come before the first project is destroyed below.
    widget.setProject(nullptr);
    widget.projectChanged();
    widget.calcQuantity(first->details(), {});
    EXPECT_EQ(widget.meterage().detailTable().recordCount(), 0);
    EXPECT_EQ(widget.meterage().displayTable().recordCount(), 0);
    first.reset();

    FreshProject second(22, "Second");
    second.addEdo(1, kWall);
    second.load();
    // Both projects use EDO 1, the same element type and the same stored values; they differ in
    // the key property. Labels remembered from the first project would show 宽度:200 here.
    second.addKeyProperty(kWall, "Height");
    second.storeProperty(1, "Width", "宽度", "200");
    second.storeProperty(1, "Height", "高度", "3000");
    second.saveStoredDetails();
    second.quantity(1, "体积", 2);
    widget.setProject(second.project());
    widget.projectChanged();
    widget.calcQuantity(second.details(), {});
    EXPECT_EQ(meterageRows(widget.meterage().detailTable()),
              QStringList{"土建|B1-F1|墙|高度:3000|体积|m3|2"});
}

// The same set-up as the rebar fixture, with the mixed elements of addElements(); here too the
// project is declared first so that it outlives the widget.
class ElementWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        addElements(m_project);
        m_widget.setProject(m_project.project());
        m_widget.projectChanged();
        m_widget.calcQuantity(m_project.details(), {});
    }

    FreshProject m_project;
    DLXModelElementQuantityWidget m_widget;
};

TEST_F(ElementWidgetTest, EverySumTypeShowsAllItsRowsWithItsColumns)
{
    struct Case
    {
        int sumType;
        QList<int> hidden;
    };
    // Types 1, 2 and 3 each reveal one further label, in column 1, 2 and 4. The unknown type 7
    // hides nothing and, coming last, leaves the display table empty for the check after the loop.
    const Case cases[] = {{0, {1, 2, 4}}, {1, {2, 4}}, {2, {1, 4}}, {3, {1, 2}}, {7, {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sumType);
        m_widget.setSumType(c.sumType, true);
        EXPECT_EQ(modelRows(m_widget.tableView()->model()),
                  m_widget.meterage().displayTable().recordCount());
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(m_widget.tableView()->isColumnHidden(column), c.hidden.contains(column))
                << column;
    }
    EXPECT_EQ(m_widget.meterage().displayTable().recordCount(), 0);
}

TEST_F(ElementWidgetTest, AFailureKeepsBothTablesAndGoesOn)
{
    const QStringList details = meterageRows(m_widget.meterage().detailTable());
    const int sums = m_widget.meterage().displayTable().recordCount();
    // Would add a detail row if the calculation succeeded, so unchanged tables prove that the old
    // content was kept.
    m_project.quantity(2, "面积", 8, "m2");
    {
        RefuseInserts refuse(m_widget.meterage().detailTable());
        EXPECT_THROW(m_widget.calcQuantity(m_project.details(), {}), XKQException);
    }
    EXPECT_EQ(meterageRows(m_widget.meterage().detailTable()), details);
    EXPECT_EQ(m_widget.meterage().displayTable().recordCount(), sums);
    EXPECT_EQ(modelRows(m_widget.tableView()->model()), sums);
}

TEST(EdoDetails, FetchesQuantitiesOrRebarByElementTypeWithTheChildren)
{
    FreshProject project;
    project.addEdo(1, kWall);
    project.addEdo(11, kWall, kSecondFloor, 1);
    project.addEdo(2, kRebarWall);
    project.load();
    // Values derive from the id, so each can be traced to its EDO: 1.5 for 1 and 16.5 for 11. EDO
    // 2 gets a quantity as well, which must not be fetched for a rebar wall.
    for (const quint64 edo : {1, 11, 2})
        project.storeQuantity(edo, "TJ", "体积", 1.5 * edo, "m3");
    project.saveStoredDetails();
    DLXEdoDetails details;
    // Child 11 is not selected but comes with its parent. 99 is not in the project and gets no
    // entry, whereas 2 keeps an empty one. The map lists by id, whatever the order of selection.
    details.fetch(*project.project(), {2, 1, 99});
    QStringList fetched;
    for (const auto &[edo, list] : details.map()) {
        QStringList values;
        for (const DLXEdoDetailInfo *info : list) {
            const auto *quantity = dynamic_cast<const DLXEdoQuantity *>(info);
            values.append(quantity ? QString::number(quantity->m_quantity) : "other");
        }
        fetched.append(QStringLiteral("%1:%2").arg(edo).arg(values.join(',')));
    }
    // The rebar wall's element type brings rebar details, of which it has none.
    EXPECT_EQ(fetched, (QStringList{"1:1.5", "2:", "11:16.5"}));
}

// A wall under a rebar wall is asked for rebar details as the rebar wall's child; selected
// itself, it is asked again for its own kind, and the later fetch is what its entry holds.
TEST(EdoDetails, AnEdoMetTwiceHoldsItsLastFetch)
{
    FreshProject project;
    project.addEdo(2, kRebarWall);
    project.addEdo(21, kWall, kFirstFloor, 2);
    project.load();
    project.storeQuantity(21, "TJ", "体积", 4.5, "m3");
    project.saveStoredDetails();
    // With {2, 21} the wall is first fetched as a child, giving an empty rebar list, then for
    // itself, giving its quantity: 1. With {21, 2} the empty list comes last and replaces the
    // quantity: 0.
    const struct
    {
        QList<quint64> selected;
        int childQuantities;
    } cases[] = {{{2, 21}, 1}, {{21, 2}, 0}, {{21}, 1}, {{2}, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(
            ::testing::PrintToString(std::vector<quint64>(c.selected.cbegin(), c.selected.cend())));
        DLXEdoDetails details;
        details.fetch(*project.project(), c.selected);
        // The entry must exist even when its list is empty; at() below would throw without it.
        ASSERT_EQ(details.map().count(21), 1u);
        const EdoDetailList &child = details.map().at(21);
        EXPECT_EQ(int(child.size()), c.childQuantities);
        for (const DLXEdoDetailInfo *info : child)
            EXPECT_NE(dynamic_cast<const DLXEdoQuantity *>(info), nullptr);
    }
}
