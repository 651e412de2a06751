// The operator base: its brackets, the hand-over of the engine command, and the queries over the
// row tree and the view tree of a floor tree with rooms.
#include "ActionModels.h"

#include "ITVQDataSourceLogCommandEvent.h"
#include "TVQDataSourceOperator.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "TVQViewNode.h"

#include <gtest/gtest.h>
#include <typeinfo>

using namespace actionmodels;

namespace {

// Counts deliveries and ignores the command's content, so a test can tell "not called at all" from
// "called once".
class CommandLog : public ITVQDataSourceLogCommandEvent
{
public:
    void logCommand(const TVQCommand &) override { ++commands; }
    int commands = 0;
};

struct FloorTree
{
    // Runs after both members are initialised, so the model is already filled when the data source
    // starts to show it.
    FloorTree() { showFloors(source, model, true); }
    // View node 0 is the floors and node 1 the rooms below them; the tests rely on this order.
    TVQView floorView() const { return source.viewNodeAt(0)->view(); }
    TVQView roomView() const { return source.viewNodeAt(1)->view(); }
    TVQCustomRowNode *row(const char *name) const { return rowNamed(source, QLatin1String(name)); }

    // Declared before source, so it is built first and destroyed last: the data source never
    // outlives this handle to its model.
    TVQModel model = siteModel();
    TVQDataSource source;
};

// Joins the names in vector order, so one string comparison checks content, order and duplicates
// together. An empty vector gives an empty string.
QString rowNamesOf(const TVQCustomRowNodeVector &rows)
{
    QStringList names;
    for (const TVQCustomRowNode *row : rows)
        names << rowName(row);
    return names.join(QLatin1Char(' '));
}

// Turns a null row into "-", so "no such row" can stand in a table of expected texts like any
// other answer.
QString rowNameOrDash(const TVQCustomRowNode *row)
{
    return row ? rowName(row) : QStringLiteral("-");
}

// Lets a test run a step inside an edit's brackets.
class BracketOperator : public TVQDataSourceOperator
{
public:
    using TVQDataSourceOperator::runEdit;
};

} // namespace

// Tables outside the operating status announce nothing during a batch, so ending it rebuilds the
// rows once; tables in operating status keep the rows in step themselves.
TEST(OperatorBase, EndingABatchRebuildsTheRowsOnceOnlyForATableInAnotherStatus)
{
    for (const int roomStatus : {tvq::mmOperating, tvq::mmLoading}) {
        SCOPED_TRACE(roomStatus);
        FloorTree site;
        // Only the room table changes status; one table outside operating status is enough to make
        // the end of the batch rebuild.
        table(site.model, "Room").setStatusLevel(roomStatus);
        TVQDataSourceOperator op;
        op.setDataSource(&site.source);
        ResetCounter counter;
        // Attached after the tree is built, so resets from the setup are not counted.
        site.source.addObserver(&counter);
        op.beginBatch();
        op.endBatch();
        EXPECT_EQ(counter.resets, roomStatus == tvq::mmOperating ? 0 : 1);
        // The counter is declared after site and is destroyed first, so it has to be taken off the
        // source while both still exist.
        site.source.removeObserver(&counter);
    }
}

// The same edit is cancelled in two modes. In operating mode the name goes from A to Changed and
// back to A; in loading mode cancelOperation leaves Changed in place.
TEST(OperatorBase, AnOperationUndoesOnlyModelsInOperatingMode)
{
    for (const int mode : {tvq::mmOperating, tvq::mmLoading}) {
        SCOPED_TRACE(mode);
        FloorTree site;
        site.model.setMode(mode);
        TVQDataSourceOperator op;
        op.setDataSource(&site.source);
        // The floor view and the room view share one model, and the operator lists it once.
        EXPECT_EQ(op.models(), QVector<TVQModel>({site.model}));
        const TVQRecord a = recordNamed(table(site.model, "Floor"), QStringLiteral("A"));
        op.beginOperation();
        a.setAsString(QStringLiteral("Name"), QStringLiteral("Changed"));
        op.cancelOperation();
        EXPECT_EQ(a.asString(QStringLiteral("Name")),
                  mode == tvq::mmOperating ? QStringLiteral("A") : QStringLiteral("Changed"));
    }
}

TEST(OperatorBase, TheCommandGoesToTheSinkOnlyWhenThereIsOne)
{
    FloorTree site;
    TVQDataSourceOperator op;
    op.setDataSource(&site.source);
    CommandLog log;
    op.setLogCommandSink(&log);
    // Fetching drains what is pending; otherwise the first logCommand would deliver the fixture's
    // own inserts and the count of 0 below would fail.
    site.model.fetchCommand(); // the records the fixture made
    op.logCommand();
    EXPECT_EQ(log.commands, 0); // nothing pending
    op.beginOperation();
    recordNamed(table(site.model, "Floor"), QStringLiteral("A"))
        .setAsString(QStringLiteral("Name"), QStringLiteral("Changed"));
    op.endOperation();
    // The closed operation has left one rename pending, and logCommand hands it over as a single
    // call, taking the count from 0 to 1.
    op.logCommand();
    EXPECT_EQ(log.commands, 1);
}

TEST(OperatorBase, ViewQueriesAnswerFromTheViewTree)
{
    FloorTree site;
    TVQDataSourceOperator op;
    op.setDataSource(&site.source);
    const TVQView floors = site.floorView();
    const TVQView rooms = site.roomView();
    const TVQViewNode *floorNode = op.viewNodeOf(floors);
    const TVQViewNode *roomNode = op.viewNodeOf(rooms);
    ASSERT_EQ(floorNode, site.source.viewNodeAt(0));
    ASSERT_EQ(roomNode, site.source.viewNodeAt(1));
    // The lookup goes by the view itself, not by its table: a second view on the floor table is
    // not part of this data source and has no node.
    EXPECT_EQ(op.viewNodeOf(table(site.model, "Floor").createView(QString())), nullptr);

    // Floors nest in themselves and so have a parent key field; rooms do not, and -1 says so.
    EXPECT_EQ(op.parentKeyIndexOfView(floors), floorNode->parentKeyField());
    EXPECT_NE(op.parentKeyIndexOfView(floors), -1);
    EXPECT_EQ(op.parentKeyIndexOfView(rooms), -1);
    EXPECT_EQ(TVQDataSourceOperator::modelOfView(rooms), site.model);
    // An empty view is accepted and answers with an empty model.
    EXPECT_TRUE(TVQDataSourceOperator::modelOfView(TVQView()).isEmpty());

    // Mind the argument order: isMasterViewOf takes the view first and the node second, while
    // isDetailViewOf and isBrotherViewOf take the node first.
    EXPECT_TRUE(TVQDataSourceOperator::isMasterViewOf(floors, roomNode));
    EXPECT_FALSE(TVQDataSourceOperator::isMasterViewOf(rooms, floorNode));
    EXPECT_TRUE(TVQDataSourceOperator::isDetailViewOf(floorNode, rooms));
    EXPECT_FALSE(TVQDataSourceOperator::isDetailViewOf(roomNode, floors));
    // A view is not its own brother, and neither is the master view a brother of its detail.
    EXPECT_FALSE(TVQDataSourceOperator::isBrotherViewOf(floorNode, floors));
    EXPECT_FALSE(TVQDataSourceOperator::isBrotherViewOf(roomNode, floors));

    // Looked up in the schema, so the expected index follows the field order of the table.
    const int floorId =
        table(site.model, "Room").tableSchema().fieldSchemas().indexOf(QStringLiteral("FloorID"));
    // The key is searched in the given view's table only: rooms refer to floors through FloorID,
    // but floors hold no key to rooms, hence -1.
    EXPECT_EQ(TVQDataSourceOperator::foreignKeyIndexTo(rooms, QStringLiteral("Floor")), floorId);
    EXPECT_EQ(TVQDataSourceOperator::foreignKeyIndexTo(floors, QStringLiteral("Room")), -1);

    EXPECT_EQ(op.masterRecordOf(floors, site.row("rA1")).asString(QStringLiteral("Name")),
              QStringLiteral("A1"));
    site.source.beginUpdate(); // keeps the rows while the key changes
    // Fetched before its key is cleared and used only until endUpdate, because the rows may be
    // rebuilt after that.
    TVQCustomRowNode *rB = site.row("rB");
    recordNamed(table(site.model, "Room"), QStringLiteral("rB"))
        .setIsNull(QStringLiteral("FloorID"), true);
    // With a null FloorID there is no floor to find, and the answer is an empty record, even
    // though the row still hangs under B.
    EXPECT_TRUE(op.masterRecordOf(floors, rB).isEmpty());
    site.source.endUpdate();

    // A view's own positions; one past the last record appends.
    const TVQRecord a1 = recordNamed(table(site.model, "Floor"), QStringLiteral("A1"));
    // A1 is the second record of the view, at position 1: inserting before it gives 1, after it
    // gives 2.
    EXPECT_EQ(op.insertPosition(floors, a1, true), 1);
    EXPECT_EQ(op.insertPosition(floors, a1, false), 2);
    const TVQRecord b = recordNamed(table(site.model, "Floor"), QStringLiteral("B"));
    EXPECT_EQ(op.insertPosition(floors, b, false), floors.recordCount());
    // A new record that is not in the view has no position to insert next to, so the result is -1.
    EXPECT_EQ(op.insertPosition(floors, table(site.model, "Floor").newRecord(), true), -1);
}

// In depth-first order the rows are A, rA, A1, rA1, A1a, rA1a, A2, B, rB: a floor's rooms come
// before its child floors. Each expected answer below can be read off this sequence.
TEST(OperatorBase, RowQueriesWalkTheTreeByViewAndLevel)
{
    FloorTree site;
    using Op = TVQDataSourceOperator;
    const TVQView floors = site.floorView();
    const TVQView rooms = site.roomView();
    struct Case
    {
        const char *query;
        // Row names, lists, numbers and truth values are all held as text, so one table fits every
        // query; false reads "0".
        QString answer;
        const char *expected;
    };
    // Queries given a view skip rows of other views: from A1a the next floor is A2, passing over
    // rA1a. The deepest level under A is 2, from A1a, because the room row rA1a below it is not of
    // A's view. In the last case A1a comes first with its room, and A1 then adds only itself and
    // rA1, so no row appears twice.
    const Case cases[] = {
        {"nextBrother A1", rowNameOrDash(Op::nextBrother(floors, site.row("A1"))), "A2"},
        {"nextBrother A2", rowNameOrDash(Op::nextBrother(floors, site.row("A2"))), "-"},
        {"priorBrother A2", rowNameOrDash(Op::priorBrother(floors, site.row("A2"))), "A1"},
        {"priorBrother B", rowNameOrDash(Op::priorBrother(floors, site.row("B"))), "A"},
        {"nextBrother of rooms A1", rowNameOrDash(Op::nextBrother(rooms, site.row("A1"))), "-"},
        {"nextNodeOfView A1a", rowNameOrDash(Op::nextNodeOfView(floors, site.row("A1a"))), "A2"},
        {"nextNodeOfView rooms A", rowNameOrDash(Op::nextNodeOfView(rooms, site.row("A"))), "rA"},
        {"priorNodeOfView rooms B", rowNameOrDash(Op::priorNodeOfView(rooms, site.row("B"))),
         "rA1a"},
        {"priorNodeOfViewBefore A", rowNameOrDash(Op::priorNodeOfViewBefore(floors, site.row("A"))),
         "-"},
        {"priorNodeOfViewBefore B", rowNameOrDash(Op::priorNodeOfViewBefore(floors, site.row("B"))),
         "A2"},
        {"priorRowAtLevel A2 0", rowNameOrDash(Op::priorRowAtLevel(site.row("A2"), 0)), "A"},
        {"priorRowAtLevel A2 1", rowNameOrDash(Op::priorRowAtLevel(site.row("A2"), 1)), "A1"},
        {"priorRowAtLevel A1 2", rowNameOrDash(Op::priorRowAtLevel(site.row("A1"), 2)), "-"},
        {"nextNonDescendant A1", rowNameOrDash(Op::nextNonDescendant(site.row("A1"))), "A2"},
        {"nextNonDescendant A", rowNameOrDash(Op::nextNonDescendant(site.row("A"))), "B"},
        {"nextNonDescendant rB", rowNameOrDash(Op::nextNonDescendant(site.row("rB"))), "-"},
        {"maxSubtreeLevel A", QString::number(Op::maxSubtreeLevel(site.row("A"))), "2"},
        {"maxSubtreeLevel A2", QString::number(Op::maxSubtreeLevel(site.row("A2"))), "1"},
        {"firstChildOfView A", rowNameOrDash(Op::firstChildOfView(floors, site.row("A"))), "A1"},
        {"lastChildOfView A", rowNameOrDash(Op::lastChildOfView(floors, site.row("A"))), "A2"},
        {"hasChildOfView rooms A2", QString::number(Op::hasChildOfView(rooms, site.row("A2"))),
         "0"},
        {"childrenOfView A", rowNamesOf(Op::childrenOfView(floors, site.row("A"))), "A1 A2"},
        {"parentOfView A1a", rowNameOrDash(Op::parentOfView(floors, site.row("A1a"))), "A1"},
        {"parentOfView rooms rA1", rowNameOrDash(Op::parentOfView(rooms, site.row("rA1"))), "-"},
        {"brothersFrom A1", rowNamesOf(Op::brothersFrom(site.row("A1"), true)), "A1 A2"},
        {"brothersFrom A1 without", rowNamesOf(Op::brothersFrom(site.row("A1"), false)), "A2"},
        {"descendants A1", rowNamesOf(Op::descendants(site.row("A1"))), "rA1 A1a rA1a"},
        {"descendantsOfView A", rowNamesOf(Op::descendantsOfView(floors, site.row("A"))),
         "A1 A1a A2"},
        {"brothersWithDescendants A1",
         rowNamesOf(Op::brothersWithDescendants(site.row("A1"), true)), "A1 A1a A2"},
        {"withDescendants A1 and its child",
         rowNamesOf(Op::withDescendants({site.row("A1a"), site.row("A1")}, true)),
         "A1a rA1a A1 rA1"},
    };
    // EXPECT_EQ goes on after a mismatch, and the query text names the case that failed.
    for (const Case &c : cases)
        EXPECT_EQ(c.answer, QLatin1String(c.expected)) << c.query;
}

// A step's failure of a derived kind leaves the brackets as a plain framework exception with its
// message and code, after the operation has undone the step's changes.
TEST(OperatorBase, AFailingStepIsUndoneAndPassedOnAsAPlainFrameworkException)
{
    FloorTree site;
    BracketOperator op;
    op.setDataSource(&site.source);
    const TVQRecord a = recordNamed(table(site.model, "Floor"), QStringLiteral("A"));
    try {
        op.runEdit([&] {
            a.setAsString(QStringLiteral("Name"), QStringLiteral("Changed"));
            throw TVQFieldException(QStringLiteral("refused"), 7);
        });
        // Reached only if runEdit returns normally; without it a swallowed exception would pass
        // unnoticed.
        FAIL() << "the step's failure was swallowed";
    } catch (const TVQException &e) {
        // The handler would also catch a derived exception by reference, so the exact dynamic type
        // is compared.
        EXPECT_EQ(typeid(e), typeid(TVQException));
        EXPECT_EQ(e.message(), QStringLiteral("refused"));
        EXPECT_EQ(e.code(), 7);
    }
    // Read after runEdit has left its brackets: the name set before the throw is back to A.
    EXPECT_EQ(a.asString(QStringLiteral("Name")), QStringLiteral("A"));
}

// The floors shown flat, each with its child floors as detail rows of a second node definition
// over the same view: the detail rows count as rows of the view.
TEST(OperatorBase, MaxSubtreeLevelCountsRowsOfTheSameViewUnderAnotherNode)
{
    const TVQModel model = siteModel();
    const TVQView floors = table(model, "Floor").createView(QString());
    TVQDataSourceNodeDef flat;
    flat.autoLink = false;
    flat.view = floors;
    flat.ownKeyName = QStringLiteral("ID");
    // Copied from flat, so both definitions share the same view and key; only the link to the
    // parent is added.
    TVQDataSourceNodeDef children = flat;
    // The index of flat in the list given to setNodeDefs, so flat has to come first there.
    children.parentIndex = 0;
    children.detailKeyName = QStringLiteral("ParentID");
    children.masterKeyName = QStringLiteral("ID");
    TVQDataSource source;
    source.setNodeDefs({flat, children});
    source.setActive(true);
    // A1 appears both at the top and as a detail row under A, so a search by name alone could
    // return the wrong one; level 0 picks the top row.
    const auto topRow = [&](const char *name) {
        for (TVQCustomRowNode *row = source.firstNode(); row; row = row->nextNode()) {
            if (row->level() == 0 && rowName(row) == QLatin1String(name))
                return row;
        }
        // The cast gives both returns the same type, which the lambda's deduced return type
        // requires.
        return static_cast<TVQCustomRowNode *>(nullptr);
    };
    // Stops the test if the shape differs, since topRow could then return null to the calls below.
    ASSERT_EQ(treeText(source), QStringLiteral("A (A1, A2), A1 (A1a), A1a, A2, B"));
    // Record levels: A 0, A1 and A2 1, A1a 2.
    EXPECT_EQ(TVQDataSourceOperator::maxSubtreeLevel(topRow("A")), 1);
    // A1's detail row A1a is only one row deeper, yet the answer is 2: the record's level counts,
    // not the row's. A gives 1 because A1a is not shown beneath it, and B has no details and gives
    // its own 0.
    EXPECT_EQ(TVQDataSourceOperator::maxSubtreeLevel(topRow("A1")), 2);
    EXPECT_EQ(TVQDataSourceOperator::maxSubtreeLevel(topRow("B")), 0);
}
