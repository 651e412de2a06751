/*
 * Checks a record grid setting through its public calls: the size of the cell matrix, the list
 * texts for rows and columns, the update state and the errors raised. Cells lie in one flat list,
 * row after row, so the cell at row r and column c of a grid with n columns has index r * n + c,
 * and several expected numbers follow from that. Ending an update with setUpdating(false) checks
 * the cells and lists the styled columns. Small subclasses make a cell's check fail for lack of
 * memory, to tell that failure from an invalid cell.
 */
#include "GridSettingTestSupport.h"
#include "XKQFieldSettingException.h"
#include "XKQRecordSettings.h"

#include <gtest/gtest.h>

#include <new>

TEST(RecordGridSetting, NewDocumentHasAFiveByFourMatrix)
{
    auto setting = newRecordGridSetting();
    EXPECT_EQ(setting->rowCount(), 5);
    EXPECT_EQ(setting->colCount(), 4);
    EXPECT_EQ(setting->fieldSettings()->count(), 20);
    EXPECT_EQ(setting->rowHeightsText(), QStringLiteral("18;18;18;18;18"));
    EXPECT_EQ(setting->colWidthsText(), QStringLiteral("80;80;80;80"));
    EXPECT_EQ(setting->minColWidthsText(), QStringLiteral("-1;-1;-1;-1"));
    EXPECT_EQ(setting->recordSettings()->count(), 1);
}

TEST(RecordGridSetting, MoreColumnsKeepTheCellsInTheirRows)
{
    auto setting = newRecordGridSetting();
    XKQRecordFieldSetting *rowOne = setting->cellFieldSetting(1, 0);
    setting->setColCount(6);
    EXPECT_EQ(setting->fieldSettings()->count(), 30);
    // Row 1 now starts at index 1 * 6 + 0 = 6; with four columns it started at 4. The pointer is
    // compared, so the cell object itself has to move instead of being replaced.
    EXPECT_EQ(setting->fieldSettings()->item(6), rowOne);
    setting->insertColumn(0);
    EXPECT_EQ(setting->cellFieldSetting(1, 1), rowOne);
    setting->deleteColumn(0);
    EXPECT_EQ(setting->cellFieldSetting(1, 0), rowOne);
}

TEST(RecordGridSetting, FewerRowsRemoveTheLastAndCountFixedRowsDown)
{
    auto setting = newRecordGridSetting();
    XKQRecordFieldSetting *kept = setting->cellFieldSetting(2, 3);
    setting->setRowCount(3);
    EXPECT_EQ(setting->fieldSettings()->count(), 12);
    // This is the last cell of the last row that stays, so removing rows from the wrong end would
    // lose or shift it.
    EXPECT_EQ(setting->cellFieldSetting(2, 3), kept);
    EXPECT_EQ(setting->fixedRows(), 1);
    // Row 0 is the one fixed row, so deleting it takes the count from 1 to 0, while dropping rows
    // 3 and 4 left it alone.
    setting->deleteRow(0);
    EXPECT_EQ(setting->fixedRows(), 0);
}

TEST(RecordGridSetting, PositionsAndSizesAreChecked)
{
    auto setting = newRecordGridSetting();
    EXPECT_THROW(setting->insertRow(7), XKQException);
    // The last column is 3, so 4 is the first position refused; row 5 below is likewise one past
    // the last row.
    EXPECT_THROW(setting->deleteColumn(4), XKQException);
    EXPECT_THROW(setting->cellFieldSetting(5, 0), XKQException);
    EXPECT_THROW(setting->setRowCount(-1), XKQException);
    EXPECT_THROW(setting->setRowCount(1000000), XKQException);
    // Five rows of maxCellCount columns would need five times maxCellCount cells.
    EXPECT_THROW(setting->setColCount(XKQRecordGridSetting::maxCellCount), XKQException);
    // A refused call leaves the matrix as it was, still 5 * 4 cells.
    EXPECT_EQ(setting->fieldSettings()->count(), 20);
}

TEST(RecordGridSetting, ListTexts)
{
    auto setting = newRecordGridSetting();
    setting->setRowCount(2);
    // Three parts for two rows: the row list grows the matrix to three rows, and the empty middle
    // part reads as 0.
    setting->setRowHeightsText(QStringLiteral("20;;30"));
    EXPECT_EQ(setting->rowCount(), 3);
    EXPECT_EQ(setting->rowHeightsText(), QStringLiteral("20;0;30"));

    setting->setColCount(3);
    // Identities are separated by *##* where the other lists use a semicolon, so this text holds
    // A, an empty identity and B.
    setting->setColIdentitysText(QStringLiteral("A*##**##*B"));
    EXPECT_EQ(setting->colIdentitysText(), QStringLiteral("A*##**##*B"));
    // Parts beyond the columns are left out; the column texts never grow the matrix.
    setting->setColStylesText(QStringLiteral("1;0;2;7;9"));
    EXPECT_EQ(setting->colStylesText(), QStringLiteral("1;0;2"));
    EXPECT_EQ(setting->colCount(), 3);
    // The x is not a number and reads as 0, 50 goes to column 1, and column 2 has no part and
    // keeps its 80.
    setting->setColWidthsText(QStringLiteral("x;50"));
    EXPECT_EQ(setting->colWidthsText(), QStringLiteral("0;50;80"));
}

TEST(RecordGridSetting, EndUpdateRestoresTheLoadedWidthsAndListsStyledColumns)
{
    auto setting = newRecordGridSetting();
    setting->setColWidthsText(QStringLiteral("10;20;30;40"));
    setting->setColStylesText(QStringLiteral("0;3;0;1"));
    setting->setUpdating(false);
    // The update has ended, so this changes the current width but not the loaded one, which stays
    // 20.
    setting->setColWidth(1, 99);
    EXPECT_EQ(setting->colWidthsText(), QStringLiteral("10;99;30;40"));
    // An update that loads nothing new still puts the loaded 20 back in place of 99.
    setting->setUpdating(true);
    setting->setUpdating(false);
    EXPECT_EQ(setting->colWidthsText(), QStringLiteral("10;20;30;40"));
    // Columns 1 and 3 carry the non-zero styles 3 and 1; style 0 leaves a column out of the list.
    EXPECT_EQ(setting->styledColumns(), (QVector<int>{1, 3}));
}

TEST(RecordGridSetting, ColumnEntriesAreSetOneByOne)
{
    auto setting = newRecordGridSetting();
    setting->setMinColWidth(1, 25);
    setting->setColStyle(2, 5);
    setting->setColIdentity(3, QStringLiteral("Total"));
    EXPECT_EQ(setting->minColWidthsText(), QStringLiteral("-1;25;-1;-1"));
    EXPECT_EQ(setting->colStylesText(), QStringLiteral("0;0;5;0"));
    // Three separators make four parts, the first three of them empty.
    EXPECT_EQ(setting->colIdentitysText(), QStringLiteral("*##**##**##*Total"));
    setting->setUpdating(true);
    setting->setUpdating(false);
    EXPECT_EQ(setting->styledColumns(), (QVector<int>{2}));

    EXPECT_THROW(setting->setMinColWidth(4, 1), XKQException);
    EXPECT_THROW(setting->setColStyle(-1, 1), XKQException);
    EXPECT_THROW(setting->setColIdentity(4, QStringLiteral("X")), XKQException);
    EXPECT_EQ(setting->colStylesText(), QStringLiteral("0;0;5;0"));
}

TEST(RecordGridSetting, InvalidCellsAreIgnoredOnlyWhenTheDocumentSaysSo)
{
    auto setting = NamedRecordGridSetting::create();
    setting->cellFieldSetting(2, 1)->setEditFieldName(QStringLiteral("Bad name"));
    // Invalid cells are still ignored here, so the update ends in spite of the bad field name.
    setting->setUpdating(false);
    EXPECT_FALSE(setting->isUpdating());

    setting->setUpdating(true);
    setting->setIgnoreInvalidCell(false);
    try {
        setting->setUpdating(false);
        ADD_FAILURE();
    } catch (const XKQFieldSettingException &e) {
        // The cell at row 2, column 1 has flat index 2 * 4 + 1 = 9, and its table index equals its
        // row.
        EXPECT_EQ(e.tableIndex(), 2);
        EXPECT_EQ(e.fieldIndex(), 9);
    }
    // The failed check leaves the update open.
    EXPECT_TRUE(setting->isUpdating());
}

namespace {

// A cell whose check runs out of memory.
class ExhaustedCell : public XKQRecordFieldSetting
{
public:
    using XKQRecordFieldSetting::XKQRecordFieldSetting;
    // std::bad_alloc is not an XKQException, which is what sets this failure apart from an invalid
    // cell.
    void prepareDisplayHook() override { throw std::bad_alloc(); }
};

class ExhaustedCells : public XKQRecordFieldSettings
{
public:
    using XKQRecordFieldSettings::XKQRecordFieldSettings;
    XKQRecordFieldSetting *createRecordFieldSetting() override { return new ExhaustedCell(this); }
};

class ExhaustedGrid : public XKQRecordGridSetting
{
public:
    void createParts() override
    {
        installParts(new XKQRecordSettings(this), new ExhaustedCells(this));
    }
};

} // namespace

// Ignoring invalid cells passes over the checks' own failures, not a lack of memory: swallowing
// that would report a grid that was never checked as ready.
TEST(RecordGridSetting, IgnoringInvalidCellsDoesNotHideOtherFailures)
{
    ExhaustedGrid setting;
    // A call from a base class constructor would not reach the override, so the parts are created
    // once the object is complete.
    setting.createParts();
    ASSERT_TRUE(setting.ignoreInvalidCell());
    EXPECT_THROW(setting.setUpdating(false), std::bad_alloc);
    EXPECT_TRUE(setting.isUpdating());
}

TEST(RecordGridSetting, CellsAnswerFromTheirRecordSetting)
{
    auto setting = newRecordGridSetting();
    setting->recordSettings()->item(0)->setRefDatabaseName(QStringLiteral("DB"));
    setting->recordSettings()->item(0)->setRefTableName(QStringLiteral("ProjectInfo"));
    XKQRecordFieldSetting *cell = setting->cellFieldSetting(1, 1);
    EXPECT_EQ(cell->tableName(), QStringLiteral("DB.ProjectInfo"));
    EXPECT_EQ(cell->index(), 5);
    EXPECT_EQ(cell->tableIndex(), 1);
    // The cell took its table name from the only record setting; with source 3 it finds no name,
    // and the run check refuses it.
    cell->setDataSourceId(3);
    EXPECT_TRUE(cell->tableName().isEmpty());
    EXPECT_THROW(cell->checkRunState(), XKQException);
    EXPECT_EQ(setting->recordSettings()->item(0)->rules()->tableIndex(), 0);
}

TEST(RecordGridSetting, ClearLeavesNoMatrixAndNoRecordSetting)
{
    auto setting = newRecordGridSetting();
    setting->clear();
    EXPECT_EQ(setting->rowCount(), 0);
    EXPECT_EQ(setting->colCount(), 0);
    EXPECT_EQ(setting->fixedRows(), 0);
    EXPECT_EQ(setting->fixedCols(), 0);
    EXPECT_EQ(setting->recordSettings()->count(), 0);
    EXPECT_TRUE(setting->rowHeightsText().isEmpty());
}

// An empty list text has no parts: reading back a matrix without rows does not grow it to one.
TEST(RecordGridSetting, AnEmptyListTextLeavesAnEmptyMatrixEmpty)
{
    auto setting = newRecordGridSetting();
    setting->clear();
    // Splitting an empty QString normally yields one empty part, which would turn the cleared
    // matrix into one with a single row.
    setting->setRowHeightsText(setting->rowHeightsText());
    setting->setColWidthsText(setting->colWidthsText());
    EXPECT_EQ(setting->rowCount(), 0);
    EXPECT_TRUE(setting->rowHeightsText().isEmpty());
    EXPECT_TRUE(setting->colWidthsText().isEmpty());
}
