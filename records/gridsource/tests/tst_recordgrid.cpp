// The record grid over Project.RGF: three top-level views (Project, Item, Note), each feeding
// one record setting; the setting's row heights and cells are shorter than its table.
#include "GridSourceFixture.h"
#include "TVQCustomRowNode.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "TVQRecordFieldSettings.h"
#include "TVQRecordGridDataSource.h"
#include "TVQRecordGridSetting.h"
#include "TVQRecordSettings.h"

using namespace tvq;

namespace {

struct RecordGridTest : ::testing::Test
{
    TVQModel model = buildModel();
    TVQTable projects = table("Project");
    TVQTable items = table("Item");
    TVQTable notes = table("Note");
    TVQRecordGridDataSource source;

    static TVQModel buildModel()
    {
        TVQModel model = testmodel::engine().createModel(false);
        model.setMode(mmDesign);
        testmodel::addTable(model, QStringLiteral("Project"),
                            {{"ID", fkPrimaryKey, dtLongInt},
                             {"Name", fkNormalData, dtString},
                             {"Secret", fkNormalData, dtString}});
        testmodel::addTable(model, QStringLiteral("Item"),
                            {{"ID", fkPrimaryKey, dtLongInt}, {"Name", fkNormalData, dtString}});
        testmodel::addTable(model, QStringLiteral("Note"),
                            {{"ID", fkPrimaryKey, dtLongInt}, {"Text", fkNormalData, dtString}});
        model.setMode(mmOperating);
        return model;
    }
    TVQTable table(const char *name) const
    {
        return model.tableByName(QStringLiteral("DB"), QLatin1String(name));
    }
    static TVQRecord add(TVQTable &table, const char *field, const QString &value)
    {
        TVQRecord record = table.newRecord();
        record.setAsString(QLatin1String(field), value);
        table.appendRecord(record);
        return record;
    }

    void SetUp() override
    {
        TVQRecord project = add(projects, "Name", QStringLiteral("Tower"));
        project.setAsString(QStringLiteral("Secret"), QStringLiteral("abc"));
        add(notes, "Text", QStringLiteral("Phase one"));
    }

    void open(bool withItem)
    {
        if (withItem)
            add(items, "Name", QStringLiteral("Beam"));
        source.loadRecordGridSetting(gridsource::dataFile(QStringLiteral("Project.RGF")));
        source.setViewList({projects.createView(QString()), items.createView(QString()),
                            notes.createView(QString())});
        source.setActive(true);
    }
    QString text(int row, int column)
    {
        return source.displayData(nullptr, row, column).toString();
    }
    TVQRecordSetting *recordSetting(int index) const
    {
        return dynamic_cast<TVQRecordSetting *>(
            source.recordGridSetting()->recordSettings()->item(index));
    }
};

TEST_F(RecordGridTest, CellsShowTheFieldsOfTheBoundRecords)
{
    open(true);
    EXPECT_EQ(source.rowCount(), 3);
    EXPECT_EQ(source.columnCount(), 2);
    EXPECT_EQ(source.horizontalHeaderText(0), QStringLiteral("Property"));
    EXPECT_EQ(source.horizontalHeaderText(1), QStringLiteral("Value"));
    EXPECT_EQ(source.verticalHeaderText(0), QStringLiteral("1"));
    EXPECT_EQ(source.verticalHeaderText(2), QStringLiteral("3"));

    struct Case
    {
        int row, column;
        QString shown;
        QString edited;
    };
    const Case cases[] = {
        {0, 0, "Tower", "Tower"},         // a plain field cell
        {0, 1, "<>", "<>"},               // "@CellValue" inside its own cell is empty
        {1, 0, "Phase one", "Phase one"}, // another record setting
        {1, 1, "***", "***"},             // a password cell shows as many stars
        {2, 0, "Beam", "Beam"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("cell %1,%2").arg(c.row).arg(c.column).toStdString());
        EXPECT_EQ(text(c.row, c.column), c.shown);
        EXPECT_EQ(source.editData(nullptr, c.row, c.column).toString(), c.edited);
    }
    // "@RecNo" of a record row is its record's position.
    EXPECT_EQ(source.verticalHeaderText(1), QString::number(projects.record(0).recNo()));
    EXPECT_FALSE(source.editData(nullptr, 0, 5).isValid());
}

TEST_F(RecordGridTest, AnEmptyViewLeavesOnlyItsOwnCellsEmpty)
{
    open(false);
    // Two row nodes: the Item view has none, the Note view after it still has one.
    ASSERT_EQ(source.rootNode()->childCount(), 2);
    EXPECT_EQ(source.rootNode()->childAt(1)->record().table(), notes);
    EXPECT_EQ(text(1, 0), QStringLiteral("Phase one"));
    EXPECT_FALSE(source.displayData(nullptr, 2, 0).isValid());
    EXPECT_FALSE(recordSetting(1)->record());
}

TEST_F(RecordGridTest, ShortSettingTablesAnswerDefaults)
{
    open(true);
    // Three heights for four rows; one cell fewer than the table has places.
    EXPECT_EQ(source.settingRowHeight(2), 22);
    // The row without a stored height keeps the height a new row gets.
    EXPECT_EQ(source.rowHeight(2), 18);
    EXPECT_EQ(source.rowHeight(7), -1);
    EXPECT_EQ(source.settingRowHeight(-1), -1);
    EXPECT_EQ(source.columnWidth(1), 140);
    EXPECT_EQ(source.columnWidth(5), 19);
    EXPECT_FALSE(source.displayData(nullptr, 2, 1).isValid());
    EXPECT_EQ(source.fieldSettingAt(4, 0), nullptr);
    EXPECT_EQ(source.fieldSettingAt(0, 3), nullptr);
    EXPECT_FALSE(source.displayData(nullptr, 9, 9).isValid());
}

TEST_F(RecordGridTest, OpeningNeedsOneViewPerRecordSetting)
{
    source.loadRecordGridSetting(gridsource::dataFile(QStringLiteral("Project.RGF")));
    EXPECT_THROW(source.setActive(true), TVQException);
    source.setViewList({projects.createView(QString())});
    EXPECT_THROW(source.setActive(true), TVQException);
    EXPECT_FALSE(source.isActive());
    EXPECT_EQ(source.rootNode()->childCount(), 0);
}

TEST_F(RecordGridTest, ClosingDropsTheRowsAndReopeningRebindsThem)
{
    open(true);
    source.setActive(false);
    EXPECT_EQ(source.rootNode()->childCount(), 0);
    EXPECT_FALSE(source.displayData(nullptr, 0, 0).isValid());
    source.setActive(true);
    EXPECT_EQ(text(0, 0), QStringLiteral("Tower"));
}

} // namespace

namespace {

TEST_F(RecordGridTest, EditsAreWrittenIntoTheBoundRecords)
{
    open(true);
    const TVQRecord project = projects.record(0);
    const TVQRecord item = items.record(0);
    struct Case
    {
        int row, column;
        QString value;
        TVQRecord record;
        const char *field;
        QString stored;
    };
    const Case cases[] = {
        {0, 0, "Spire", project, "Name", "Spire"},
        {1, 1, "xyz", project, "Secret", "xyz"},   // a password cell takes the plain text
        {2, 0, "Girder", item, "Name", "Girder!"}, // through the cell's save rule
        {2, 0, "", item, "Name", ""},              // a null rule result clears the field
        {0, 1, "<X>", project, "Name", "Spire"},   // an expression cell has no field
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_TRUE(source.setEditData(nullptr, c.row, c.column, c.value));
        EXPECT_EQ(c.record.asString(QLatin1String(c.field)), c.stored);
    }
    EXPECT_TRUE(item.findField(QStringLiteral("Name")).isNull());
}

TEST_F(RecordGridTest, AnEmptyViewsCellsTakeNoWrite)
{
    open(false);
    EXPECT_TRUE(source.setEditData(nullptr, 2, 0, QStringLiteral("Girder")));
    EXPECT_EQ(items.recordCount(), 0);
    EXPECT_TRUE(source.setEditData(nullptr, 0, 7, QStringLiteral("x")));
    EXPECT_EQ(projects.record(0).asString(QStringLiteral("Name")), QStringLiteral("Tower"));
}

} // namespace

namespace {

TEST_F(RecordGridTest, EditabilityFollowsFieldsRulesAndRows)
{
    EXPECT_FALSE(source.isCellEditable(nullptr, 0, 0)); // not open
    open(false);
    struct Case
    {
        int row, column;
        bool editable;
    };
    const Case cases[] = {
        {0, 0, true},  // a field of the project
        {0, 1, false}, // an expression cell has no field
        {1, 0, true},  // the note's text, not locked
        {2, 0, false}, // the empty view's cell has no row
        {0, 2, false}, // outside the columns
        {-1, 0, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(source.isCellEditable(nullptr, c.row, c.column), c.editable)
            << c.row << "," << c.column;

    // The note's read-only rule applies once its condition holds.
    notes.record(0).setAsString(QStringLiteral("Text"), QStringLiteral("Locked"));
    EXPECT_FALSE(source.isCellEditable(nullptr, 1, 0));
}

} // namespace
