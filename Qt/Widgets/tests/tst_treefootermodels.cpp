// The flat tree model and the footer models: they follow every change of their source, announce
// it before it happens, one block at a time, and views keep their current cell on its record.
#include "CorvaneFooterBodyModel.h"
#include "CorvaneFooterModel.h"
#include "CorvaneTreeDrawInfo.h"
#include "CorvaneTreeModel.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QSet>
#include <QStandardItemModel>
#include <QStringListModel>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The returned item has no owner yet: the caller must hand it to a model or a parent item, which
// then deletes it along with its children. The names in children make one level of rows; a deeper
// level is added to a child afterwards, as SetUp does with B1a.
QStandardItem *node(const QString &text, const QStringList &children = {})
{
    auto *item = new QStandardItem(text);
    for (const QString &child : children)
        item->appendRow(new QStandardItem(child));
    return item;
}

// Writes each row before its descendants, the order the flat model has to show: A, B(B1(B1a), B2),
// C gives A, B, B1, B1a, B2, C. Only children under column 0 are visited. The texts are appended
// to out, so the caller starts with an empty list.
void preOrder(const QStandardItemModel &model, const QModelIndex &parent, QStringList &out)
{
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex child = model.index(r, 0, parent);
        out << child.data().toString();
        preOrder(model, child, out);
    }
}

// Reads the top level only, which for the flat tree model is its whole content. A cell without
// text gives an empty string, so blank rows still count in a comparison.
QStringList flatRows(const QAbstractItemModel &model)
{
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r)
        rows << model.index(r, 0).data().toString();
    return rows;
}

// One about-to signal of the tree model: '+' for an insertion, '-' for a removal, and the
// inclusive range of rows. countAtBegin is the row count the model reports inside the signal; it
// must still be the old one, which proves that the announcement precedes the change.
struct Announcement
{
    char kind;
    int first;
    int last;
    int countAtBegin;
};

class TreeModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Items go into column 0 only, but the second column makes index(5, 1) a valid cell for
        // the current cell test.
        source.setColumnCount(2);
        source.appendRow(node("A"));
        source.appendRow(node("B", {"B1", "B2"}));
        source.item(1)->child(0)->appendRow(new QStandardItem("B1a"));
        source.appendRow(node("C"));
        info.setModel(&source);
        // The model gets its rows through the draw info; without one it stays empty, as the
        // detached model further down shows.
        tree.setDrawInfo(&info);
        // Connected after the tree is filled, so announced holds only what a test causes itself.
        QObject::connect(&tree, &QAbstractItemModel::rowsAboutToBeInserted,
                         [this](const QModelIndex &, int first, int last) {
                             announced.push_back({'+', first, last, tree.rowCount()});
                         });
        QObject::connect(&tree, &QAbstractItemModel::rowsAboutToBeRemoved,
                         [this](const QModelIndex &, int first, int last) {
                             announced.push_back({'-', first, last, tree.rowCount()});
                         });
    }

    // The expected rows are collected from the source anew on each call, so the check fits after
    // any change; where names the step that failed.
    void expectFlatPreOrder(const char *where)
    {
        QStringList expected;
        preOrder(source, QModelIndex(), expected);
        EXPECT_EQ(flatRows(tree), expected) << where;
    }

    // The order of declaration matters: members are destroyed in reverse, so the tree model goes
    // before the draw info and the source it was given.
    QStandardItemModel source;
    CorvaneTreeDrawInfo info;
    CorvaneTreeModel tree{&source};
    std::vector<Announcement> announced;
};

TEST_F(TreeModelTest, FollowsTheSourceUnderTheModelTester)
{
    // The tester checks the model's consistency on its signals and ends the run at the first
    // violation. It lives until the end of the test, so it also watches the reset.
    QAbstractItemModelTester tester(&tree, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // A selection model holds persistent indexes, which adds their upkeep to what each change
    // exercises. The current row, B2, is itself removed with its parent in the third step.
    QItemSelectionModel selection(&tree);
    selection.setCurrentIndex(tree.index(4, 0), QItemSelectionModel::ClearAndSelect);
    ASSERT_EQ(selection.currentIndex().data().toString(), QStringLiteral("B2"));
    expectFlatPreOrder("start");

    // Each step starts from the result of the one before, so the row numbers depend on the order.
    // Z pushes B from top row 1 to 2, hence item(2); removeRow(2) then takes B, B1, B1a, B1b and
    // B2, five flat rows at once.
    const std::vector<std::pair<const char *, std::function<void()>>> changes{
        {"insert top rows", [&] { source.insertRow(0, node("Z", {"Z1"})); }},
        {"insert children", [&] { source.item(2)->insertRow(1, node("B1b")); }},
        {"remove a subtree", [&] { source.removeRow(2); }},
        {"append with children",
         [&] {
             // D becomes the last top row, where the next step finds it and removes D1 and D2,
             // leaving D3.
             source.appendRow(node("D", {"D1", "D2", "D3"}));
         }},
        {"remove children", [&] { source.item(source.rowCount() - 1)->removeRows(0, 2); }},
        {"edit", [&] { source.item(0)->setText("Z!"); }},
        {"remove several", [&] { source.removeRows(0, 2); }},
        {"sort", [&] { source.sort(0, Qt::DescendingOrder); }},
    };
    for (const auto &[name, change] : changes) {
        change();
        expectFlatPreOrder(name);
    }
    // Clearing resets the source instead of removing rows one by one, so the flat model must drop
    // its old entries and then take a row into an empty tree.
    source.clear();
    source.appendRow(node("new"));
    expectFlatPreOrder("after reset");
}

TEST_F(TreeModelTest, CurrentCellStaysOnItsRecord)
{
    QItemSelectionModel selection(&tree);
    selection.setCurrentIndex(tree.index(5, 1), QItemSelectionModel::ClearAndSelect);
    ASSERT_EQ(tree.index(5, 0).data().toString(), QStringLiteral("C"));
    // C starts at flat row 5. Y with its two children moves it to 8, B3 moves it to 9, and
    // removing A brings it back to 8. B is item(2) here because Y pushed it down by one.
    source.insertRow(0, node("Y", {"Y1", "Y2"}));
    source.item(2)->appendRow(new QStandardItem("B3"));
    source.removeRow(1);
    // The cells of column 1 have no text, so the record is recognised by column 0 of the current
    // row.
    EXPECT_EQ(selection.currentIndex().sibling(selection.currentIndex().row(), 0).data().toString(),
              QStringLiteral("C"));
    EXPECT_EQ(selection.currentIndex().column(), 1);
}

TEST_F(TreeModelTest, AnnouncesOneBlockBeforeTheRowsChange)
{
    // Three rows in one source insertion, the middle one with two children: one block of five.
    source.invisibleRootItem()->insertRows(1, {node("N1"), node("N2", {"N2a", "N2b"}), node("N3")});
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].kind, '+');
    // A keeps row 0, and N1, N2, N2a, N2b, N3 take rows 1 to 5. The count is still the six rows of
    // SetUp.
    EXPECT_EQ(announced[0].first, 1);
    EXPECT_EQ(announced[0].last, 5);
    EXPECT_EQ(announced[0].countAtBegin, 6);

    announced.clear();
    // A and N1 have no children, so source row 2, N2, is also flat row 2. With N2a and N2b it
    // covers rows 2 to 4, out of 6 + 5 = 11 rows.
    source.removeRow(2);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].kind, '-');
    EXPECT_EQ(announced[0].first, 2);
    EXPECT_EQ(announced[0].last, 4);
    EXPECT_EQ(announced[0].countAtBegin, 11);
    expectFlatPreOrder("after block changes");
}

TEST_F(TreeModelTest, FlatForGenericWalkersAndMapsBothWays)
{
    // B has children in the source, but here they are rows of the same list. If the model also
    // reported them under B, a recursive walker would meet them twice.
    EXPECT_EQ(tree.rowCount(tree.index(1, 0)), 0);
    EXPECT_FALSE(tree.index(0, 0, tree.index(1, 0)).isValid());
    const QModelIndex b1a = source.item(1)->child(0)->child(0)->index();
    const QModelIndex flat = tree.mapFromSource(b1a);
    // A, B and B1 come before B1a, hence row 3.
    EXPECT_EQ(flat.row(), 3);
    EXPECT_EQ(tree.mapToSource(flat), b1a);
    // A child's column past the top level's columns still has its place in the flat model.
    source.item(1)->child(0)->setChild(0, 3, new QStandardItem("wide"));
    // B1 now has four columns of children, while the top level of the source has two.
    const QModelIndex wide = source.item(1)->child(0)->child(0, 3)->index();
    EXPECT_EQ(tree.mapFromSource(wide), tree.index(3, 3));
    EXPECT_TRUE(tree.index(3, 3).isValid());
    // Insertion under a parent without an entry changes nothing.
    CorvaneTreeModel detached(&source);
    // This model has the source but no draw info, so not even A has an entry, and the row added
    // under A has nowhere to go.
    EXPECT_EQ(detached.rowCount(), 0);
    source.item(0)->appendRow(new QStandardItem("A1"));
    EXPECT_EQ(detached.rowCount(), 0);
}

// A source that names its own footer row count after a reset, or stays silent, and tells of
// children it has yet to load under the lazy rows.
class TotalsModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    // An invalid value, the default, means that the source gives no answer.
    QVariant footerRows;
    // Top-level row numbers, valid for every column of the row. They are plain numbers and do not
    // follow rows that are inserted or removed.
    QSet<int> lazyRows;
    bool hasChildren(const QModelIndex &parent = {}) const override
    {
        return (parent.isValid() && !parent.parent().isValid() &&
                lazyRows.contains(parent.row())) ||
               QStandardItemModel::hasChildren(parent);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The count belongs to the root, so only the invalid index is answered here; the same role
        // on a cell goes to the base class.
        if (!index.isValid() && role == CorvaneFooterBodyModel::FooterRowCountRole)
            return footerRows;
        return QStandardItemModel::data(index, role);
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        if (!index.isValid() && role == CorvaneFooterBodyModel::FooterRowCountRole) {
            // No signal is sent, so a model on top learns of the new count only by asking.
            footerRows = value;
            return true;
        }
        return QStandardItemModel::setData(index, value, role);
    }
    void resetWith(int rows)
    {
        beginResetModel();
        // Signals are blocked only between the two reset calls, so listeners see one reset and
        // none of the row and item changes inside it. Unblocking must come before endResetModel,
        // or the end of the reset would go unheard.
        QStandardItemModel::blockSignals(true);
        setRowCount(rows);
        for (int r = 0; r < rows; ++r)
            setItem(r, 0, new QStandardItem(QStringLiteral("row %1").arg(r)));
        QStandardItemModel::blockSignals(false);
        endResetModel();
    }
};

class FooterModelsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        source.setColumnCount(3);
        for (int r = 0; r < 10; ++r)
            source.appendRow(new QStandardItem(QStringLiteral("row %1").arg(r)));
    }

    // Each model is checked against its own count, so the two need not agree. With 40 footer rows
    // over ten source rows, shown is 10: the strip has 30 blank rows followed by all ten, and the
    // body is empty.
    void expectSplit(const char *where)
    {
        QStringList all;
        for (int r = 0; r < source.rowCount(); ++r)
            all << source.index(r, 0).data().toString();
        const int shown = qBound(0, footer.footerRowCount(), all.size());
        const int bodyRows = all.size() - qBound(0, body.footerRowCount(), all.size());
        EXPECT_EQ(flatRows(body), all.mid(0, bodyRows)) << where;
        // The strip always has its footer rows; those the source lacks come first, blank.
        QStringList expected;
        for (int blank = shown; blank < footer.footerRowCount(); ++blank)
            expected << QString();
        EXPECT_EQ(flatRows(footer), expected + all.mid(all.size() - shown)) << where;
    }

    TotalsModel source;
    // The two models share the source but not the footer count; a test that wants them to meet at
    // one boundary sets both.
    CorvaneFooterModel footer{&source};
    CorvaneFooterBodyModel body{&source};
};

TEST_F(FooterModelsTest, SplitTheSourceAndMapBothWays)
{
    expectSplit("start");
    // Before a count is set the strip has one row, the source's last.
    EXPECT_EQ(footer.mapToSource(footer.index(0, 2)), source.index(9, 2));
    footer.setFooterRowCount(2);
    body.setFooterRowCount(2);
    EXPECT_EQ(footer.mapToSource(footer.index(1, 0)), source.index(9, 0));
    EXPECT_EQ(footer.mapFromSource(source.index(8, 0)), footer.index(0, 0));
    expectSplit("two footer rows");
    // A negative count gives an empty strip, not an error.
    footer.setFooterRowCount(-3);
    EXPECT_EQ(footer.rowCount(), 0);
    footer.setFooterRowCount(40);
    body.setFooterRowCount(40);
    EXPECT_EQ(footer.rowCount(), 40);
    EXPECT_EQ(body.rowCount(), 0);
    expectSplit("more footer rows than source rows");
}

// Footer rows the source lacks are blank: no data, no source cell, no row header, no edit.
TEST_F(FooterModelsTest, RowsBeforeTheSourcesFirstAreBlank)
{
    footer.setFooterRowCount(3);
    // Only source row 0 is left for three strip rows: strip rows 0 and 1 are blank and strip row 2
    // shows it.
    source.removeRows(1, source.rowCount() - 1);
    ASSERT_EQ(footer.rowCount(), 3);
    for (int row = 0; row < 2; ++row) {
        const QModelIndex blank = footer.index(row, 1);
        ASSERT_TRUE(blank.isValid()) << row;
        EXPECT_FALSE(footer.mapToSource(blank).isValid()) << row;
        EXPECT_FALSE(blank.data().isValid()) << row;
        EXPECT_FALSE(footer.setData(blank, "x")) << row;
        EXPECT_FALSE(footer.headerData(row, Qt::Vertical).isValid()) << row;
    }
    EXPECT_EQ(footer.mapToSource(footer.index(2, 1)), source.index(0, 1));
    EXPECT_EQ(footer.mapFromSource(source.index(0, 0)), footer.index(2, 0));
    EXPECT_EQ(footer.headerData(2, Qt::Vertical), source.headerData(0, Qt::Vertical));
    // With the source empty the strip keeps its height, and its last row turns blank as well.
    source.removeRows(0, 1);
    EXPECT_EQ(footer.rowCount(), 3);
    EXPECT_FALSE(footer.mapToSource(footer.index(2, 0)).isValid());
}

TEST_F(FooterModelsTest, FollowTheSourceUnderTheModelTester)
{
    QAbstractItemModelTester footerTester(&footer,
                                          QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester bodyTester(&body,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
    footer.setFooterRowCount(2);
    body.setFooterRowCount(2);
    QItemSelectionModel selection(&body);
    // Row 4 of the body is "row 4" of the source, well before the boundary at row 8.
    selection.setCurrentIndex(body.index(4, 1), QItemSelectionModel::ClearAndSelect);
    int footerChanges = 0;
    QObject::connect(&footer, &QAbstractItemModel::dataChanged, [&] { ++footerChanges; });

    // The lambdas read rowCount when they run, so each step works on the rows the earlier ones
    // left. The removal across the boundary meets 15 rows with the footer starting at 13: it takes
    // rows 11 to 13, two from the body and one from the footer, and "row 7" moves into the strip.
    const std::vector<std::pair<const char *, std::function<void()>>> changes{
        {"insert in the body", [&] { source.insertRows(2, 3); }},
        {"insert at the end", [&] { source.appendRow(new QStandardItem("total")); }},
        {"insert into the footer", [&] { source.insertRow(source.rowCount() - 1); }},
        {"remove across the boundary", [&] { source.removeRows(source.rowCount() - 4, 3); }},
        {"remove before the current row", [&] { source.removeRows(0, 2); }},
        {"edit a footer row", [&] { source.setData(source.index(source.rowCount() - 1, 0), "Σ"); }},
        {"remove down to one row", [&] { source.removeRows(1, source.rowCount() - 1); }},
        {"remove every row", [&] { source.removeRows(0, source.rowCount()); }},
        {"insert into empty", [&] { source.insertRows(0, 4); }},
    };
    for (const auto &[name, change] : changes) {
        change();
        expectSplit(name);
        // Three rows inserted before "row 4" and two removed leave it at row 5. This is checked
        // here because a later step removes the row.
        if (QString(name) == "remove before the current row") {
            const QModelIndex current = selection.currentIndex();
            EXPECT_EQ(current.sibling(current.row(), 0).data().toString(), QStringLiteral("row 4"));
            EXPECT_EQ(current.column(), 1);
        }
    }
    EXPECT_GT(footerChanges, 0);
}

TEST_F(FooterModelsTest, ResetTakesTheSourcesFooterCountAndNoneWhenItIsSilent)
{
    body.setFooterRowCount(1);
    source.footerRows = 3;
    source.resetWith(8);
    // The body takes 3 from the source and shows 8 - 3 = 5 rows, while the strip keeps its own
    // count of 1.
    EXPECT_EQ(body.footerRowCount(), 3);
    EXPECT_EQ(body.rowCount(), 5);
    EXPECT_EQ(footer.footerRowCount(), 1);
    source.footerRows = QVariant();
    source.resetWith(6);
    // No answer counts as 0, not as the previous 3, so the body shows all six rows.
    EXPECT_EQ(body.footerRowCount(), 0);
    EXPECT_EQ(body.rowCount(), 6);
    EXPECT_EQ(footer.footerRowCount(), 1);
    expectSplit("after resets");
}

// Only the source's own reset asks it for the count: a sort, a move or a column change keeps
// the count set from code, even for a source that does not answer.
TEST_F(FooterModelsTest, ChangesOtherThanAResetKeepTheFooterCount)
{
    QStringListModel list(QStringList{"c", "a", "total"});
    CorvaneFooterBodyModel listBody(&list);
    const std::vector<std::pair<const char *, std::function<void()>>> changes{
        {"sort", [&] { source.sort(0, Qt::DescendingOrder); }},
        {"insert a column", [&] { source.insertColumn(1); }},
        {"remove a column", [&] { source.removeColumn(0); }},
        {"move a row", [&] { list.moveRow(QModelIndex(), 0, QModelIndex(), 2); }},
    };
    for (const auto &[name, change] : changes) {
        ASSERT_FALSE(source.footerRows.isValid());
        // Set again for each step, so that one failure does not carry over into the next.
        body.setFooterRowCount(1);
        listBody.setFooterRowCount(1);
        change();
        EXPECT_EQ(body.footerRowCount(), 1) << name;
        EXPECT_EQ(body.rowCount(), 9) << name;
        EXPECT_EQ(listBody.footerRowCount(), 1) << name;
        expectSplit(name);
    }
    // Moving row 0 to before row 2 turns c, a, total into a, c, total; the last row is the footer
    // and stays out of the body.
    EXPECT_EQ(flatRows(listBody), QStringList({"a", "c"}));
}

// The root of both models stands for the source's root: data and edits there are the source's,
// and so are the body's flags (the strip's are its own).
TEST_F(FooterModelsTest, TheRootIsTheSourcesRoot)
{
    source.footerRows = 2;
    for (QAbstractItemModel *model : {static_cast<QAbstractItemModel *>(&body),
                                      static_cast<QAbstractItemModel *>(&footer)}) {
        SCOPED_TRACE(model->metaObject()->className());
        EXPECT_EQ(model->data(QModelIndex(), CorvaneFooterBodyModel::FooterRowCountRole), 2);
        EXPECT_TRUE(model->setData(QModelIndex(), 3, CorvaneFooterBodyModel::FooterRowCountRole));
        EXPECT_EQ(source.footerRows, 3);
        // The default edit role on the root is refused by the source, and the models must pass
        // that refusal on.
        EXPECT_FALSE(model->setData(QModelIndex(), "x"));
        source.footerRows = 2;
    }
    ASSERT_NE(source.flags(QModelIndex()), Qt::NoItemFlags);
    EXPECT_EQ(body.flags(QModelIndex()), source.flags(QModelIndex()));
    // Changes the flags of the source's root after the body was made, so a copy taken earlier
    // would not match.
    source.invisibleRootItem()->setDropEnabled(false);
    EXPECT_EQ(body.flags(QModelIndex()), source.flags(QModelIndex()));
    EXPECT_EQ(footer.flags(QModelIndex()), Qt::NoItemFlags);
    // Without a source there is nothing to ask.
    CorvaneFooterBodyModel detached(nullptr);
    EXPECT_FALSE(detached.data(QModelIndex(), CorvaneFooterBodyModel::FooterRowCountRole).isValid());
    EXPECT_EQ(detached.flags(QModelIndex()), Qt::NoItemFlags);
}

// Children hang under a cell of any column of the source; the body shows each under its own
// cell, follows their changes, and maps them both ways.
TEST_F(FooterModelsTest, TheBodyShowsChildrenUnderCellsOfEveryColumn)
{
    QAbstractItemModelTester tester(&body, QAbstractItemModelTester::FailureReportingMode::Fatal);
    source.item(2)->appendRow(node("under column 0"));
    // The children are attached before the item joins the model, so no row insertion is announced
    // for them; the body must find them by asking the source.
    source.setItem(2, 1, node("cell 2:1", {"first under column 1", "second under column 1"}));
    const QModelIndex cell = body.index(2, 1);
    ASSERT_EQ(body.rowCount(cell), 2);
    EXPECT_TRUE(body.hasChildren(cell));
    EXPECT_EQ(body.rowCount(body.index(2, 0)), 1);
    const QModelIndex child = body.index(1, 0, cell);
    EXPECT_EQ(child.data().toString(), QStringLiteral("second under column 1"));
    EXPECT_EQ(child.parent(), cell);
    EXPECT_EQ(body.mapToSource(child), source.index(1, 0, source.index(2, 1)));
    EXPECT_EQ(body.mapFromSource(source.index(1, 0, source.index(2, 1))), child);
    EXPECT_EQ(body.index(0, 0, body.index(2, 0)).data().toString(),
              QStringLiteral("under column 0"));

    // Records parent and first row to show that the insertion is reported under the body's own
    // cell, not under a source index.
    std::vector<std::pair<QModelIndex, int>> inserted;
    QObject::connect(&body, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex &parent, int first) {
                         inserted.emplace_back(parent, first);
                     });
    source.item(2, 1)->appendRow(node("third under column 1"));
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(inserted[0].first, cell);
    EXPECT_EQ(inserted[0].second, 2);
    EXPECT_EQ(body.index(2, 0, cell).data().toString(), QStringLiteral("third under column 1"));
    source.item(2, 1)->child(0)->setText("renamed");
    EXPECT_EQ(body.index(0, 0, cell).data().toString(), QStringLiteral("renamed"));
}

// Below the top level the body has children as the source says, also ones the source has yet
// to load; its top level is its own rows, and the strip's rows have no children.
TEST_F(FooterModelsTest, TheBodyHasChildrenAsTheSourceSays)
{
    // Row 3 lies in the body, and row 9 is the one the strip shows: the source claims children for
    // it, yet the strip must deny them.
    source.lazyRows = {3, 9};
    EXPECT_TRUE(body.hasChildren(body.index(3, 1)));
    EXPECT_FALSE(body.hasChildren(body.index(4, 0)));
    source.item(4)->appendRow(node("loaded"));
    EXPECT_TRUE(body.hasChildren(body.index(4, 0)));
    EXPECT_FALSE(footer.hasChildren(footer.index(0, 0)));

    EXPECT_TRUE(body.hasChildren());
    // All source rows become footer rows, so the body's root has no children although the source's
    // root still has ten.
    body.setFooterRowCount(source.rowCount());
    ASSERT_TRUE(source.hasChildren());
    EXPECT_FALSE(body.hasChildren());
}

// Drags and drops in the body are the source's: its formats, its data of the rows shown and its
// drop, at the source's row.
TEST_F(FooterModelsTest, TheBodyForwardsDragAndDropAndHeadersToTheSource)
{
    EXPECT_EQ(body.mimeTypes(), source.mimeTypes());
    // The caller owns the returned data, hence the unique_ptr.
    std::unique_ptr<QMimeData> dragged(body.mimeData({body.index(2, 0)}));
    ASSERT_TRUE(dragged);
    EXPECT_TRUE(dragged->hasFormat(source.mimeTypes().first()));
    EXPECT_TRUE(body.canDropMimeData(dragged.get(), Qt::CopyAction, 5, 0, QModelIndex()));
    // The drop inserts a new row 5 with the text of the dragged row, and the source now has eleven
    // rows.
    ASSERT_TRUE(body.dropMimeData(dragged.get(), Qt::CopyAction, 5, 0, QModelIndex()));
    EXPECT_EQ(source.index(5, 0).data().toString(), QStringLiteral("row 2"));
    EXPECT_EQ(body.index(5, 0).data().toString(), QStringLiteral("row 2"));

    // Header sections pass unchanged, also those of the rows the footer shows.
    const int last = source.rowCount() - 1;
    EXPECT_EQ(body.headerData(last, Qt::Vertical), source.headerData(last, Qt::Vertical));

    QModelIndex index = source.index(3, 1);
    // Takes a source index by reference and replaces it with the body's index of the same cell.
    body.onUpdate(index);
    EXPECT_EQ(index, body.index(3, 1));
}

} // namespace
