// The tree data source and its display expressions: bands, cells, images, pseudo-variables,
// field triggers and the failures of opening.
#include "RecordingObserver.h"

#include "TVQEnums.h"
#include "TVQEventList.h"
#include "TVQTreeDataSource.h"
#include "TVQView.h"
#include "TVQViewObserverRef.h"
#include "TVQViewObservers.h"
#include "TestModel.h"

#include <gtest/gtest.h>

namespace {

using namespace tvq;

// Floor(ID, Name, Elevation, Built, Formula expr, Parts nested) with Room(ID, FloorID, Name,
// Width, Depth, Icon, Note) as details: F1 (R1 2x3, R2 4x5), F2 (R3 1x1).
struct TreeFixture : ::testing::Test
{
    // The order of these members matters, as they are initialised from top to bottom: the tables
    // come from the model, addFloor and addRoom write to the tables, and the rooms take their key
    // from f1 and f2. Moving a record above its table would use an object that is not constructed
    // yet.
    TVQModel model = buildModel();
    TVQTable floors =
        model.databaseByName(QStringLiteral("DB")).tableByName(QStringLiteral("Floor"));
    TVQTable rooms = model.databaseByName(QStringLiteral("DB")).tableByName(QStringLiteral("Room"));
    TVQRecord f1 = addFloor("F1", 3.5);
    TVQRecord f2 = addFloor("F2", 7);
    TVQRecord r1 = addRoom("R1", f1, 2, 3, 4);
    TVQRecord r2 = addRoom("R2", f1, 4, 5, 5);
    TVQRecord r3 = addRoom("R3", f2, 1, 1, 6);
    TVQView floorView = floors.createView(QString());
    TVQView roomView = rooms.createView(QString());

    // Static because it runs while the fixture's own members are still being initialised, so it
    // cannot depend on them.
    static TVQModel buildModel()
    {
        TVQModel model = testmodel::engine().createModel(false);
        // Tables are defined in design mode; the model is switched to operating mode before it is
        // returned and records are added.
        model.setMode(mmDesign);
        // Each entry gives a field's name, its kind and its data type; a foreign key also names
        // the table it points to, as FloorID does below.
        testmodel::addTable(model, QStringLiteral("Floor"),
                            {{"ID", fkPrimaryKey, dtLongInt},
                             {"Name", fkNormalData, dtString},
                             {"Elevation", fkNormalData, dtDouble},
                             {"Built", fkNormalData, dtDateTime},
                             {"Formula", fkExpr, dtString},
                             {"Parts", fkNestedTable, 0}});
        testmodel::addTable(model, QStringLiteral("Room"),
                            {{"ID", fkPrimaryKey, dtLongInt},
                             {"FloorID", fkForeignKey, dtLongInt, "Floor"},
                             {"Name", fkNormalData, dtString},
                             {"Width", fkNormalData, dtDouble},
                             {"Depth", fkNormalData, dtDouble},
                             {"Icon", fkNormalData, dtLongInt},
                             {"Note", fkNormalData, dtString}});
        model.setMode(mmOperating);
        return model;
    }
    // Fills the record before appending it and returns the handle, which the tests use later to
    // edit the floor and to find its row. Built is left unset, which is why that column prints as
    // blank.
    TVQRecord addFloor(const char *name, double elevation)
    {
        TVQRecord floor = floors.newRecord();
        floor.setAsString(QStringLiteral("Name"), QLatin1String(name));
        floor.setAsFloat(QStringLiteral("Elevation"), elevation);
        floors.appendRecord(floor);
        return floor;
    }
    // The floor is stored by id, and that value both links the room to its master row and lets
    // expressions such as FloorID.Name reach the floor. The floor must therefore have been added
    // first.
    TVQRecord addRoom(const char *name, const TVQRecord &floor, double width, double depth,
                      int icon)
    {
        TVQRecord room = rooms.newRecord();
        room.setAsString(QStringLiteral("Name"), QLatin1String(name));
        room.setAsInteger(QStringLiteral("FloorID"), floor.id());
        room.setAsFloat(QStringLiteral("Width"), width);
        room.setAsFloat(QStringLiteral("Depth"), depth);
        room.setAsInteger(QStringLiteral("Icon"), icon);
        rooms.appendRecord(room);
        return room;
    }

    // Floors with their rooms: Name | Elevation * 2 | Built, and Name | area | floor name.
    void configure(TVQTreeDataSource &source)
    {
        // Views and bands are paired by position: the first band describes the floors and the
        // second the rooms. Their counts must agree when the source opens.
        source.setViews({floorView, roomView});
        // The band's own item fills column 0, and each addColumn call appends the next one, giving
        // three columns per band.
        TVQDisplayExprHeaderItem *floorBand =
            source.addBand(QStringLiteral("Name"), QString(), QString(), QString());
        // An item without a field name shows only its expression. The surrounding blanks must do
        // no harm: 3.5 for F1 gives 7.
        floorBand->addColumn(QString(), QStringLiteral("  Elevation * 2 "), QString(), QString());
        floorBand->addColumn(QStringLiteral("Built"), QString(), QString(), QString());
        // The last two arguments are image expressions, the first for ordinary rows and the second
        // for the current row. R1 with Icon 4 thus answers 4 or 14.
        TVQDisplayExprHeaderItem *roomBand = source.addBand(
            QStringLiteral("Name"), QString(), QStringLiteral("Icon"), QStringLiteral("Icon + 10"));
        // Where an item has both a field and an expression, the expression decides what is shown
        // and the field is what the cell stands for. R1 shows 2 * 3 = 6 and not its width 2.
        roomBand->addColumn(QStringLiteral("Width"), QStringLiteral("[Width] * [Depth]"), QString(),
                            QString());
        roomBand->addColumn(QString(), QStringLiteral("FloorID.Name"), QString(), QString());
    }

    // Every row, indented by level, its cells joined by " | " (invalid cells as "<>").
    static QString printCells(TVQTreeDataSource &source)
    {
        // Collects the rows in the order they are printed, each master followed by its details.
        TVQCustomRowNodeVector nodes;
        source.collectNodes(nodes);
        QString text;
        // qAsConst keeps the range loop from detaching the shared Qt container.
        for (TVQCustomRowNode *node : qAsConst(nodes)) {
            QStringList cells;
            for (int c = 0; c < source.columnCount(); ++c) {
                // Cells are addressed by parent node, position below that parent and column, not
                // by the row node itself, so the node is turned back into that form.
                const QVariant value = source.displayData(node->parent(), node->index(), c);
                // Keeps a missing value apart from an empty one: the unset Built date is valid and
                // prints as nothing, while an invalid cell prints "<>".
                cells << (value.isValid() ? value.toString() : QStringLiteral("<>"));
            }
            text += QString(node->level() * 2, QLatin1Char(' ')) +
                    cells.join(QStringLiteral(" | ")) + QLatin1Char('\n');
        }
        return text;
    }

    // Suits sources in which a record has a single row; RecordShownByTwoRowsRepaintsBoth uses
    // rowNodesOfRecord instead.
    static TVQCustomRowNode *rowOf(TVQTreeDataSource &source, const TVQRecord &record)
    {
        return source.rowNodeOfRecord(record);
    }
};

using TreeDataSource = TreeFixture;

TEST_F(TreeDataSource, ShowsEachBandsFieldsAndExpressions)
{
    TVQTreeDataSource source;
    configure(source);
    source.setActive(true);
    EXPECT_EQ(source.columnCount(), 3);
    // The area column gives 2 * 3 = 6, 4 * 5 = 20 and 1 * 1 = 1; the last room column follows
    // FloorID to the floor's name.
    EXPECT_EQ(printCells(source).toStdString(), "F1 | 7 | \n"
                                                "  R1 | 6 | F1\n"
                                                "  R2 | 20 | F1\n"
                                                "F2 | 14 | \n"
                                                "  R3 | 1 | F2\n");
}

TEST_F(TreeDataSource, RowAndColumnBoundsGiveNoValue)
{
    TVQTreeDataSource source;
    configure(source);
    source.setActive(true);
    TVQCustomRowNode *root = source.rootNode();
    // childCount is one past the last valid row, just as column 3 below is one past the last of
    // three columns.
    EXPECT_FALSE(source.displayData(root, root->childCount(), 0).isValid());
    EXPECT_FALSE(source.displayData(nullptr, 0, 0).isValid());
    EXPECT_FALSE(source.displayData(root, 0, -1).isValid());
    EXPECT_FALSE(source.displayData(root, 0, 3).isValid());
    // Out-of-range cells answer with neutral values: -1 for no image, 0 for the edit style and an
    // empty field, so callers need no bounds check of their own.
    EXPECT_EQ(source.imageIndex(root, 0, 5), -1);
    EXPECT_EQ(source.editStyle(root, 0, 5), 0);
    EXPECT_TRUE(source.cellField(rowOf(source, f1), -1).isEmpty());
    EXPECT_TRUE(source.cellField(rowOf(source, f1), 5).isEmpty());
    EXPECT_TRUE(source.cellField(nullptr, 0).isEmpty());
}

TEST_F(TreeDataSource, FirstBandFixesTheColumnsAndTitlesGiveCaptionsAndWidths)
{
    TVQTreeDataSource source;
    source.setViews({floorView, roomView});
    TVQDisplayExprHeaderItem *floorBand =
        source.addBand(QStringLiteral("Name"), QString(), QString(), QString());
    floorBand->addColumn(QStringLiteral("Elevation"), QString(), QString(), QString());
    floorBand->addColumn(QStringLiteral("Built"), QString(), QString(), QString());
    // This band has its header item only. The column count still comes from the first band, so the
    // rooms have three columns of which the last two give no value.
    source.addBand(QStringLiteral("Name"), QString(), QString(), QString());
    // A title width of 0 means no width of its own, and the column falls back to 160. The third
    // column has no title at all and gets the same 160, while Elevation keeps its 80.
    source.titleData().addTitle(QStringLiteral("Name"), 0);
    source.titleData().addTitle(QStringLiteral("Elevation"), 80);
    source.setActive(true);

    EXPECT_EQ(source.columnCount(), 3);
    TVQCustomRowNode *room = rowOf(source, r1);
    EXPECT_EQ(source.displayData(room->parent(), room->index(), 0).toString(), "R1");
    EXPECT_FALSE(source.displayData(room->parent(), room->index(), 1).isValid());

    EXPECT_EQ(source.columnWidth(0), 160);
    EXPECT_EQ(source.columnWidth(1), 80);
    EXPECT_EQ(source.columnWidth(2), 160);
    EXPECT_EQ(source.columnHeader(1).toString(), "Elevation");
    EXPECT_TRUE(source.columnHeader(2).toString().isNull());

    // Titles are replaced by position. Only 0 and 1 exist, so the call for 2 is ignored and adds
    // nothing; the title data then reports width 0 for it.
    source.titleData().setTitle(0, QStringLiteral("Floor"), 120);
    source.titleData().setTitle(2, QStringLiteral("Ignored"), 50);
    EXPECT_EQ(source.columnHeader(0).toString(), "Floor");
    EXPECT_EQ(source.columnWidth(0), 120);
    EXPECT_EQ(source.titleData().width(2), 0);
}

TEST_F(TreeDataSource, BandCountThatDoesNotMatchTheViewsRefusesToOpen)
{
    // One view against no bands: the mismatch is found on opening, not when the views are set.
    TVQTreeDataSource none;
    EXPECT_EQ(none.columnCount(), 0);
    none.setViews({floorView});
    RecordingObserver observer;
    none.addObserver(&observer);
    try {
        none.setActive(true);
        // Reached only if no exception came; FAIL also leaves the test at once, so the checks
        // below never run on an open source.
        FAIL() << "opened without bands";
    } catch (const TVQException &error) {
        EXPECT_EQ(error.message(), "DataSource and TreeViewSetting 's number of bands don't match");
        EXPECT_EQ(error.code(), -1);
    }
    // Nothing stays half open: no rows, no view observer left behind.
    EXPECT_FALSE(none.isActive());
    EXPECT_EQ(none.rootNode()->childCount(), 0);
    // The observer list is searched by the ITVQViewObserver part of the source. The cast selects
    // that base explicitly, so that the reference is built from the right pointer.
    EXPECT_FALSE(
        floorView.observers().contains(TVQViewObserverRef(static_cast<ITVQViewObserver *>(&none))));
    // Observers are told to reset even though opening failed, so a view attached to the source
    // does not keep rows that no longer exist.
    EXPECT_TRUE(observer.log.contains(QStringLiteral("reset")));
}

TEST_F(TreeDataSource, UnknownNamesAreRefusedWhileOpening)
{
    struct Case
    {
        const char *field;
        const char *expression;
        const char *message;
    };
    // Three places where a name can be wrong: the item's field, a bare name in an expression, and
    // a bracketed path. The message for the path quotes it whole, not only the part that failed.
    const Case cases[] = {{"Nope", "", "fieldname error"},
                          {"", "Nope + 1", "Invalid var code [Nope]."},
                          {"", "[Nope.Name]", "Invalid var code [Nope.Name]."}};
    for (const Case &c : cases) {
        // A new source for each case, so a failed opening cannot influence the next one.
        TVQTreeDataSource source;
        source.setViews({roomView});
        source.addBand(QLatin1String(c.field), QLatin1String(c.expression), QString(), QString());
        try {
            source.setActive(true);
            // Unlike FAIL, this records the failure and lets the remaining cases run.
            ADD_FAILURE() << c.message;
        } catch (const TVQException &error) {
            EXPECT_EQ(error.message(), QLatin1String(c.message));
            EXPECT_EQ(error.code(), -1);
        }
        EXPECT_FALSE(source.isActive());
    }
}

TEST_F(TreeDataSource, PseudoVariablesAndDisplayTextVariables)
{
    struct Case
    {
        const char *expression;
        const char
            *value; // of room R2: second child of the first floor, third row (the root is row 0)
    };
    // Names after @ are matched without regard to case. Counting F1 as 1, R1 as 2 and R2 as 3
    // gives @ROWNO, while @OrderNo is the position below the floor, counted from 0. No current row
    // is set, so @CurrentRowNo stays 0. The paths read floor F1: 3.5 * 2 = 7. The last case is 4 *
    // 5 + 5 = 25.
    const Case cases[] = {{"@Level", "1"},
                          {"@level + 0", "1"},
                          {"@ROWNO", "3"},
                          {"@OrderNo", "1"},
                          {"@IsRoot", "false"},
                          {"@isleaf", "true"},
                          {"@IsTotal", "false"},
                          {"@IsLabel", "false"},
                          {"@CurrentRowNo", "0"},
                          {"@CellValue + 'x'", "x"},
                          {"@RecNo", "1"},
                          {"@ColNo", "0"},
                          {"&Name + '!'", "R2!"},
                          {"#Width", "4"},
                          {"&Nothing", ""},
                          {"@ID = ID", "true"}, // left to the engine's own variables
                          {"FloorID.Elevation * 2", "7"},
                          {"[FloorID.Name] + '/' + Name", "F1/R2"},
                          {"Width * Depth + Icon", "25"}};
    for (const Case &c : cases) {
        TVQTreeDataSource source;
        source.setViews({floorView, roomView});
        source.addBand(QStringLiteral("Name"), QString(), QString(), QString());
        // The expression is the room band's only item, so its result is read from column 0, and
        // @ColNo is 0 for the same reason.
        source.addBand(QString(), QLatin1String(c.expression), QString(), QString());
        source.setActive(true);
        TVQCustomRowNode *room = rowOf(source, r2);
        // Results are compared as text, so numbers, truth values and strings can share one table.
        EXPECT_EQ(source.displayData(room->parent(), room->index(), 0).toString(),
                  QLatin1String(c.value))
            << c.expression;
    }
}

TEST_F(TreeDataSource, NestedTableFieldShowsItsMarker)
{
    TVQTreeDataSource source;
    source.setViews({floorView});
    source.addBand(QString(), QStringLiteral("Parts"), QString(), QString());
    source.setActive(true);
    // An English source text, translated as the grid's marker is ("嵌套表" in Chinese).
    EXPECT_EQ(source.displayData(source.rootNode(), 0, 0).toString(),
              QStringLiteral("Nested Table"));
}

TEST_F(TreeDataSource, RowsWithoutRecordsGiveNoRecordValues)
{
    // Nodes built by hand with no record behind them; row is a child of root, which makes its
    // level 0.
    TVQCustomRowNode root(nullptr, nullptr);
    TVQCustomRowNode row(&root, nullptr);
    // A parser is bound to the table whose fields it may name, and is compiled once before it is
    // evaluated for a row.
    TVQTreeParser recNo(QStringLiteral("@RecNo"), rooms);
    recNo.compile();
    // Success and an empty result are separate things: @RecNo evaluates without error on a row
    // that has no record, but yields no number. The assertion comes first because the result is
    // meaningful only after a successful evaluation.
    ASSERT_TRUE(recNo.evaluate(&row, 0));
    const JXPData result = recNo.expression().resultValue();
    EXPECT_TRUE(result.isNull() || result.isInvalid());

    // A field asked for a row without a record fails; the evaluation says so.
    TVQTreeParser width(QStringLiteral("Width + 1"), rooms);
    width.compile();
    EXPECT_FALSE(width.evaluate(&row, 0));
    // @Level depends on the node alone, so it works where a field cannot.
    TVQTreeParser level(QStringLiteral("@Level"), rooms);
    level.compile();
    ASSERT_TRUE(level.evaluate(&row, 0));
    EXPECT_EQ(level.expression().resultValue().asInteger(), 0);
}

TEST_F(TreeDataSource, CurrentRowTakesTheCurrentImageAndFailuresGiveMinusOne)
{
    TVQTreeDataSource source;
    configure(source);
    source.setActive(true);
    TVQCustomRowNode *room1 = rowOf(source, r1);
    TVQCustomRowNode *room2 = rowOf(source, r2);
    // With R1 current, it uses Icon + 10 = 14 and R2 its plain Icon 5. Moving the current row
    // swaps the roles: R1 falls back to 4 and R2 gives 5 + 10 = 15.
    source.setCurrentNode(room1);
    EXPECT_EQ(source.imageIndex(room1->parent(), room1->index(), 0), 14);
    EXPECT_EQ(source.imageIndex(room2->parent(), room2->index(), 0), 5);
    source.setCurrentNode(room2);
    EXPECT_EQ(source.imageIndex(room1->parent(), room1->index(), 0), 4);
    EXPECT_EQ(source.imageIndex(room2->parent(), room2->index(), 0), 15);
    // Floors have no image expressions; a column item without one neither.
    TVQCustomRowNode *floor = rowOf(source, f1);
    EXPECT_EQ(source.imageIndex(floor->parent(), floor->index(), 0), -1);
    EXPECT_EQ(source.imageIndex(room2->parent(), room2->index(), 1), -1);

    // An image expression that fails while painting answers -1, current row or not.
    TVQDisplayExprHeaderItem item(QStringLiteral("Name"), QString(), QStringLiteral("Icon"),
                                  QStringLiteral("Icon + 10"));
    // The table has to be set before prepare, since the names in the expressions are looked up in
    // it. Items inside a source get this done on opening; this one stands alone.
    item.setTable(rooms);
    item.prepare(&source, 1);
    TVQCustomRowNode bare(nullptr, nullptr);
    TVQCustomRowNode withoutRecord(&bare, nullptr);
    EXPECT_EQ(item.imageIndex(&withoutRecord), -1);
    EXPECT_EQ(item.currentImageIndex(&withoutRecord), -1);
    // A null row is accepted and answered like a failed expression.
    EXPECT_EQ(item.currentImageIndex(nullptr), -1);

    // Nor does a failing row show what the row evaluated before it gave.
    TVQDisplayExprItem display(1, QString(), QStringLiteral("Width + 1"), QStringLiteral("Icon"),
                               QString());
    display.setTable(rooms);
    display.prepare(&source, 1);
    // The good row goes first on purpose of the check below: it leaves 2 + 1 = 3 and image 4 as
    // the latest results. The row without a record must then give no value and -1, not those
    // leftovers.
    EXPECT_EQ(display.displayValue(room1).toInt(), 3);
    EXPECT_EQ(display.imageIndex(room1), 4);
    EXPECT_FALSE(display.displayValue(&withoutRecord).isValid());
    EXPECT_EQ(display.imageIndex(&withoutRecord), -1);
}

TEST_F(TreeDataSource, EditsGoToTheItemsFieldAndExpressionFieldsEditTheirText)
{
    // Stores an expression text in f1's own Formula field, so the formula belongs to the record
    // and not to the column.
    f1.setExpression(QStringLiteral("Formula"), QStringLiteral("Elevation + 1"));
    TVQTreeDataSource source;
    source.setViews({floorView});
    TVQDisplayExprHeaderItem *band =
        source.addBand(QStringLiteral("Name"), QString(), QString(), QString());
    band->addColumn(QStringLiteral("Formula"), QString(), QString(), QString());
    band->addColumn(QStringLiteral("Built"), QString(), QString(), QString());
    source.setActive(true);
    TVQCustomRowNode *root = source.rootNode();

    // Editing offers the formula as written, not its result, which would be 3.5 + 1 = 4.5.
    EXPECT_EQ(source.editData(root, 0, 1).toString(), "Elevation + 1");
    EXPECT_TRUE(source.isCellEditable(root, 0, 1));
    // The edit is written through to the record behind the row, as the next check on f1 shows. A
    // row that does not exist is refused with false and changes nothing.
    EXPECT_TRUE(source.setEditData(root, 0, 0, QStringLiteral("Ground")));
    EXPECT_EQ(f1.asString(QStringLiteral("Name")), "Ground");
    EXPECT_FALSE(source.setEditData(root, 5, 0, QStringLiteral("none")));
    // The edit style follows the field's type: the date field Built gives 6 and the text field
    // Name gives 0.
    EXPECT_EQ(source.editStyle(root, 0, 2), 6);
    EXPECT_EQ(source.editStyle(root, 0, 0), 0);
    EXPECT_EQ(source.cellField(root->childAt(0), 2).fieldName(), "Built");
    EXPECT_TRUE(source.commentText(root, 0, 0).isEmpty());
    EXPECT_FALSE(source.hasComment(root, 0, 0));
    EXPECT_EQ(source.mergeStyle(root, 0, 0), 0);
}

// Notes the role of each query and replaces the value only when answer is valid. With no answer
// set, the default that the source passed in comes back unchanged.
struct AttributeHandler : TVQQueryCellAttributeEvent
{
    QVariant answer;
    QList<int> roles;
    void queryCellAttribute(TVQCustomRowNode *, int, TVQField field, TVQRecord record, int role,
                            QVariant &value, bool &) override
    {
        roles << role;
        // A handler may rely on getting a real record and field for the cells queried here.
        EXPECT_FALSE(record.isEmpty());
        EXPECT_FALSE(field.isEmpty());
        if (answer.isValid())
            value = answer;
    }
};

TEST_F(TreeDataSource, CellAttributesStartFromDefaultsAndHandlersMayChangeThem)
{
    TVQTreeDataSource source;
    configure(source);
    source.setActive(true);
    TVQCustomRowNode *root = source.rootNode();
    // These are the defaults with no handler attached: alignment 1, a white background and no
    // foreground colour. For row 9, which does not exist, the background is invalid instead of
    // white, while the alignment stays 1.
    EXPECT_EQ(source.font(root, 0, 0), QFont());
    EXPECT_EQ(source.alignment(root, 0, 0), 1);
    EXPECT_EQ(source.backgroundColor(root, 0, 0), QColor(255, 255, 255, 255));
    EXPECT_FALSE(source.foregroundColor(root, 0, 0).isValid());
    EXPECT_FALSE(source.backgroundColor(root, 9, 0).isValid());
    EXPECT_EQ(source.alignment(root, 9, 0), 1);

    AttributeHandler handler;
    // The list holds a plain pointer to a local object that is destroyed before the source, so the
    // handler is taken out again at the end of the test.
    source.queryCellAttributeHandlers.append(&handler);
    EXPECT_EQ(source.backgroundColor(root, 0, 0), QColor(255, 255, 255, 255));
    // A colour may be given as text or as a QColor. Text that names no colour yields an invalid
    // colour, not the white default.
    handler.answer = QStringLiteral("#ff0000");
    EXPECT_EQ(source.backgroundColor(root, 0, 0), QColor(Qt::red));
    handler.answer = QColor(Qt::blue);
    EXPECT_EQ(source.foregroundColor(root, 0, 0), QColor(Qt::blue));
    handler.answer = QStringLiteral("not a colour");
    EXPECT_FALSE(source.backgroundColor(root, 0, 0).isValid());
    // Alignment also accepts a word; "left" becomes 0, where the default is 1.
    handler.answer = QStringLiteral("left");
    EXPECT_EQ(source.alignment(root, 0, 0), 0);
    // One entry for each query made while the handler was attached: 8 for the background, 9 for
    // the foreground and 7 for the alignment, the numbers of Qt's item data roles. Each call asks
    // the handler anew, so nothing is cached between them.
    EXPECT_EQ(handler.roles, QList<int>({8, 8, 9, 8, 7}));
    source.queryCellAttributeHandlers.removeOne(&handler);
}

TEST_F(TreeDataSource, ColumnOfFieldSearchesNamesAndExpressionTexts)
{
    TVQTreeDataSource source;
    configure(source);
    // The source is still closed here: the search needs only the bands, not the rows. Bands share
    // column numbers, so a match in either band gives the answer.
    EXPECT_EQ(source.columnOfField(QStringLiteral("Name")), 0);
    EXPECT_EQ(source.columnOfField(QStringLiteral("Elevation")), 1);
    EXPECT_EQ(source.columnOfField(QStringLiteral("Built")), 2);
    EXPECT_EQ(source.columnOfField(QStringLiteral("Width")), 1);
    EXPECT_EQ(source.columnOfField(QStringLiteral("Depth")), 1);
    // Expression texts are searched as plain text, so a fragment such as "Dept" matches inside
    // [Depth]. Callers may get a column for a name that is no field.
    EXPECT_EQ(source.columnOfField(QStringLiteral("Dept")), 1);
    // Note belongs to the rooms' table, but no item names it, so being a field is not enough to be
    // found.
    EXPECT_EQ(source.columnOfField(QStringLiteral("Note")), -1);
    EXPECT_EQ(source.columnOfField(QString()), -1);
}

TEST_F(TreeDataSource, FieldNameAndDisplayExpressionAreSetPerView)
{
    TVQTreeDataSource source;
    configure(source);
    // The view selects the band: roomView is the second view, so band 1 changes and band 0 keeps
    // its settings. Blanks around the expression are trimmed when it is stored.
    source.setFieldName(roomView, QStringLiteral("Note"));
    source.setDisplayExpr(roomView, QStringLiteral("  Width + 1  "));
    EXPECT_EQ(source.band(1)->fieldName(), "Note");
    EXPECT_EQ(source.band(1)->displayExpr(), "Width + 1");
    EXPECT_EQ(source.band(0)->fieldName(), "Name");
    EXPECT_TRUE(source.band(0)->displayExpr().isEmpty());
}

// Counts the handlers attached to a field's after-update event, which shows from outside how many
// triggers a source has left on the table. The field must exist, since its index is used without a
// check.
int afterUpdateSinks(const TVQTable &table, const char *field)
{
    return table.tableSchema()
        .fieldSchemas()
        .itemAt(table.tableSchema().fieldSchemas().indexOf(QLatin1String(field)))
        .fieldEvents()
        .afterUpdateField()
        .count();
}

// Keeps the single-cell notifications and drops others such as "reset". An entry reads
// cell(row,column), with the row counted below its parent, so rows under different floors can give
// the same text.
QStringList cellChanges(const QStringList &log)
{
    QStringList cells;
    for (const QString &entry : log) {
        if (entry.startsWith(QLatin1String("cell(")))
            cells << entry;
    }
    return cells;
}

TEST_F(TreeDataSource, TriggersRepaintTheColumnOfTheItemThatShowsTheField)
{
    TVQTreeDataSource source;
    configure(source);
    source.setActive(true);
    RecordingObserver observer;
    source.addObserver(&observer);

    // Width is read by column 1's expression (the text search would also find it there).
    r2.setAsFloat(QStringLiteral("Width"), 10);
    // R2 is the second room of its floor, hence row 1. The area is recomputed from the new width:
    // 10 * 5 = 50.
    EXPECT_EQ(cellChanges(observer.log), QStringList({"cell(1,1)"}));
    EXPECT_EQ(source.displayData(rowOf(source, f1), 1, 1).toString(), "50");

    // A field no item shows sends none.
    observer.log.clear();
    r2.setAsString(QStringLiteral("Note"), QStringLiteral("n"));
    EXPECT_TRUE(cellChanges(observer.log).isEmpty());

    // Elevation appears in column 1 of the floors only.
    observer.log.clear();
    // F2 is row 1 among the floors; the text equals the one for R2 above although it is a
    // different row.
    f2.setAsFloat(QStringLiteral("Elevation"), 8);
    EXPECT_EQ(cellChanges(observer.log), QStringList({"cell(1,1)"}));

    // A floor's name is read by every room through its path: all room rows repaint column 2,
    // and the floor's own row its column 0.
    observer.log.clear();
    f1.setAsString(QStringLiteral("Name"), QStringLiteral("G1"));
    QStringList changed = cellChanges(observer.log);
    changed.sort();
    // R1 and R2 give (0,2) and (1,2) below F1, and R3 gives the second (0,2) below F2. R3 is
    // repainted although its own floor did not change, because the trigger covers the rooms as a
    // whole. Sorting makes the check independent of the order in which they arrive.
    EXPECT_EQ(changed, QStringList({"cell(0,0)", "cell(0,2)", "cell(0,2)", "cell(1,2)"}));
    EXPECT_EQ(source.displayData(rowOf(source, f1), 0, 2).toString(), "G1");
    source.removeObserver(&observer);
}

TEST_F(TreeDataSource, RecordShownByTwoRowsRepaintsBoth)
{
    TVQTreeDataSource source;
    // R1 is 2 wide and passes the second view's filter, so one record stands behind two rows.
    source.setViews({roomView, rooms.createView(QStringLiteral("Width > 1"))});
    source.addBand(QStringLiteral("Name"), QString(), QString(), QString());
    TVQDisplayExprHeaderItem *band =
        source.addBand(QStringLiteral("Name"), QString(), QString(), QString());
    band->addColumn(QStringLiteral("Icon"), QString(), QString(), QString());
    band->addColumn(QStringLiteral("Depth"), QString(), QString(), QString());
    source.setActive(true);
    ASSERT_EQ(source.rowNodesOfRecord(r1).size(), 2);
    RecordingObserver observer;
    source.addObserver(&observer);
    r1.setAsFloat(QStringLiteral("Depth"), 9);
    EXPECT_EQ(cellChanges(observer.log).size(), 2);
    // Depth is shown by the second band only, in column 2, and that column is reported for both
    // rows. The row numbers are left open.
    for (const QString &cell : cellChanges(observer.log))
        EXPECT_TRUE(cell.endsWith(QLatin1String(",2)"))) << cell.toStdString();
    source.removeObserver(&observer);
}

TEST_F(TreeDataSource, ReopeningReplacesTheTriggersAndDestroyingRemovesThem)
{
    {
        TVQTreeDataSource source;
        configure(source);
        // An item with neither field nor expression reads nothing and so must register no trigger.
        // The third view added next keeps the number of views equal to the number of bands.
        source.addBand(QString(), QString(), QString(), QString());
        source.setViews({floorView, roomView, floors.createView(QString())});
        source.setActive(true);
        // Width is both the item's field and part of its expression, yet it gets one trigger, not
        // two.
        const int once = afterUpdateSinks(rooms, "Width");
        EXPECT_EQ(once, 1);
        EXPECT_TRUE(source.band(2)->triggers().empty());
        source.setActive(false);
        source.setActive(true);
        // Opening again must replace the earlier triggers; if they piled up, the count would be 2.
        EXPECT_EQ(afterUpdateSinks(rooms, "Width"), once);

        RecordingObserver observer;
        source.addObserver(&observer);
        r1.setAsFloat(QStringLiteral("Depth"), 9);
        // A single entry confirms the same from the observer's side, as a doubled trigger would
        // report the cell twice.
        EXPECT_EQ(cellChanges(observer.log), QStringList({"cell(0,1)"}));
        source.removeObserver(&observer);
    }
    EXPECT_EQ(afterUpdateSinks(rooms, "Width"), 0);
    EXPECT_EQ(afterUpdateSinks(floors, "Name"), 0);
    // A write after the source is gone: a trigger left behind would call into a destroyed object
    // here.
    r1.setAsFloat(QStringLiteral("Width"), 3);
}

} // namespace
