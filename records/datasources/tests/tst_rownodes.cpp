// The row-node tree: structure, numbering and depth-first traversal.
#include "TVQExpandRowNode.h"
#include "TVQRowNode.h"

#include <gtest/gtest.h>

namespace {

// Root with A (A1, A2) and B.
struct SmallTree
{
    // Members are initialised in declaration order, so the root has to exist before a, and a
    // before a1 and a2. Each child names its parent in the constructor and is then appended to
    // that same parent; both links are needed.
    TVQCustomRowNode root{nullptr, nullptr};
    TVQCustomRowNode *a = root.appendChild(new TVQCustomRowNode(&root, nullptr));
    TVQCustomRowNode *a1 = a->appendChild(new TVQCustomRowNode(a, nullptr));
    TVQCustomRowNode *a2 = a->appendChild(new TVQCustomRowNode(a, nullptr));
    TVQCustomRowNode *b = root.appendChild(new TVQCustomRowNode(&root, nullptr));
};

TEST(RowNodes, NumberLevelsAndPositionsDepthFirst)
{
    SmallTree t;
    t.a->setExpanded(false); // collapsed rows are still walked and counted
    const QVector<TVQCustomRowNode *> order{t.a, t.a1, t.a2, t.b};
    // Numbers start at 1 because the hidden root takes 0: A is 1, A1 is 2, A2 is 3 and B is 4.
    for (int i = 0; i < order.size(); ++i)
        EXPECT_EQ(order[i]->absoluteIndex(), i + 1);
    EXPECT_EQ(t.root.absoluteIndex(), 0);
    EXPECT_EQ(t.a->level(), 0);
    EXPECT_EQ(t.a1->level(), 1);
    // The root sits at -1, which makes its direct children level 0.
    EXPECT_EQ(t.root.level(), -1);
    EXPECT_EQ(t.root.descendantCount(), 4);
    EXPECT_TRUE(t.a1->isLeaf());
    EXPECT_FALSE(t.a->isLeaf());
    EXPECT_FALSE(t.root.isLeaf());
    EXPECT_FALSE(t.root.isTopLevel());
    EXPECT_TRUE(t.b->isTopLevel());
}

TEST(RowNodes, WalkForwardAndBackward)
{
    SmallTree t;
    QVector<TVQCustomRowNode *> forward;
    for (TVQCustomRowNode *n = t.a; n; n = n->nextNode())
        forward.append(n);
    EXPECT_EQ(forward, (QVector<TVQCustomRowNode *>{t.a, t.a1, t.a2, t.b}));
    QVector<TVQCustomRowNode *> backward;
    // From B the step back goes to A2, the deepest last row under A, and not to A itself. The walk
    // stops after A instead of returning the root.
    for (TVQCustomRowNode *n = t.b; n; n = n->priorNode())
        backward.append(n);
    EXPECT_EQ(backward, (QVector<TVQCustomRowNode *>{t.b, t.a2, t.a1, t.a}));
    EXPECT_EQ(t.root.priorNode(), nullptr);
}

TEST(RowNodes, InsertMoveAndDeleteKeepIndexesAndNumbering)
{
    SmallTree t;
    // Reading the number here makes the tree compute its numbering before the insertion, so the
    // later check would notice a stale cache.
    EXPECT_EQ(t.b->absoluteIndex(), 4);
    auto *first = new TVQCustomRowNode(&t.root, nullptr);
    t.root.insertChild(0, first);
    EXPECT_EQ(first->index(), 0);
    EXPECT_EQ(t.a->index(), 1);
    EXPECT_EQ(t.b->index(), 2);
    EXPECT_EQ(t.b->absoluteIndex(), 5); // the cached numbering follows the change
    // The order first, A, B becomes B, first, A. Depth-first that numbers B 1, first 2, A 3 and A1
    // 4.
    t.root.moveChild(2, 0);
    EXPECT_EQ(t.b->index(), 0);
    EXPECT_EQ(first->index(), 1);
    EXPECT_EQ(t.a1->absoluteIndex(), 4);
    // A stays in the tree but a1 and a2 are gone, so those two pointers must not be used from here
    // on. B, first and A remain, hence 3 descendants.
    t.a->deleteChildren();
    EXPECT_EQ(t.a->childCount(), 0);
    EXPECT_EQ(t.a->childAt(0), nullptr);
    EXPECT_EQ(t.a->childAt(-1), nullptr);
    EXPECT_EQ(t.root.descendantCount(), 3);
}

TEST(RowNodes, ExpandRowsShowNoRecord)
{
    TVQCustomRowNode root(nullptr, nullptr);
    // The total row names root as its parent but is never appended, so it can live on the stack.
    TVQExpandRowNode total(&root, nullptr, TVQExpandRowNode::TotalRow, 1);
    EXPECT_TRUE(total.isTotalRow());
    EXPECT_FALSE(total.isHeaderRow());
    EXPECT_FALSE(total.isLabelRow());
    EXPECT_EQ(total.rowKind(), 2);
    EXPECT_TRUE(total.record().isEmpty());
    EXPECT_EQ(total.settingIndex(), 1);
    EXPECT_EQ(total.rowHeight(), -1);
    EXPECT_TRUE(total.isExpanded());
}

} // namespace
