// The item model over a grid data source: structure checked by Qt's model tester through
// engine edits, resets and rebinding; roles; drag-and-drop payloads; stale and foreign indexes.
#include "GridModelFixture.h"

#include <QAbstractItemModelTester>
#include <QDataStream>
#include <QMimeData>
#include <QPixmap>
#include <QStandardItemModel>

using namespace gridsource;

namespace {

using ModelTest = GridModelTest;
using GridModelRoleNames = GridSourceTest;

// The tester checks the model's structure and signals at each change, so steps with no expectation
// of their own, such as the sort, are tested as well. The explicit row counts check what it cannot
// know: seven rows, eight after the addition, seven after the deletion, none while the grid is
// closed.
TEST_F(ModelTest, StructureHoldsThroughEditsResetsAndRebinding)
{
    QAbstractItemModelTester tester(model.get(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model->rowCount(), 7);
    addItem(QStringLiteral("Added"), 4, 4);
    EXPECT_EQ(model->rowCount(), 8);
    EXPECT_TRUE(model->setData(indexOf(QStringLiteral("Added"), 0), QStringLiteral("Renamed")));
    items.deleteRecord(items.locate(QStringLiteral("Name"), QStringLiteral("Renamed")));
    EXPECT_EQ(model->rowCount(), 7);
    model->sort(2, Qt::DescendingOrder);
    grid->setActive(false);
    EXPECT_EQ(model->rowCount(), 0);
    grid->setActive(true);

    // Another data source: views are reset before the old tree goes.
    auto *other = new TVQGridDataSource;
    // A narrower view gives the new grid five rows against the old grid's seven, so the count
    // after the switch shows which tree the model answers from.
    other->setViews({items.createView(QStringLiteral("Qty > 1"))});
    other->loadGridSetting(dataFile(QStringLiteral("Items.TVF")));
    other->setActive(true);
    model->setDataSource(other);
    EXPECT_EQ(model->rowCount(), 5);
    model->setDataSource(nullptr);
    EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(ModelTest, RolesAnswerFromTheDataSource)
{
    const QModelIndex beam = indexOf(QStringLiteral("Beam"), 2);
    EXPECT_EQ(model->data(QModelIndex(), TVQDataSourceModel::TotalRowCountRole).toInt(), 1);
    // The offset added to ColumnValueRole picks the column and the index gives only the row:
    // offset 0 answers the name Beam although the index lies in column 2, where the display text
    // is 10. Offset 6 names no column and yields an invalid value.
    EXPECT_EQ(model->data(beam, TVQDataSourceModel::ColumnValueRole).toString(),
              QStringLiteral("Beam"));
    EXPECT_FALSE(model->data(beam, TVQDataSourceModel::ColumnValueRole + 6).isValid());
    EXPECT_EQ(model->data(beam).toString(), QStringLiteral("10"));
    EXPECT_EQ(model->data(beam, Qt::FontRole).value<QFont>().pointSize(), 12);
    EXPECT_EQ(model->data(beam, TVQDataSourceModel::RowHeaderTextRole).toString(),
              QStringLiteral("3"));
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Item|Name"));
    EXPECT_EQ(model->roleNames().value(TVQDataSourceModel::ColumnValueRole + 2),
              QByteArray("Figures|Qty"));

    EXPECT_TRUE(model->data(beam, TVQDataSourceModel::ExpandedRole).toBool());
    // Writing this role through a cell index changes the node of the whole row, which is read back
    // directly. The check state role cannot be written on this cell and is refused.
    EXPECT_TRUE(model->setData(beam, false, TVQDataSourceModel::ExpandedRole));
    EXPECT_FALSE(model->rowNode(beam)->isExpanded());
    EXPECT_FALSE(model->setData(beam, Qt::Checked, Qt::CheckStateRole));

    // The foreign index is valid and its row and column also exist in the grid, so only the model
    // it belongs to gives it away. Its internal pointer means nothing to this model and must not
    // be read as a row node.
    QStandardItemModel foreign(3, 3);
    EXPECT_EQ(model->flags(foreign.index(1, 1)), Qt::NoItemFlags);
    EXPECT_EQ(model->rowNode(foreign.index(1, 1)), nullptr);
    EXPECT_FALSE(model->setData(foreign.index(1, 1), QStringLiteral("x")));
}

// Roles 3 and 275 ask the handlers; once there are handlers the answer always has the role's
// type, an unanswered cell included.
TEST_F(ModelTest, TipAndDecorationAlignmentAreTheHandlersAnswerInTheirType)
{
    const QModelIndex beam = indexOf(QStringLiteral("Beam"), 1);
    EXPECT_FALSE(model->data(beam, Qt::ToolTipRole).isValid());
    EXPECT_FALSE(model->data(beam, TVQDataSourceModel::CellAttributeRole).isValid());

    struct Answer : TVQQueryCellAttributeEvent
    {
        QVariant answer; // invalid: reports nothing
        void queryCellAttribute(TVQCustomRowNode *, int, TVQField, TVQRecord, int, QVariant &value,
                                bool &handled) override
        {
            // An invalid answer leaves value and handled untouched, which makes this a handler
            // that is present but declines: the first case then expects an empty string and 0
            // instead of invalid values.
            if (answer.isValid()) {
                value = answer;
                handled = true;
            }
        }
    } handler;
    grid->queryCellAttributeHandlers.append(&handler);
    // The same answer is converted separately for each role. The integer 2 of Qt::AlignRight
    // becomes the tip text "2" and the alignment 2, while the string "132" stays text for the tip
    // and becomes the number 132 for the alignment.
    struct Case
    {
        QVariant answer;
        QVariant tip;
        QVariant alignment;
    } const cases[] = {
        {QVariant(), QVariant(QString()), QVariant(0)},
        {QVariant(int(Qt::AlignRight)), QVariant(QStringLiteral("2")), QVariant(2)},
        {QVariant(QStringLiteral("132")), QVariant(QStringLiteral("132")), QVariant(132)},
    };
    for (const Case &c : cases) {
        handler.answer = c.answer;
        const QVariant tip = model->data(beam, Qt::ToolTipRole);
        const QVariant alignment = model->data(beam, TVQDataSourceModel::CellAttributeRole);
        // The type is checked apart from the value because QVariant can compare equal across
        // different types, as with an int and a wider integer of the same value.
        EXPECT_EQ(tip.userType(), QMetaType::QString) << c.answer.toString().toStdString();
        EXPECT_EQ(tip, c.tip) << c.answer.toString().toStdString();
        EXPECT_EQ(alignment.userType(), QMetaType::Int) << c.answer.toString().toStdString();
        EXPECT_EQ(alignment, c.alignment) << c.answer.toString().toStdString();
    }
    // A cell of no row is not asked.
    EXPECT_FALSE(model->data(QModelIndex(), TVQDataSourceModel::CellAttributeRole).isValid());
    // The list holds a bare pointer to a local object and the grid lives on until TearDown, so the
    // handler has to be taken out before it goes out of scope.
    grid->queryCellAttributeHandlers.removeOne(&handler);
}

TEST(DataSourceModelRoleNames, AreQtsStandardNamesUntilAnActiveSourceIsBound)
{
    TVQDataSourceModel unbound;
    const QHash<int, QByteArray> names = unbound.roleNames();
    EXPECT_EQ(names.value(Qt::DisplayRole), QByteArray("display"));
    EXPECT_EQ(names.value(Qt::DecorationRole), QByteArray("decoration"));
    EXPECT_EQ(names.value(Qt::EditRole), QByteArray("edit"));
    EXPECT_EQ(names.value(Qt::ToolTipRole), QByteArray("toolTip"));
}

// A grid model starts over its own closed grid: Qt's names stay until the grid opens, and every
// reset names the columns the grid then has, closed or open.
TEST_F(GridModelRoleNames, FollowActivationAndResets)
{
    // The test builds its own model because GridModelTest opens its grid in SetUp, where the names
    // before the first activation could no longer be seen.
    TVQGridDataSourceModel model;
    TVQGridDataSource *grid = model.gridDataSource();
    EXPECT_EQ(model.roleNames(), TVQDataSourceModel().roleNames());
    EXPECT_EQ(model.roleNames().value(Qt::DisplayRole), QByteArray("display"));

    // Never laid out, the grid has no columns: a reset leaves no names at all.
    model.reset();
    EXPECT_TRUE(model.roleNames().isEmpty());

    grid->setViews({view});
    grid->loadGridSetting(dataFile(QStringLiteral("Items.TVF")));
    grid->setActive(true);
    const QHash<int, QByteArray> open = model.roleNames();
    EXPECT_FALSE(open.contains(Qt::DisplayRole));
    EXPECT_EQ(open.value(TVQDataSourceModel::ColumnValueRole + 2), QByteArray("Figures|Qty"));

    // Closing resets the model; the closed grid keeps its layout, so its captions stay named.
    grid->setActive(false);
    EXPECT_EQ(model.roleNames(), open);
}

TEST_F(ModelTest, BoundActiveSourceNamesOnlyItsColumnRoles)
{
    const QHash<int, QByteArray> names = model->roleNames();
    EXPECT_FALSE(names.contains(Qt::DisplayRole));
    EXPECT_EQ(names.value(TVQDataSourceModel::ColumnValueRole + 2), QByteArray("Figures|Qty"));
    // Walking all keys catches any role below ColumnValueRole, not just the display role looked up
    // above.
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        EXPECT_GE(it.key(), int(TVQDataSourceModel::ColumnValueRole)) << it.value().constData();
}

TEST_F(ModelTest, HeaderIconsComeOnlyFromAnAnswerOrTheRowsImage)
{
    EXPECT_NE(qobject_cast<TVQAbstractItemModel *>(model.get()), nullptr);
    QPixmap pixmap(4, 4);
    pixmap.fill(Qt::red);
    QIcon icon(pixmap);
    // The vector holds the address of a local icon and the model is given the address of the
    // vector, so the list is set back to null at the end of the test, before both are destroyed.
    const QVector<QIcon *> images{&icon};
    model->setImageList(&images);
    // No handler names a column's icon: the column has none.
    EXPECT_FALSE(model->headerData(0, Qt::Horizontal, Qt::DecorationRole).isValid());
    struct IconOfColumnOne : TVQQueryCellAttributeEvent
    {
        void queryCellAttribute(TVQCustomRowNode *, int column, TVQField, TVQRecord, int role,
                                QVariant &value, bool &handled) override
        {
            if (role == Qt::DecorationRole && column == 1) {
                // The value is a position in the image list, so 0 stands for the only icon in it.
                value = 0;
                handled = true;
            }
        }
    } answer;
    grid->queryCellAttributeHandlers.append(&answer);
    EXPECT_TRUE(model->headerData(1, Qt::Horizontal, Qt::DecorationRole).isValid());
    EXPECT_FALSE(model->headerData(0, Qt::Horizontal, Qt::DecorationRole).isValid());
    grid->queryCellAttributeHandlers.removeOne(&answer);
    model->setImageList(nullptr);
}

TEST_F(ModelTest, DropsAcceptOnlyThisTreesOwnPayloads)
{
    // Both handlers agree to whatever reaches them and note the nodes they were given. A refusal
    // in this test therefore comes from the model, and an empty seen means that no handler was
    // called.
    struct Dropper : TVQCanDropEvent, TVQDropEvent
    {
        void canDrop(TVQCustomRowNodeVector nodes, TVQCustomRowNode *, bool &answer,
                     bool &handled) override
        {
            seen = nodes;
            answer = true;
            handled = true;
        }
        void drop(TVQCustomRowNodeVector nodes, TVQCustomRowNode *, bool &handled) override
        {
            seen = nodes;
            handled = true;
        }
        TVQCustomRowNodeVector seen;
    } dropper;
    grid->canDropHandlers.append(&dropper);
    grid->dropHandlers.append(&dropper);

    const QModelIndex a = indexOf(QStringLiteral("Anchor"), 0);
    const QModelIndex b = indexOf(QStringLiteral("Anchor"), 1);
    const QModelIndex target = indexOf(QStringLiteral("Beam"), 0);
    std::unique_ptr<QMimeData> data(model->mimeData({a, b}));
    ASSERT_TRUE(data);
    EXPECT_TRUE(model->canDropMimeData(data.get(), Qt::MoveAction, -1, -1, target));
    // The payload has one entry per index and not per row: two cells of the Anchor row hand the
    // same node to the handler twice.
    EXPECT_EQ(dropper.seen, (TVQCustomRowNodeVector{model->rowNode(a), model->rowNode(a)}));
    EXPECT_FALSE(model->canDropMimeData(data.get(), Qt::IgnoreAction, -1, -1, target));
    EXPECT_FALSE(model->canDropMimeData(data.get(), Qt::LinkAction, -1, -1, target));
    EXPECT_TRUE(model->dropMimeData(data.get(), Qt::CopyAction, -1, -1, target));

    // A payload naming any other address, made by hand, is refused before a handler sees it.
    QByteArray forged = data->data(TVQDataSourceModel::mimeType);
    // The genuine entries stay in front and one made-up address follows them. The whole payload is
    // refused for that one entry; the genuine nodes are not passed on alone.
    QDataStream(&forged, QIODevice::Append) << qint64(0x1234);
    QMimeData bad;
    bad.setData(TVQDataSourceModel::mimeType, forged);
    dropper.seen.clear();
    EXPECT_FALSE(model->canDropMimeData(&bad, Qt::MoveAction, -1, -1, target));
    EXPECT_TRUE(dropper.seen.isEmpty());

    // After the rows were rebuilt the old payload names rows that may be gone.
    addItem(QStringLiteral("Added"), 1, 1);
    EXPECT_FALSE(model->dropMimeData(data.get(), Qt::MoveAction, -1, -1, target));
    EXPECT_TRUE(dropper.seen.isEmpty());
}

TEST_F(ModelTest, StaleIndexesChangeNothing)
{
    // This is the last of the seven rows. A plain QModelIndex, unlike a persistent one, is not
    // updated when the model resets, so it goes on carrying what it held for the old tree.
    const QModelIndex stale = model->index(6, 0);
    grid->setActive(false);
    grid->setViews({items.createView(QStringLiteral("Qty > 5"))});
    grid->setActive(true);
    EXPECT_FALSE(model->setData(stale, QStringLiteral("x")));
    // Read after reopening, so the comparison is with the new tree's current node and not with one
    // from before the rebuild.
    TVQCustomRowNode *current = grid->currentRowNode();
    model->setCurrentIndex(stale);
    EXPECT_EQ(grid->currentRowNode(), current);
}

} // namespace
