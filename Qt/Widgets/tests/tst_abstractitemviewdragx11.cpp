// The abstract item view during a drag it started itself, which needs a platform that runs
// drags (an X server): a move onto the dragged cells and data the model cannot read are refused,
// other drops of its own cells reach the model, and a move takes the cells away.
#include "TestCells.h"
#include "TestGridView.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Takes the drop actions it is given, and records the drops handed to it without taking them.
class DropRecorder : public QStandardItemModel
{
public:
    struct Drop
    {
        Qt::DropAction action;
        int row, column;
        QModelIndex parent;
    };
    // Answers from a field so that a case can change what the model takes between two drags; a
    // drop whose action is missing here must not get as far as dropMimeData().
    Qt::DropActions supportedDropActions() const override { return dropActions; }
    bool dropMimeData(const QMimeData *, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override
    {
        drops.push_back({action, row, column, parent});
        // False says that nothing was inserted, so the grid stays the same for the next case.
        return false;
    }
    Qt::DropActions dropActions = Qt::CopyAction | Qt::MoveAction;
    std::vector<Drop> drops;
};

// A shown grid over cells that records the drops handed to its model.
class AbstractItemViewOwnDrag : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server, the platform is "
                         << qPrintable(QApplication::platformName());
        fillCells(model, 6, 4);
        view.setModel(&model);
        view.setDragDropMode(CorvaneAbstractItemView::DragDrop);
        view.setGeometry(20, 20, view.width(), view.height());
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    // Declared before the view and so destroyed after it: the view never outlives its model.
    DropRecorder model;
    TestGridView view;
};

struct OverCase
{
    const char *name;
    int row;
    Qt::DropAction action;
    bool modelData;
    bool accepted;
};

TEST_F(AbstractItemViewOwnDrag, ADragOverTheDraggedCellsOrWithUnreadableDataIsRefused)
{
    view.setDropIndicatorShown(true);
    view.selectionModel()->select(model.index(2, 1), QItemSelectionModel::ClearAndSelect);

    // mimeData() hands over a new object. This one belongs to the test, because the drag below
    // takes ownership of its own and the events only point at theirs.
    std::unique_ptr<QMimeData> modelData(model.mimeData({model.index(2, 1)}));
    QMimeData plainText;
    plainText.setText("2:1");
    const std::vector<OverCase> cases{
        {"move onto the dragged cell", 2, Qt::MoveAction, true, false},
        {"copy onto the dragged cell", 2, Qt::CopyAction, true, true},
        {"copy of unreadable data onto the dragged cell", 2, Qt::CopyAction, false, false},
        {"move onto another cell", 4, Qt::MoveAction, true, true},
    };
    std::vector<bool> accepted;
    // exec() blocks in an event loop of its own, so the events are queued as a timer first and are
    // sent from inside that loop, while the view is the source of a running drag.
    QTimer::singleShot(0, &view, [&] {
        // The drag manager hands moves to the widget that accepted the drag's entry.
        QDragEnterEvent enter(view.cellCentre(4, 1), Qt::MoveAction | Qt::CopyAction,
                              modelData.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &enter);
        for (const OverCase &c : cases) {
            QDragMoveEvent move(view.cellCentre(c.row, 1), Qt::MoveAction | Qt::CopyAction,
                                c.modelData ? modelData.get() : &plainText, Qt::LeftButton,
                                Qt::NoModifier);
            // Both actions are offered and the event picks a default among them, so the case's
            // action has to be set after construction.
            move.setDropAction(c.action);
            QApplication::sendEvent(view.viewport(), &move);
            accepted.push_back(move.isAccepted());
        }
        QDrag::cancel();
    });
    auto *drag = new QDrag(&view);
    drag->setMimeData(model.mimeData({model.index(2, 1)}));
    drag->exec(Qt::MoveAction | Qt::CopyAction);

    ASSERT_EQ(accepted.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(accepted[i], cases[i].accepted) << cases[i].name;
}

// A drop at a point of the grid and the arguments the model has to receive for it. Row, column and
// parent are compared only when the drop reaches the model, so the refused cases just fill them
// with zeros and an invalid index.
struct DropCase
{
    const char *name;
    QPoint at;
    Qt::DropAction action;
    Qt::DropActions modelTakes;
    bool reaches;
    int row, column;
    QModelIndex parent;
};

// Only a move onto one of the dragged cells, or an action the model does not take, is refused.
TEST_F(AbstractItemViewOwnDrag, DropsOfItsOwnCellsReachTheModelUnlessAMoveLandsOnThem)
{
    view.selectionModel()->select(model.index(2, 1), QItemSelectionModel::ClearAndSelect);

    const QPoint centre = view.cellCentre(2, 1);
    // bottom() is the last pixel row still inside the cell. The point lies on the dragged cell 2:1
    // and yet means the gap under it: row 3, column 1, no parent. That is why a move there goes
    // through while one onto the centre does not.
    const QPoint bottomEdge(centre.x(), view.visualRect(model.index(2, 1)).bottom());
    const QPoint leftEdge(view.visualRect(model.index(4, 1)).left(), view.cellCentre(4, 1).y());
    const Qt::DropActions both = Qt::CopyAction | Qt::MoveAction;
    const DropCase cases[] = {
        {"copy onto the dragged cell", centre, Qt::CopyAction, both, true, -1, -1,
         model.index(2, 1)},
        {"move below the dragged cell", bottomEdge, Qt::MoveAction, both, true, 3, 1,
         QModelIndex()},
        // The edge pixels show no indicator on the cell, yet the cell takes the drop.
        {"move onto a cell's side edge", leftEdge, Qt::MoveAction, both, true, -1, -1,
         model.index(4, 1)},
        {"move onto the dragged cell", centre, Qt::MoveAction, both, false, 0, 0, QModelIndex()},
        {"copy where the model takes only moves", view.cellCentre(4, 1), Qt::CopyAction,
         Qt::MoveAction, false, 0, 0, QModelIndex()},
    };
    std::unique_ptr<QMimeData> data(model.mimeData({model.index(2, 1)}));
    for (const DropCase &c : cases) {
        SCOPED_TRACE(c.name);
        model.dropActions = c.modelTakes;
        model.drops.clear();
        QTimer::singleShot(0, &view, [&] {
            QDragEnterEvent enter(c.at, both, data.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view.viewport(), &enter);
            QDropEvent drop(c.at, both, data.get(), Qt::LeftButton, Qt::NoModifier);
            drop.setDropAction(c.action);
            QApplication::sendEvent(view.viewport(), &drop);
            QDrag::cancel();
        });
        auto *drag = new QDrag(&view);
        drag->setMimeData(model.mimeData({model.index(2, 1)}));
        drag->exec(both);

        ASSERT_EQ(model.drops.size(), c.reaches ? 1u : 0u);
        if (c.reaches) {
            const DropRecorder::Drop &got = model.drops.front();
            EXPECT_EQ(got.action, c.action);
            EXPECT_EQ(got.row, c.row);
            EXPECT_EQ(got.column, c.column);
            EXPECT_EQ(got.parent, c.parent);
        }
    }
}

// Takes every drag and drop dropped on it as a move.
class MoveTaker : public QWidget
{
public:
    MoveTaker() { setAcceptDrops(true); }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override { takeAsMove(event); }
    void dragMoveEvent(QDragMoveEvent *event) override { takeAsMove(event); }
    void dropEvent(QDropEvent *event) override { takeAsMove(event); }

private:
    // One helper serves the three handlers, because enter and move events derive from the drop
    // event. All three have to accept, since a refused entry or move keeps the drop from being
    // delivered. The action set here is what the drag reports to its source, and a move is what
    // makes the view take its cells away.
    static void takeAsMove(QDropEvent *event)
    {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
};

// cellAfter is the text at row 2, column 1 once the move is over, empty also when that row is
// gone. The selection is a plain function pointer, so its lambdas capture nothing and get the
// model as an argument.
struct MovedCase
{
    const char *name;
    bool overwrite;
    QItemSelection (*selection)(const QAbstractItemModel &);
    QString cellAfter;
    int rowsAfter;
};

// A selection of whole rows of the grid, one range for each first and last row, in that order.
QItemSelection wholeRows(const QAbstractItemModel &model,
                         std::initializer_list<QPair<int, int>> runs)
{
    // select() appends each range without merging, so overlapping runs stay two ranges that name
    // some rows twice.
    QItemSelection rows;
    for (const auto &[first, last] : runs)
        rows.select(model.index(first, 0), model.index(last, model.columnCount() - 1));
    return rows;
}

// Overwriting views empty the moved cells; the others remove only selected whole rows.
TEST_F(AbstractItemViewOwnDrag, AMoveToAnotherWidgetTakesTheCellsAway)
{
    // With rows 2 and 3 gone, old row 4 moves up to row 2, hence 4:1. Cells that do not span their
    // rows stay when the view does not overwrite, so 2:1 is still there among six rows.
    const MovedCase cases[] = {
        {"overwrite, one cell", true,
         [](const QAbstractItemModel &m) { return QItemSelection(m.index(2, 1), m.index(2, 1)); },
         QString(), 6},
        {"cells of two rows", false,
         [](const QAbstractItemModel &m) { return QItemSelection(m.index(2, 1), m.index(3, 2)); },
         QStringLiteral("2:1"), 6},
        {"two whole rows", false,
         [](const QAbstractItemModel &m) { return QItemSelection(m.index(2, 0), m.index(3, 3)); },
         QStringLiteral("4:1"), 4},
        {"whole rows selected bottom-up", false,
         [](const QAbstractItemModel &m) {
             // Removing rows 4 and 1 leaves 0, 2, 3 and 5, so row 2 now shows 3:1. If row 1 went
             // first and row 4 were then removed by its old number, old row 5 would go instead.
             return wholeRows(m, {{4, 4}, {1, 1}});
         },
         QStringLiteral("3:1"), 4},
        {"overlapping whole rows", false,
         [](const QAbstractItemModel &m) {
             // Rows 2 and 3 lie in both ranges but may count only once: 1 to 4 go, 0 and 5 remain,
             // and as row 2 no longer exists its text is empty.
             return wholeRows(m, {{1, 3}, {2, 4}});
         },
         QString(), 2},
        {"overlapping whole rows, lower first", false,
         [](const QAbstractItemModel &m) {
             return wholeRows(m, {{2, 4}, {1, 3}});
         },
         QString(), 2},
    };
    for (const MovedCase &c : cases) {
        SCOPED_TRACE(c.name);
        fillCells(model, 6, 4);
        view.clearSelection();
        view.setDragDropOverwriteMode(c.overwrite);
        MoveTaker target;
        target.setGeometry(view.geometry().right() + 40, 20, 200, 200);
        target.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));

        const QPoint press = view.cellCentre(2, 1);
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, press);
        // Selected after the press, because a press on a cell changes the selection itself.
        view.selectionModel()->select(c.selection(model), QItemSelectionModel::ClearAndSelect);
        // Queued before the mouse moves, because the move that starts the drag does not return
        // until the drag is over.
        QTimer::singleShot(0, &target, [&] {
            // The drag follows the mouse and drops where the button is released.
            const QPoint local = target.rect().center();
            const QPoint global = target.mapToGlobal(local);
            QMouseEvent move(QEvent::MouseMove, local, local, global, Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            // Sent to the window and not to the widget, since that is where the platform's mouse
            // events arrive and where a running drag picks them up.
            QApplication::sendEvent(target.windowHandle(), &move);
            QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(target.windowHandle(), &release);
        });
        // The first move, one pixel, stays under the usual drag distance; the second, 40 pixels
        // down, passes it and starts the drag.
        for (const QPoint &to : {press + QPoint(1, 0), press + QPoint(0, 40)}) {
            QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view.viewport(), &move);
        }
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, press);

        EXPECT_EQ(model.index(2, 1).data().toString(), c.cellAfter);
        EXPECT_EQ(model.rowCount(), c.rowsAfter);
    }
}

} // namespace
