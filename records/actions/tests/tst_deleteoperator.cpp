// Deleting rows of a floor tree with rooms: cascades, hand-overs, refusals and failures.
#include "ActionModels.h"

#include "TVQDeleteOperator.h"
#include "TVQException.h"
#include "TVQExpandRowNode.h"
#include "TVQRowNode.h"

#include <QHash>
#include <QSet>
#include <gtest/gtest.h>
#include <memory>

using namespace actionmodels;

namespace {

// Records every delete event; a name in vetoed is refused, a name in failing makes the
// before-delete event throw.
class DeleteEvents : public ITVQDataSourceCanDeleteEvent,
                     public ITVQDataSourceBeforeDeleteEvent,
                     public ITVQDataSourceAfterDeleteEvent
{
public:
    void canDelete(TVQRecord record, bool &can) override { can = !vetoed.contains(nameOf(record)); }
    void beforeDelete(TVQRecord record, TVQCustomRowNode *row) override
    {
        log << QStringLiteral("before %1%2").arg(nameOf(record), row ? QString() : "(no row)");
        rowOf.insert(nameOf(record), row);
        if (failing.contains(nameOf(record)))
            raiseTVQException(QStringLiteral("refused by the application"));
    }
    void afterDelete(TVQRecord record) override { log << "after " + nameOf(record); }

    static QString nameOf(const TVQRecord &record)
    {
        return record.asString(QStringLiteral("Name"));
    }
    QStringList log;
    QHash<QString, const TVQCustomRowNode *> rowOf; // the row the before-delete event was told
    QSet<QString> vetoed;
    QSet<QString> failing;
};

// A model with a data source over it and an operator wired to the recording events.
struct Site
{
    Site()
    {
        showFloors(source, model, true);
        op.setDataSource(&source);
        op.setCanDeleteEvent(&events);
        op.setBeforeDeleteEvent(&events);
        op.setAfterDeleteEvent(&events);
    }
    TVQCustomRowNode *row(const char *name) const { return rowNamed(source, QLatin1String(name)); }
    QString current() const { return source.currentRecord().asString(QStringLiteral("Name")); }
    QString parentOf(const char *name) const
    {
        const TVQRecord record = recordNamed(table(model, "Floor"), QLatin1String(name));
        return record.masterRecord(QStringLiteral("ParentID")).asString(QStringLiteral("Name"));
    }
    QString floorOf(const char *room) const
    {
        const TVQRecord record = recordNamed(table(model, "Room"), QLatin1String(room));
        return record.masterRecord(QStringLiteral("FloorID")).asString(QStringLiteral("Name"));
    }

    TVQModel model = siteModel();
    RejectingSource source;
    DeleteEvents events;
    TVQDeleteOperator op;
};

class DeleteOperatorTest : public ::testing::Test
{
protected:
    void reset() { site = std::make_unique<Site>(); }
    std::unique_ptr<Site> site = std::make_unique<Site>();
};

} // namespace

TEST_F(DeleteOperatorTest, SingleRowDeletesLeaveNoKeyPointingNowhere)
{
    struct Case
    {
        const char *row;
        bool cascade;
        QStringList floors;
        QStringList rooms;
        const char *current;
    };
    const Case cases[] = {
        {"A1", true, {"A", "A2", "B"}, {"rA", "rB"}, "A2"},
        // A row's rooms are shown before its child floors. A1a follows A's own child A2.
        {"A1", false, {"A", "A2", "A1a", "B"}, {"rA", "rA1", "rA1a", "rB"}, "rA1"},
        {"A", true, {"B"}, {"rB"}, "B"},
        {"B", true, {"A", "A1", "A1a", "A2"}, {"rA", "rA1", "rA1a"}, "A2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 cascade %2").arg(c.row).arg(c.cascade).toStdString());
        reset();
        site->op.deleteRow(site->row(c.row), c.cascade);
        EXPECT_EQ(names(table(site->model, "Floor")), c.floors);
        EXPECT_EQ(names(table(site->model, "Room")), c.rooms);
        EXPECT_EQ(orphanKeys(site->model), QStringList());
        EXPECT_EQ(site->current(), QLatin1String(c.current));
        EXPECT_EQ(site->events.log.last(), QStringLiteral("after %1").arg(c.row));
        site->events.log.clear();
    }
}

TEST_F(DeleteOperatorTest, WithoutCascadeChildrenAndDetailsGoToASurvivingNeighbour)
{
    site->op.deleteRow(site->row("A1"), false);
    // A1 was a first child: its child goes to the parent, its room to the row before it.
    EXPECT_EQ(site->parentOf("A1a"), QStringLiteral("A"));
    EXPECT_EQ(site->floorOf("rA1"), QStringLiteral("A"));

    reset();
    site->op.deleteRow(site->row("A2"), false);
    site->op.deleteRow(site->row("A1a"), false);
    EXPECT_EQ(site->floorOf("rA1a"), QStringLiteral("A1"));

    // The step alone, inside the data source's update bracket as an edit runs it: the child
    // and the room are handed over and nothing is deleted yet.
    reset();
    site->source.beginUpdate();
    site->op.prepareDelete(site->row("A1"), false);
    site->source.endUpdate();
    EXPECT_EQ(site->parentOf("A1a"), QStringLiteral("A"));
    EXPECT_EQ(site->floorOf("rA1"), QStringLiteral("A"));
    EXPECT_EQ(names(table(site->model, "Floor")).size(), 5);

    // Receivers are chosen among the rows that survive the delete.
    reset();
    site->op.deleteRows({site->row("A1"), site->row("A1a")}, false, true);
    EXPECT_EQ(site->floorOf("rA1"), QStringLiteral("A"));
    EXPECT_EQ(site->floorOf("rA1a"), QStringLiteral("A"));
    EXPECT_EQ(orphanKeys(site->model), QStringList());
}

// Adopted rows follow the receiver's own ones in their old order, whatever their places in the
// table were; rows handed to one receiver by one delete keep the order of the rows they left.
TEST_F(DeleteOperatorTest, AdoptedChildrenFollowTheReceiversOwnChildren)
{
    struct Case
    {
        QVector<const char *> deleted;
        const char *receiver;
        QStringList children;
    };
    const Case cases[] = {
        {{"A2"}, "A1", {"A1a", "A1b", "A2a", "A2b"}},
        {{"A1"}, "A", {"A2", "A1a", "A1b"}},
        {{"A1", "A2"}, "A", {"A1a", "A1b", "A2a", "A2b"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.deleted.size() == 1 ? c.deleted[0] : "A1 and A2");
        reset();
        // A2's children stand in the table before A1's second child.
        const TVQTable floors = table(site->model, "Floor");
        const int a1 = recordNamed(floors, QStringLiteral("A1")).id();
        const int a2 = recordNamed(floors, QStringLiteral("A2")).id();
        testmodel::addFloor(floors, QStringLiteral("A2a"), 0, 0, a2);
        testmodel::addFloor(floors, QStringLiteral("A2b"), 0, 0, a2);
        testmodel::addFloor(floors, QStringLiteral("A1b"), 0, 0, a1);
        TVQCustomRowNodeVector rows;
        for (const char *name : c.deleted)
            rows.append(site->row(name));
        site->op.deleteRows(rows, false, true);
        const int receiver = recordNamed(floors, QLatin1String(c.receiver)).id();
        QStringList children;
        for (const QString &name : names(floors)) {
            const TVQRecord floor = recordNamed(floors, name);
            if (!floor.isNull(QStringLiteral("ParentID")) &&
                floor.asInteger(QStringLiteral("ParentID")) == receiver)
                children.append(name);
        }
        EXPECT_EQ(children, c.children);
    }
}

// A record the grid shows in two rows: the before-delete event is told the row that was
// deleted, not the other row of the same record.
TEST_F(DeleteOperatorTest, TheBeforeDeleteEventIsToldTheDeletedRow)
{
    for (const bool several : {false, true}) {
        SCOPED_TRACE(several ? "deleteRows" : "deleteRow");
        reset();
        TVQCustomRowNode *a2 = site->row("A2");
        const TVQCustomRowNode *b = site->row("B");
        auto *secondB = new TVQRowNode(a2, b->viewNode(), b->record());
        a2->appendChild(secondB);
        if (several)
            site->op.deleteRows({site->row("A1a"), secondB}, true, true);
        else
            site->op.deleteRow(secondB, true);
        EXPECT_EQ(names(table(site->model, "Floor")),
                  several ? QStringList({"A", "A1", "A2"}) : QStringList({"A", "A1", "A1a", "A2"}));
        EXPECT_EQ(site->events.rowOf.value(QStringLiteral("B")), secondB);
        // Rows the cascade reaches beyond the deleted ones are the rows that show them.
        EXPECT_NE(site->events.rowOf.value(QStringLiteral("rB")), nullptr);
    }
}

TEST_F(DeleteOperatorTest, CascadeReachesDetailsNoRowShows)
{
    TVQDataSource floorsOnly;
    showFloors(floorsOnly, site->model, false);
    site->op.setDataSource(&floorsOnly);
    site->op.deleteRow(rowNamed(floorsOnly, QStringLiteral("A")), true);
    EXPECT_EQ(names(table(site->model, "Room")), QStringList({"rB"}));
    EXPECT_EQ(orphanKeys(site->model), QStringList());
    EXPECT_TRUE(site->events.log.contains(QStringLiteral("before rA1a(no row)")));
}

TEST_F(DeleteOperatorTest, MultiRowDeleteSkipsRowsWhoseSubtreeHoldsARefusal)
{
    site->events.vetoed = {QStringLiteral("A1a")};
    site->op.deleteRows({site->row("A1"), site->row("B")}, true, false);
    EXPECT_EQ(names(table(site->model, "Floor")), QStringList({"A", "A1", "A1a", "A2"}));
    // The rooms below A1 pass on their own and go.
    EXPECT_EQ(names(table(site->model, "Room")), QStringList({"rA"}));
    EXPECT_FALSE(site->events.log.contains(QStringLiteral("after B"))); // no after-event for many
    EXPECT_EQ(orphanKeys(site->model), QStringList());
}

// A cascade takes every row below the selected ones that passes with its own subtree: a refused
// row stays with the rows above it, its brothers and the rows below it go. Refused by the
// can-delete event or by a rule alike.
TEST_F(DeleteOperatorTest, CascadeKeepsOnlyTheRefusedRowsAndTheRowsAboveThem)
{
    struct Case
    {
        QVector<const char *> rows;
        const char *refused;
        QStringList floors;
        QStringList rooms;
        const char *current;
    };
    const Case cases[] = {
        {{"A", "B"}, "A1", {"A", "A1"}, {}, ""},
        {{"A1", "A2"}, "A1a", {"A", "A1", "A1a", "B"}, {"rA", "rB"}, "B"},
        {{"A1", "A2"}, "", {"A", "B"}, {"rA", "rB"}, "B"},
    };
    for (const Case &c : cases) {
        for (const bool byRule : {false, true}) {
            SCOPED_TRACE(std::string(c.refused) + (byRule ? " refused by a rule" : " vetoed"));
            reset();
            QSet<QString> &refusing = byRule ? site->source.refused : site->events.vetoed;
            refusing.insert(QLatin1String(c.refused));
            TVQCustomRowNodeVector rows;
            for (const char *name : c.rows)
                rows.append(site->row(name));
            site->op.deleteRows(rows, true, false);
            EXPECT_EQ(names(table(site->model, "Floor")), c.floors);
            EXPECT_EQ(names(table(site->model, "Room")), c.rooms);
            EXPECT_EQ(orphanKeys(site->model), QStringList());
            if (*c.current)
                EXPECT_EQ(site->current(), QLatin1String(c.current));
            else
                EXPECT_EQ(site->source.currentRowNode(), nullptr);
        }
    }
}

// The can-delete event answers for each row on its own: the rows it refuses stay, the others go,
// and a delete it refuses entirely does nothing and says nothing, whether or not all must pass.
TEST_F(DeleteOperatorTest, RowsTheCanDeleteEventRefusesAreLeftOut)
{
    struct Case
    {
        QVector<const char *> rows;
        QStringList vetoed;
        bool allMustPass;
        QStringList floors;
        QStringList events;
    };
    const Case cases[] = {
        {{"A1", "B"}, {"A1", "B"}, false, {"A", "A1", "A1a", "A2", "B"}, {}},
        {{"A1", "B"}, {"A1", "B"}, true, {"A", "A1", "A1a", "A2", "B"}, {}},
        {{"A1a", "A2", "B"}, {"A2"}, true, {"A", "A1", "A2"}, {"before A1a", "before B"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.vetoed.join(' ').toStdString() + (c.allMustPass ? " all" : " any"));
        reset();
        site->events.vetoed = QSet<QString>(c.vetoed.begin(), c.vetoed.end());
        TVQCustomRowNodeVector rows;
        for (const char *name : c.rows)
            rows.append(site->row(name));
        EXPECT_TRUE(site->op.canDeleteRows(rows, false, c.allMustPass));
        EXPECT_EQ(errorOf([&] { site->op.deleteRows(rows, false, c.allMustPass); }), QString());
        EXPECT_EQ(names(table(site->model, "Floor")), c.floors);
        EXPECT_EQ(site->events.log, c.events);
        EXPECT_EQ(orphanKeys(site->model), QStringList());
    }
}

// The row after the deleted ones (or before them) becomes current as it stands: a header or
// total row there selects nothing rather than a record further away.
TEST_F(DeleteOperatorTest, TheNeighbourOfTheDeletedRowsBecomesCurrent)
{
    // A header row between A's subtree and B; B is the last row.
    TVQCustomRowNode *root = site->row("B")->parent();
    root->insertChild(
        1, new TVQExpandRowNode(root, site->row("B")->viewNode(), TVQExpandRowNode::HeaderRow, 0));
    site->op.deleteRow(site->row("B"), true);
    EXPECT_EQ(site->source.currentRowNode(), nullptr);

    // A total row closes A's children.
    reset();
    TVQCustomRowNode *a = site->row("A");
    a->appendChild(new TVQExpandRowNode(a, a->viewNode(), TVQExpandRowNode::TotalRow, 0));
    site->op.deleteRows({site->row("A1"), site->row("A2")}, true, false);
    EXPECT_EQ(site->source.currentRowNode(), nullptr);

    // The row after the last selected one, though that one was refused and stays.
    reset();
    site->events.vetoed = {QStringLiteral("A2")};
    site->op.deleteRows({site->row("A1a"), site->row("A2")}, false, false);
    EXPECT_EQ(site->current(), QStringLiteral("B"));
}

TEST_F(DeleteOperatorTest, RefusalsAreReportedNotSwallowed)
{
    site->source.refused = {QStringLiteral("A1"), QStringLiteral("B")};
    EXPECT_EQ(site->op.deleteRowsError({}, true, false),
              QStringLiteral("There is no record being selected; unable to delete"));
    EXPECT_EQ(site->op.deleteRowsError({site->row("A"), site->row("A2")}, true, true),
              QStringLiteral("Not Allowed to Delete"));
    EXPECT_EQ(site->op.deleteRowsError({site->row("A2"), site->row("B")}, false, false), QString());
    // No row passes: the first refusal is the answer, and nothing is deleted.
    EXPECT_EQ(errorOf([&] {
                  site->op.deleteRows({site->row("A1"), site->row("B")}, false, false);
              }),
              QStringLiteral("Not Allowed to Delete"));
    EXPECT_EQ(errorOf([&] { site->op.deleteRow(site->row("A"), true); }),
              QStringLiteral("Not Allowed to Delete"));
    EXPECT_EQ(errorOf([&] { site->op.deleteRow(nullptr, true); }),
              QStringLiteral("The current node illegal"));
    EXPECT_FALSE(site->op.canDeleteRow(site->row("A"), true));
    EXPECT_TRUE(site->op.canDeleteRow(site->row("A"), false));
    EXPECT_EQ(names(table(site->model, "Floor")).size(), 5);
}

// Among several rows a missing one only fails its own check: another row that passes permits
// the delete unless all must pass, and a refusal listed before it is the answer. The delete
// itself still refuses a selection with a missing row and deletes nothing.
TEST_F(DeleteOperatorTest, AMissingRowAmongSeveralFailsOnlyItsOwnCheck)
{
    site->source.refused = {QStringLiteral("A1")};
    const QString illegal = QStringLiteral("The current node illegal");
    struct Case
    {
        QVector<const char *> rows; // nullptr: a missing row
        bool cascade;
        bool allMustPass;
        QString error;
    };
    const Case cases[] = {
        {{nullptr, "A2"}, false, false, QString()},
        {{"B", nullptr}, true, false, QString()},
        {{"A1", nullptr}, false, true, QStringLiteral("Not Allowed to Delete")},
        {{"A2", nullptr}, false, true, illegal},
        {{nullptr, "A1"}, false, false, illegal}, // no row passes: the first refusal
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(&c - cases));
        TVQCustomRowNodeVector rows;
        for (const char *name : c.rows)
            rows.append(name ? site->row(name) : nullptr);
        EXPECT_EQ(site->op.deleteRowsError(rows, c.cascade, c.allMustPass), c.error);
        EXPECT_EQ(site->op.canDeleteRows(rows, c.cascade, c.allMustPass), c.error.isEmpty());
        EXPECT_EQ(errorOf([&] { site->op.checkDeleteRows(rows, c.cascade, c.allMustPass); }),
                  c.error);
        EXPECT_EQ(errorOf([&] { site->op.deleteRows(rows, c.cascade, c.allMustPass); }), illegal);
    }
    EXPECT_EQ(names(table(site->model, "Floor")).size(), 5);
}

TEST_F(DeleteOperatorTest, TheCheckTextOfARowAsksOnlyTheRules)
{
    site->source.refused = {QStringLiteral("A1")};
    TVQDeleteOperator alone;
    EXPECT_EQ(alone.deleteCheckText(nullptr), QStringLiteral("The current node illegal"));
    EXPECT_EQ(alone.deleteCheckText(site->row("A1")), QString());
    EXPECT_EQ(site->op.deleteCheckText(nullptr), QStringLiteral("The current node illegal"));
    EXPECT_EQ(site->op.deleteCheckText(site->row("A1")), QStringLiteral("Not Allowed to Delete"));
    EXPECT_EQ(site->op.deleteCheckText(site->row("A2")), QString());
    // A total row that a grid shows below a record row holds back no cascading delete of it.
    TVQCustomRowNode *a2 = site->row("A2");
    auto *total = new TVQExpandRowNode(a2, a2->viewNode(), TVQExpandRowNode::TotalRow, 0);
    a2->appendChild(total);
    EXPECT_EQ(site->op.deleteCheckText(total), QString());
    EXPECT_EQ(site->op.deleteError(a2, true), QString());
    site->op.deleteRow(a2, true);
    EXPECT_EQ(names(table(site->model, "Floor")), QStringList({"A", "A1", "A1a", "B"}));
}

TEST_F(DeleteOperatorTest, AFailingDeleteLeavesTheModelAsItWas)
{
    const QByteArray before = modelBytes(site->model);
    const QString rows = printRows(site->source);
    struct Case
    {
        bool cascade;
        const char *failing;
    };
    for (const Case &c : {Case{true, "rA1a"}, Case{false, "A1"}}) {
        site->events.failing = {QLatin1String(c.failing)};
        EXPECT_EQ(errorOf([&] { site->op.deleteRow(site->row("A1"), c.cascade); }),
                  QStringLiteral("refused by the application"));
        EXPECT_EQ(modelBytes(site->model), before);
        EXPECT_EQ(printRows(site->source), rows);
    }
}

// A node definition may name a parent key that its table lacks: the view shows its rows flat,
// and a deleted row hands no children over through that field.
TEST(DeleteOperator, AParentKeyTheTableLacksHandsNoChildrenOver)
{
    const TVQModel model = siteModel();
    TVQDataSource source;
    showFloorsByKeys(source, model, QStringLiteral("Nope"), QStringLiteral("ID"));
    TVQDeleteOperator op;
    op.setDataSource(&source);
    op.deleteRow(rowNamed(source, QStringLiteral("A2")), false);
    EXPECT_EQ(names(table(model, "Floor")), QStringList({"A", "A1", "A1a", "B"}));
    EXPECT_EQ(treeText(source), QStringLiteral("A, A1, A1a, B"));
}
