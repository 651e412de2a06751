// Tree and grouping mode of the table view: the draw info kept in step with the model against a
// fresh fill, expanding and collapsing through the row header, the proxies the modes layer over
// the application's model, and the tree column's decoration and expand box.
#include "CorvaneHeaderView.h"
#include "CorvaneTableView.h"
#include "CorvaneTreeDrawInfo.h"
#include "CorvaneTreeModel.h"
#include "PrimitiveRecordingStyle.h"
#include "XKQEvent.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Flag = CorvaneTreeDrawInfo::Flag;
constexpr quint32 structureFlags = Flag::HasChildren | Flag::HasNextSibling | Flag::DescendantMask;

QStandardItem *node(const QString &text, const QStringList &children = {})
{
    auto *item = new QStandardItem(text);
    for (const QString &child : children)
        item->appendRow({new QStandardItem(child), new QStandardItem(child + "'")});
    return item;
}

// A collapsed ancestor hides an entry; walked through the stored parents.
bool hiddenByAncestor(const CorvaneTreeDrawInfo &info, int position)
{
    for (int p = info.row(position).parentRow; p >= 0; p = info.row(p).parentRow)
        if (!info.isExpanded(p))
            return true;
    return false;
}

void expectMatchesFreshFill(const CorvaneTreeDrawInfo &info, QAbstractItemModel *model)
{
    CorvaneTreeDrawInfo fresh;
    fresh.setModel(model);
    ASSERT_EQ(info.rowCount(), fresh.rowCount());
    for (int i = 0; i < info.rowCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(info.row(i).parentRow, fresh.row(i).parentRow);
        EXPECT_EQ(info.row(i).level, fresh.row(i).level);
        EXPECT_EQ(info.row(i).flags & structureFlags, fresh.row(i).flags & structureFlags);
        EXPECT_EQ(QModelIndex(info.row(i).index), QModelIndex(fresh.row(i).index));
    }
}

class TreeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.setColumnCount(2);
        model.appendRow(node("A", {"A1", "A2"}));
        model.appendRow(node("B", {"B1", "B2"}));
        model.item(1)->child(0)->appendRow(new QStandardItem("B1a"));
        model.appendRow(node("C"));
        view.resize(400, 300);
        view.setTreeMode(true);
        view.setModel(&model);
        view.show();
        QApplication::processEvents();
    }

    CorvaneTreeDrawInfo &info() const { return *view.treeDrawInfo(); }

    QStringList shownRows() const
    {
        QStringList rows;
        for (int r = 0; r < view.model()->rowCount(); ++r)
            if (!view.isRowHidden(r))
                rows << view.model()->index(r, 0).data().toString();
        return rows;
    }

    QStandardItemModel model;
    CorvaneTableView view;
};

// ---- the draw info against a fresh fill ----------------------------------------------------

// Random inserts, removals, collapses and expands: the entries always equal a fresh fill, an
// entry is hidden exactly while an ancestor is collapsed, and the row header shows the same.
TEST_F(TreeFixture, TheChildRowQueryAnswersFromTheCurrentRowsNode)
{
    // Flat rows: A, A1, A2, B, B1, B1a, B2, C.
    const int hasChildren[] = {1, 0, 0, 1, 1, 0, 0, 0};
    for (int row = 0; row < 8; ++row) {
        view.setCurrentIndex(row, 0);
        XKQEvent query(XKQEvent::HasChildRows);
        QApplication::sendEvent(&view, &query);
        EXPECT_EQ(hasChildren[row], query.result)
            << view.currentIndex().data().toString().toStdString();
    }
}

TEST_F(TreeFixture, IncrementalChangesMatchAFreshFillAndTheCollapsedAncestors)
{
    const quint32 seed = quint32(qEnvironmentVariableIntValue("TREE_SEED")) + 25;
    QRandomGenerator random(seed);
    int serial = 0;
    for (int step = 0; step < 600; ++step) {
        SCOPED_TRACE(QStringLiteral("seed %1 step %2").arg(seed).arg(step).toStdString());
        QVector<QStandardItem *> items{model.invisibleRootItem()};
        for (int i = 0; i < info().rowCount(); ++i)
            items << model.itemFromIndex(info().row(i).index);
        const int action = random.bounded(10);
        if (action < 5 || info().rowCount() < 3) {
            QStandardItem *parent = items[random.bounded(items.size())];
            const int at = random.bounded(parent->rowCount() + 1);
            QStandardItem *child = new QStandardItem(QString::number(serial++));
            if (random.bounded(3) == 0)
                child->appendRow(new QStandardItem(QString::number(serial++)));
            parent->insertRow(at, child);
        } else if (action < 7) {
            QStandardItem *item = items[1 + random.bounded(items.size() - 1)];
            QStandardItem *parent = item->parent() ? item->parent() : model.invisibleRootItem();
            parent->removeRow(item->row());
        } else {
            const int row = random.bounded(info().rowCount());
            if (view.isRowExpanded(row))
                view.collapseRow(row);
            else
                view.expandRow(row);
        }
        expectMatchesFreshFill(info(), &model);
        for (int i = 0; i < info().rowCount(); ++i) {
            const bool hidden = hiddenByAncestor(info(), i);
            ASSERT_EQ(bool(info().row(i).flags & Flag::Hidden), hidden) << "entry " << i;
            ASSERT_EQ(view.isRowHidden(i), hidden) << "row " << i;
        }
    }
}

TEST_F(TreeFixture, ARowInsertedUnderACollapsedOrHiddenParentStaysHidden)
{
    view.collapseRow(3); // B, with B1 and B1a below it
    struct Case
    {
        const char *name;
        QStandardItem *parent;
        bool hidden;
    };
    const Case cases[] = {
        {"collapsed parent", model.item(1), true},
        {"parent hidden under a collapsed row", model.item(1)->child(0), true},
        {"expanded shown parent", model.item(0), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.parent->appendRow(new QStandardItem(QStringLiteral("new")));
        const QModelIndex added = c.parent->child(c.parent->rowCount() - 1)->index();
        const int row = view.viewIndexOf(added).row();
        ASSERT_GE(row, 0);
        EXPECT_EQ(view.isRowHidden(row), c.hidden);
    }
}

TEST(TreeDrawInfo, FillsResetsAndAnswersPositions)
{
    QStandardItemModel model(0, 2);
    model.appendRow(node("A"));
    CorvaneTreeDrawInfo info;
    info.setModel(&model);
    ASSERT_EQ(info.rowCount(), 1);
    EXPECT_EQ(info.row(0).flags, quint32(Flag::Expanded));
    info.reset(false);
    EXPECT_EQ(info.row(0).flags, quint32(Flag::Expanded)) << "a lone entry stays expanded";

    model.appendRow(node("B", {"B1", "B2"}));
    model.item(1)->child(1)->appendRow(new QStandardItem("B2a"));
    info.rebuild();
    EXPECT_EQ(info.totalRowCount(), 5);
    EXPECT_EQ(info.lastDescendantRow(1), 4);
    EXPECT_EQ(info.visualRowOf(model.index(1, 0).model()->index(1, 0, model.index(1, 0))), 3);
    EXPECT_EQ(info.visualRowOf(QModelIndex()), -1);

    // Removing the last child clears the parent's has-children and the sibling mark before it.
    model.item(1)->child(1)->removeRow(0);
    info.removeRow(4);
    EXPECT_FALSE(info.row(3).flags & Flag::HasChildren);
    model.item(1)->removeRow(1);
    info.removeRow(3);
    EXPECT_FALSE(info.row(2).flags & Flag::HasNextSibling);
    expectMatchesFreshFill(info, &model);
}

// Entries are found by the index they hold: the tree column's, not a sibling's.
TEST(TreeDrawInfo, AnIndexOfAnotherColumnIsNoEntry)
{
    QStandardItemModel model(0, 2);
    model.appendRow(node("A", {"A1"}));
    CorvaneTreeDrawInfo info;
    info.setModel(&model);
    const QModelIndex a1 = model.item(0)->child(0)->index();
    EXPECT_EQ(info.visualRowOf(a1), 1);
    EXPECT_EQ(info.visualRowOf(a1.siblingAtColumn(1)), -2);
}

// With another tree column, entries added and shifted by inserts and removals hold that
// column's indexes as a fill does, so they are still found.
TEST(TreeDrawInfo, InsertsAndRemovalsKeepTheTreeColumnsIndexes)
{
    QStandardItemModel model(0, 2);
    const auto addRow = [&](int row, const QString &text) {
        model.insertRow(row, {new QStandardItem(text), new QStandardItem(text + "'")});
        return model.index(row, 0);
    };
    addRow(0, "A");
    addRow(1, "B");
    CorvaneTreeDrawInfo info;
    info.setColumn(1);
    info.setModel(&model);
    info.insertRow(-1, addRow(0, "N"));
    info.insertRow(-1, addRow(2, "M"));
    model.removeRow(0);
    info.removeRow(0);
    // Entries: A, M, B.
    ASSERT_EQ(info.rowCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(info.visualRowOf(model.index(i, 1)), i) << "entry " << i;
}

// Moves rows by taking and inserting them: the draw info does not follow a model by itself.
void moveItems(QStandardItemModel &model, QStandardItem *from, int first, int count,
               QStandardItem *to, int before)
{
    QStandardItem *source = from ? from : model.invisibleRootItem();
    QStandardItem *target = to ? to : model.invisibleRootItem();
    QList<QList<QStandardItem *>> rows;
    for (int i = 0; i < count; ++i)
        rows.append(source->takeRow(first));
    if (source == target && before > first)
        before -= count;
    for (int i = 0; i < count; ++i)
        target->insertRow(before + i, rows[i]);
}

TEST(TreeDrawInfo, MovedRowsMatchAFreshFillAndHideUnderACollapsedParent)
{
    // A > A1, A2; B > B1 > B1a, B2; C: entries 0 A, 1 A1, 2 A2, 3 B, 4 B1, 5 B1a, 6 B2, 7 C.
    struct Case
    {
        const char *what;
        int sourceParent, first, last, destinationParent, destinationChild;
        bool collapseA;
        enum { Refused, Moved, Unchanged } outcome;
    };
    const Case cases[] = {
        {"a child with its subtree to the top", 3, 0, 0, -1, 0, false, Case::Moved},
        {"top-level rows into a collapsed parent", -1, 1, 2, 0, 1, true, Case::Moved},
        {"a child to the end of another parent", 0, 0, 0, 3, 2, false, Case::Moved},
        {"children to the end of the top level", 0, 0, 1, -1, 3, true, Case::Moved},
        {"a row into its own subtree", -1, 1, 1, 4, 0, false, Case::Refused},
        {"a row onto its own place", 0, 0, 0, 0, 1, false, Case::Unchanged},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStandardItemModel model(0, 2);
        model.appendRow(node("A", {"A1", "A2"}));
        model.appendRow(node("B", {"B1", "B2"}));
        model.item(1)->child(0)->appendRow(new QStandardItem("B1a"));
        model.appendRow(node("C"));
        CorvaneTreeDrawInfo info;
        info.setModel(&model);
        if (c.collapseA)
            info.collapse(0);
        const auto itemAt = [&](int position) {
            return position < 0 ? nullptr : model.itemFromIndex(info.row(position).index);
        };
        QStandardItem *from = itemAt(c.sourceParent);
        QStandardItem *to = itemAt(c.destinationParent);
        if (c.outcome != Case::Moved) {
            // The model refuses such a move, or it changes nothing: neither do the entries.
            info.moveRows(c.sourceParent, c.first, c.last, c.destinationParent, c.destinationChild);
            expectMatchesFreshFill(info, &model);
            continue;
        }
        moveItems(model, from, c.first, c.last - c.first + 1, to, c.destinationChild);
        info.moveRows(c.sourceParent, c.first, c.last, c.destinationParent, c.destinationChild);
        expectMatchesFreshFill(info, &model);
        for (int i = 0; i < info.rowCount(); ++i)
            EXPECT_EQ(bool(info.row(i).flags & Flag::Hidden), hiddenByAncestor(info, i))
                << "entry " << i;
    }
}

// A refill expands every row, so every section of the row header is shown again, the last
// row's too (showing all but the last would leave that row hidden while nothing is collapsed).
TEST(TreeDrawInfo, RefillsShowEveryRowOfTheRowHeader)
{
    const struct
    {
        const char *what;
        bool filledBefore;
        void (*refill)(CorvaneTreeDrawInfo &, QAbstractItemModel *);
    } cases[] = {
        {"setModel", false,
         [](CorvaneTreeDrawInfo &info, QAbstractItemModel *m) { info.setModel(m); }},
        {"rebuild", true, [](CorvaneTreeDrawInfo &info, QAbstractItemModel *) { info.rebuild(); }},
        {"reset(true)", true,
         [](CorvaneTreeDrawInfo &info, QAbstractItemModel *) { info.reset(true); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QStandardItemModel model(0, 2);
        model.appendRow(node("A", {"A1", "A2"})); // entries 0 A, 1 A1, 2 A2
        QStandardItemModel flatRows(3, 1);
        CorvaneHeaderView rowHeader(Qt::Vertical);
        rowHeader.setModel(&flatRows);
        CorvaneTreeDrawInfo info;
        info.setRowHeader(&rowHeader);
        if (c.filledBefore)
            info.setModel(&model);
        rowHeader.setSectionsHidden({1, 2}, true);
        c.refill(info, &model);
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(rowHeader.isSectionHidden(i)) << "row " << i;
        EXPECT_EQ(info.row(2).flags & Flag::Hidden, 0u);
    }
}

TEST_F(TreeFixture, ResetShowsTopLevelRowsAndExpandingAsksTheModelAboutChildren)
{
    info().reset(false);
    EXPECT_EQ(shownRows(), QStringList({"A", "B", "C"}));

    // B1 was expanded before: it shows B1a only while the model still says so.
    view.expandRow(3);
    view.expandRow(4);
    view.collapseRow(3);
    model.item(1)->child(0)->setData(true, CorvaneTreeDrawInfo::ExpandedRole);
    view.expandRow(3);
    EXPECT_EQ(shownRows(), QStringList({"A", "B", "B1", "B1a", "B2", "C"}));
    view.collapseRow(3);
    model.item(1)->child(0)->setData(false, CorvaneTreeDrawInfo::ExpandedRole);
    view.expandRow(3);
    EXPECT_EQ(shownRows(), QStringList({"A", "B", "B1", "B2", "C"}));
    EXPECT_FALSE(view.isRowExpanded(4));
}

// ---- the view in tree mode ---------------------------------------------------------------

TEST_F(TreeFixture, ExpandAllAndCollapseAllSignalOncePerChangedRow)
{
    QSignalSpy expanded(&view, &CorvaneTableView::expanded);
    QSignalSpy collapsed(&view, &CorvaneTableView::collapsed);
    view.expandAll(); // everything is expanded after the fill
    EXPECT_EQ(expanded.count(), 0);
    view.collapseAll();
    EXPECT_EQ(collapsed.count(), info().rowCount());
    EXPECT_EQ(shownRows(), QStringList({"A", "B", "C"}));
    view.expandAll();
    EXPECT_EQ(expanded.count(), info().rowCount());
    EXPECT_EQ(shownRows().size(), info().rowCount());
    EXPECT_EQ(view.state(), CorvaneAbstractItemView::NoState);
}

TEST_F(TreeFixture, ExpandedRoleChangesExpandOrCollapseTheChangedRows)
{
    QSignalSpy collapsed(&view, &CorvaneTableView::collapsed);
    // A slot on the signals sees the view busy expanding or collapsing.
    QVector<int> states;
    const auto recordState = [&] { states << view.state(); };
    QObject::connect(&view, &CorvaneTableView::collapsed, recordState);
    QObject::connect(&view, &CorvaneTableView::expanded, recordState);
    // Rows 3 (B) and 4 (B1) have children; row 5 (B1a) is a leaf.
    for (int r = 3; r <= 5; ++r)
        model.itemFromIndex(info().row(r).index)->setData(false, CorvaneTreeDrawInfo::ExpandedRole);
    EXPECT_EQ(collapsed.count(), 3);
    EXPECT_FALSE(view.isRowExpanded(3));
    EXPECT_TRUE(view.isRowExpanded(0));
    EXPECT_EQ(shownRows(), QStringList({"A", "A1", "A2", "B", "C"}));
    model.itemFromIndex(info().row(3).index)->setData(true, CorvaneTreeDrawInfo::ExpandedRole);
    EXPECT_EQ(states, QVector<int>({CorvaneAbstractItemView::CollapsingState,
                                    CorvaneAbstractItemView::CollapsingState,
                                    CorvaneAbstractItemView::CollapsingState,
                                    CorvaneAbstractItemView::ExpandingState}));
    EXPECT_EQ(view.state(), CorvaneAbstractItemView::NoState);
}

TEST_F(TreeFixture, IsRowExpandedAnswersFalseOutsideTreeModeAndOutOfRange)
{
    for (int row : {-1, 8, 1000})
        EXPECT_FALSE(view.isRowExpanded(row)) << row;
    EXPECT_TRUE(view.isRowExpanded(0));
    view.setTreeMode(false);
    EXPECT_FALSE(view.isRowExpanded(0));
    EXPECT_EQ(view.model(), &model);
    EXPECT_EQ(view.dataModel(), nullptr);
}

// setDataModel records the model behind the proxies and changes nothing shown; switching tree
// mode off then shows the model recorded.
TEST_F(TreeFixture, SetDataModelRecordsTheModelBehindTheProxies)
{
    QStandardItemModel other(0, 1);
    other.appendRow(node("X", {"X1"}));
    QAbstractItemModel *shown = view.model();
    view.setDataModel(&other);
    EXPECT_EQ(view.dataModel(), &other);
    EXPECT_EQ(view.model(), shown);
    EXPECT_EQ(view.model()->rowCount(), 8);
    view.setTreeMode(false);
    EXPECT_EQ(view.model(), &other);
    EXPECT_EQ(view.dataModel(), nullptr);
}

// The draw info lasts while tree mode is on; switched off, it stays the view's child and
// follows nothing, so rows of the live model are not hidden by it.
TEST_F(TreeFixture, ReplacedProxiesAreDeletedAndTheDrawInfoLastsWhileTreeModeIsOn)
{
    QPointer<CorvaneTreeDrawInfo> firstInfo = view.treeDrawInfo();
    QPointer<QAbstractItemModel> oldProxy = view.model();
    QStandardItemModel other(0, 1);
    other.appendRow(node("X", {"X1"}));
    view.setModel(&other);
    EXPECT_TRUE(oldProxy.isNull());
    EXPECT_EQ(view.treeDrawInfo(), firstInfo.data());
    EXPECT_EQ(view.treeDrawInfo()->rowCount(), 2);
    view.setTreeMode(false);
    EXPECT_EQ(view.treeDrawInfo(), nullptr);
    ASSERT_FALSE(firstInfo.isNull());
    EXPECT_EQ(firstInfo->parent(), &view);
    view.setTreeMode(true);
    EXPECT_NE(view.treeDrawInfo(), firstInfo.data());
    EXPECT_EQ(view.treeDrawInfo()->rowCount(), 2);
    EXPECT_TRUE(view.isRowExpanded(0));

    model.item(1)->removeRow(0); // the former model changes; nothing follows it any more
    model.clear();
    other.item(0)->removeRow(0);
    EXPECT_FALSE(view.isRowHidden(0));
    EXPECT_EQ(view.model()->rowCount(), 1);
}

// Switched off, tree mode drops its draw info also where no model made a proxy: on a view that
// never had a model and on one whose model was set to null in tree mode.
TEST(TableTreeMode, SwitchingOffWithoutAProxyDropsTheDrawInfo)
{
    for (const bool hadModel : {false, true}) {
        QStandardItemModel model(2, 1);
        CorvaneTableView view;
        if (hadModel)
            view.setModel(&model);
        view.setTreeMode(true);
        if (hadModel)
            view.setModel(nullptr);
        QPointer<CorvaneTreeDrawInfo> info = view.treeDrawInfo();
        ASSERT_FALSE(info.isNull()) << hadModel;
        view.setTreeMode(false);
        EXPECT_EQ(view.treeDrawInfo(), nullptr) << hadModel;
        ASSERT_FALSE(info.isNull()) << hadModel;
        EXPECT_EQ(info->parent(), &view) << hadModel;
        EXPECT_EQ(info->rowHeader(), nullptr) << hadModel;
    }
}

// Installing the shown model again keeps the rows' expansion; the replaced proxy is gone, as it
// would otherwise write each inserted row into the shared draw info a second time.
TEST_F(TreeFixture, InstallingTheSameModelAgainKeepsExpansionAndOneProxyFollowsIt)
{
    CorvaneTreeDrawInfo *drawInfo = view.treeDrawInfo();
    view.collapseRow(0, false);
    view.setModel(view.dataModel());
    EXPECT_EQ(view.treeDrawInfo(), drawInfo);
    EXPECT_FALSE(view.isRowExpanded(0));
    EXPECT_TRUE(view.isRowExpanded(3));
    EXPECT_EQ(shownRows(), QStringList({"A", "B", "B1", "B1a", "B2", "C"}));
    model.item(2)->appendRow(new QStandardItem("C1"));
    expectMatchesFreshFill(info(), &model);
    EXPECT_EQ(view.model()->rowCount(), 9);
}

TEST_F(TreeFixture, IndexesMapBetweenViewAndDataAndHideRowLeavesTreeRowsAlone)
{
    const QModelIndex b1 = model.item(1)->child(0)->index();
    const QModelIndex viewIndex = view.viewIndexOf(b1);
    EXPECT_EQ(viewIndex.row(), 4);
    EXPECT_EQ(view.dataIndex(viewIndex), b1);
    view.setCurrentIndex(4, 0);
    EXPECT_EQ(view.currentDataIndex(), b1);
    view.hideRow(4);
    EXPECT_FALSE(view.isRowHidden(4));
}

// The flat model's root is the source's root: a source that takes drops there keeps taking
// them in tree mode. A held index whose row has gone answers nothing.
TEST_F(TreeFixture, TheRootForwardsToTheSourcesRootAndAGoneRowAnswersNothing)
{
    QAbstractItemModel *flat = view.model();
    ASSERT_NE(flat, &model);
    ASSERT_TRUE(model.flags(QModelIndex()) & Qt::ItemIsDropEnabled);
    EXPECT_EQ(flat->flags(QModelIndex()), model.flags(QModelIndex()));

    const QModelIndex held = flat->index(flat->rowCount() - 1, 0);
    ASSERT_EQ(held.data().toString(), "C");
    model.removeRow(0);
    ASSERT_LE(flat->rowCount(), held.row());
    EXPECT_EQ(flat->flags(held), Qt::NoItemFlags);
    EXPECT_FALSE(flat->data(held).isValid());
    EXPECT_FALSE(flat->setData(held, "X"));
    EXPECT_TRUE(flat->itemData(held).isEmpty());
}

TEST_F(TreeFixture, SortingTheSourceRebuildsTheFlatRows)
{
    model.item(1)->sortChildren(0, Qt::DescendingOrder);
    model.sort(0, Qt::DescendingOrder);
    QStringList rows;
    for (int r = 0; r < view.model()->rowCount(); ++r)
        rows << view.model()->index(r, 0).data().toString();
    EXPECT_EQ(rows, QStringList({"C", "B", "B2", "B1", "B1a", "A", "A2", "A1"}));
    expectMatchesFreshFill(info(), &model);
}

TEST(TableGroups, TheTreeColumnIsTheFirstColumnNotGrouped)
{
    QStandardItemModel model(4, 3);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            model.setItem(r, c, new QStandardItem(QStringLiteral("%1").arg((r + c) % 2)));
    CorvaneTableView view;
    view.setModel(&model);
    view.setGroupMode(true);
    ASSERT_TRUE(view.isGroupMode());
    EXPECT_TRUE(view.isTreeMode());
    EXPECT_EQ(view.dataModel(), &model);
    const struct
    {
        QVector<int> group;
        int column;
    } cases[] = {{{0, 1}, 2}, {{1}, 0}, {{1, 0}, 2}, {{}, 0}};
    for (const auto &c : cases) {
        view.groupChanged(c.group);
        EXPECT_EQ(view.treeColumn(), c.column) << c.group.size();
    }
    // Grouping off keeps tree mode and the tree column the last regrouping chose.
    view.groupChanged({0, 1});
    view.setGroupMode(false);
    EXPECT_FALSE(view.isGroupMode());
    EXPECT_TRUE(view.isTreeMode());
    EXPECT_EQ(view.treeColumn(), 2);
    EXPECT_EQ(view.model()->rowCount(), 4);
}

// Grouping switched on in tree mode puts a group model under the shown tree proxy.
TEST(TableGroups, GroupingInTreeModeKeepsTheTreeProxyAndItsDrawInfo)
{
    QStandardItemModel model(4, 2);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c)
            model.setItem(r, c, new QStandardItem(QStringLiteral("%1").arg(r % 2)));
    CorvaneTableView view;
    view.setTreeMode(true);
    view.setModel(&model);
    QAbstractItemModel *proxy = view.model();
    CorvaneTreeDrawInfo *drawInfo = view.treeDrawInfo();
    view.setGroupMode(true);
    EXPECT_EQ(view.model(), proxy);
    EXPECT_EQ(view.treeDrawInfo(), drawInfo);
    EXPECT_EQ(view.dataModel(), &model);
    EXPECT_NE(drawInfo->model(), &model);
    EXPECT_EQ(view.dataIndex(view.model()->index(0, 1)).model(), &model);
    view.setGroupMode(false);
    EXPECT_EQ(view.treeDrawInfo()->model(), &model);
    EXPECT_EQ(view.model()->rowCount(), 4);
}

// ---- the tree column -----------------------------------------------------------------------

class TreeColumnFixture : public TreeFixture
{
protected:
    QPoint boxCentre(int row) const { return expandBox(row).center(); }
    QRect expandBox(int row) const
    {
        const int x = view.columnViewportPosition(0) + 10 * info().row(row).level + 2;
        return QRect(x, view.rowViewportPosition(row), 12, view.rowHeight(row));
    }
    void press(const QPoint &point)
    {
        QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, point);
    }
    QImage render()
    {
        QApplication::processEvents();
        return view.viewport()->grab().toImage();
    }
    // Whether anything dark (a box's frame, a minus or plus bar) is drawn in the rectangle.
    static bool drawsDark(const QImage &image, const QRect &area)
    {
        for (int x = area.left(); x <= area.right(); ++x)
            for (int y = area.top(); y <= area.bottom(); ++y)
                if (qGray(image.pixel(x, y)) < 100)
                    return true;
        return false;
    }
};

TEST_F(TreeColumnFixture, APressOnTheBoxTogglesAndABoxAreaWithoutChildrenSelectsNothing)
{
    QSignalSpy collapsed(&view, &CorvaneTableView::collapsed);
    press(boxCentre(0));
    EXPECT_EQ(collapsed.count(), 1);
    EXPECT_TRUE(view.isRowHidden(1));
    press(boxCentre(0));
    EXPECT_FALSE(view.isRowHidden(1));

    // A1 has no children: a press in its box area ends there, one beside it selects the cell.
    const QModelIndex before = view.currentIndex();
    press(boxCentre(1));
    EXPECT_EQ(view.currentIndex(), before);
    press(QPoint(expandBox(1).right() + 6, boxCentre(1).y()));
    EXPECT_EQ(view.currentIndex().row(), 1);
    EXPECT_EQ(view.currentIndex().column(), 0);

    // An open editor does not stop the box; a drag selection swallows the press.
    view.setState(CorvaneAbstractItemView::DragSelectingState);
    press(boxCentre(3));
    EXPECT_TRUE(view.isRowExpanded(3));
    view.setState(CorvaneAbstractItemView::EditingState);
    press(boxCentre(3));
    EXPECT_FALSE(view.isRowExpanded(3));
}

TEST_F(TreeColumnFixture, IndentWidthFollowsTheLevelWithinTheColumn)
{
    EXPECT_EQ(view.treeIndentWidth(5, 0), 37); // B1a at level 2
    EXPECT_EQ(view.treeIndentWidth(5, 1), 0);
    // The room a content size adds, the level read through the tree proxy.
    EXPECT_EQ(view.treeIndentWidth(5, 0, true), 40);
    EXPECT_EQ(view.treeIndentWidth(0, 0, true), 20);
    view.setColumnWidth(0, 30);
    EXPECT_EQ(view.treeIndentWidth(5, 0), 30);
}

// A check box in the tree column sits in the room beside the indentation.
TEST_F(TreeColumnFixture, ACheckBoxInTheTreeColumnIsCentredRightOfTheIndentation)
{
    QStandardItem *a1 = model.item(0)->child(0);
    a1->setData(false, Qt::DisplayRole);
    view.setColumnWidth(0, 120);
    QApplication::processEvents();
    const QRect cell = view.visualRect(view.model()->index(1, 0));
    const int level = info().row(1).level;
    const QPoint shifted((cell.left() + 10 * level + 12 + cell.right()) / 2, cell.center().y());
    const QPoint plain((cell.left() + cell.right()) / 2, cell.center().y());
    press(plain);
    EXPECT_FALSE(a1->data(Qt::DisplayRole).toBool());
    press(shifted);
    EXPECT_TRUE(a1->data(Qt::DisplayRole).toBool());
}

// Records what the table tells its hooks.
class WatchedTable : public CorvaneTableView
{
public:
    void refreshLayoutCache() override
    {
        ++refreshes;
        CorvaneTableView::refreshLayoutCache();
    }
    int refreshes = 0;
    QModelIndexList shown;

protected:
    void visibleRowsChanged(const QModelIndexList &rows) override { shown = rows; }
};

TEST(TableTreeHooks, ExpandingAndResetsRefreshTheLayoutAndShownRowsComeAsDataIndexes)
{
    QStandardItemModel model;
    model.setColumnCount(2);
    model.appendRow(node("A", {"A1", "A2"}));
    model.appendRow(node("B", {"B1"}));
    WatchedTable view;
    view.resize(400, 300);
    view.setTreeMode(true);
    view.setModel(&model);
    view.show();
    QApplication::processEvents();
    ASSERT_FALSE(view.shown.isEmpty());
    for (const QModelIndex &row : view.shown) {
        EXPECT_EQ(row.model(), &model);
        EXPECT_EQ(row.column(), 0);
    }
    EXPECT_EQ(view.shown.first(), model.index(0, 0));

    view.refreshes = 0;
    view.collapseRow(0);
    EXPECT_EQ(view.refreshes, 1);
    view.collapseRow(0); // already collapsed: nothing changes, nothing is refreshed
    EXPECT_EQ(view.refreshes, 1);
    view.expandAll();
    EXPECT_EQ(view.refreshes, 2);
    view.expandAll(); // every row expanded already: still one refresh
    EXPECT_EQ(view.refreshes, 3);

    view.setTreeMode(false);
    view.refreshes = 0;
    model.setRowCount(0); // rows removed, no reset
    const int withoutReset = view.refreshes;
    model.clear();
    EXPECT_GT(view.refreshes, withoutReset);
}

// The content of A1 (level 1) starts after the style's indentation: none for style 0, 10 per
// level + 16 for the box styles, 10 per level + 12 beside the style's branch marks.
TEST_F(TreeColumnFixture, EachLineStyleIndentsTheContentByItsWidth)
{
    view.setColumnWidth(0, 120);
    const auto textStart = [this] {
        const QImage image = render();
        const int y1 = view.rowViewportPosition(1);
        const int x1 = view.columnViewportPosition(0);
        for (int x = x1; x < x1 + view.columnWidth(0); ++x)
            for (int y = y1; y < y1 + view.rowHeight(1); ++y)
                if (qGray(image.pixel(x, y)) < 100)
                    return x - x1;
        return -1;
    };
    view.setTreeLineStyle(0);
    const int plain = textStart();
    ASSERT_GE(plain, 0);
    EXPECT_LT(plain, 10); // only the delegate's text margin
    const struct
    {
        int style;
        int indent;
    } cases[] = {{1, 26}, {2, 26}, {3, 26}, {4, 22}};
    for (const auto &c : cases) {
        view.setTreeLineStyle(c.style);
        EXPECT_EQ(textStart(), plain + c.indent) << "style " << c.style;
    }
}

// Keeps the branch marks the view asks the style for.
class BranchRecorder : public PrimitiveRecordingStyle
{
public:
    BranchRecorder()
        : PrimitiveRecordingStyle(PE_IndicatorBranch)
    {}
    struct Branch
    {
        QRect rect;
        QStyle::State state;
    };
    mutable QVector<Branch> branches;

protected:
    void seen(const QStyleOption &option) const override
    {
        branches.append({option.rect, option.state});
    }
};

// Only styles 1-3 mark an expand box; for any other style the parent row B paints nothing there.
TEST_F(TreeColumnFixture, OnlyTheBoxStylesPaintAnExpandBox)
{
    view.setColumnWidth(0, 120);
    const QRect box = expandBox(3);
    const struct
    {
        int style;
        bool box;
    } cases[] = {{2, true}, {3, true}, {5, false}, {-1, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.style);
        view.setTreeLineStyle(c.style);
        EXPECT_EQ(drawsDark(render(), box), c.box); // the frame and the expanded row's minus
    }
}

// The tree column is a place, not a column: a column moved there draws the boxes and lines,
// with the room of its own width.
TEST_F(TreeColumnFixture, AColumnMovedIntoTheTreeColumnDrawsTheExpandBoxes)
{
    view.setColumnWidth(0, 120);
    view.setColumnWidth(1, 120);
    view.horizontalHeader()->moveSection(0, 1);
    ASSERT_EQ(view.horizontalHeader()->logicalIndex(view.treeColumn()), 1);
    EXPECT_EQ(view.treeIndentWidth(5, view.treeColumn()), 37);
    const int x = view.columnViewportPosition(1) + 10 * info().row(3).level + 2;
    EXPECT_TRUE(drawsDark(render(), QRect(x, view.rowViewportPosition(3), 12, view.rowHeight(3))));
}

// Style 4: the branch mark of the row under the pointer shows the hover when whole rows are
// selected; the pointer over any cell of that row counts.
TEST_F(TreeColumnFixture, TheHoveredRowsBranchMarkShowsTheHoverWhenRowsAreSelected)
{
    view.setTreeLineStyle(4);
    BranchRecorder recorder;
    view.setStyle(&recorder);
    const QModelIndex hovered = view.model()->index(3, 1);
    const QPoint pointer = view.visualRect(hovered).center();
    QHoverEvent move(QEvent::HoverMove, pointer, pointer);
    QApplication::sendEvent(view.viewport(), &move);
    const struct
    {
        CorvaneAbstractItemView::SelectionBehavior behavior;
        bool hover;
    } cases[] = {{CorvaneAbstractItemView::SelectRows, true},
                 {CorvaneAbstractItemView::SelectItems, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.behavior);
        view.setSelectionBehavior(c.behavior);
        recorder.branches.clear();
        render();
        ASSERT_FALSE(recorder.branches.isEmpty());
        for (const auto &branch : recorder.branches) {
            const bool hoveredRow = view.rowAt(branch.rect.center().y()) == hovered.row();
            EXPECT_EQ(bool(branch.state & QStyle::State_MouseOver), c.hover && hoveredRow)
                << branch.rect.y();
        }
    }
    view.setStyle(nullptr);
}

// Style 2: B1a (level 2) under B1, whose sibling B2 follows, gets a line at x1 + 8 through the
// whole row; B (level 0) adds nothing. The boxes hold a black minus.
TEST_F(TreeColumnFixture, ConnectingLinesAndBoxesArePainted)
{
    view.setColumnWidth(0, 120);
    const QImage image = render();
    QStyleOption option;
    option.initFrom(&view);
    const QColor line = QColor::fromRgba(
        uint(view.style()->styleHint(QStyle::SH_Table_GridLineColor, &option, &view)));
    const int x1 = view.columnViewportPosition(0);
    const int y1 = view.rowViewportPosition(5);
    for (int y = y1; y < y1 + view.rowHeight(5); ++y)
        EXPECT_EQ(image.pixelColor(x1 + 8, y), line) << y;
    const int cx = x1 + 8; // box centre of the level-0 row B
    const int mid = (2 * view.rowViewportPosition(3) + view.rowHeight(3) - 1) / 2;
    EXPECT_EQ(image.pixelColor(cx - 2, mid), QColor(Qt::black));
    EXPECT_NE(image.pixelColor(cx, mid - 2), QColor(Qt::black)); // expanded: no plus bar
    view.collapseRow(3);
    EXPECT_EQ(render().pixelColor(cx, mid - 2), QColor(Qt::black));

    QDir().mkpath(QStringLiteral(LOFTWISE_SCREENSHOT_DIR));
    view.expandAll();
    view.setCurrentIndex(4, 1);
    EXPECT_TRUE(view.grab().save(QStringLiteral(LOFTWISE_SCREENSHOT_DIR "/table_tree_mode.png")));
}

TEST(TableGroups, Screenshot)
{
    QStandardItemModel model(0, 3);
    model.setHorizontalHeaderLabels({"Storey", "Kind", "Name"});
    const char *rows[][3] = {{"L1", "Wall", "W-1"}, {"L1", "Wall", "W-2"}, {"L1", "Slab", "S-1"},
                             {"L2", "Wall", "W-3"}, {"L2", "Door", "D-1"}, {"L2", "Slab", "S-2"}};
    for (const auto &r : rows)
        model.appendRow(
            {new QStandardItem(r[0]), new QStandardItem(r[1]), new QStandardItem(r[2])});
    CorvaneTableView view;
    view.resize(420, 300);
    view.setModel(&model);
    view.setGroupMode(true);
    view.show();
    auto *header = view.horizontalHeader();
    ASSERT_TRUE(header);
    QMetaObject::invokeMethod(header, "groupChanged", Q_ARG(QVector<int>, QVector<int>{0}));
    QApplication::processEvents();
    ASSERT_GT(view.model()->rowCount(), 6);
    EXPECT_EQ(view.treeColumn(), 1);
    view.expandRow(0);
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral(LOFTWISE_SCREENSHOT_DIR));
    EXPECT_TRUE(view.grab().save(QStringLiteral(LOFTWISE_SCREENSHOT_DIR "/table_group_mode.png")));
}

} // namespace
