/*
 * Checks the grid document and its parts: loading and state changes, columns, title and filter
 * rows, and table settings. A document begins in the update state, where parts may be changed;
 * setUpdating(false) checks columns and names, prepares cells and enters the run state, or raises
 * and stays in the update state. Columns drive the rest, since inserting, moving, copying or
 * deleting one changes the cells of the title, filter and table rows alike. Helpers build
 * documents with a given number of columns, record hook calls and count cells per row.
 */
#include "GridSettingTestSupport.h"
#include "XKQExpandRowFieldSettings.h"
#include "XKQFieldSettingException.h"
#include "XKQFilterRows.h"
#include "XKQGridExpression.h"
#include "XKQTableSettings.h"
#include "XKQTitleRows.h"

#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Records the order of the document's hooks.
class HookedGridSetting : public XKQGridSetting
{
public:
    QStringList calls;
    // Only records the call, so the order of leaving and loading can be compared as a list of
    // strings.
    void deactivating() override { calls << "deactivating"; }
    void loadContent() override
    {
        // Recorded before the base class loads, so an attempt is listed even if it raises. For a
        // document on a file, the content is the file name.
        calls << "load " + content();
        XKQGridSetting::loadContent();
    }
};

std::unique_ptr<HookedGridSetting> hookedSetting()
{
    auto setting = std::make_unique<HookedGridSetting>();
    // The parts are made by this separate call after construction, so it has to happen before a
    // test touches columns or rows.
    setting->createParts();
    return setting;
}

// A document of n columns, the first fixed, with one table setting.
std::unique_ptr<NamedGridSetting> gridWithColumns(int n)
{
    // The named variant is used because its field settings accept valid field names at the end of
    // an update; those of the plain document accept none.
    auto setting = NamedGridSetting::create();
    for (int i = 0; i < n; ++i)
        setting->colSettings()->insertColumn(-1);
    setting->tableSettings()->insertTableSetting(-1);
    return setting;
}

// Appends one number per row in a fixed order: title rows, filter rows, then for each table its
// field settings, header rows and total rows. It returns the length of the whole list, so pass an
// empty one to get the number of rows.
int cellsInEveryRow(const XKQGridSetting &setting, QStringList &counts)
{
    for (int i = 0; i < setting.titleRows()->count(); ++i)
        counts << QString::number(setting.titleRows()->item(i)->count());
    for (int i = 0; i < setting.filterRows()->count(); ++i)
        counts << QString::number(setting.filterRows()->item(i)->count());
    for (int t = 0; t < setting.tableSettings()->count(); ++t) {
        const XKQTableSetting *table = setting.tableSettings()->item(t);
        counts << QString::number(table->fieldSettingCount());
        for (int i = 0; i < table->headerRowCount(); ++i)
            counts << QString::number(table->headerRow(i)->count());
        for (int i = 0; i < table->totalRowCount(); ++i)
            counts << QString::number(table->totalRow(i)->count());
    }
    return counts.size();
}

} // namespace

TEST(GridExpression, PlainTextAndPrefix)
{
    EXPECT_TRUE(isPlainText(QString()));
    EXPECT_TRUE(isPlainText(QStringLiteral("Name")));
    EXPECT_FALSE(isPlainText(QStringLiteral("=Name")));
    // The plain text test looks at the very first character, so a space before the equals sign
    // makes the text plain.
    EXPECT_TRUE(isPlainText(QStringLiteral(" =Name")));
    // Stripping, by contrast, trims first: the text becomes =A+B and then loses the sign. A lone
    // sign or only spaces leave an empty string.
    EXPECT_EQ(stripExpressionPrefix(QStringLiteral(" =A+B ")), QStringLiteral("A+B"));
    EXPECT_EQ(stripExpressionPrefix(QStringLiteral("=")), QString());
    EXPECT_EQ(stripExpressionPrefix(QStringLiteral("   ")), QString());
    EXPECT_EQ(stripExpressionPrefix(QStringLiteral(" Qty ")), QStringLiteral("Qty"));
}

TEST(GridSettingDocument, FreshDocumentHasOneEmptyTitleRowAndClearRemovesIt)
{
    auto setting = newGridSetting();
    EXPECT_EQ(setting->titleRows()->count(), 1);
    // The title row is there from the start but has no cells, because there are no columns yet.
    EXPECT_EQ(setting->titleRows()->item(0)->count(), 0);
    EXPECT_EQ(setting->colSettings()->count(), 0);
    EXPECT_EQ(setting->filterRows()->count(), 0);
    EXPECT_EQ(setting->tableSettings()->count(), 0);
    EXPECT_TRUE(setting->isUpdating());
    EXPECT_EQ(setting->fixedCols(), 1);
    EXPECT_EQ(setting->gridLineColor(), 0xFF7D7D7Du);
    EXPECT_EQ(setting->invalidValueLabel(), QStringLiteral("! invalid value"));
    // Clearing does not return to the fresh state: the title row goes too, leaving no rows.
    setting->clear();
    EXPECT_EQ(setting->titleRows()->count(), 0);
}

TEST(GridSettingDocument, NameIsTheCompleteBaseName)
{
    auto setting = newGridSetting();
    EXPECT_TRUE(setting->name().isEmpty());
    // Only the last extension is cut, so the inner dot stays and the name is Element.Left, not
    // Element. The caption follows the name here.
    setting->setContent(QStringLiteral("/layouts/Element.Left.TVF"));
    EXPECT_EQ(setting->name(), QStringLiteral("Element.Left"));
    EXPECT_EQ(setting->caption(), QStringLiteral("Element.Left"));
    EXPECT_EQ(setting->fileExtension(), QStringLiteral("TVF"));
    EXPECT_EQ(newRecordGridSetting()->fileFilter(),
              QStringLiteral("RecordGridSetting files(*.RGF)|*.RGF"));
}

TEST(GridSettingDocument, StateSettersDoNothingForTheCurrentValue)
{
    auto setting = hookedSetting();
    // With this kind the content is taken as the layout text itself and not as a file name.
    setting->setContentKind(XKQCustomGridSetting::XmlText);
    setting->setActive(true);
    EXPECT_TRUE(setting->isActive());
    EXPECT_TRUE(setting->isLoaded());
    // One entry with nothing after the space, since the content is empty.
    EXPECT_EQ(setting->calls, QStringList{"load "});
    setting->setActive(true);
    EXPECT_EQ(setting->calls.size(), 1);
    // A visible column beyond the fixed ones is needed to leave the update state.
    setting->colSettings()->insertColumn(-1);
    setting->colSettings()->insertColumn(-1);
    setting->setUpdating(false);
    EXPECT_FALSE(setting->isUpdating());
    // A repeat of the current state must neither raise nor switch back.
    setting->setUpdating(false);
    EXPECT_FALSE(setting->isUpdating());
}

TEST(GridSettingDocument, NewFileNameReloadsAnActiveDocument)
{
    QTemporaryDir dir;
    auto source = newGridSetting();
    source->colSettings()->insertColumn(-1);
    source->colSettings()->insertColumn(-1);
    const QString first = dir.filePath("First.TVF");
    const QString second = dir.filePath("Second.TVF");
    // The first file gets two columns and the second three, so the column count tells which one
    // was loaded.
    source->saveToFile(first);
    source->colSettings()->insertColumn(-1);
    source->saveToFile(second);

    auto setting = hookedSetting();
    setting->setFileName(first);
    // An inactive document only remembers the name; loading waits for activation.
    EXPECT_TRUE(setting->calls.isEmpty());
    setting->setActive(true);
    EXPECT_EQ(setting->colSettings()->count(), 2);
    // Setting the same name again must not load again, so the list of calls stays at one entry.
    setting->setFileName(first);
    EXPECT_EQ(setting->calls.size(), 1);
    setting->setFileName(second);
    // A new name on an active document first leaves the active state and then loads, all inside
    // setFileName.
    EXPECT_EQ(setting->calls, (QStringList{"load " + first, "deactivating", "load " + second}));
    EXPECT_EQ(setting->colSettings()->count(), 3);
}

TEST(GridSettingDocument, MissingOrMalformedLayoutRaisesAndLeavesTheDocumentInactive)
{
    QTemporaryDir dir;
    QFile broken(dir.filePath("Broken.TVF"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<?xml version=\"1.0\"?>\n<o:GridSetting>\n  <a:FixedCols>1</a:Fixed>\n");
    // Closing writes the buffered text to disk before the document opens the same file.
    broken.close();
    struct Case
    {
        QString fileName;
        QString expected;
    };
    const Case cases[] = {
        {dir.filePath("Missing.TVF"), "Missing.TVF"},
        {broken.fileName(), "line 3"},
    };
    for (const Case &c : cases) {
        auto setting = newGridSetting();
        // Naming a missing or broken file raises nothing yet; the error comes with activation.
        setting->setFileName(c.fileName);
        try {
            setting->setActive(true);
            // Reached only if activation did not raise. A try block is used because the message
            // has to be examined, not just the type.
            ADD_FAILURE() << qPrintable(c.fileName);
        } catch (const XKQException &e) {
            EXPECT_TRUE(e.message().contains(c.expected)) << qPrintable(e.message());
            // Both messages must name the file, so a user can tell which layout failed.
            EXPECT_TRUE(e.message().contains(QFileInfo(c.fileName).fileName()));
        }
        // The state flags must not be left set by the failed attempt.
        EXPECT_FALSE(setting->isActive());
        EXPECT_FALSE(setting->isLoaded());
    }
}

TEST(GridSettingDocument, StoredXmlTextStartsWithTheRootAndLoadsBack)
{
    struct Case
    {
        std::unique_ptr<XKQCustomGridSetting> source;
        std::unique_ptr<XKQCustomGridSetting> target;
        const char *root;
    };
    // Each document type has its own root element. The cases hold unique pointers and cannot be
    // copied, so the loop takes them by reference.
    Case cases[] = {{newGridSetting(), newGridSetting(), "<o:GridSetting"},
                    {newRecordGridSetting(), newRecordGridSetting(), "<o:RecordGridSetting"}};
    for (Case &c : cases) {
        c.source->setDescription(QStringLiteral("Stored"));
        c.source->storeAsXmlText();
        // The stored text begins directly with the root, with no XML declaration in front, unlike
        // the broken file in the test above.
        EXPECT_TRUE(c.source->content().startsWith(QLatin1String(c.root))) << c.root;
        c.target->setContentKind(XKQCustomGridSetting::XmlText);
        c.target->setContent(c.source->content());
        c.target->setActive(true);
        EXPECT_EQ(c.target->description(), QStringLiteral("Stored")) << c.root;
    }
}

TEST(GridSettingDocument, XmlTextContentLoadsAndEmptyContentOnlyClears)
{
    auto source = newGridSetting();
    source->colSettings()->insertColumn(-1);
    source->setDescription(QStringLiteral("From text"));
    source->storeAsXmlText();

    auto setting = newGridSetting();
    setting->setContentKind(XKQCustomGridSetting::XmlText);
    setting->setContent(source->content());
    setting->setActive(true);
    EXPECT_EQ(setting->description(), QStringLiteral("From text"));
    EXPECT_EQ(setting->colSettings()->count(), 1);

    // Empty text is not a parse error: the document becomes active, and the load clears the title
    // row that a new document has.
    auto empty = newGridSetting();
    empty->setContentKind(XKQCustomGridSetting::XmlText);
    empty->setActive(true);
    EXPECT_TRUE(empty->isActive());
    EXPECT_EQ(empty->titleRows()->count(), 0);
}

TEST(Columns, InsertingAColumnAddsOneCellToEveryRowAtItsPosition)
{
    auto setting = gridWithColumns(2);
    // A second table shows that the change reaches each table and not just the first.
    setting->tableSettings()->insertTableSetting(-1);
    setting->titleRows()->insertTitleRow(-1);
    setting->filterRows()->insertFilterRow(-1);
    for (int t = 0; t < 2; ++t) {
        setting->tableSettings()->item(t)->insertHeaderRow(-1);
        setting->tableSettings()->item(t)->insertTotalRow(-1);
    }
    // The two marked cells sit in column 1, where the new column goes, so they must move to column
    // 2 with their contents.
    setting->titleRows()->item(0)->cell(1)->setCaption(QStringLiteral("Second"));
    setting->tableSettings()->item(1)->totalRow(0)->cell(1)->setValue(QStringLiteral("=sum"));

    setting->colSettings()->insertColumn(1);
    QStringList counts;
    // Two title rows and one filter row, then three rows for each of two tables: the field
    // settings, a header row and a total row. That makes 3 + 6 = 9.
    EXPECT_EQ(cellsInEveryRow(*setting, counts), 9);
    EXPECT_EQ(counts.join(','), QStringLiteral("3,3,3,3,3,3,3,3,3"));
    EXPECT_EQ(setting->titleRows()->item(0)->cell(2)->caption(), QStringLiteral("Second"));
    EXPECT_EQ(setting->tableSettings()->item(1)->totalRow(0)->cell(2)->value(),
              QStringLiteral("=sum"));
    // The new column lands behind the one fixed column, so the fixed count stays.
    EXPECT_EQ(setting->fixedCols(), 1);
}

TEST(Columns, DeletingAFixedColumnCountsTheFixedColumnsDown)
{
    struct Case
    {
        int deleted;
        int fixedAfter;
    };
    // One column is fixed. Deleting column 0 removes it and leaves none, while deleting column 2
    // is beyond the fixed part and leaves one.
    for (const Case &c : {Case{0, 0}, Case{2, 1}}) {
        auto setting = gridWithColumns(3);
        setting->colSettings()->deleteColumn(c.deleted);
        EXPECT_EQ(setting->fixedCols(), c.fixedAfter);
        EXPECT_EQ(setting->tableSettings()->item(0)->fieldSettingCount(), 2);
    }
}

TEST(Columns, PositionsOutsideTheListRaise)
{
    auto setting = gridWithColumns(2);
    // With two columns the valid positions are 0 and 1. Here -1 is refused, although insertion
    // takes it to mean append.
    EXPECT_THROW(setting->colSettings()->deleteColumn(2), XKQException);
    EXPECT_THROW(setting->colSettings()->deleteColumn(-1), XKQException);
    EXPECT_THROW(setting->colSettings()->moveColumn(0, 2), XKQException);
    EXPECT_THROW(setting->colSettings()->item(5), XKQException);
    // The arguments are source column, target position and number of copies. Source 3 does not
    // exist, position 3 is past the append position 2, and of the negative positions -1 alone is
    // accepted.
    EXPECT_THROW(setting->colSettings()->insertColumnCopies(3, 0, 1), XKQException);
    EXPECT_THROW(setting->colSettings()->insertColumnCopies(0, 3, 1), XKQException);
    EXPECT_THROW(setting->colSettings()->insertColumnCopies(0, -2, 1), XKQException);
    // Each refusal must come before anything is changed.
    EXPECT_EQ(setting->colSettings()->count(), 2);
}

TEST(Columns, MoveColumnMovesTheCellsOfEveryRow)
{
    auto setting = gridWithColumns(3);
    setting->titleRows()->item(0)->cell(0)->setCaption(QStringLiteral("A"));
    setting->tableSettings()->item(0)->fieldSetting(0)->setEditFieldName(QStringLiteral("FA"));
    // The pointer is kept to show that the same object moves; a copy in its place would break
    // those who hold it.
    XKQColSetting *moved = setting->colSettings()->item(0);
    setting->colSettings()->moveColumn(0, 2);
    EXPECT_EQ(setting->colSettings()->item(2), moved);
    EXPECT_EQ(setting->titleRows()->item(0)->cell(2)->caption(), QStringLiteral("A"));
    EXPECT_EQ(setting->tableSettings()->item(0)->fieldSetting(2)->editFieldName(),
              QStringLiteral("FA"));
}

TEST(Columns, EndUpdateNeedsAVisibleColumnBeyondTheFixedOnes)
{
    auto onlyFixed = gridWithColumns(1);
    // The only column is fixed, so nothing is left to scroll or show beside it, and the document
    // stays in the update state.
    EXPECT_THROW(onlyFixed->setUpdating(false), XKQException);
    EXPECT_TRUE(onlyFixed->isUpdating());

    auto hidden = gridWithColumns(3);
    // Column 0 stays visible but is fixed, so it does not count.
    hidden->colSettings()->item(1)->setVisible(false);
    hidden->colSettings()->item(2)->setVisible(false);
    try {
        hidden->setUpdating(false);
        ADD_FAILURE();
    } catch (const XKQException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("No Non Fixed Column to Display"));
    }
    // One visible column beyond the fixed ones is enough, and the document can be switched after
    // an earlier failure.
    hidden->colSettings()->item(2)->setVisible(true);
    EXPECT_NO_THROW(hidden->setUpdating(false));
}

TEST(Columns, EqualConditionsMakeSeparateGroupsInTheBaseList)
{
    auto setting = gridWithColumns(3);
    // The setter trims the outer spaces, so both columns end up with the same condition text.
    setting->colSettings()->item(1)->setVisibleCondition(QStringLiteral(" =Kind = 1 "));
    setting->colSettings()->item(2)->setVisibleCondition(QStringLiteral("=Kind = 1"));
    EXPECT_EQ(setting->colSettings()->item(1)->visibleCondition(), QStringLiteral("=Kind = 1"));
    setting->setUpdating(false);
    // The base list still makes one group per conditional column and does not join equal texts.
    EXPECT_EQ(setting->colSettings()->visibleGroups().size(), 2u);
    // In the run state the condition can no longer be changed, so the groups cannot go stale.
    EXPECT_THROW(setting->colSettings()->item(1)->setVisibleCondition(QString()), XKQException);
}

TEST(Columns, IdentityAndCaptionsFromTheTitleRows)
{
    auto setting = gridWithColumns(2);
    // Two rows are added to the one a new document has, which gives rows 0 to 2.
    setting->titleRows()->insertTitleRow(-1);
    setting->titleRows()->insertTitleRow(-1);
    XKQTitleRows *rows = setting->titleRows();
    rows->item(0)->cell(1)->setCaption(QStringLiteral("A"));
    rows->item(1)->cell(1)->setCaption(QStringLiteral("a"));
    rows->item(2)->cell(1)->setCaption(QStringLiteral("C"));
    // The identity joins the captions from top to bottom and drops one that repeats the caption
    // above, ignoring case: A, a, C becomes A|C.
    EXPECT_EQ(setting->colSettings()->item(1)->columnIdentity(), QStringLiteral("A|C"));
    // An identity set on the column takes the place of the one built from captions.
    setting->colSettings()->item(1)->setIdentity(QStringLiteral("Own"));
    EXPECT_EQ(setting->colSettings()->item(1)->columnIdentity(), QStringLiteral("Own"));

    rows->item(0)->cell(1)->setMergeId(4);
    rows->item(1)->cell(1)->setMergeId(4);
    rows->item(1)->cell(1)->setCaption(QStringLiteral("B"));
    // Rows 0 and 1 share a merge id, so row 1 shows the caption of the first merged cell, A,
    // instead of its own B. Unlike the identity, this caption keeps the repetition.
    EXPECT_EQ(rows->columnCaption(1), QStringLiteral("A|A|C"));
}

TEST(Columns, InsertTitleRowBeyondTheListAppends)
{
    auto setting = gridWithColumns(2);
    setting->titleRows()->clear();
    // Position 5 in an empty list appends instead of raising, which differs from the rule list.
    // The new row gets a cell for each of the two existing columns.
    XKQTitleRow *row = setting->titleRows()->insertTitleRow(5);
    EXPECT_EQ(setting->titleRows()->item(0), row);
    EXPECT_EQ(row->count(), 2);
}

TEST(Columns, SetColumnCountFillsEveryRowAndNeverRemoves)
{
    auto setting = NamedGridSetting::create();
    // The table and its header row are made before any column exists, so their cells have to be
    // added as the columns arrive.
    setting->tableSettings()->insertTableSetting(-1)->insertHeaderRow(-1);
    setting->colSettings()->setColumnCount(3);
    EXPECT_EQ(setting->tableSettings()->item(0)->fieldSettingCount(), 3);
    EXPECT_EQ(setting->tableSettings()->item(0)->headerRow(0)->count(), 3);
    // A smaller number is ignored; columns are removed by deleteColumn or removeMarkedColumns.
    setting->colSettings()->setColumnCount(1);
    EXPECT_EQ(setting->colSettings()->count(), 3);
}

TEST(Columns, AFactoryMadeFilterRowHasACellPerColumnATitleRowNone)
{
    auto setting = gridWithColumns(3);
    // The factories return rows that are in no list, so the test owns them. They are declared
    // after the document and are therefore destroyed before it.
    const std::unique_ptr<XKQFilterRow> filterRow(setting->filterRows()->createFilterRow());
    ASSERT_EQ(filterRow->count(), 3);
    EXPECT_EQ(filterRow->cell(2)->owner(), filterRow.get());
    const std::unique_ptr<XKQTitleRow> titleRow(setting->titleRows()->createTitleRow());
    // The cells of a title row come with insertTitleRow, not with the factory. Code that uses the
    // factory directly has to add them.
    EXPECT_EQ(titleRow->count(), 0);
}

TEST(Columns, CopiesKeepCellsAndFieldDefinitionsAndGoAgainWhenMarkedRemoved)
{
    // Position 2 of two columns and -1 both append.
    for (const int position : {2, -1}) {
        SCOPED_TRACE(position);
        auto setting = gridWithColumns(2);
        setting->filterRows()->insertFilterRow(-1);
        setting->tableSettings()->item(0)->insertHeaderRow(-1);
        XKQColSetting *source = setting->colSettings()->item(1);
        source->setDisplayWidth(120);
        // Set on both the column and its field setting so that the different treatment by the copy
        // can be seen below.
        source->extPropDefs()->add()->setCode(QStringLiteral("Unit"));
        setting->titleRows()->item(0)->cell(1)->setCaption(QStringLiteral("Qty"));
        setting->filterRows()->item(0)->cell(1)->setEditorName(QStringLiteral("Combo"));
        XKQFieldSetting *field = setting->tableSettings()->item(0)->fieldSetting(1);
        field->setEditFieldName(QStringLiteral("Qty"));
        field->extPropDefs()->add()->setCode(QStringLiteral("Format"));
        setting->tableSettings()->item(0)->headerRow(0)->cell(1)->setValue(QStringLiteral("=Sum"));

        // Makes two copies of column 1. Either position puts them at 2 and 3, behind the existing
        // columns.
        setting->colSettings()->insertColumnCopies(1, position, 2);
        ASSERT_EQ(setting->colSettings()->count(), 4);
        for (int i = 2; i < 4; ++i) {
            const XKQColSetting *copy = setting->colSettings()->item(i);
            // The mark is what later separates copies from the columns they came from.
            EXPECT_TRUE(copy->isMarked());
            EXPECT_EQ(copy->displayWidth(), 120);
            EXPECT_EQ(copy->extPropDefs()->count(), 0); // a column's own definitions are not copied
            EXPECT_EQ(setting->titleRows()->item(0)->cell(i)->caption(), QStringLiteral("Qty"));
            EXPECT_EQ(setting->filterRows()->item(0)->cell(i)->editorName(),
                      QStringLiteral("Combo"));
            const XKQTableSetting *table = setting->tableSettings()->item(0);
            EXPECT_EQ(table->fieldSetting(i)->editFieldName(), QStringLiteral("Qty"));
            // The field setting's definition is copied along, unlike the column's own.
            EXPECT_EQ(table->fieldSetting(i)->extPropDefs()->count(), 1);
            EXPECT_EQ(table->headerRow(0)->cell(i)->value(), QStringLiteral("=Sum"));
        }
        // Removes the two marked copies and keeps both unmarked originals.
        setting->colSettings()->removeMarkedColumns();
        EXPECT_EQ(setting->colSettings()->count(), 2);
    }
}

TEST(TableSettings, FieldNameChecksAtEndUpdate)
{
    struct Case
    {
        const char *editFieldName;
        const char *saveFieldName;
        const char *message; // empty: passes
    };
    // A leading # or & is accepted, while a space inside a name is not. The wording depends on the
    // field: a plain edit name, an edit name with &, and a save name each have their own message.
    const Case cases[] = {
        {"", "", ""},
        {"Qty", "", ""},
        {"#Qty", "", ""},
        {"&Qty", "", ""},
        {"Qty", "#Total", ""},
        {"Q ty", "", "Invalid Edit Field Name[Q ty] of Table[DB.T]"},
        {"&Q ty", "", "Table [DB.T] has illegal field name [&Q ty]"},
        {"Qty", "To tal", "Table[DB.T] has a valide written field name[To tal]"},
    };
    for (const Case &c : cases) {
        auto setting = gridWithColumns(2);
        XKQTableSetting *table = setting->tableSettings()->item(0);
        // Both parts are set because the messages name the table as DB.T.
        table->setRefDatabaseName(QStringLiteral("DB"));
        table->setRefTableName(QStringLiteral("T"));
        table->fieldSetting(1)->setEditFieldName(QString::fromUtf8(c.editFieldName));
        table->fieldSetting(1)->setSaveFieldName(QString::fromUtf8(c.saveFieldName));
        // An empty expected message marks a case that must pass, so the end of the update must not
        // raise.
        if (!*c.message) {
            EXPECT_NO_THROW(setting->setUpdating(false)) << c.editFieldName;
            continue;
        }
        try {
            setting->setUpdating(false);
            ADD_FAILURE() << c.editFieldName;
        } catch (const XKQFieldSettingException &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
        // After a failed check the document is still open for correction.
        EXPECT_TRUE(setting->isUpdating());
    }
}

TEST(TableSettings, TheBaseFieldSettingAcceptsNoName)
{
    auto setting = newGridSetting();
    setting->colSettings()->insertColumn(-1);
    setting->colSettings()->insertColumn(-1);
    // Qty passes in the named variant above, so the refusal comes from the base class and not from
    // the name.
    setting->tableSettings()->insertTableSetting(-1)->fieldSetting(1)->setEditFieldName("Qty");
    EXPECT_THROW(setting->setUpdating(false), XKQFieldSettingException);
}

TEST(TableSettings, FailingFieldNamesItsTableAndPosition)
{
    auto setting = gridWithColumns(3);
    // The bad name goes in the second table's third field, so that neither expected index is 0 and
    // a default value cannot pass for a right answer.
    setting->tableSettings()->insertTableSetting(-1)->fieldSetting(2)->setEditFieldName("Bad name");
    try {
        setting->setUpdating(false);
        ADD_FAILURE();
    } catch (const XKQFieldSettingException &e) {
        EXPECT_EQ(e.tableIndex(), 1);
        EXPECT_EQ(e.fieldIndex(), 2);
        EXPECT_EQ(e.code(), -1);
    }
}

TEST(TableSettings, DisplayAndTableNames)
{
    auto setting = gridWithColumns(2);
    XKQTableSetting *table = setting->tableSettings()->item(0);
    XKQFieldSetting *field = table->fieldSetting(1);
    // With neither an expression nor an edit field there is nothing to show.
    EXPECT_TRUE(field->effectiveDisplayExpr().isEmpty());
    field->setEditFieldName(QStringLiteral("Qty"));
    // Without an expression of its own the field falls back to an equals sign followed by the edit
    // field name.
    EXPECT_EQ(field->effectiveDisplayExpr(), QStringLiteral("=Qty"));
    EXPECT_EQ(field->displayFieldName(), QStringLiteral("Qty"));
    field->setDisplayExpr(QStringLiteral("= Qty "));
    // The name is taken from the expression by removing the sign and the spaces, so it comes out
    // the same as before.
    EXPECT_EQ(field->displayFieldName(), QStringLiteral("Qty"));
    // Once an expression is set, displaysField is false, even though that expression only names
    // the field.
    EXPECT_FALSE(field->displaysField());
    table->setRefTableName(QStringLiteral("T"));
    // Without a database name there is no leading dot.
    EXPECT_EQ(table->tableName(), QStringLiteral("T"));
    table->setRefDatabaseName(QStringLiteral("DB"));
    EXPECT_EQ(table->tableName(), QStringLiteral("DB.T"));
    setting->setUpdating(false);
    // Table names are locked in the run state, as the visible condition of a column is.
    EXPECT_THROW(table->setRefTableName(QStringLiteral("U")), XKQException);
    EXPECT_NO_THROW(field->checkRunState());
    setting->setUpdating(true);
    // The check passes in the run state and raises once the document is being updated again.
    EXPECT_THROW(field->checkRunState(), XKQException);
}

// A new field setting is not default, because showing the edit text as display text is on from the
// start. The other cases switch it off first, so that each tests one further difference.
TEST(TableSettings, AFieldSettingIsDefaultOnlyWithoutValuesAndWithoutEditText)
{
    struct Case
    {
        const char *name;
        std::function<void(XKQFieldSetting *)> change;
        bool isDefault;
    };
    const Case cases[] = {
        {"as made", [](XKQFieldSetting *) {}, false},
        {"edit text off", [](XKQFieldSetting *f) { f->setEditTextIsDisplayText(false); }, true},
        {"identity of the caption",
         [](XKQFieldSetting *f) {
             f->setEditTextIsDisplayText(false);
             // Differs from the caption Qty in case alone, so it counts as the identity the column
             // would have anyway.
             f->setCellIdentity(QStringLiteral("QTY"));
         },
         true},
        {"identity of its own",
         [](XKQFieldSetting *f) {
             f->setEditTextIsDisplayText(false);
             f->setCellIdentity(QStringLiteral("Own"));
         },
         false},
        {"merged",
         [](XKQFieldSetting *f) {
             f->setEditTextIsDisplayText(false);
             f->setMergeId(2);
         },
         false},
        {"centred",
         [](XKQFieldSetting *f) {
             f->setEditTextIsDisplayText(false);
             // Changes the format in place through the returned reference; a format value alone is
             // enough to make the setting non-default.
             f->cellFormat().horzAlignment = 3;
         },
         false},
    };
    for (const Case &c : cases) {
        auto setting = gridWithColumns(2);
        // Set before the change is applied, since the identity cases are judged against this
        // caption.
        setting->titleRows()->item(0)->cell(1)->setCaption(QStringLiteral("Qty"));
        XKQFieldSetting *field = setting->tableSettings()->item(0)->fieldSetting(1);
        c.change(field);
        EXPECT_EQ(field->isDefault(), c.isDefault) << c.name;
    }
}

TEST(TableSettings, CloneIsACopyOutsideTheList)
{
    auto setting = gridWithColumns(2);
    XKQTableSetting *table = setting->tableSettings()->item(0);
    table->setRefTableName(QStringLiteral("Floor"));
    table->extPropDefs()->add()->setCode(QStringLiteral("Key"));
    table->fieldSetting(1)->extPropDefs()->add()->setCode(QStringLiteral("Unit"));
    table->rules()->insertRule(-1, grtReadonly);
    // The caller owns the clone, which is not in the list; the list count below stays at one.
    std::unique_ptr<XKQTableSetting> clone(table->clone());
    EXPECT_TRUE(clone->isClone());
    EXPECT_EQ(clone->refTableName(), QStringLiteral("Floor"));
    EXPECT_EQ(clone->rules()->count(), 1);
    EXPECT_EQ(clone->extPropDefs()->count(), 1);
    // Definitions are copied at both levels, for the table and for its field settings.
    EXPECT_EQ(clone->fieldSetting(1)->extPropDefs()->count(), 1);
    EXPECT_EQ(setting->tableSettings()->count(), 1);
    // The list holds no clone yet, so this must leave the original table alone.
    setting->tableSettings()->removeClones();
    EXPECT_EQ(setting->tableSettings()->count(), 1);
    // Ownership passes to the list here. The released pointer is empty, so the clone is not
    // deleted a second time when the test ends.
    setting->tableSettings()->insert(-1, clone.release());
    // Finds the clone by its mark inside the list and removes it, which leaves the original.
    setting->tableSettings()->removeClones();
    EXPECT_EQ(setting->tableSettings()->count(), 1);
}

TEST(TableSettings, RepeatedDocumentCodeFailsAfterThePartsArePrepared)
{
    auto setting = gridWithColumns(2);
    setting->titleRows()->item(0)->cell(1)->setCaption(QStringLiteral("=Name"));
    setting->extPropDefs()->add()->setCode(QStringLiteral("X"));
    // Two definitions of the document may not share a code. Adding the second raises nothing; the
    // clash is found at the end of the update.
    setting->extPropDefs()->add()->setCode(QStringLiteral("X"));
    try {
        setting->setUpdating(false);
        ADD_FAILURE();
    } catch (const XKQException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Extended attribute code[X] is repeated"));
    }
    EXPECT_TRUE(setting->isUpdating());
    // The cell already knows that its caption is an expression, which shows that the title rows
    // were prepared before the codes were checked. Code that relies on the failed switch undoing
    // this preparation would go wrong.
    EXPECT_FALSE(setting->titleRows()->item(0)->cell(1)->isPlainText());
}

TEST(TableSettings, ExpandRowsArePreparedAndCounted)
{
    auto setting = gridWithColumns(2);
    XKQTableSetting *table = setting->tableSettings()->item(0);
    table->insertTotalRow(-1)->cell(1)->setValue(QStringLiteral("Total"));
    // One cell holds plain text and the other an expression, so both results of the preparation
    // can be compared in one row.
    table->totalRow(0)->cell(0)->setValue(QStringLiteral("=sum(Qty)"));
    setting->setUpdating(false);
    // A total row alone is enough for the document to report expand rows, with no header row
    // present.
    EXPECT_TRUE(setting->tableSettings()->hasExpandRows());
    EXPECT_TRUE(table->totalRow(0)->cell(1)->isPlainText());
    EXPECT_EQ(table->totalRow(0)->cell(1)->resultKind(), 12);
    EXPECT_FALSE(table->totalRow(0)->cell(0)->isPlainText());
}
