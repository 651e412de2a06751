// Range fill and range move, dragged with the mouse: the fill handle repeats a block, the
// selection border moves it; edit values travel, overlaps keep their data, read-only cells and
// cells merged differently are left alone.
#include "AutoScrollTick.h"
#include "CorvaneDefaultItemDelegate.h"
#include "CorvaneTableView.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Shows numbers formatted, as the program's grids do: the display text does not read back.
class FormattingModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        const QVariant value = QStandardItemModel::data(index, Qt::EditRole);
        if (role == Qt::DisplayRole && value.userType() == QMetaType::Double)
            return QStringLiteral("%1 m").arg(value.toDouble(), 0, 'f', 2);
        return QStandardItemModel::data(index, role);
    }
};

class RangeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.setRowCount(10);
        model.setColumnCount(5);
        view.resize(640, 400);
        view.setModel(&model);
        view.setShowSelectionFrame(true);
        view.setRangeMoveEnabled(true);
        view.show();
        QApplication::processEvents();
    }

    // Column c of the rows as texts, "" for empty cells.
    QStringList column(int c, int rows = 6) const
    {
        QStringList texts;
        for (int r = 0; r < rows; ++r)
            texts << model.index(r, c).data(Qt::EditRole).toString();
        return texts;
    }

    void fillColumn(int c, const QStringList &texts)
    {
        for (int r = 0; r < texts.size(); ++r)
            model.setData(model.index(r, c), texts[r].isEmpty() ? QVariant() : texts[r]);
    }

    void select(int top, int left, int bottom, int right)
    {
        view.selectionModel()->select(
            QItemSelection(model.index(top, left), model.index(bottom, right)),
            QItemSelectionModel::ClearAndSelect);
        QApplication::processEvents();
    }

    QRect cellsOf(int top, int left, int bottom, int right) const
    {
        return view.visualRect(model.index(top, left))
            .united(view.visualRect(model.index(bottom, right)));
    }

    void mouse(QEvent::Type type, const QPoint &point, Qt::MouseButtons held,
               Qt::MouseButton button = Qt::LeftButton)
    {
        QMouseEvent event(type, point, view.viewport()->mapToGlobal(point), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    }

    // The pointer comes to the press point first, as a real one does, so the press finds the
    // cursor of the zone under it.
    void drag(const QPoint &from, const QPoint &to)
    {
        mouse(QEvent::MouseMove, from, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(QEvent::MouseMove, to, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    // Drags the fill handle of the selected block to the middle of the cell.
    void dragHandleTo(int top, int left, int bottom, int right, int row, int column)
    {
        select(top, left, bottom, right);
        const QRect block = cellsOf(top, left, bottom, right);
        drag(QPoint(block.right(), block.bottom()),
             view.visualRect(model.index(row, column)).center());
    }

    // Drags the selected block by its left border so that its near edge reaches the cell.
    void dragBorderTo(int top, int left, int bottom, int right, int row, int column)
    {
        select(top, left, bottom, right);
        const QRect block = cellsOf(top, left, bottom, right);
        drag(QPoint(block.left() + 1, block.center().y()),
             view.visualRect(model.index(row, column)).center());
    }

    FormattingModel model;
    CorvaneTableView view;
};

TEST_F(RangeFixture, TheFillHandleRepeatsTheBlockInOneDirection)
{
    const struct
    {
        const char *name;
        int direction;
        QRect block; // columns as x, rows as y
        QPoint to;   // (column, row) the handle is dragged to
        QStringList column0;
        QStringList column1;
    } cases[] = {
        {"down three rows below two",
         0,
         QRect(0, 0, 1, 2),
         QPoint(0, 4),
         {"A", "B", "A", "B", "A", ""},
         {"a", "b", "", "", "", ""}},
        {"up one row from the bottom row",
         0,
         QRect(0, 3, 1, 2),
         QPoint(0, 2),
         {"A", "B", "E", "D", "E", ""},
         {"a", "b", "", "", "", ""}},
        {"up three rows repeats upwards",
         0,
         QRect(0, 3, 1, 2),
         QPoint(0, 0),
         {"E", "D", "E", "D", "E", ""},
         {"a", "b", "", "", "", ""}},
        {"sideways while filling rows only",
         0,
         QRect(0, 0, 1, 2),
         QPoint(3, 1),
         {"A", "B", "", "D", "E", ""},
         {"a", "b", "", "", "", ""}},
        {"right while filling columns",
         1,
         QRect(0, 0, 1, 2),
         QPoint(1, 1),
         {"A", "B", "", "D", "E", ""},
         {"A", "B", "", "", "", ""}},
        {"down while filling columns only",
         1,
         QRect(0, 0, 1, 2),
         QPoint(0, 4),
         {"A", "B", "", "D", "E", ""},
         {"a", "b", "", "", "", ""}},
        {"released inside the block",
         2,
         QRect(0, 0, 1, 2),
         QPoint(0, 1),
         {"A", "B", "", "D", "E", ""},
         {"a", "b", "", "", "", ""}},
    };
    for (const auto &c : cases) {
        fillColumn(0, {"A", "B", "", "D", "E", ""});
        fillColumn(1, {"a", "b", "", "", "", ""});
        view.setFillDirection(c.direction);
        dragHandleTo(c.block.top(), c.block.left(), c.block.bottom(), c.block.right(), c.to.y(),
                     c.to.x());
        EXPECT_EQ(column(0), c.column0) << c.name;
        EXPECT_EQ(column(1), c.column1) << c.name;
        EXPECT_EQ(int(view.state()), int(CorvaneTableView::NoState)) << c.name;
    }
}

TEST_F(RangeFixture, AFillSkipsReadOnlyCellsAndSelectsBlockAndTarget)
{
    fillColumn(0, {"A", "", "", "", "", ""});
    model.item(2, 0)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    model.setData(model.index(2, 0), QStringLiteral("kept"));
    dragHandleTo(0, 0, 0, 0, 3, 0);
    EXPECT_EQ(column(0), (QStringList{"A", "A", "kept", "A", "", ""}));
    EXPECT_EQ(view.rangeTarget(), QRect(0, 1, 1, 3));
    for (int r = 0; r < 4; ++r)
        EXPECT_TRUE(view.selectionModel()->isSelected(model.index(r, 0))) << r;
    EXPECT_FALSE(view.selectionModel()->isSelected(model.index(4, 0)));
}

TEST_F(RangeFixture, AReceiverThatHandlesTheFillSuppressesTheDefault)
{
    fillColumn(0, {"A", "B", "", "", "", ""});
    for (int which = 0; which < 2; ++which) {
        QRect offeredSource;
        QModelIndexList offeredTargets;
        bool handledBeforeSecond = false;
        QMetaObject::Connection first =
            QObject::connect(&view, qOverload<QRect, QRect, bool &>(&CorvaneTableView::rangeFill),
                             [&](QRect src, QRect, bool &handled) {
                                 offeredSource = src;
                                 handled = which == 0;
                             });
        QMetaObject::Connection second =
            QObject::connect(&view,
                             qOverload<QModelIndexList, QModelIndexList, int, int, bool &>(
                                 &CorvaneTableView::rangeFill),
                             [&](QModelIndexList, QModelIndexList dest, int, int, bool &handled) {
                                 offeredTargets = dest;
                                 handledBeforeSecond = handled;
                                 handled = true;
                             });
        dragHandleTo(0, 0, 1, 0, 3, 0);
        QObject::disconnect(first);
        QObject::disconnect(second);
        EXPECT_EQ(offeredSource, QRect(0, 0, 1, 2));
        // The index lists are offered also after the first receiver took the fill over.
        EXPECT_EQ(offeredTargets.size(), 2);
        EXPECT_EQ(handledBeforeSecond, which == 0);
        EXPECT_EQ(column(0), (QStringList{"A", "B", "", "", "", ""}));
        EXPECT_TRUE(view.selectionModel()->isSelected(model.index(3, 0)));
    }
}

TEST_F(RangeFixture, AMoveCarriesEditValuesAndClearsOnlyWhatTheTargetLeaves)
{
    const struct
    {
        const char *name;
        QRect block;
        QPoint to;
        QStringList after;
    } cases[] = {
        {"down one row onto itself", QRect(0, 0, 1, 3), QPoint(0, 3), {"", "A", "B", "C", "", ""}},
        {"up one row onto itself", QRect(0, 1, 1, 3), QPoint(0, 0), {"A", "B", "C", "", "", ""}},
        {"away from itself", QRect(0, 0, 1, 2), QPoint(0, 4), {"", "", "C", "A", "B", ""}},
    };
    for (const auto &c : cases) {
        fillColumn(0, {"A", "B", "C", "", "", ""});
        if (c.block.top() == 1)
            fillColumn(0, {"", "A", "B", "C", "", ""});
        dragBorderTo(c.block.top(), c.block.left(), c.block.bottom(), c.block.right(), c.to.y(),
                     c.to.x());
        EXPECT_EQ(column(0), c.after) << c.name;
        EXPECT_EQ(int(view.state()), int(CorvaneTableView::NoState)) << c.name;
    }
    // A formatted number arrives as the number, not as its text.
    model.setData(model.index(0, 2), 1234.5);
    dragBorderTo(0, 2, 0, 2, 0, 4);
    EXPECT_EQ(model.index(0, 4).data(Qt::EditRole).userType(), int(QMetaType::Double));
    EXPECT_DOUBLE_EQ(model.index(0, 4).data(Qt::EditRole).toDouble(), 1234.5);
    EXPECT_FALSE(model.index(0, 2).data(Qt::EditRole).isValid());
}

TEST_F(RangeFixture, AMoveLeavesReadOnlyTargetsAndTheirSourcesAlone)
{
    fillColumn(0, {"A", "B", "", "", "", ""});
    model.setData(model.index(4, 0), QStringLiteral("fixed"));
    model.item(4, 0)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    dragBorderTo(0, 0, 1, 0, 4, 0);
    EXPECT_EQ(column(0), (QStringList{"", "B", "", "A", "fixed", ""}));
}

TEST_F(RangeFixture, AMoveOntoDifferentlyMergedCellsChangesNothing)
{
    fillColumn(0, {"A", "B", "", "", "", ""});
    view.setSpan(4, 0, 2, 2);
    dragBorderTo(0, 0, 1, 0, 5, 0);
    EXPECT_EQ(column(0), (QStringList{"A", "B", "", "", "", ""}));
    EXPECT_EQ(view.rangeTarget(), QRect(0, 0, 1, 2));
    EXPECT_TRUE(view.selectionModel()->isSelected(model.index(0, 0)));
    EXPECT_TRUE(view.selectionModel()->isSelected(model.index(1, 0)));
}

TEST_F(RangeFixture, DragsBelowTheViewportScrollOnAndReachTheRowsScrolledIn)
{
    model.setRowCount(200);
    const struct
    {
        const char *name;
        bool fill; // else the block is moved by its border
    } cases[] = {{"fill", true}, {"move", false}};
    for (const auto &c : cases) {
        for (int r = 0; r < 200; ++r)
            model.setData(model.index(r, 0), QVariant());
        model.setData(model.index(0, 0), QStringLiteral("A"));
        view.scrollToTop();
        select(0, 0, 0, 0);
        const QRect block = cellsOf(0, 0, 0, 0);
        const QPoint start =
            c.fill ? block.bottomRight() : QPoint(block.left() + 1, block.center().y());
        const QPoint below(start.x(), view.viewport()->height() + 5);
        const int firstPageLast = view.lastVisibleRow();
        QCursor::setPos(view.viewport()->mapToGlobal(below));
        mouse(QEvent::MouseMove, start, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
        mouse(QEvent::MouseMove, below, Qt::LeftButton);
        for (int tick = 0; tick < 4; ++tick)
            ASSERT_TRUE(autoScrollTick(view)) << c.name << " tick " << tick;
        mouse(QEvent::MouseButtonRelease, below, Qt::NoButton);
        // The view scrolled, and the drag reached the row under the cursor after scrolling.
        const int scrolled = view.verticalScrollBar()->value();
        EXPECT_GE(scrolled, 4) << c.name;
        const int reached = view.rangeTarget().bottom();
        EXPECT_GT(reached, firstPageLast + 3) << c.name;
        EXPECT_EQ(model.index(reached, 0).data().toString(), QStringLiteral("A")) << c.name;
        EXPECT_EQ(model.index(reached + 1, 0).data().toString(), QString()) << c.name;
        EXPECT_EQ(model.index(0, 0).data().toString(), QString(c.fill ? "A" : "")) << c.name;
        EXPECT_FALSE(autoScrollTick(view)) << c.name; // the release ends the scrolling
    }
}

// A fill whose receiver throws ends the drag and passes the exception on.
class ThrowingFillView : public CorvaneTableView
{
public:
    void fillRange(QRect, QRect) override { throw std::runtime_error("fill refused"); }
};

TEST(RangeFill, AnExceptionFromTheFillEndsTheDragAndPassesOn)
{
    QStandardItemModel model(6, 3);
    ThrowingFillView view;
    view.resize(400, 300);
    view.setModel(&model);
    view.setShowSelectionFrame(true);
    view.show();
    QApplication::processEvents();
    view.selectionModel()->select(model.index(0, 0), QItemSelectionModel::ClearAndSelect);
    const QRect cell = view.visualRect(model.index(0, 0));
    const auto send = [&](QEvent::Type type, const QPoint &point, Qt::MouseButtons held) {
        QMouseEvent event(type, point, view.viewport()->mapToGlobal(point), Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    };
    send(QEvent::MouseMove, cell.bottomRight(), Qt::NoButton);
    send(QEvent::MouseButtonPress, cell.bottomRight(), Qt::LeftButton);
    send(QEvent::MouseMove, view.visualRect(model.index(3, 0)).center(), Qt::LeftButton);
    EXPECT_EQ(int(view.state()), int(CorvaneTableView::RangeFillingState));
    EXPECT_THROW(
        send(QEvent::MouseButtonRelease, view.visualRect(model.index(3, 0)).center(), Qt::NoButton),
        std::runtime_error);
    EXPECT_EQ(int(view.state()), int(CorvaneTableView::NoState));
    EXPECT_TRUE(view.rangeSource().isNull());
    // The selection stays as the drag found it; the next press selects as usual.
    EXPECT_TRUE(view.selectionModel()->isSelected(model.index(0, 0)));
    EXPECT_FALSE(view.selectionModel()->isSelected(model.index(3, 0)));
    send(QEvent::MouseMove, view.visualRect(model.index(2, 1)).center(), Qt::NoButton);
    send(QEvent::MouseButtonPress, view.visualRect(model.index(2, 1)).center(), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, view.visualRect(model.index(2, 1)).center(), Qt::NoButton);
    EXPECT_EQ(view.currentIndex(), model.index(2, 1));
}

TEST_F(RangeFixture, HotZonesOnlyStartDragsWhereTheFrameIsShown)
{
    fillColumn(0, {"A", "B", "", "", "", ""});
    view.setShowSelectionFrame(false);
    view.setRangeMoveEnabled(false);
    dragHandleTo(0, 0, 1, 0, 4, 0);
    EXPECT_EQ(column(0), (QStringList{"A", "B", "", "", "", ""}));
    EXPECT_EQ(int(view.state()), int(CorvaneTableView::NoState));
}

// ---- outlines ------------------------------------------------------------------------------

// Pixels of the colour inside the rectangle.
int pixelsOf(const QImage &image, const QRect &rect, const QColor &colour)
{
    int count = 0;
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

class OutlineFixture : public RangeFixture
{
protected:
    void SetUp() override
    {
        RangeFixture::SetUp();
        view.setUseCustomGrid(true);
        view.setGridColor(Qt::green); // apart from the outlines' dark gray
        view.setFillDirection(2);
        QApplication::setActiveWindow(&view);
        view.setFocus(Qt::OtherFocusReason);
        QCursor::setPos(-100, -100);
    }
    void TearDown() override
    {
        if (view.state() != CorvaneTableView::NoState)
            mouse(QEvent::MouseButtonRelease, QPoint(), Qt::NoButton);
    }

    QImage render()
    {
        QApplication::processEvents();
        return view.viewport()->grab().toImage();
    }

    // Starts dragging the selected block's fill handle, or its left border, to the cell.
    void holdDragAt(bool fill, int top, int left, int bottom, int right, int row, int column)
    {
        select(top, left, bottom, right);
        const QRect block = cellsOf(top, left, bottom, right);
        const QPoint from = fill ? QPoint(block.right(), block.bottom())
                                 : QPoint(block.left() + 1, block.center().y());
        mouse(QEvent::MouseMove, from, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(QEvent::MouseMove, view.visualRect(model.index(row, column)).center(),
              Qt::LeftButton);
    }
};

// The outline goes round the cells the fill adds, open towards the block, which has its frame.
TEST_F(OutlineFixture, TheFillOutlineLeavesTheSideItSharesWithTheBlockOpen)
{
    ASSERT_TRUE(view.hasFocus()) << "the frame is black, apart from the outline";
    const struct
    {
        const char *name;
        QRect block;     // columns as x, rows as y
        QPoint to;       // (column, row)
        QRect extension; // the cells added
        int open;        // the side left open: 0 top, 1 right, 2 bottom, 3 left
    } cases[] = {
        {"down", QRect(1, 1, 2, 2), QPoint(1, 5), QRect(1, 3, 2, 3), 0},
        {"up", QRect(1, 4, 2, 2), QPoint(2, 1), QRect(1, 1, 2, 3), 2},
        {"right", QRect(1, 1, 1, 2), QPoint(3, 2), QRect(2, 1, 2, 2), 3},
        {"left", QRect(2, 1, 2, 2), QPoint(0, 1), QRect(0, 1, 2, 2), 1},
    };
    const QColor outline(Qt::darkGray);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        holdDragAt(true, c.block.top(), c.block.left(), c.block.bottom(), c.block.right(), c.to.y(),
                   c.to.x());
        ASSERT_EQ(int(view.state()), int(CorvaneTableView::RangeFillingState));
        const QImage image = render();
        const QRect area = cellsOf(c.extension.top(), c.extension.left(), c.extension.bottom(),
                                   c.extension.right())
                               .adjusted(0, 0, -1, -1);
        // Each side as a band two pixels either side of its line, its corners left out.
        const QRect sides[] = {
            QRect(QPoint(area.left() + 4, area.top() - 2),
                  QPoint(area.right() - 4, area.top() + 2)),
            QRect(QPoint(area.right() - 2, area.top() + 4),
                  QPoint(area.right() + 2, area.bottom() - 4)),
            QRect(QPoint(area.left() + 4, area.bottom() - 2),
                  QPoint(area.right() - 4, area.bottom() + 2)),
            QRect(QPoint(area.left() - 2, area.top() + 4),
                  QPoint(area.left() + 2, area.bottom() - 4)),
        };
        for (int side = 0; side < 4; ++side) {
            if (side == c.open)
                EXPECT_EQ(pixelsOf(image, sides[side], outline), 0) << "open side " << side;
            else
                EXPECT_GT(pixelsOf(image, sides[side], outline), 0) << "side " << side;
        }
        mouse(QEvent::MouseButtonRelease, view.visualRect(model.index(c.to.y(), c.to.x())).center(),
              Qt::NoButton);
    }
}

// The selection frame with its fill handle and the outlines of a fill or a move are drawn over
// the grid: a table without the grid shows none of them.
TEST_F(OutlineFixture, WithoutTheGridNoFrameOrOutlineIsDrawn)
{
    const auto overlayPixels = [&] {
        const QImage image = render();
        return pixelsOf(image, image.rect(), Qt::black) +
               pixelsOf(image, image.rect(), Qt::darkGray);
    };
    for (const bool grid : {true, false}) {
        SCOPED_TRACE(grid ? "grid" : "no grid");
        view.setShowGrid(grid);
        select(1, 1, 2, 2);
        EXPECT_EQ(overlayPixels() > 0, grid) << "frame";
        for (const bool fill : {true, false}) {
            SCOPED_TRACE(fill ? "fill" : "move");
            holdDragAt(fill, 1, 1, 2, 2, 5, 3);
            ASSERT_NE(int(view.state()), int(CorvaneTableView::NoState));
            // Only the outline: the frame goes with the selection.
            view.selectionModel()->clearSelection();
            EXPECT_EQ(overlayPixels() > 0, grid) << "outline";
            mouse(QEvent::MouseButtonRelease, QPoint(), Qt::NoButton);
        }
    }
}

} // namespace

// ---- check boxes and paging --------------------------------------------------------------------

namespace {

class CheckBoxFixture : public RangeFixture
{
protected:
    void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, code, modifiers);
        QApplication::sendEvent(&view, &press);
    }
};

TEST_F(CheckBoxFixture, ABoxTogglesOnAPressInsideItSpaceOrF2AndTwiceOnADoubleClick)
{
    model.setData(model.index(1, 1), false);
    model.setData(model.index(2, 1), true);
    model.item(2, 1)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    int writes = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++writes; });
    const QModelIndex box = model.index(1, 1);
    const QRect cell = view.visualRect(box);
    const struct
    {
        const char *name;
        QVector<QEvent::Type> events;
        QPoint at;
        int writes;
        Qt::MouseButton button;
    } cases[] = {
        {"press inside the box",
         {QEvent::MouseButtonPress, QEvent::MouseButtonRelease},
         cell.center(),
         1,
         Qt::LeftButton},
        {"right-button press inside the box",
         {QEvent::MouseButtonPress, QEvent::MouseButtonRelease},
         cell.center(),
         1,
         Qt::RightButton},
        {"press beside the box",
         {QEvent::MouseButtonPress, QEvent::MouseButtonRelease},
         QPoint(cell.left() + 3, cell.center().y()),
         0,
         Qt::LeftButton},
        {"double click",
         {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
          QEvent::MouseButtonRelease},
         cell.center(),
         2,
         Qt::LeftButton},
    };
    for (const auto &c : cases) {
        writes = 0;
        for (const QEvent::Type type : c.events)
            mouse(type, c.at,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(c.button),
                  c.button);
        EXPECT_EQ(writes, c.writes) << c.name;
        EXPECT_EQ(box.data().toBool(), c.writes % 2 == 1) << c.name;
        model.setData(box, false);
    }
    view.setCurrentIndex(box.row(), box.column());
    for (const int code : {Qt::Key_Space, Qt::Key_F2}) {
        writes = 0;
        key(code);
        EXPECT_EQ(writes, 1);
        EXPECT_EQ(view.currentIndex(), box); // the cursor stays
    }
    EXPECT_FALSE(box.data().toBool());
    // A read-only box stays as it is.
    view.setCurrentIndex(2, 1);
    writes = 0;
    key(Qt::Key_Space);
    mouse(QEvent::MouseButtonPress, view.visualRect(model.index(2, 1)).center(), Qt::LeftButton);
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(model.index(2, 1).data().toBool());
}

// Keeps an edit value of its own beside the display value, as models whose editors work on
// another type than the text they show.
class SplitRolesModel : public QStandardItemModel
{
public:
    static constexpr int EditValueRole = Qt::UserRole + 7;

    using QStandardItemModel::QStandardItemModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        return QStandardItemModel::data(index, role == Qt::EditRole ? EditValueRole : role);
    }
};

TEST_F(CheckBoxFixture, KeysToggleByTheDisplayValueAndPressesByWhatTheDelegateShows)
{
    // Column 0 has a plain delegate, column 1 the table's own.
    SplitRolesModel split(3, 2);
    QStyledItemDelegate plain;
    view.setModel(&split);
    view.setItemDelegateForColumn(0, &plain);
    // A key passed on opens no editor, whose commit would count as a write.
    view.setEditTriggers(CorvaneAbstractItemView::NoEditTriggers);
    const QVariant yes(true), text(QStringLiteral("on"));
    const struct
    {
        const char *name;
        QVariant display, edit;
    } cells[] = {
        {"bool display, text edit", yes, text},
        {"text display, bool edit", text, yes},
        {"bool display and edit", yes, yes},
    };
    const struct
    {
        int column;
        int cell; // row and entry of cells[]
        bool keyToggles, pressToggles;
    } cases[] = {
        {0, 0, true, false}, {0, 1, false, true},  {0, 2, true, true},
        {1, 0, true, true},  {1, 1, false, false}, {1, 2, true, true},
    };
    int writes = 0;
    QObject::connect(&split, &QAbstractItemModel::dataChanged, [&] { ++writes; });
    for (const auto &c : cases) {
        const QModelIndex index = split.index(c.cell, c.column);
        const char *delegate = c.column == 0 ? "plain delegate, " : "default delegate, ";
        const auto reset = [&] {
            split.setData(index, cells[c.cell].display, Qt::DisplayRole);
            split.setData(index, cells[c.cell].edit, SplitRolesModel::EditValueRole);
            writes = 0;
        };
        view.setCurrentIndex(index.row(), index.column());
        for (const int code : {Qt::Key_Space, Qt::Key_F2}) {
            reset();
            key(code);
            EXPECT_EQ(writes, c.keyToggles ? 1 : 0)
                << delegate << cells[c.cell].name << (code == Qt::Key_F2 ? ", F2" : ", Space");
        }
        reset();
        mouse(QEvent::MouseButtonPress, view.visualRect(index).center(), Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, view.visualRect(index).center(), Qt::NoButton);
        EXPECT_EQ(writes, c.pressToggles ? 1 : 0) << delegate << cells[c.cell].name << ", press";
    }
    view.setItemDelegateForColumn(0, nullptr);
    view.setModel(&model);
}

class HoverFixture : public RangeFixture
{
protected:
    void SetUp() override
    {
        RangeFixture::SetUp();
        // Column 3 holds links.
        auto *delegate = qobject_cast<CorvaneDefaultItemDelegate *>(view.itemDelegate());
        QObject::connect(delegate, &CorvaneDefaultItemDelegate::onQueryIndexDataType,
                         [](const QModelIndex &index, CorvaneDefaultItemDelegate::GDataType &kind) {
                             if (index.column() == 3)
                                 kind = CorvaneDefaultItemDelegate::GDataType(
                                     CorvaneDefaultItemDelegate::LinkDisplay);
                         });
    }

    QPoint centre(int row, int column) const
    {
        return view.visualRect(model.index(row, column)).center();
    }
};

// Each hot zone shows its cursor and keeps the move from the base view (no comment is
// offered); leaving one only takes the cursor away, and the move after that is the base's.
TEST_F(HoverFixture, HotZonesShowTheirCursorAndTheBaseMoveRunsOnlyWithoutOne)
{
    select(0, 0, 1, 1);
    const QRect block = cellsOf(0, 0, 1, 1);
    int offers = 0;
    QObject::connect(&view, &CorvaneAbstractItemView::canShowComment, [&] { ++offers; });
    const struct
    {
        const char *name;
        QPoint at;
        bool cursor;
        Qt::CursorShape shape; // checked for the link only: the others may be pictures
        int offers;
    } moves[] = {
        {"a plain cell", centre(5, 0), false, Qt::ArrowCursor, 1},
        {"a link cell", centre(5, 3), true, Qt::PointingHandCursor, 0},
        {"another link cell", centre(6, 3), true, Qt::PointingHandCursor, 0},
        {"leaving the link", centre(5, 4), false, Qt::ArrowCursor, 0},
        {"a plain cell again", centre(5, 4), false, Qt::ArrowCursor, 1},
        {"the fill handle", block.bottomRight(), true, Qt::ArrowCursor, 0},
        {"leaving the handle", centre(5, 0), false, Qt::ArrowCursor, 0},
        {"the selection border", QPoint(block.left() + 1, block.center().y()), true,
         Qt::ArrowCursor, 0},
    };
    for (const auto &m : moves) {
        offers = 0;
        mouse(QEvent::MouseMove, m.at, Qt::NoButton);
        EXPECT_EQ(view.viewport()->testAttribute(Qt::WA_SetCursor), m.cursor) << m.name;
        if (m.shape == Qt::PointingHandCursor) {
            EXPECT_EQ(view.viewport()->cursor().shape(), m.shape) << m.name;
        }
        EXPECT_EQ(offers, m.offers) << m.name;
    }
}

// A drag follows the mouse over a link cell too: a fill or a selection released there reaches
// it (a link's cursor never stops a drag in progress).
TEST_F(HoverFixture, DragsReachALinkCellTheyAreReleasedOver)
{
    drag(centre(4, 1), centre(5, 3));
    EXPECT_TRUE(view.selectionModel()->isSelected(model.index(5, 3)));
    EXPECT_TRUE(view.selectionModel()->isSelected(model.index(4, 2)));
    fillColumn(3, {"A", "B", "", "", "", ""});
    dragHandleTo(0, 3, 1, 3, 3, 3);
    EXPECT_EQ(column(3), (QStringList{"A", "B", "A", "B", "", ""}));
}

// A split cursor over a check box or a link leaves the press to the cell: the box toggles and
// no border is dragged. Elsewhere the same cursor starts resizing.
TEST_F(HoverFixture, APressOnACheckBoxOrALinkStartsNoBorderDrag)
{
    view.setAllowCellBorderResize(true);
    view.setColumnWidth(1, 14); // the box fills the cell, its left grip included
    model.setData(model.index(2, 1), false);
    const int y = centre(2, 0).y();
    const auto start = [&](int column) { return view.columnViewportPosition(column); };
    const struct
    {
        const char *name;
        QPoint hover; // where the split cursor is set
        QPoint press; // in the cell named, within the border's grip
        bool resizes;
    } cases[] = {
        {"a check box", QPoint(start(1) + 1, y), QPoint(start(1) + 1, y), false},
        // Over a link the cursor set beside it stays.
        {"a link", QPoint(start(3) - 2, y), QPoint(start(3) + 1, y), false},
        {"a plain cell", QPoint(start(4) + 1, y), QPoint(start(4) + 1, y), true},
    };
    for (const auto &c : cases) {
        mouse(QEvent::MouseMove, c.hover, Qt::NoButton);
        mouse(QEvent::MouseMove, c.press, Qt::NoButton);
        ASSERT_EQ(view.viewport()->cursor().shape(), Qt::SplitHCursor) << c.name;
        mouse(QEvent::MouseButtonPress, c.press, Qt::LeftButton);
        EXPECT_EQ(int(view.state()) == CorvaneTableView::CellBorderResizingState, c.resizes)
            << c.name;
        mouse(QEvent::MouseButtonRelease, c.press, Qt::NoButton);
        mouse(QEvent::MouseMove, centre(6, 0), Qt::NoButton);
    }
    EXPECT_TRUE(model.index(2, 1).data().toBool());
}

// The base press follows a press that starts a drag, so the drag's cell is the pressed one: a
// double click there reaches the view as one.
TEST_F(HoverFixture, ADoubleClickOnTheFillHandleOrTheSelectionBorderIsTheViewsDoubleClick)
{
    fillColumn(0, {"A", "B", "", "", "", ""});
    const QRect block = cellsOf(0, 0, 1, 1);
    const struct
    {
        const char *name;
        QPoint at;
        QModelIndex cell;
    } cases[] = {
        {"the fill handle", block.bottomRight(), model.index(1, 1)},
        {"the selection border", QPoint(block.left() + 1, centre(1, 0).y()), model.index(1, 0)},
    };
    for (const auto &c : cases) {
        QModelIndexList doubleClicked;
        const auto connection = QObject::connect(
            &view, &CorvaneAbstractItemView::doubleClicked,
            [&](const QModelIndex &index) { doubleClicked << index; });
        select(0, 0, 1, 1);
        mouse(QEvent::MouseMove, c.at, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, c.at, Qt::LeftButton);
        EXPECT_NE(int(view.state()), int(CorvaneTableView::NoState)) << c.name;
        mouse(QEvent::MouseButtonRelease, c.at, Qt::NoButton);
        mouse(QEvent::MouseButtonDblClick, c.at, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, c.at, Qt::NoButton);
        QObject::disconnect(connection);
        EXPECT_EQ(doubleClicked, QModelIndexList{c.cell}) << c.name;
        EXPECT_EQ(int(view.state()), int(CorvaneTableView::NoState)) << c.name;
    }
    EXPECT_EQ(column(0), (QStringList{"A", "B", "", "", "", ""}));
}

// Only the left button's release ends a border drag with a resize; another button's release
// is the base view's, a click on the cell, and leaves the border as it was.
TEST_F(HoverFixture, OnlyTheLeftReleaseResizesABorder)
{
    view.setAllowCellBorderResize(true);
    const int width = view.columnWidth(0);
    const QPoint edge(view.columnViewportPosition(0) + width - 1, centre(2, 0).y());
    int clicks = 0;
    QObject::connect(&view, &CorvaneAbstractItemView::clicked, [&] { ++clicks; });
    mouse(QEvent::MouseMove, edge, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, edge, Qt::LeftButton);
    mouse(QEvent::MouseButtonPress, edge, Qt::LeftButton | Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, edge, Qt::LeftButton, Qt::RightButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(view.columnWidth(0), width);
    mouse(QEvent::MouseButtonRelease, edge + QPoint(20, 0), Qt::NoButton);
    EXPECT_EQ(view.columnWidth(0), width);
    EXPECT_EQ(int(view.state()), int(CorvaneTableView::NoState));
}

TEST_F(CheckBoxFixture, CtrlLeftAndRightPageByTheViewportWidth)
{
    model.setColumnCount(40);
    const int perPage = view.viewport()->width() / view.columnWidth(0);
    const struct
    {
        int from;
        int key;
        int to; // -1: the last visible column
    } cases[] = {{0, Qt::Key_Right, perPage}, {perPage + 2, Qt::Key_Left, 2}, {1, Qt::Key_Left, 0}};
    for (const auto &c : cases) {
        view.setCurrentIndex(3, c.from);
        QApplication::processEvents();
        key(c.key, Qt::ControlModifier);
        EXPECT_EQ(view.currentIndex().row(), 3);
        EXPECT_NEAR(view.currentIndex().column(), c.to, 1) << c.from;
    }
    // Near the right end there is no column a page further: the last visible one.
    view.setCurrentIndex(3, 38);
    QApplication::processEvents();
    key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(view.currentIndex(),
              model.index(3, view.horizontalHeader()->logicalIndex(view.lastVisibleColumn())));
}

} // namespace
