// The record grid over Project.RGF: three top-level views (Project, Item, Note), each feeding
// one record setting; the setting's row heights and cells are shorter than its table.
#include "GridSourceFixture.h"
#include "RecordGridFixture.h"
#include "TVQCommand.h"
#include "TVQCustomRowNode.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "TVQFieldSchema.h"
#include "TVQFieldSchemas.h"
#include "TVQLookupItems.h"
#include "TVQRecordFieldSettings.h"
#include "TVQRecordGridDataSource.h"
#include "TVQRecordGridSetting.h"
#include "TVQRecordSettings.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <memory>

using namespace tvq;

namespace {

struct RecordGridTest : ::testing::Test, gridsource::RecordGridModel
{
    TVQRecordGridDataSource source;

    void open(bool withItem)
    {
        if (withItem)
            add(items, "Name", QStringLiteral("Beam"));
        source.loadRecordGridSetting(gridsource::dataFile(QStringLiteral("Project.RGF")));
        source.setViewList(views());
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
    // An empty password shows and edits as the empty text.
    projects.record(0).setAsString(QStringLiteral("Secret"), QString());
    EXPECT_EQ(text(1, 1), QString());
    EXPECT_EQ(source.editData(nullptr, 1, 1).toString(), QString());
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
    EXPECT_EQ(source.columnWidth(5), 40);
    // The place of the cell the setting lacks shows the empty text of a cell without an
    // expression or a field.
    EXPECT_EQ(source.displayData(nullptr, 2, 1), QVariant(QString()));
    EXPECT_EQ(source.fieldSettingAt(4, 0), nullptr);
    EXPECT_EQ(source.fieldSettingAt(0, 3), nullptr);
    EXPECT_FALSE(source.displayData(nullptr, 9, 9).isValid());
}

// A first-row cell switched off at run time leaves its column out when the grid opens.
TEST_F(RecordGridTest, AColumnWhoseFirstCellIsSwitchedOffIsLeftOut)
{
    open(true);
    const int shown = source.columnCount();
    source.setActive(false);
    source.recordGridSetting()->cellFieldSetting(0, 1)->setVisible(false);
    source.setActive(true);
    EXPECT_EQ(source.columnCount(), shown - 1);
}

// Every variable its expressions read fails, as an engine error inside the evaluation would.
struct FailingRecordGrid : TVQRecordGridDataSource
{
    void queryVarValue(void *, int, int, const JXPVarNode &) override
    {
        throw TVQException(QStringLiteral("The variable cannot be read"), -1);
    }
};

TEST(RecordGridValues, AFailedEvaluationShowsTheEmptyText)
{
    gridsource::RecordGridModel records;
    FailingRecordGrid source;
    source.loadRecordGridSetting(gridsource::dataFile(QStringLiteral("Project.RGF")));
    source.setViewList(records.views());
    source.setActive(true);
    // The expression cell (its label is "#N/A") shows nothing; a plain field cell is unaffected.
    const QVariant shown = source.displayData(nullptr, 0, 1);
    EXPECT_EQ(shown.type(), QVariant::String);
    EXPECT_EQ(shown.toString(), QString());
    EXPECT_EQ(source.displayData(nullptr, 0, 0).toString(), QStringLiteral("Tower"));
}

TEST_F(RecordGridTest, OpeningNeedsOneViewPerRecordSetting)
{
    source.loadRecordGridSetting(gridsource::dataFile(QStringLiteral("Project.RGF")));
    EXPECT_EQ(source.recordGridSetting()->fileName(),
              gridsource::dataFile(QStringLiteral("Project.RGF")))
        << "a loaded setting knows its file before it opens";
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
        {2, 0, "", item, "Name", ""},              // a null rule result writes the empty text
        {0, 1, "<X>", project, "Name", "Spire"},   // an expression cell has no field
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_TRUE(source.setEditData(nullptr, c.row, c.column, c.value));
        EXPECT_EQ(c.record.asString(QLatin1String(c.field)), c.stored);
    }
    EXPECT_FALSE(item.findField(QStringLiteral("Name")).isNull());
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

namespace {

TEST_F(RecordGridTest, FormatsComeFromTheCellsAndTheRecordSettingsRules)
{
    open(true);
    TVQCustomRowNode *root = source.rootNode();
    // The project's name cell: 11 pt navy on light yellow (stored as 0x00BBGGRR).
    EXPECT_EQ(source.font(root, 0, 0).pointSize(), 11);
    EXPECT_FALSE(source.font(root, 0, 0).bold());
    EXPECT_EQ(source.foregroundColor(root, 0, 0), QColor(0x00, 0x00, 0x80));
    EXPECT_EQ(source.backgroundColor(root, 0, 0), QColor(0xFF, 0xFF, 0xF0));
    // The password cell: right and top; the margin rule of the project's record setting.
    EXPECT_EQ(source.alignment(root, 1, 1), 0x0A | 0x28);
    EXPECT_EQ(source.cellMargins(root, 1, 1), 1 | 2 << 8 | 6 << 16 | 4 << 24);
    EXPECT_EQ(source.cellMargins(root, 1, 0), 0) << "the note has no margin rule";
    EXPECT_EQ(source.imageIndex(root, 0, 0), -1);
    // The item's edit style and form rules; cells without a row answer the defaults.
    EXPECT_EQ(source.editStyle(root, 2, 0), 4);
    EXPECT_TRUE(source.hasEditForm(root, 2, 0));
    EXPECT_FALSE(source.hasEditForm(root, 0, 0));
    EXPECT_EQ(source.font(root, 5, 0), QFont());
    EXPECT_FALSE(source.backgroundColor(root, 5, 0).isValid());
    EXPECT_EQ(source.alignment(root, 0, 7), 1);

    // Captions: the corner reads the last caption cell; header alignments their formats.
    EXPECT_EQ(source.cornerText().toString(), QStringLiteral("No."));
    EXPECT_EQ(source.cornerAlignment(), 0x0C | 0x80);
    EXPECT_EQ(source.headerCellAlignment(0, 0), 0x80) << "column 0 reads the row caption";
    EXPECT_EQ(source.headerCellAlignment(0, 1), 0x09 | 0x80);

    // A font rule applies once its condition holds, colour included.
    projects.record(0).setAsString(QStringLiteral("Name"), QStringLiteral("Spire"));
    EXPECT_TRUE(source.font(root, 0, 0).bold());
    EXPECT_EQ(source.font(root, 0, 0).pointSize(), 12);
    EXPECT_EQ(source.foregroundColor(root, 0, 0), QColor(Qt::red));
}

// The item's name cell shows an expression over the item's fields: "&Field" reads the field's
// expression text, or an enumeration's or date-time's text, where "Field" reads its value.
TEST_F(RecordGridTest, AnAmpersandVariableReadsTheFieldsExpressionText)
{
    TVQRecord item = add(items, "Name", QStringLiteral("Beam"));
    item.setAsFloat(QStringLiteral("Qty"), 6);
    item.setExpression(QStringLiteral("Qty"), QStringLiteral("2*3"));
    item.setAsString(QStringLiteral("Due"), QStringLiteral("2024-03-05 08:30:00"));
    const QString due = item.asString(QStringLiteral("Due"));
    ASSERT_FALSE(due.isEmpty());
    open(false);
    TVQRecordFieldSetting *cell = source.fieldSettingAt(3, 1);
    ASSERT_NE(cell, nullptr);

    struct Case
    {
        const char *expression;
        QString shown;
    };
    const Case cases[] = {
        {"='<' + &Qty + '>'", "<2*3>"},         // the expression text, not the value 6
        {"=Qty + 1", "7"},                      // the value
        {"='<' + &Due + '>'", '<' + due + '>'}, // a date-time field's text
        {"='<' + &Name + '>'", "<>"},           // a field without an expression text
        {"='<' + Name + '>'", "<Beam>"},
    };
    for (const Case &c : cases) {
        cell->setDisplayExpr(QLatin1String(c.expression));
        source.setActive(false);
        source.setActive(true);
        EXPECT_EQ(text(2, 0), c.shown) << c.expression;
    }
}

// A cell naming neither an expression nor a field has no parser: it shows its (empty) expression
// text, a text value, not the invalid value of a missing field.
TEST_F(RecordGridTest, ACellWithoutExpressionOrFieldShowsTheEmptyText)
{
    open(true);
    TVQRecordFieldSetting *cell = source.fieldSettingAt(3, 1);
    ASSERT_NE(cell, nullptr);
    cell->setDisplayExpr(QString());
    cell->setEditFieldName(QString());
    source.setActive(false);
    source.setActive(true);
    ASSERT_EQ(cell->displayParser(), nullptr);
    const QVariant shown = source.displayData(nullptr, 2, 0);
    EXPECT_EQ(shown.userType(), QMetaType::QString);
    EXPECT_EQ(shown.toString(), QString());
}

// Records the column each attribute handler is told, by role.
struct AttributeColumns : TVQQueryCellAttributeEvent
{
    QMap<int, int> columns;

    void queryCellAttribute(TVQCustomRowNode *, int column, TVQField, TVQRecord, int role,
                            QVariant &, bool &) override
    {
        columns.insert(role, column);
    }
};

TEST_F(RecordGridTest, MarginHandlersAreToldTheDataColumnAndTheOthersTheSettingColumn)
{
    open(true);
    AttributeColumns handler;
    source.queryCellAttributeHandlers.append(&handler);
    TVQCustomRowNode *root = source.rootNode();
    for (int column : {0, 1}) {
        SCOPED_TRACE(column);
        handler.columns.clear();
        source.cellMargins(root, 1, column);
        source.backgroundColor(root, 1, column);
        source.font(root, 1, column);
        const QMap<int, int> expected{{262, column}, {8, column + 1}, {6, column + 1}};
        EXPECT_EQ(handler.columns, expected);
    }
}

struct RecordingHandlers : TVQQueryCellValueEvent,
                           TVQGetEditTextEvent,
                           TVQQueryEditHideEvent,
                           TVQQueryEditableEvent,
                           TVQQueryCellAttributeEvent
{
    QStringList calls;
    bool hideWrites = false;

    void queryCellValue(TVQCustomRowNode *, int column, TVQField field, TVQRecord, QVariant &value,
                        bool &) override
    {
        calls << QStringLiteral("value %1 %2").arg(column).arg(field ? field.fieldName() : "-");
        value = value.toString().toUpper();
    }
    void getEditText(TVQCustomRowNode *, int column, TVQField, TVQRecord, QVariant &value,
                     bool &) override
    {
        calls << QStringLiteral("edit %1").arg(column);
        value = value.toString() + QStringLiteral("?");
    }
    void queryEditHide(TVQCustomRowNode *, int column, TVQField field, TVQRecord, QVariant &value,
                       bool &result, bool &handled) override
    {
        calls
            << QStringLiteral("hide %1 %2 %3").arg(column).arg(field.fieldName(), value.toString());
        if (hideWrites) {
            result = false;
            handled = true;
        }
    }
    void queryEditable(TVQCustomRowNode *, int, TVQField, TVQRecord, bool &editable,
                       bool &) override
    {
        editable = false;
    }
    void queryCellAttribute(TVQCustomRowNode *, int column, TVQField, TVQRecord, int role,
                            QVariant &value, bool &) override
    {
        calls << QStringLiteral("attribute %1 %2").arg(column).arg(role);
        if (role == 8)
            value = QColor(Qt::green);
    }
};

TEST_F(RecordGridTest, HandlersHaveTheLastWord)
{
    open(true);
    RecordingHandlers handlers;
    source.queryCellValueHandlers.append(&handlers);
    source.getEditTextHandlers.append(&handlers);
    // Handlers see the setting column: the data column plus the caption column.
    EXPECT_EQ(text(0, 0), QStringLiteral("TOWER"));
    EXPECT_EQ(handlers.calls, QStringList{"value 1 Name"});
    handlers.calls.clear();
    EXPECT_EQ(source.editData(nullptr, 1, 0).toString(), QStringLiteral("PHASE ONE?"));
    EXPECT_EQ(handlers.calls, (QStringList{"value 1 Text", "edit 1"}));
    // The caption column's handlers get the caption column itself.
    handlers.calls.clear();
    EXPECT_EQ(source.verticalHeaderText(0), QStringLiteral("1"));
    EXPECT_EQ(handlers.calls, QStringList{"value 0 -"});

    source.queryEditHideHandlers.append(&handlers);
    handlers.hideWrites = true;
    EXPECT_FALSE(source.setEditData(nullptr, 0, 0, QStringLiteral("Spire")));
    EXPECT_EQ(projects.record(0).asString(QStringLiteral("Name")), QStringLiteral("Tower"));
    handlers.hideWrites = false;
    EXPECT_TRUE(source.setEditData(nullptr, 0, 0, QStringLiteral("Spire")));
    EXPECT_EQ(projects.record(0).asString(QStringLiteral("Name")), QStringLiteral("Spire"));
    EXPECT_TRUE(handlers.calls.contains(QStringLiteral("hide 1 Name Spire")));

    EXPECT_TRUE(source.isCellEditable(nullptr, 0, 0));
    source.queryEditableHandlers.append(&handlers);
    EXPECT_FALSE(source.isCellEditable(nullptr, 0, 0));

    handlers.calls.clear();
    source.queryCellAttributeHandlers.append(&handlers);
    EXPECT_EQ(source.backgroundColor(nullptr, 1, 0), QColor(Qt::green));
    EXPECT_EQ(handlers.calls, QStringList{"attribute 1 8"});
}

TEST_F(RecordGridTest, AHiddenCellShowsItsInvisibleText)
{
    open(true);
    notes.record(0).setAsString(QStringLiteral("Text"), QStringLiteral("Hidden"));
    EXPECT_EQ(text(1, 0), QStringLiteral("(hidden)"));
    EXPECT_FALSE(source.isCellEditable(nullptr, 1, 0));
    // No handler can make a hidden cell editable: none is asked.
    struct EditableEverywhere : TVQQueryEditableEvent
    {
        int asked = 0;
        void queryEditable(TVQCustomRowNode *, int, TVQField, TVQRecord, bool &editable,
                           bool &) override
        {
            ++asked;
            editable = true;
        }
    } handler;
    source.queryEditableHandlers.append(&handler);
    EXPECT_FALSE(source.isCellEditable(nullptr, 1, 0));
    EXPECT_EQ(handler.asked, 0);
    notes.record(0).setAsString(QStringLiteral("Text"), QStringLiteral("Locked"));
    EXPECT_EQ(text(1, 0), QStringLiteral("Locked"));
    EXPECT_EQ(source.backgroundColor(nullptr, 1, 0), QColor(0xFF, 0xCC, 0xCC));
}

struct RecordingObserver : TVQDataSourceViewObserver
{
    QStringList calls;
    void currentChanged(TVQCustomRowNode *node, int column) override
    {
        calls << QStringLiteral("current %1 %2").arg(node ? node->index() : -1).arg(column);
    }
    void rowInserted(TVQCustomRowNode *, int) override {}
    void rowRemoved(TVQCustomRowNode *, int) override {}
    void rowMoved(TVQCustomRowNode *, int, int) override {}
    void cellChanged(TVQCustomRowNode *, int, int) override {}
    void reset() override { calls << QStringLiteral("reset"); }
    void nodesChanged(const TVQCustomRowNodeVector &, int) override {}
    void updateRowNode(TVQCustomRowNode *, int) override {}
};

TEST_F(RecordGridTest, AViewChangeRebuildsTheRowsAtTheEndOfTheOutermostUpdate)
{
    RecordingObserver observer;
    source.addObserver(&observer);
    open(false);
    EXPECT_EQ(observer.calls, QStringList{"reset"});
    ASSERT_EQ(source.rootNode()->childCount(), 2);

    // The item arrives; the grid takes it when the views report the change.
    add(items, "Name", QStringLiteral("Beam"));
    observer.calls.clear();
    source.beginUpdate();
    source.beginUpdate();
    source.viewChanged();
    source.endUpdate();
    EXPECT_TRUE(observer.calls.isEmpty());
    source.endUpdate();
    EXPECT_EQ(observer.calls, QStringList{"reset"});
    EXPECT_EQ(source.rootNode()->childCount(), 3);
    EXPECT_EQ(text(2, 0), QStringLiteral("Beam"));

    // A field that links no view changes no rows.
    observer.calls.clear();
    projects.record(0).setAsString(QStringLiteral("Name"), QStringLiteral("Spire"));
    EXPECT_TRUE(observer.calls.isEmpty());
    EXPECT_EQ(text(0, 0), QStringLiteral("Spire"));

    // Closed, the grid no longer hears its views.
    source.setActive(false);
    observer.calls.clear();
    add(items, "Name", QStringLiteral("Girder"));
    EXPECT_TRUE(observer.calls.isEmpty());
    source.removeObserver(&observer);
}

TEST_F(RecordGridTest, TheCurrentPositionChangesOnlyWhenItDiffers)
{
    open(true);
    RecordingObserver observer;
    source.addObserver(&observer);
    TVQCustomRowNode *project = source.childNode(nullptr, 0);
    TVQCustomRowNode *note = source.childNode(nullptr, 1);
    ASSERT_TRUE(project && note);
    EXPECT_EQ(source.childNode(nullptr, 3), nullptr);
    EXPECT_EQ(source.childNode(nullptr, -1), nullptr);

    source.setCurrent(project, 1);
    source.setCurrent(project, -1); // the same node, no column: nothing
    source.setCurrent(project, 1);  // unchanged: nothing
    source.setCurrent(note, 99);    // a column outside the grid keeps the column
    source.setCurrent(nullptr, 0);  // a null node is taken
    EXPECT_EQ(observer.calls, (QStringList{"current 0 1", "current 1 1", "current -1 0"}));
    EXPECT_TRUE(source.hasChildNodes(nullptr, -1, 0));
    EXPECT_FALSE(source.hasChildNodes(nullptr, 0, 0));
    EXPECT_FALSE(source.hasChildNodes(nullptr, 0, 1));

    // A rebuild deletes the rows: the current position goes back to the root.
    source.setCurrent(note, 0);
    source.setActive(false);
    EXPECT_EQ(source.currentNode(), source.rootNode());
    source.removeObserver(&observer);
}

// One part of the current position at a time; row look-ups by record and view; the setting's
// view options; reopening.
TEST_F(RecordGridTest, PositionPartsRowLookupsAndOptions)
{
    open(true);
    RecordingObserver observer;
    source.addObserver(&observer);
    TVQCustomRowNode *project = source.childNode(nullptr, 0);
    source.setCurrentNode(project);
    source.setCurrentNode(project);
    source.setCurrentColumn(1);
    source.setCurrentColumn(1);
    source.setCurrentRecord(notes.record(0));
    EXPECT_EQ(observer.calls, (QStringList{"current 0 0", "current 0 1", "current 2 1"}));
    source.removeObserver(&observer);

    const TVQRecord item = items.record(0);
    EXPECT_EQ(source.rowNodesOfRecord(item), TVQCustomRowNodeVector{source.childNode(nullptr, 1)});
    EXPECT_EQ(source.rowNodeOfRecordInView(item, source.childNode(nullptr, 1)->viewNode()->view()),
              source.childNode(nullptr, 1));
    EXPECT_EQ(source.rowNodeOfRecordInView(item, projects.createView(QString())), nullptr);
    EXPECT_TRUE(source.rowNodesOfRecord(TVQRecord()).isEmpty());

    TVQRecordGridSetting *setting = source.recordGridSetting();
    setting->setFixedEditCols(2);
    setting->setFixedEditRows(3);
    setting->setOption(goShowAsTree, true);
    setting->setOption(goColSizing, false);
    EXPECT_EQ(source.fixedEditColumnCount(), 2);
    EXPECT_EQ(source.fixedEditRowCount(), 3);
    EXPECT_TRUE(source.showAsTree());
    EXPECT_FALSE(source.allowColumnSizing());
    // Without a parent node a cell has no edit style.
    EXPECT_EQ(source.editStyle(nullptr, 2, 0), 0);

    source.reopen();
    EXPECT_TRUE(source.isActive());
    EXPECT_EQ(text(0, 0), QStringLiteral("Tower"));
}

// A field's look-up text: its own text below status level 2, the look-up list's texts at level 2
// and when the field's table is gone.
TEST(RecordGridLookUpTest, AFieldWithoutATableShowsItsLookUpTexts)
{
    TVQRecordGridDataSource source;
    auto site = std::make_unique<gridsource::RecordGridModel>();
    const TVQFieldSchemas fields = site->items.tableSchema().fieldSchemas();
    const TVQFieldSchema name = fields.item(fields.indexOf(QStringLiteral("Name")));
    name.lookupItems().add(QStringLiteral("Beam"), QStringLiteral("1"));
    name.setLookupText(1, QStringLiteral("(none)"));
    const TVQRecord item =
        gridsource::RecordGridModel::add(site->items, "Name", QStringLiteral("1"));
    const TVQField field = item.findField(QStringLiteral("Name"));
    site->items.setStatusLevel(0);
    EXPECT_EQ(source.lookupDisplayText(field), QStringLiteral("1"));
    site->items.setStatusLevel(2);
    EXPECT_EQ(source.lookupDisplayText(field), QStringLiteral("Beam"));

    site.reset();
    ASSERT_FALSE(item.table());
    EXPECT_EQ(source.lookupDisplayText(field), QStringLiteral("Beam"));
    field.setIsNull(true);
    EXPECT_EQ(source.lookupDisplayText(field), QStringLiteral("(none)"));
}

struct EditLog : TVQCellEditLogEvent
{
    QStringList calls;
    void cellEditLog(TVQCustomRowNode *node, int column, QVariant oldValue, QVariant newValue,
                     TVQCommand command, bool &) override
    {
        calls << QStringLiteral("%1 %2 %3>%4 %5")
                     .arg(node ? node->index() : -1)
                     .arg(column)
                     .arg(oldValue.toString(), newValue.toString())
                     .arg(command.isEmpty() ? "none" : "command");
    }
};

// With a log-command handler, a write hands the engine's command over, described by the
// current record, and tells the edit-log handlers; without one nothing is logged.
TEST_F(RecordGridTest, WritesAreLoggedWhileALogCommandHandlerIsSet)
{
    open(true);
    model.setName(QStringLiteral("Site"));
    gridsource::CommandLog log;
    EditLog edits;
    source.cellEditLogHandlers.append(&edits);
    model.fetchCommand();
    EXPECT_TRUE(source.setEditData(nullptr, 0, 0, QStringLiteral("Spire")));
    EXPECT_TRUE(edits.calls.isEmpty());

    source.setLogCommandHandler(&log);
    source.setCurrent(source.childNode(nullptr, 0), 0);
    model.fetchCommand();
    EXPECT_TRUE(source.setEditData(nullptr, 0, 0, QStringLiteral("Mast")));
    ASSERT_EQ(log.commands.size(), 1);
    EXPECT_EQ(log.commands.at(0).description(), QStringLiteral("SiteProject0IDSpireMast"));
    EXPECT_EQ(edits.calls, QStringList{"0 1 Spire>Mast command"});
}

TEST_F(RecordGridTest, TheLastReleaseDeletesTheDataSource)
{
    struct Counted : TVQRecordGridDataSource
    {
        bool *deleted;
        explicit Counted(bool *flag)
            : deleted(flag)
        {}
        ~Counted() override { *deleted = true; }
    };
    bool deleted = false;
    auto *counted = new Counted(&deleted);
    EXPECT_EQ(counted->retain(), 1);
    EXPECT_EQ(counted->retain(), 2);
    EXPECT_EQ(counted->release(), 1);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(counted->release(), 0);
    EXPECT_TRUE(deleted);
}

} // namespace

namespace {

// The item table as a detail of the project table: a change of its key rebuilds the rows.
TEST(RecordGridLinks, AKeyFieldChangeRebuildsAndAPlainFieldDoesNot)
{
    TVQModel model = testmodel::engine().createModel(false);
    model.setMode(mmDesign);
    TVQTable projects = testmodel::addTable(model, QStringLiteral("Project"),
                                            {{"ID", fkPrimaryKey, dtLongInt},
                                             {"Name", fkNormalData, dtString},
                                             {"Secret", fkNormalData, dtString}});
    TVQTable items = testmodel::addTable(model, QStringLiteral("Item"),
                                         {{"ID", fkPrimaryKey, dtLongInt},
                                          {"ProjectID", fkForeignKey, dtLongInt, "Project"},
                                          {"Name", fkNormalData, dtString}});
    TVQTable notes =
        testmodel::addTable(model, QStringLiteral("Note"),
                            {{"ID", fkPrimaryKey, dtLongInt}, {"Text", fkNormalData, dtString}});
    model.setMode(mmOperating);
    TVQRecord project = gridsource::RecordGridModel::add(projects, "Name", QStringLiteral("Tower"));
    TVQRecord item = gridsource::RecordGridModel::add(items, "Name", QStringLiteral("Beam"));
    item.setAsInteger(QStringLiteral("ProjectID"), project.asInteger(QStringLiteral("ID")));
    gridsource::RecordGridModel::add(notes, "Text", QStringLiteral("Phase one"));

    RecordingObserver observer;
    {
        TVQRecordGridDataSource source;
        source.addObserver(&observer);
        source.loadRecordGridSetting(gridsource::dataFile(QStringLiteral("Project.RGF")));
        source.setViewList({projects.createView(QString()), items.createView(QString()),
                            notes.createView(QString())});
        source.setActive(true);
        // The item's row hangs under the project's.
        ASSERT_EQ(source.rootNode()->childCount(), 2);
        ASSERT_EQ(source.childNode(nullptr, 0)->childCount(), 1);
        EXPECT_EQ(source.displayData(nullptr, 2, 0).toString(), QStringLiteral("Beam"));

        observer.calls.clear();
        item.setAsString(QStringLiteral("Name"), QStringLiteral("Girder"));
        EXPECT_TRUE(observer.calls.isEmpty());
        item.setAsInteger(QStringLiteral("ProjectID"), 99);
        EXPECT_EQ(observer.calls, QStringList{"reset"});
        EXPECT_EQ(source.currentNode(), source.rootNode());
        source.removeObserver(&observer);
    }
}

TEST_F(RecordGridTest, AViewEmptyAtOpeningCompilesItsCellsOnceItHasARecord)
{
    open(false);
    TVQRecordFieldSetting *itemName = source.fieldSettingAt(3, 1);
    ASSERT_NE(itemName, nullptr);
    EXPECT_EQ(itemName->displayParser(), nullptr) << "no table to compile against yet";

    // The item arrives; the rows are rebuilt when the views report the change.
    TVQRecord item = add(items, "Name", QStringLiteral("Beam"));
    source.beginUpdate();
    source.viewChanged();
    source.endUpdate();
    ASSERT_EQ(source.rootNode()->childCount(), 3);
    EXPECT_NE(itemName->displayParser(), nullptr);
    EXPECT_NE(itemName->saveRuleParser(), nullptr);
    // "=Name" shows the field, not its own text; a write goes through the save rule.
    EXPECT_EQ(text(2, 0), QStringLiteral("Beam"));
    EXPECT_TRUE(source.setEditData(nullptr, 2, 0, QStringLiteral("Girder")));
    EXPECT_EQ(item.asString(QStringLiteral("Name")), QStringLiteral("Girder!"));
    // The grid is in run state again: the cell's type can be asked.
    EXPECT_FALSE(source.recordGridSetting()->isUpdating());
    EXPECT_NO_THROW(itemName->displayDataType());
}

TEST_F(RecordGridTest, ACellThatFailsToCompileOnceItsViewHasARecordClosesTheGrid)
{
    // The item's save rule cannot be compiled; with the item view empty at opening nothing
    // compiles it then.
    QFile file(gridsource::dataFile(QStringLiteral("Project.RGF")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray broken = file.readAll().replace("iif(@EditText = ''", "iif((");
    QTemporaryDir dir;
    const QString brokenFile = dir.filePath(QStringLiteral("Broken.RGF"));
    QFile copy(brokenFile);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(broken);
    copy.close();
    RecordingObserver observer;
    source.addObserver(&observer);
    source.loadRecordGridSetting(brokenFile);
    source.setViewList(views());
    source.setActive(true);

    add(items, "Name", QStringLiteral("Beam"));
    observer.calls.clear();
    source.beginUpdate();
    source.viewChanged();
    EXPECT_THROW(source.endUpdate(), TVQException);
    // Closed, as opening with that record would have left it: no rows an item model could
    // still hold, and the models were told.
    EXPECT_FALSE(source.isActive());
    EXPECT_EQ(source.rootNode()->childCount(), 0);
    EXPECT_EQ(observer.calls, QStringList{"reset"});
    source.removeObserver(&observer);
}

} // namespace
