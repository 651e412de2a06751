// Writing edited cells: conversions, save rules, look-ups, refused writes and their reports.
#include "GridSourceFixture.h"

#include "TVQCommand.h"
#include "TVQFieldSchema.h"
#include "TVQFieldSchemas.h"
#include "TVQFieldSettings.h"
#include "TVQLookupItem.h"
#include "TVQLookupItems.h"
#include "TVQRecordGridDataSource.h"
#include "TVQTableSchema.h"
#include "TVQTableSettings.h"

#include <QDate>

using namespace gridsource;

namespace {

// Records the edits logged and the errors reported.
struct EditRecorder : TVQCellEditLogEvent, TVQSetEditDataEvent
{
    void cellEditLog(TVQCustomRowNode *node, int, QVariant oldValue, QVariant newValue, TVQCommand,
                     bool &) override
    {
        logged.append({oldValue, newValue});
        loggedNodes.append(node);
    }
    void setEditData(TVQCustomRowNode *, int, TVQField, TVQRecord, int code, QString message,
                     bool &handled) override
    {
        errors.append(message);
        handled = takesErrors;
        Q_UNUSED(code)
    }
    QVector<QPair<QVariant, QVariant>> logged;
    QVector<TVQCustomRowNode *> loggedNodes;
    QStringList errors;
    bool takesErrors = true;
};

struct GridWritingTest : GridSourceTest
{
    EditRecorder recorder;
    CommandLog commandLog;
    QStringList prompts;

    void SetUp() override
    {
        GridSourceTest::SetUp();
        openGrid();
        source->setLogCommandHandler(&commandLog);
        source->cellEditLogHandlers.append(&recorder);
        source->setEditDataHandlers.append(&recorder);
        source->errorPrompt = [this](const QString &text) { prompts.append(text); };
    }
    bool write(const char *row, int column, const QVariant &value)
    {
        return source->setEditData(root(), rowIndexOf(QLatin1String(row)), column, value);
    }
    TVQFieldSetting *cell(int settingColumn) const
    {
        return dynamic_cast<TVQFieldSetting *>(
            source->gridSetting()->tableSettings()->item(0)->fieldSetting(settingColumn));
    }
    void relayOut()
    {
        source->setActive(false);
        source->setActive(true);
    }
    // Grid column 4 shows the nested table Parts, and Born (grid column 5) becomes read-only.
    void showPartsAndLockBorn()
    {
        cell(5)->setEditFieldName(QStringLiteral("Parts"));
        cell(5)->setDisplayExpr(QString());
        relayOut();
        const TVQFieldSchemas fields = items.tableSchema().fieldSchemas();
        fields.item(fields.indexOf(QStringLiteral("Born"))).setReadonly(true);
    }
    // Kind becomes a look-up field of the list Wall = 1, Slab = 2.
    void listKinds()
    {
        const TVQFieldSchemas fields = items.tableSchema().fieldSchemas();
        const TVQLookupItems kinds =
            fields.item(fields.indexOf(QStringLiteral("Kind"))).lookupItems();
        kinds.add(QStringLiteral("Wall"), QStringLiteral("1"));
        kinds.add(QStringLiteral("Slab"), QStringLiteral("2"));
        items.setStatusLevel(2);
    }
};

TEST_F(GridWritingTest, WritesConvertToTheFieldsType)
{
    const TVQRecord anchor = rowOf(QStringLiteral("Anchor"))->record();
    EXPECT_TRUE(write("Anchor", 0, QStringLiteral("Bolt")));
    EXPECT_EQ(anchor.asString(QStringLiteral("Name")), QStringLiteral("Bolt"));
    // A text for a number field is evaluated as an expression on the record.
    EXPECT_TRUE(write("Bolt", 2, QStringLiteral("Qty * 3 + 1")));
    EXPECT_EQ(anchor.asInteger(QStringLiteral("Qty")), 7);
    // A date for a text field is stored as its date-time text.
    EXPECT_TRUE(write("Bolt", 0, QDate(2024, 3, 9)));
    EXPECT_EQ(anchor.asString(QStringLiteral("Name")), QStringLiteral("2024-03-09 00:00:00"));
    EXPECT_EQ(recorder.logged.size(), 3);
    EXPECT_TRUE(recorder.errors.isEmpty());
}

// A cell edit is the data source's to log: the engine's command reaches the log-command
// handler, described, and without a handler nobody hears of it.
TEST_F(GridWritingTest, EditsGoToTheCommandLog)
{
    model.setName(QStringLiteral("Site"));
    model.fetchCommand();
    EXPECT_TRUE(write("Anchor", 0, QStringLiteral("Bolt")));
    ASSERT_EQ(commandLog.commands.size(), 1);
    EXPECT_EQ(commandLog.commands.at(0).description(),
              QStringLiteral("SiteItem%1IDAnchorBolt").arg(rowIndexOf(QStringLiteral("Bolt"))));
    source->setLogCommandHandler(nullptr);
    EXPECT_TRUE(write("Bolt", 0, QStringLiteral("Nut")));
    EXPECT_EQ(commandLog.commands.size(), 1);
    EXPECT_EQ(recorder.logged.size(), 1);
}

// An observer that answers a moved row by sorting the grid again, as a table view does when it
// lays itself out at a reset: the sort builds the rows anew.
struct ResortingObserver : TVQDataSourceViewObserver
{
    TVQGridDataSource *grid = nullptr;
    void rowMoved(TVQCustomRowNode *, int, int) override { grid->sort(0, true); }
    void currentChanged(TVQCustomRowNode *, int) override {}
    void rowInserted(TVQCustomRowNode *, int) override {}
    void rowRemoved(TVQCustomRowNode *, int) override {}
    void cellChanged(TVQCustomRowNode *, int, int) override {}
    void reset() override {}
    void nodesChanged(const TVQCustomRowNodeVector &, int) override {}
    void updateRowNode(TVQCustomRowNode *, int) override {}
};

// A write after which the rows are built anew logs the edit with the written record's new row,
// never with the deleted one.
TEST_F(GridWritingTest, AWriteThatRebuildsTheRowsLogsTheLiveRow)
{
    source->applyInitialSort();
    ResortingObserver resorting;
    resorting.grid = source.get();
    source->addObserver(&resorting);
    const TVQRecord anchor = rowOf(QStringLiteral("Anchor"))->record();
    EXPECT_TRUE(write("Anchor", 0, QStringLiteral("Zed")));
    source->removeObserver(&resorting);
    ASSERT_EQ(recorder.loggedNodes.size(), 1);
    const TVQCustomRowNode *logged = recorder.loggedNodes.first();
    bool live = false;
    for (const TVQCustomRowNode *node = source->firstNode(); node; node = node->nextNode())
        live |= node == logged;
    ASSERT_TRUE(live);
    EXPECT_EQ(logged->record(), anchor);
}

TEST_F(GridWritingTest, AnUnchangedValueWritesAndLogsNothing)
{
    EXPECT_TRUE(write("Anchor", 0, QStringLiteral("Anchor")));
    EXPECT_TRUE(recorder.logged.isEmpty());
}

struct RefusedWrite
{
    const char *name;
    const char *row;
    int column;
    QVariant value;
};

// Every refused write answers false and is reported; with no handler taking it, the prompt
// shows it.
TEST_F(GridWritingTest, RefusedWritesAnswerFalseAndAreReported)
{
    showPartsAndLockBorn();
    const RefusedWrite cases[] = {
        {"no field behind a label", "Anchor", 3, QStringLiteral("x")},
        {"a nested table", "Anchor", 4, QStringLiteral("x")},
        {"a text that is no number", "Anchor", 2, QStringLiteral("many")},
        {"a read-only field", "Anchor", 5, QStringLiteral("2020-01-01 00:00:00")},
    };
    for (const RefusedWrite &c : cases) {
        recorder.errors.clear();
        prompts.clear();
        recorder.takesErrors = true;
        EXPECT_FALSE(write(c.row, c.column, c.value)) << c.name;
        EXPECT_EQ(recorder.errors.size(), 1) << c.name;
        EXPECT_TRUE(prompts.isEmpty()) << c.name;
        recorder.takesErrors = false;
        EXPECT_FALSE(write(c.row, c.column, c.value)) << c.name;
        EXPECT_EQ(prompts.size(), 1) << c.name;
    }
    prompts.clear();
    recorder.takesErrors = false;
    EXPECT_FALSE(source->setEditData(root(), 40, 0, QStringLiteral("x")));
    EXPECT_FALSE(source->setEditData(root(), 1, 40, QStringLiteral("x")));
    EXPECT_EQ(prompts.size(), 2);
    EXPECT_EQ(rowOf(QStringLiteral("Anchor"))->record().asInteger(QStringLiteral("Qty")), 2);
}

// A write that cannot land is a failure, never a silent success: a missing row, a column no
// setting shows, a nested table and a read-only field each answer false and say why, and the
// record keeps its values.
TEST_F(GridWritingTest, WritesThatCannotLandFailAndSayWhy)
{
    showPartsAndLockBorn();
    struct Case
    {
        const char *row; // null: a row the grid does not have
        int column;
        QString message;
    };
    const Case cases[] = {
        {nullptr, 0, QStringLiteral("The cell to write does not exist")},
        {"Anchor", 40, QStringLiteral("The cell to write does not exist")},
        {"Anchor", 4, QStringLiteral("A nested table cannot be written as a value")},
        {"Anchor", 5, QStringLiteral("The field [Born] is read-only")},
    };
    const TVQRecord anchor = rowOf(QStringLiteral("Anchor"))->record();
    const QString born = anchor.asString(QStringLiteral("Born"));
    for (const Case &c : cases) {
        recorder.errors.clear();
        const int row = c.row ? rowIndexOf(QLatin1String(c.row)) : 40;
        EXPECT_FALSE(source->setEditData(root(), row, c.column, QStringLiteral("2020-01-01")))
            << c.message.toStdString();
        EXPECT_EQ(recorder.errors, QStringList{c.message});
    }
    EXPECT_EQ(anchor.asString(QStringLiteral("Born")), born);
}

// A look-up field takes a value text or a display text of its list; any other text is refused
// like every other bad write and leaves the field as it was.
TEST_F(GridWritingTest, ALookUpFieldRefusesTextsNotOnItsList)
{
    listKinds();
    cell(5)->setEditFieldName(QStringLiteral("Kind"));
    cell(5)->setDisplayExpr(QString());
    relayOut();
    const TVQRecord anchor = rowOf(QStringLiteral("Anchor"))->record();

    EXPECT_TRUE(write("Anchor", 4, QStringLiteral("Slab")));
    EXPECT_EQ(anchor.asInteger(QStringLiteral("Kind")), 2);
    EXPECT_TRUE(write("Anchor", 4, QStringLiteral("1")));
    EXPECT_EQ(anchor.asInteger(QStringLiteral("Kind")), 1);

    recorder.takesErrors = true;
    EXPECT_FALSE(write("Anchor", 4, QStringLiteral("Roof")));
    ASSERT_EQ(recorder.errors.size(), 1);
    EXPECT_TRUE(recorder.errors.first().contains(QStringLiteral("Roof")));
    EXPECT_TRUE(prompts.isEmpty());
    recorder.takesErrors = false;
    EXPECT_FALSE(write("Anchor", 4, QStringLiteral("Roof")));
    EXPECT_EQ(prompts.size(), 1);
    EXPECT_EQ(anchor.asInteger(QStringLiteral("Kind")), 1);
}

// In both grids a typed value text matches in any letter case and is written as typed; a display
// text matches only as it is shown and writes its value text. A text that matches neither is
// refused.
TEST_F(GridWritingTest, LookUpValueTextsMatchInAnyCaseDisplayTextsExactly)
{
    const TVQFieldSchemas fields = items.tableSchema().fieldSchemas();
    const int name = fields.indexOf(QStringLiteral("Name"));
    items.setStatusLevel(0); // a kind changes only at level 0
    fields.setFieldKind(name, tvq::fkEnum);
    fields.item(name).lookupItems().add(QStringLiteral("Beam"), QStringLiteral("1"));
    fields.item(name).lookupItems().add(QStringLiteral("Aisle"), QStringLiteral("a"));
    items.setStatusLevel(2);
    const TVQField field =
        rowOf(QStringLiteral("Anchor"))->record().findField(QStringLiteral("Name"));
    TVQRecordGridDataSource recordGrid;
    struct Case
    {
        bool recordGrid;
        const char *typed;
        const char *stored; // nullptr: "[typed] not on the list"
    };
    const Case cases[] = {
        {false, "Beam", "1"},    {false, "beam", nullptr},   {false, "BEAM", nullptr},
        {false, "Aisle", "a"},   {false, "aisle", nullptr},  {false, "A", "A"},
        {false, "a", "a"},       {false, "Column", nullptr}, {true, "Beam", "1"},
        {true, "beam", nullptr}, {true, "A", "A"},           {true, "Column", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.recordGrid ? "record grid " : "grid ") + c.typed);
        field.setAsString(QStringLiteral("Anchor"));
        const QString typed = QLatin1String(c.typed);
        const auto write = [&] {
            if (c.recordGrid)
                recordGrid.writeFieldValue(field, QStringLiteral("#Name"), typed);
            else
                source->writeFieldValue(field, QStringLiteral("#Name"), typed);
        };
        if (c.stored) {
            write();
            EXPECT_EQ(field.asString(), QLatin1String(c.stored));
        } else {
            try {
                write();
                ADD_FAILURE() << "no error";
            } catch (const TVQException &e) {
                EXPECT_EQ(e.message(), QStringLiteral("[%1] not on the list").arg(typed));
            }
            EXPECT_EQ(field.asString(), QStringLiteral("Anchor"));
        }
    }
}

TEST_F(GridWritingTest, SaveRulesTransformFailAndClear)
{
    const TVQRecord beam = rowOf(QStringLiteral("Beam"))->record();
    cell(1)->setSaveRule(QStringLiteral("@EditText + ' (' + Qty + ')'"));
    relayOut();
    EXPECT_TRUE(write("Beam", 0, QStringLiteral("Girder")));
    EXPECT_EQ(beam.asString(QStringLiteral("Name")), QStringLiteral("Girder (10)"));

    // A rule that cannot be evaluated writes nothing (not the last result) and is reported.
    source->failingVariable = QStringLiteral("Qty");
    EXPECT_FALSE(write("Girder (10)", 0, QStringLiteral("Truss")));
    EXPECT_EQ(beam.asString(QStringLiteral("Name")), QStringLiteral("Girder (10)"));
    EXPECT_EQ(recorder.errors.size(), 1);
    source->failingVariable.clear();

    // A null result clears the cell as the field understands it: a text field takes the empty
    // text, a look-up cell and a number field (which cannot read an empty text) become null.
    listKinds();
    cell(5)->setEditFieldName(QStringLiteral("#Kind"));
    cell(5)->setDisplayExpr(QString());
    beam.setAsInteger(QStringLiteral("Kind"), 1);
    struct Cleared
    {
        int settingColumn;
        const char *field;
        bool null;
    };
    const Cleared cases[] = {{1, "Name", false}, {5, "Kind", true}, {3, "Qty", true}};
    for (const Cleared &c : cases)
        cell(c.settingColumn)->setSaveRule(QStringLiteral("iif(@EditText = '', Null, @EditText)"));
    relayOut();
    const int row = rowIndexOf(QStringLiteral("Girder (10)"));
    for (const Cleared &c : cases) {
        SCOPED_TRACE(c.field);
        const TVQField field = beam.findField(QLatin1String(c.field));
        ASSERT_FALSE(field.isNull());
        EXPECT_TRUE(
            source->setEditData(root(), row, columnOf(c.settingColumn), QStringLiteral("")));
        EXPECT_EQ(field.isNull(), c.null);
        EXPECT_TRUE(field.asString().isEmpty());
    }
}

// Answers false; takes the edit or leaves it to the grid.
struct EditHider : TVQQueryEditHideEvent
{
    explicit EditHider(bool takes)
        : takes(takes)
    {}
    void queryEditHide(TVQCustomRowNode *, int, TVQField, TVQRecord, QVariant &, bool &result,
                       bool &handled) override
    {
        result = false;
        handled = takes;
    }
    bool takes;
};

TEST_F(GridWritingTest, AHandlerThatTakesTheEditStopsTheWriteButItIsLogged)
{
    EditHider hider(true);
    source->queryEditHideHandlers.append(&hider);
    EXPECT_FALSE(write("Anchor", 0, QStringLiteral("Bolt")));
    EXPECT_EQ(rowOf(QStringLiteral("Anchor"))->record().asString(QStringLiteral("Name")),
              QStringLiteral("Anchor"));
    EXPECT_EQ(recorder.logged.size(), 1);
}

// A value equal to the cell's writes and logs nothing, and answers what the handlers left.
TEST_F(GridWritingTest, AnUnchangedValueAnswersTheHandlersResult)
{
    EditHider hider(false);
    source->queryEditHideHandlers.append(&hider);
    EXPECT_FALSE(write("Anchor", 0, QStringLiteral("Anchor")));
    EXPECT_TRUE(recorder.logged.isEmpty());
}

} // namespace

namespace {

// The record grid writes a plain name as the typed value its cell shows, look-up field or not;
// only "#" asks for look-up texts. Dates and evaluated texts are stored as in the grid: a date
// evaluated as an expression would store "2024-03-09" as 2012, and a text result read as a
// number would store "abc" as 0.
TEST_F(GridWritingTest, TheRecordGridWritesPlainNamesAsTypedValues)
{
    listKinds();
    const TVQRecord anchor = rowOf(QStringLiteral("Anchor"))->record();
    TVQRecordGridDataSource recordGrid;
    struct Case
    {
        const char *field;
        const char *name;
        QVariant value;
        const char *stored; // nullptr: the write raises and the field keeps its value
    };
    const Case cases[] = {
        {"Kind", "Kind", QStringLiteral("1+1"), "2"}, // evaluated, not looked up
        {"Kind", "Kind", QStringLiteral("Slab"), nullptr},
        {"Kind", "#Kind", QStringLiteral("Wall"), "1"},
        {"Kind", "#Kind", QStringLiteral("Roof"), nullptr},
        {"Name", "Name", QDate(2024, 3, 9), "2024-03-09 00:00:00"},
        {"Qty", "Qty", QStringLiteral("'abc'"), nullptr},
        {"Qty", "Qty", QStringLiteral("'12'"), "12"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2").arg(QLatin1String(c.name), c.value.toString()).toStdString());
        const QString field = QLatin1String(c.field);
        const QString before = anchor.asString(field);
        if (c.stored) {
            EXPECT_TRUE(recordGrid.writeFieldValue(anchor.findField(field), QLatin1String(c.name),
                                                   c.value));
            EXPECT_EQ(anchor.asString(field), QLatin1String(c.stored));
        } else {
            EXPECT_ANY_THROW(recordGrid.writeFieldValue(anchor.findField(field),
                                                        QLatin1String(c.name), c.value));
            EXPECT_EQ(anchor.asString(field), before);
        }
    }
    // The grid takes a plain name of a look-up field as a look-up text.
    EXPECT_TRUE(source->writeFieldValue(anchor.findField(QStringLiteral("Kind")),
                                        QStringLiteral("Kind"), QStringLiteral("Slab")));
    EXPECT_EQ(anchor.asInteger(QStringLiteral("Kind")), 2);
    EXPECT_THROW(source->writeFieldValue(anchor.findField(QStringLiteral("Kind")),
                                         QStringLiteral("Kind"), QStringLiteral("1+1")),
                 TVQException);
}

} // namespace
