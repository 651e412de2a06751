// Rows of a tree-mode table: selecting a row takes its subtree (collapsed rows included, every
// cell once), the subtree blocks against a cell-by-cell reference, a draw info installed from
// outside, and the tree column's indentation in content sizes.
#include "CorvaneHeaderView.h"
#include "CorvaneTableView.h"
#include "CorvaneTreeDrawInfo.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Opens the protected subtree blocks to the tests.
class TreeTable : public CorvaneTableView
{
public:
    using CorvaneTableView::subtreeSelectionRanges;
};

QStandardItem *itemWithChildren(const QString &text, QList<QStandardItem *> children = {})
{
    auto *item = new QStandardItem(text);
    for (QStandardItem *child : children)
        item->appendRow({child, new QStandardItem(child->text() + "'")});
    return item;
}

// Flat rows: A 0, A1 1, A2 2, B 3, B1 4, B1a 5, B2 6, C 7.
void fillTree(QStandardItemModel &model)
{
    model.setColumnCount(2);
    model.appendRow({itemWithChildren("A", {itemWithChildren("A1"), itemWithChildren("A2")}), new QStandardItem("a")});
    model.appendRow({itemWithChildren("B", {itemWithChildren("B1", {itemWithChildren("B1a")}), itemWithChildren("B2")}), new QStandardItem("b")});
    model.appendRow({itemWithChildren("C"), new QStandardItem("c")});
}

QVector<int> selectedRows(const CorvaneTableView &view)
{
    QVector<int> rows;
    for (int r = 0; r < view.model()->rowCount(); ++r)
        if (view.selectionModel()->isRowSelected(r, QModelIndex()))
            rows << r;
    return rows;
}

// Every selected cell is listed once: overlapping ranges would list cells twice.
void expectEachCellOnce(const CorvaneTableView &view)
{
    const QModelIndexList cells = view.selectionModel()->selectedIndexes();
    QSet<QPair<int, int>> unique;
    for (const QModelIndex &cell : cells)
        unique.insert({cell.row(), cell.column()});
    EXPECT_EQ(unique.size(), cells.size());
}

class TreeRowsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fillTree(model);
        view.resize(400, 300);
        view.setTreeMode(true);
        view.setModel(&model);
        view.show();
        QApplication::processEvents();
    }

    QStandardItemModel model;
    TreeTable view;
};

TEST_F(TreeRowsFixture, SelectingRowsSelectsTheirSubtreesWithCollapsedRowsAndEachCellOnce)
{
    using Action = std::function<void(TreeTable &)>;
    const struct
    {
        const char *name;
        Action prepare;
        Action select;
        QVector<int> rows;
    } cases[] = {
        {"parent", {}, [](TreeTable &v) { v.selectRow(0); }, {0, 1, 2}},
        {"middle level", {}, [](TreeTable &v) { v.selectRow(4); }, {4, 5}},
        {"leaf", {}, [](TreeTable &v) { v.selectRow(7); }, {7}},
        {"collapsed parent",
         [](TreeTable &v) { v.collapseRow(3); },
         [](TreeTable &v) { v.selectRow(3); },
         {3, 4, 5, 6}},
        {"collapsed grandchild",
         [](TreeTable &v) { v.collapseRow(4); },
         [](TreeTable &v) { v.selectRow(3); },
         {3, 4, 5, 6}},
        // A range over several parents is one block up to the last subtree's end.
        {"range", {}, [](TreeTable &v) { v.selectRows(1, 3); }, {1, 2, 3, 4, 5, 6}},
        // Row B lies in the dragged range, so its whole subtree comes along.
        {"drag from a parent into a child",
         {},
         [](TreeTable &v) {
             v.selectRow(0);
             emit v.verticalHeader()->sectionEntered(4);
         },
         {0, 1, 2, 3, 4, 5, 6}},
        {"switched off",
         [](TreeTable &v) { v.setTreeSelectsDescendants(false); },
         [](TreeTable &v) { v.selectRow(3); },
         {3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        view.expandAll();
        view.setTreeSelectsDescendants(true);
        view.selectionModel()->clear();
        if (c.prepare)
            c.prepare(view);
        c.select(view);
        EXPECT_EQ(selectedRows(view), c.rows);
        expectEachCellOnce(view);
    }
}

TEST_F(TreeRowsFixture, Screenshot)
{
    view.collapseRow(4); // B1 collapsed: its hidden child B1a is selected with B
    view.setCurrentIndex(7, 1);
    view.selectRow(3);
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral(LOFTWISE_SCREENSHOT_DIR));
    EXPECT_TRUE(view.grab().save(
        QStringLiteral(LOFTWISE_SCREENSHOT_DIR "/table_tree_subtree_selection.png")));
}

TEST(TreeRows, OutsideTreeModeARowSelectsOnlyItself)
{
    QStandardItemModel model;
    fillTree(model);
    CorvaneTableView view;
    view.setModel(&model);
    view.selectRow(1);
    EXPECT_EQ(selectedRows(view), QVector<int>({1}));
}

// Random collapses and blocks: the blocks cover exactly the union of the qualifying rows'
// subtrees between the two columns, and no cell twice.
TEST_F(TreeRowsFixture, SubtreeBlocksMatchACellByCellReference)
{
    for (QStandardItem *parent : {model.item(0), model.item(2)})
        for (int i = 0; i < 3; ++i)
            parent->appendRow({itemWithChildren(QStringLiteral("n%1").arg(i), {itemWithChildren("x"), itemWithChildren("y")}),
                               new QStandardItem("v")});
    QRandomGenerator random(40);
    CorvaneTreeDrawInfo &info = *view.treeDrawInfo();
    const int rows = info.rowCount();
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        for (int r = 0; r < rows; ++r) {
            if (random.bounded(3) == 0)
                view.collapseRow(r);
            else
                view.expandRow(r);
        }
        const int first = random.bounded(rows);
        const int last = random.bounded(rows);
        const int firstColumn = random.bounded(2);
        const bool all = random.bounded(2) == 0;
        QSet<QPair<int, int>> expected;
        for (int r = qMin(first, last); r <= qMax(first, last); ++r) {
            if (!all && info.isExpanded(r))
                continue;
            for (int s = r; s <= info.lastDescendantRow(r); ++s)
                for (int c = firstColumn; c <= 1; ++c)
                    expected.insert({s, c});
        }
        QItemSelection ranges;
        view.subtreeSelectionRanges(view.model()->index(first, firstColumn),
                                    view.model()->index(last, 1), ranges, all);
        QSet<QPair<int, int>> covered;
        int listed = 0;
        for (const QItemSelectionRange &range : ranges) {
            for (const QModelIndex &cell : range.indexes()) {
                covered.insert({cell.row(), cell.column()});
                ++listed;
            }
        }
        ASSERT_EQ(covered, expected);
        ASSERT_EQ(listed, covered.size());
    }
}

TEST(TreeRows, ADrawInfoFromOutsideIsInstalledOnlyWhenTheViewHasNone)
{
    QStandardItemModel model;
    fillTree(model);
    CorvaneTableView view;
    view.setModel(&model);
    QPointer<CorvaneTreeDrawInfo> info = new CorvaneTreeDrawInfo;
    view.setTreeDrawInfo(info);
    ASSERT_EQ(view.treeDrawInfo(), info.data());
    EXPECT_EQ(info->parent(), &view);
    EXPECT_EQ(info->rowHeader(), view.verticalHeader());
    EXPECT_EQ(info->model(), &model);
    EXPECT_EQ(info->rowCount(), 8); // every node, all expanded
    EXPECT_TRUE(info->isExpanded(3));

    CorvaneTreeDrawInfo second;
    view.setTreeDrawInfo(&second);
    EXPECT_EQ(view.treeDrawInfo(), info.data());
    EXPECT_EQ(second.rowHeader(), nullptr);

    // Outside tree mode rows neither expand nor collapse.
    QSignalSpy collapsed(&view, &CorvaneTableView::collapsed);
    view.collapseRow(3, true);
    view.collapseAll();
    ASSERT_FALSE(info.isNull());
    EXPECT_TRUE(info->isExpanded(3));
    EXPECT_EQ(collapsed.count(), 0);

    // Tree mode keeps the one it finds, already filled from the same model.
    info->collapse(3);
    view.setTreeMode(true);
    EXPECT_EQ(view.treeDrawInfo(), info.data());
    EXPECT_FALSE(info->isExpanded(3));
    EXPECT_EQ(view.model()->rowCount(), 8);
}

// ---- the tree column's indentation in sizing ------------------------------------------------

// Every cell of the tree column holds the same text, so only the indentation tells levels apart.
class TreeSizingFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.setColumnCount(2);
        const auto item = [](int level) {
            return QList<QStandardItem *>{new QStandardItem(text),
                                          new QStandardItem(QStringLiteral("level %1").arg(level))};
        };
        QList<QStandardItem *> a = item(0);
        QList<QStandardItem *> a1 = item(1);
        a1.first()->appendRow(item(2));
        a.first()->appendRow(a1);
        model.appendRow(a);
        model.appendRow(item(0));
        view.resize(500, 300);
        view.setModel(&model);
        view.show();
        QApplication::processEvents();
        plainHint = view.sizeHintForColumn(0);
        plainOther = view.sizeHintForColumn(1);
        view.setTreeMode(true);
        QApplication::processEvents();
    }

    static inline const QString text = QStringLiteral("aaaa bbbb");
    QStandardItemModel model;
    CorvaneTableView view;
    int plainHint = 0;
    int plainOther = 0;
};

TEST_F(TreeSizingFixture, TheTreeColumnsHintCountsTheDeepestShownLevelAndItsBox)
{
    // Flat rows: A 0 (level 0), A1 1 (level 1), A1a 2 (level 2), B 3 (level 0).
    const struct
    {
        const char *name;
        QVector<int> collapsed;
        int deepest;
    } cases[] = {{"all shown", {}, 2}, {"level 2 hidden", {1}, 1}, {"top level only", {0}, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        view.expandAll();
        for (int row : c.collapsed)
            view.collapseRow(row);
        EXPECT_EQ(view.sizeHintForColumn(0), plainHint + 10 * c.deepest + 20);
        EXPECT_EQ(view.sizeHintForColumn(1), plainOther);
        view.resizeColumnToContents(0);
        EXPECT_EQ(view.columnWidth(0), qMax(plainHint + 10 * c.deepest + 20,
                                            view.horizontalHeader()->sectionSizeHint(0)));
    }
}

TEST_F(TreeSizingFixture, AutomaticHeightsWrapTheTreeColumnInTheRoomLeftBesideTheIndent)
{
    // The indent is 10 pixels a level plus 17; in this width a line is 5 pixels wider than the
    // text beside a level-1 indent and 5 pixels narrower beside a level-2 one.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view);
    const int advance = view.fontMetrics().horizontalAdvance(text);
    view.setColumnWidth(0, advance + 36 + margin);
    view.setAutoHeightColumns(new GIntList{0});
    view.refreshLayoutCache();
    QApplication::processEvents();
    const int line = view.rowHeight(0);
    EXPECT_GT(line, 0);
    EXPECT_EQ(view.rowHeight(3), line);
    EXPECT_EQ(view.rowHeight(1), line);
    EXPECT_GT(view.rowHeight(2), line);
    EXPECT_LT(view.rowHeight(2), 3 * line);
}

} // namespace
