// The abstract item view during a drag it started itself, which needs a platform that runs
// drags (an X server): a move onto the dragged cells and data the model cannot read are refused.
#include "TestCells.h"
#include "TestGridView.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class MovableCells : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    Qt::DropActions supportedDropActions() const override
    {
        return Qt::CopyAction | Qt::MoveAction;
    }
};

struct OverCase
{
    const char *name;
    int row;
    Qt::DropAction action;
    bool modelData;
    bool accepted;
};

TEST(AbstractItemViewOwnDrag, ADragOverTheDraggedCellsOrWithUnreadableDataIsRefused)
{
    if (QApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server, the platform is "
                     << qPrintable(QApplication::platformName());
    MovableCells model;
    fillCells(model, 6, 4);
    TestGridView view;
    view.setModel(&model);
    view.setDragDropMode(CorvaneAbstractItemView::DragDrop);
    view.setDropIndicatorShown(true);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.selectionModel()->select(model.index(2, 1), QItemSelectionModel::ClearAndSelect);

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
    QTimer::singleShot(0, &view, [&] {
        // The drag manager hands moves to the widget that accepted the drag's entry.
        QDragEnterEvent enter(view.cellCentre(4, 1), Qt::MoveAction | Qt::CopyAction,
                              modelData.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &enter);
        for (const OverCase &c : cases) {
            QDragMoveEvent move(view.cellCentre(c.row, 1), Qt::MoveAction | Qt::CopyAction,
                                c.modelData ? modelData.get() : &plainText, Qt::LeftButton,
                                Qt::NoModifier);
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

} // namespace
