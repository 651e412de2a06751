/*
 * Checks the tree item model and its lazily filled variant on small trees built by hand. The main
 * subject is the check state: a change is pushed down to the children and summed up through the
 * parents, between a signal before and a signal after, while virtual level tests decide where the
 * passes stop. The rest covers storing and announcing roles, searches by key and level, moving and
 * removing rows, and loading just the subtree those passes reach.
 */
#include "DLXTreeItemModel.h"
#include "DLXVirtualTreeItemModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using TreeItem = DLXTreeItemModel::TreeItem;

// A model whose taking-part and leaf levels a test chooses.
class LevelModel : public DLXTreeItemModel
{
public:
    std::set<int> levelsLeftOut;
    // No item in these trees has level -1, so by default no level counts as the leaf level.
    int leafLevel = -1;
    bool isCheckableLevel(int level) const override { return !levelsLeftOut.count(level); }
    bool isCheckLeafLevel(int level) const override { return level == leafLevel; }
};

// root > a(1) > {a1(2) > {x(3), y(3)}, a2(2)}, b(1); every item checkable and Unchecked.
struct Tree
{
    LevelModel model;
    TreeItem *a, *a1, *a2, *b, *x, *y;
    Tree()
    {
        TreeItem *root = model.rootItem();
        a = root->addChild(1, "a", Qt::DisplayRole);
        a1 = a->addChild(11, "a1", Qt::DisplayRole);
        x = a1->addChild(111, "x", Qt::DisplayRole);
        y = a1->addChild(112, "y", Qt::DisplayRole);
        a2 = a->addChild(12, "a2", Qt::DisplayRole);
        b = root->addChild(2, "b", Qt::DisplayRole);
        for (TreeItem *item : {a, a1, a2, b, x, y})
            item->setCheckable(true);
    }
};

} // namespace

TEST(TreeItemRoles, EditAndDisplayAreOneRoleAndChangesAreAnnouncedOnce)
{
    DLXTreeItemModel model;
    // The item starts with a role other than the tested ones, and the spy is connected after the
    // insertion, so the counts below cover setData alone.
    TreeItem *item = model.rootItem()->addChild(5, QVariant(), Qt::UserRole);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    item->setData(QStringLiteral("wall"), Qt::DisplayRole);
    EXPECT_EQ(item->data(Qt::EditRole).toString(), QStringLiteral("wall"));
    item->setData(QStringLiteral("slab"), Qt::EditRole);
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("slab"));
    EXPECT_EQ(changed.count(), 2);

    item->setData(QStringLiteral("slab"), Qt::DisplayRole); // equal, same type: silent
    EXPECT_EQ(changed.count(), 2);

    item->setData(QVariant(), Qt::ToolTipRole); // no pair yet: an invalid pair is appended
    EXPECT_EQ(changed.count(), 3);
    item->setData(QVariant(), Qt::DisplayRole); // removes the pair
    EXPECT_FALSE(item->data(Qt::DisplayRole).isValid());
    EXPECT_EQ(changed.count(), 4);
    EXPECT_EQ(changed.last().at(0).value<QModelIndex>(), model.index(0, 0));
}

TEST(TreeItemRoles, SetCheckableStoresUncheckedOnceAndKeepsTheStateWhenTurnedOff)
{
    DLXTreeItemModel model;
    TreeItem *item = model.rootItem()->addChild(5, "e", Qt::DisplayRole);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Turning checkable on stores Unchecked (0) in the same step, with one dataChanged; the second
    // call finds nothing to change and stays silent.
    item->setCheckable(true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(item->data(Qt::CheckStateRole), QVariant(0));
    item->setCheckable(true);
    EXPECT_EQ(changed.count(), 1);
    item->setCheckState(Qt::Checked);
    // Turning it off keeps the stored Checked, but the flags no longer contain
    // ItemIsUserCheckable, so a stored state does not prove that an item is checkable.
    item->setCheckable(false);
    EXPECT_FALSE(item->isCheckable());
    EXPECT_EQ(item->checkState(), int(Qt::Checked));
    EXPECT_EQ(model.flags(model.index(0, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

TEST(TreeItemCheckState, PushesDownAndSumsUpBetweenTheTwoSignals)
{
    Tree tree;
    QStringList order;
    QObject::connect(&tree.model, &DLXTreeItemModel::signalBeforeCheckStateChanged,
                     [&](TreeItem *item, int old) {
                         order << QStringLiteral("before %1 %2").arg(item->key()).arg(old);
                     });
    QObject::connect(&tree.model, &QAbstractItemModel::dataChanged,
                     [&] { order << QStringLiteral("data"); });
    QObject::connect(&tree.model, &DLXTreeItemModel::signalCheckStateChanged,
                     [&](TreeItem *item, int state) {
                         order << QStringLiteral("after %1 %2").arg(item->key()).arg(state);
                     });

    // Below a1, x and y become Checked. Above it, a has one Checked and one Unchecked child, and
    // the root one PartiallyChecked and one Unchecked, so both become PartiallyChecked. The outer
    // signals name a1, the item that was set, with its old state 0 and its new state 2.
    tree.a1->setCheckState(Qt::Checked);
    EXPECT_EQ(order.first(), QStringLiteral("before 11 0"));
    EXPECT_EQ(order.last(), QStringLiteral("after 11 2"));
    EXPECT_EQ(tree.x->checkState(), int(Qt::Checked));
    EXPECT_EQ(tree.y->checkState(), int(Qt::Checked));
    EXPECT_EQ(tree.a->checkState(), int(Qt::PartiallyChecked)); // a1 Checked, a2 Unchecked
    EXPECT_EQ(tree.model.rootItem()->checkState(), int(Qt::PartiallyChecked));

    tree.a2->setCheckState(Qt::Checked);
    EXPECT_EQ(tree.a->checkState(), int(Qt::Checked));
    // A PartiallyChecked child makes its parent PartiallyChecked as well, up to a, even though a2
    // is still Checked.
    tree.x->setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(tree.a1->checkState(), int(Qt::PartiallyChecked));
    EXPECT_EQ(tree.a->checkState(), int(Qt::PartiallyChecked));
}

TEST(TreeItemCheckState, NotCheckableItemChangesNothingAndSendsNothing)
{
    Tree tree;
    tree.a->setCheckable(false);
    QSignalSpy before(&tree.model, &DLXTreeItemModel::signalBeforeCheckStateChanged);
    QSignalSpy changed(&tree.model, &QAbstractItemModel::dataChanged);
    tree.a->setCheckState(Qt::Checked);
    EXPECT_EQ(before.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(tree.x->checkState(), int(Qt::Unchecked));
    // The model's setData still answers true: the index resolves to an item.
    EXPECT_TRUE(tree.model.setData(tree.model.indexFromItem(tree.a), 2, Qt::CheckStateRole));
}

TEST(TreeItemCheckState, LeafLevelAndLevelsLeftOutStopThePasses)
{
    Tree tree;
    tree.model.leafLevel = 2;
    // The leaf level itself is still set: a1 at level 2 becomes Checked, and the pass down ends
    // there.
    tree.a->setCheckState(Qt::Checked);
    EXPECT_EQ(tree.a1->checkState(), int(Qt::Checked));
    EXPECT_EQ(tree.x->checkState(), int(Qt::Unchecked)); // below the leaf level

    Tree other;
    other.model.levelsLeftOut = {1};
    // Level 1 ends the upward pass instead of being skipped, so the root stays Unchecked too,
    // although a1 below it is Checked.
    other.a1->setCheckState(Qt::Checked);
    EXPECT_EQ(other.a->checkState(), int(Qt::Unchecked)); // the upward pass stops at level 1
    EXPECT_EQ(other.model.rootItem()->checkState(), int(Qt::Unchecked));
    // With a checkable, the refusal that follows can only come from its level; x keeps the Checked
    // it got from a1.
    other.a->setCheckable(true);
    other.a->setCheckState(Qt::Unchecked); // its own level does not take part
    EXPECT_EQ(other.x->checkState(), int(Qt::Checked));
}

TEST(TreeItemCheckState, ChildrenWithoutStateLeaveTheParentAlone)
{
    DLXTreeItemModel model;
    TreeItem *group = model.rootItem()->addChild(1, "g", Qt::DisplayRole);
    TreeItem *leaf = group->addChild(2, "leaf", Qt::DisplayRole);
    group->setCheckable(true);
    leaf->setCheckable(true);
    // Turning checkable on stored Unchecked, which has to go again to get a checkable child
    // without a state.
    leaf->setData(QVariant(), Qt::CheckStateRole); // removes the state again
    group->setData(int(Qt::PartiallyChecked), Qt::CheckStateRole);
    TreeItem *other = model.rootItem()->addChild(3, "o", Qt::DisplayRole);
    other->setCheckable(true);
    // Checking the sibling starts a new pass up to the root. The group has no child state to sum,
    // so it must keep the PartiallyChecked stored above rather than fall back to Unchecked.
    other->setCheckState(Qt::Checked);
    EXPECT_EQ(group->checkState(), int(Qt::PartiallyChecked));
}

TEST(TreeItemCheckByKeys, ListedKeysCheckedRestUncheckedThenSummed)
{
    Tree tree;
    QSignalSpy before(&tree.model, &DLXTreeItemModel::signalBeforeCheckStateChanged);
    // Keys 11 and 112 mark a1 and y, while x and a2 are unlisted. The sums then replace the marks
    // on parents: a1 has one of two children checked and becomes PartiallyChecked, and so does a.
    // Unlike setCheckState, this sends no before signal.
    tree.model.checkItemsByKeys({11, 112}, tree.a);
    EXPECT_EQ(tree.a1->checkState(), int(Qt::PartiallyChecked)); // listed, but only y is
    EXPECT_EQ(tree.x->checkState(), int(Qt::Unchecked));
    EXPECT_EQ(tree.a->checkState(), int(Qt::PartiallyChecked));

    tree.model.checkItemsByKeys({11}, tree.a);
    EXPECT_EQ(tree.a1->checkState(), int(Qt::Unchecked)); // its children are all unlisted
    tree.model.checkItemsByKeys({}, tree.a);
    for (TreeItem *item : {tree.a, tree.a1, tree.a2, tree.x, tree.y})
        EXPECT_EQ(item->checkState(), int(Qt::Unchecked));
    EXPECT_EQ(tree.model.rootItem()->checkState(), int(Qt::Unchecked));
    EXPECT_EQ(before.count(), 0);
}

TEST(TreeItemSearch, BreadthFirstBelowStart)
{
    Tree tree;
    // Repeats key 1 one level below a, so the search from the root shows that the upper match
    // wins, and the search from b that the start limits it.
    TreeItem *twin = tree.b->addChild(1, "twin of a's key", Qt::DisplayRole);
    EXPECT_EQ(tree.model.findItem(1, tree.model.rootItem()), tree.a);
    EXPECT_EQ(tree.model.findItem(1, tree.a), nullptr); // start itself never matches
    EXPECT_EQ(tree.model.findItem(1, tree.b), twin);
    // Key 2 belongs to b itself, and the search begins below its start, so nothing is found and b
    // keeps its text.
    EXPECT_FALSE(tree.model.setDataByKey("z", Qt::DisplayRole, 2, tree.b));
    EXPECT_EQ(tree.b->data(Qt::DisplayRole).toString(), QStringLiteral("b"));
    EXPECT_TRUE(tree.model.setDataByKey("z", Qt::DisplayRole, 112, tree.a));
    EXPECT_EQ(tree.y->data(Qt::DisplayRole).toString(), QStringLiteral("z"));

    EXPECT_EQ(tree.model.itemsAtLevel(2, tree.model.rootItem()),
              (QVector<TreeItem *>{tree.a1, tree.a2, twin}));
    // Levels count from the root, not from the start: a is at level 1, so what lies below it
    // begins at level 2.
    EXPECT_TRUE(tree.model.itemsAtLevel(1, tree.a).isEmpty());
    // Leaves a1 PartiallyChecked, because y stays Unchecked; the level 2 query below depends on
    // this sum.
    tree.x->setCheckState(Qt::Checked);
    EXPECT_EQ(tree.model.keysAtLevelWithCheckState(3, Qt::Checked, tree.model.rootItem()),
              QVector<quint64>{111});
    EXPECT_EQ(tree.model.keysAtLevelWithCheckState(2, Qt::PartiallyChecked, tree.model.rootItem()),
              QVector<quint64>{11});
    EXPECT_EQ(tree.model.ancestorAtLevel(1, tree.x), tree.a);
    EXPECT_EQ(tree.model.ancestorAtLevel(3, tree.x), nullptr);
}

// Only a stored state equal to the asked one matches: -1 is a state like any other, and an item
// without a stored state is never collected, while itemsAtLevel still collects every item.
TEST(TreeItemSearch, CheckStateMatchesOnlyAnEqualStoredState)
{
    Tree tree;
    TreeItem *stateless = tree.b->addChild(21, "no state", Qt::DisplayRole);
    TreeItem *root = tree.model.rootItem();
    // Asked for Unchecked, level 2 gives a1 and a2 but not key 21, whose missing state must not
    // pass for 0. Asked for -1, it gives nothing until a2 really stores -1 further down.
    const struct
    {
        int state;
        QVector<TreeItem *> expected;
    } cases[] = {{Qt::Unchecked, {tree.a1, tree.a2}}, {Qt::Checked, {}}, {-1, {}}};
    for (const auto &c : cases)
        EXPECT_EQ(tree.model.itemsAtLevelWithCheckState(2, c.state, root), c.expected) << c.state;
    EXPECT_TRUE(tree.model.keysAtLevelWithCheckState(2, -1, root).isEmpty());

    tree.a2->setData(-1, Qt::CheckStateRole);
    EXPECT_EQ(tree.model.itemsAtLevelWithCheckState(2, -1, root), QVector<TreeItem *>{tree.a2});
    EXPECT_EQ(tree.model.keysAtLevelWithCheckState(2, -1, root), QVector<quint64>{12});
    EXPECT_EQ(tree.model.itemsAtLevel(2, root), (QVector<TreeItem *>{tree.a1, tree.a2, stateless}));
}

TEST(TreeItemStructure, RowsOutOfRangeGiveNullOrNothing)
{
    Tree tree;
    // With two children the valid rows are 0 and 1. Other rows give null, and removing one of them
    // leaves the list as it was.
    EXPECT_EQ(tree.a->child(2), nullptr);
    EXPECT_EQ(tree.a->child(-1), nullptr);
    tree.a->removeChild(5);
    EXPECT_EQ(tree.a->childCount(), 2);
    EXPECT_EQ(tree.model.itemFromIndex(QModelIndex()), tree.model.rootItem());

    // Still valid though the model has one column; another model's index resolves to nothing.
    const QModelIndex wide = tree.model.index(0, 3, tree.model.indexFromItem(tree.a));
    EXPECT_TRUE(wide.isValid());
    EXPECT_EQ(tree.model.itemFromIndex(wide), tree.a1);
    DLXTreeItemModel other;
    other.rootItem()->addChild(9, "o", Qt::DisplayRole);
    // A foreign index is valid for its own model, so a validity check alone would not catch it.
    // The answers are null, no rows and false.
    EXPECT_EQ(tree.model.itemFromIndex(other.index(0, 0)), nullptr);
    EXPECT_EQ(tree.model.rowCount(other.index(0, 0)), 0);
    EXPECT_FALSE(tree.model.setData(other.index(0, 0), "x"));
    // Flags of a foreign index are the root's, also when the root's differ from the default.
    tree.model.rootItem()->setSelectable(false);
    EXPECT_EQ(tree.model.flags(other.index(0, 0)), Qt::ItemFlags(Qt::ItemIsEnabled));
    EXPECT_EQ(tree.model.flags(QModelIndex()), Qt::ItemFlags(Qt::ItemIsEnabled));
    tree.model.rootItem()->setSelectable(true);

    // The row is the item's present position, so removing a1 moves a2 from 1 to 0. From here on
    // a1, x and y are no longer in the tree.
    tree.a->removeChild(0);
    EXPECT_EQ(tree.a2->row(), 0);
    EXPECT_EQ(tree.model.indexFromItem(tree.a2).row(), 0);
}

TEST(TreeItemStructure, AppendedSubtreeTakesTheLevelsAndModelOfItsPlace)
{
    Tree tree;
    // The subtree is built before it belongs to a model, so attaching it has to set levels and
    // model on each of the three items. Below b at level 1, built gets 2, inner 3 and deep 4.
    auto *built = new TreeItem(0, 500);
    TreeItem *inner = built->addChild(501, "inner", Qt::DisplayRole);
    TreeItem *deep = inner->addChild(502, "deep", Qt::DisplayRole);
    tree.b->appendChild(built);
    EXPECT_EQ(built->level(), 2);
    EXPECT_EQ(inner->level(), 3);
    EXPECT_EQ(deep->level(), 4);
    EXPECT_EQ(deep->model(), &tree.model);
    EXPECT_EQ(tree.model.itemsAtLevel(4, tree.model.rootItem()), QVector<TreeItem *>{deep});

    QSignalSpy changed(&tree.model, &QAbstractItemModel::dataChanged);
    deep->setData("announced", Qt::DisplayRole);
    EXPECT_EQ(changed.count(), 1);

    tree.a->appendChild(built); // moved, not shared
    EXPECT_EQ(tree.b->childCount(), 0);
    EXPECT_EQ(built->row(), 2);
    // By now a is the parent of built, so accepting this would close a ring; the call leaves a
    // under the root.
    built->appendChild(tree.a); // an ancestor is refused
    EXPECT_EQ(tree.a->parent(), tree.model.rootItem());
}

TEST(TreeItemModelContract, PassesQtsModelTester)
{
    Tree tree;
    // The tester follows the model's signals from here on, so both changes below are checked as
    // they happen. In Warning mode it writes its findings to Qt's log.
    QAbstractItemModelTester tester(&tree.model,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    tree.x->setCheckState(Qt::Checked);
    tree.model.setData(tree.model.index(1, 0), "renamed");
    EXPECT_EQ(tree.b->data(Qt::DisplayRole).toString(), QStringLiteral("renamed"));
}

namespace {

// Lazily filled: every item at levels 1 to 3 has two children, loaded on demand.
class LazyModel : public DLXVirtualTreeItemModel
{
public:
    int leafLevel = -1;
    std::set<int> levelsLeftOut;
    QVector<quint64> fetched;
    std::set<const TreeItem *> loaded;

    using DLXVirtualTreeItemModel::canFetchMore;
    using DLXVirtualTreeItemModel::fetchMore;
    using DLXVirtualTreeItemModel::hasChildren;

    bool isCheckableLevel(int level) const override { return !levelsLeftOut.count(level); }
    bool isCheckLeafLevel(int level) const override { return level == leafLevel; }
    // True for levels 0 to 2, so loading creates items at levels 1 to 3. The using lines above
    // keep the base class's index overloads visible, which the overrides taking an item would
    // otherwise hide.
    bool hasChildren(TreeItem *item) const override { return item && item->level() < 3; }
    bool canFetchMore(TreeItem *item) const override { return item && !loaded.count(item); }
    // Marks the item as loaded, which turns canFetchMore false for it. Child keys append a digit
    // to the parent's: key 0 gives 1 and 2, key 1 gives 11 and 12.
    void fetchMore(TreeItem *item) override
    {
        fetched.append(item->key());
        loaded.insert(item);
        for (int i = 1; i <= 2; ++i)
            item->addChild(item->key() * 10 + quint64(i), QVariant(), Qt::DisplayRole);
    }
};

} // namespace

TEST(VirtualTreeItemModel, FetchSubtreeLoadsOnlyWhatCheckPropagationReaches)
{
    LazyModel model;
    // The top level is loaded by hand, because child(0) must exist before its subtree can be
    // fetched; this accounts for the leading 0 in fetched.
    model.fetchMore(model.rootItem());
    model.leafLevel = 2;
    model.fetchSubtree(model.rootItem()->child(0));
    EXPECT_EQ(model.fetched, (QVector<quint64>{0, 1})); // level 2 is the leaf: not loaded

    LazyModel other;
    other.fetchMore(other.rootItem());
    other.levelsLeftOut = {2};
    // The root is already loaded and is not fetched again. Loading items 1 and 2 creates level 2,
    // but with that level left out the pass goes no deeper, so item 11 can still fetch more.
    other.fetchSubtree(other.rootItem());
    EXPECT_EQ(other.fetched, (QVector<quint64>{0, 1, 2}));
    EXPECT_TRUE(other.hasChildren(other.index(0, 0)));
    EXPECT_TRUE(other.canFetchMore(other.index(0, 0, other.index(0, 0))));
}
