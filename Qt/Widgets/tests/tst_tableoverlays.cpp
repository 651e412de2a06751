// What the table paints over and beside its cells: the editor buttons of the current cell's
// scope and the repaint when that scope moves, the current row's lines, the outer lines where a
// header is hidden, the alternating stripes, the drop indicator and the background colour.
#include "CorvaneDefaultItemDelegate.h"
#include "CorvaneHeaderView.h"
#include "CorvaneTableView.h"
#include "TestCells.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QImage>
#include <QMap>
#include <QMimeData>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Column c edits as the kind listed for it: text, "..." button, combo box, date, spin box.
class KindsDelegate : public CorvaneDefaultItemDelegate
{
public:
    using CorvaneDefaultItemDelegate::CorvaneDefaultItemDelegate;
    // The column modulo 5 picks the kind, so the five columns of the fixture's model are text 0,
    // button edit 1, combo box 2, date 3 and spin box 4. Clearing readOnly leaves each cell
    // editable. Tests that name a column rely on this order.
    GDataType dataType(const QModelIndex &index, bool &readOnly) const override
    {
        static const GDataType kinds[] = {gdtText, gdtLineButtonEdit, gdtComboBox, gdtDateTime,
                                          gdtSpinBox};
        readOnly = false;
        return kinds[index.column() % 5];
    }
};

// The region of every paint event the viewport gets.
class PaintRecorder : public QObject
{
public:
    // Adds up the regions while the viewport still handles its events: returning false passes each
    // event on, so watching does not suppress the painting.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
    // The union of all paints seen since construction. Nothing clears it, so a test makes a fresh
    // recorder for each step it measures.
    QRegion painted;
};

// Shows a 60 by 5 table whose columns edit as KindsDelegate says. The tests change one setting,
// take an image with render() and compare single pixels or whole cells with an image taken before,
// so that a difference comes from that setting.
class Overlays : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fillCells(model, 60, 5);
        view.setItemDelegate(new KindsDelegate(&view));
        view.resize(560, 330);
        view.setModel(&model);
        view.show();
        // Lets the pending layout and show events run, since the tests read cell rectangles and
        // row positions right after this.
        QApplication::processEvents();
    }

    QImage render()
    {
        // Repaints and layout changes that were only queued take effect before the picture is
        // taken. The grab covers the viewport without the headers, so the cell coordinates of
        // visualRect() serve directly as pixel positions in the image.
        QApplication::processEvents();
        return view.viewport()->grab().toImage();
    }
    // A drag of the data entering the viewport at the point; answers whether it was taken.
    bool dragEnter(const QPoint &at, QMimeData *data, Qt::DropAction action = Qt::CopyAction)
    {
        QDragEnterEvent enter(at, action, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &enter);
        // Qt's drop events start out ignored, so a true answer means that a handler accepted this
        // one. The event only borrows the data: the caller keeps it alive and deletes it.
        return enter.isAccepted();
    }
    // The drag moved to the point; answers whether the view takes a drop there.
    bool dragMove(const QPoint &at, QMimeData *data)
    {
        QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        return move.isAccepted();
    }
    void dragLeave()
    {
        QDragLeaveEvent leave;
        QApplication::sendEvent(view.viewport(), &leave);
    }
    QImage cellImage(const QImage &image, int row, int column) const
    {
        // The rectangle stops short of the grid line, so changes to the grid do not show here. The
        // cell has to be on screen: QImage::copy() fills what lies outside the image with blank
        // pixels, and two such copies compare equal.
        return image.copy(view.visualRect(model.index(row, column)));
    }
    // A point inside the cell, right of its text and clear of its grid lines.
    QPoint inside(int row, int column) const
    {
        // For a cell spanning x 200 to 298 this gives x 295, at half its height. Tests that look
        // for a horizontal line take only the x, tests that look for a vertical one only the y.
        const QRect cell = view.visualRect(model.index(row, column));
        return QPoint(cell.right() - 3, cell.center().y());
    }
    QColor gridColour()
    {
        // The style returns the colour as an int holding a QRgb, and may derive it from the
        // palette, hence the option initialised from the view.
        QStyleOptionViewItem option;
        option.initFrom(&view);
        return QColor::fromRgba(
            QRgb(view.style()->styleHint(QStyle::SH_Table_GridLineColor, &option, &view)));
    }

    // The model is declared before the view, so the view is destroyed first and does not outlive
    // the model it shows.
    QStandardItemModel model;
    CorvaneTableView view;
};

TEST_F(Overlays, EditorButtonsShowOnEveryCellOfTheCurrentRowsScope)
{
    // The current cell is in the text column, which has no button of its own. What changes in
    // columns 1 to 4 of row 3 therefore comes from the row scope and not from the current cell.
    view.setCurrentIndex(3, 0);
    const QImage plain = render();
    view.setFocusScope(2);
    const QImage scoped = render();
    for (int column = 1; column < 5; ++column) {
        SCOPED_TRACE(column);
        EXPECT_NE(cellImage(scoped, 3, column), cellImage(plain, 3, column))
            << "the editor button of a cell in the current row";
        EXPECT_EQ(cellImage(scoped, 6, column), cellImage(plain, 6, column))
            << "a row outside the scope shows no button";
    }
    EXPECT_EQ(cellImage(scoped, 3, 0), cellImage(plain, 3, 0)) << "text cells have no button";

    // Cell scope: only the current cell shows its button.
    view.setFocusScope(0);
    // The current cell is set before both pictures are taken, so its focus look is the same in
    // each and scope 1 adds nothing but the button.
    view.setCurrentIndex(3, 2);
    const QImage unscoped = render();
    view.setFocusScope(1);
    const QImage cellScoped = render();
    EXPECT_NE(cellImage(cellScoped, 3, 2), cellImage(unscoped, 3, 2));
    EXPECT_EQ(cellImage(cellScoped, 3, 1), cellImage(unscoped, 3, 1));
}

TEST_F(Overlays, MovingTheCurrentRowRepaintsBothRowsOfTheScope)
{
    struct Case
    {
        int scope;
        QModelIndex from, to;
        QVector<QModelIndex> repainted;
    };
    // The probed cells lie away from both current cells. In the first case the move goes from 3:2
    // to 6:2 and the probes are 3:4 and 6:0, so a repaint of just the two current cells would not
    // reach them.
    const Case cases[] = {
        // Row scope: every cell of the row left and of the row entered.
        {2, model.index(3, 2), model.index(6, 2), {model.index(3, 4), model.index(6, 0)}},
        // Column scope: the whole column left and the one entered.
        {3, model.index(3, 1), model.index(3, 3), {model.index(9, 1), model.index(0, 3)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.scope);
        view.setFocusScope(c.scope);
        view.setCurrentIndex(c.from);
        // Paints still pending from the scope and the starting cell must be done before the
        // recorder is installed, or they would count as repaints caused by the move.
        QApplication::processEvents();
        PaintRecorder recorder;
        view.viewport()->installEventFilter(&recorder);
        view.setCurrentIndex(c.to);
        // The repaint is queued by the move, so the events have to run while the recorder is still
        // installed.
        QApplication::processEvents();
        view.viewport()->removeEventFilter(&recorder);
        for (const QModelIndex &index : c.repainted)
            EXPECT_TRUE(recorder.painted.contains(inside(index.row(), index.column())))
                << index.row() << ":" << index.column();
    }
}

TEST_F(Overlays, TheCurrentRowHasALineAboveAndBelow)
{
    view.setCurrentIndex(4, 1);
    // The upper line lies on the last pixel of the row before, the lower one on the pixel before
    // the row's own last. A row at 120 with height 30 covers 120 to 149, so the probes are at 119
    // and 148.
    const int top = view.rowViewportPosition(4) - 1;
    const int bottom = view.rowViewportPosition(4) + view.rowHeight(4) - 2;
    // Column 3 keeps the probes away from the current cell in column 1, whose focus frame could
    // otherwise be taken for a line.
    const int x = inside(4, 3).x();
    QImage image = render();
    EXPECT_NE(image.pixelColor(x, top), QColor(Qt::black));
    view.setShowCurrentRowLines(true);
    image = render();
    EXPECT_EQ(image.pixelColor(x, top), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(x, bottom), QColor(Qt::black));
    // Four pixels further up the row is not black, so it is a thin line and not a filled row.
    EXPECT_NE(image.pixelColor(x, bottom - 4), QColor(Qt::black));

    // The lines go with the current row.
    view.setCurrentIndex(8, 1);
    image = render();
    EXPECT_NE(image.pixelColor(x, top), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(x, view.rowViewportPosition(8) - 1), QColor(Qt::black));
}

// With a wide grid the lines end on the grid line after the last column: nothing is drawn in
// the empty room beyond it.
TEST_F(Overlays, TheCurrentRowLinesEndWhereTheCellsDo)
{
    // Five columns of 60 pixels end at 300, which leaves empty room to their right in the
    // viewport.
    view.horizontalHeader()->setDefaultSectionSize(60);
    view.setUseCustomGrid(true);
    view.setGridLineWidth(4);
    view.setShowCurrentRowLines(true);
    view.setCurrentIndex(4, 1);
    const QImage image = render();
    const int top = view.rowViewportPosition(4) - 1;
    const int cellsEnd = view.horizontalHeader()->length();
    ASSERT_LT(cellsEnd + 4, image.width());
    EXPECT_EQ(image.pixelColor(inside(4, 2).x(), top), QColor(Qt::black));
    // QRect::right() is the last pixel inside the area. With the columns ending at 300 and a grid
    // 4 wide, the area ends at 296, while the loop below probes 300 to 303, just past the columns.
    EXPECT_EQ(view.dirtyArea().right(), cellsEnd - 4);
    for (int x = cellsEnd; x < cellsEnd + 4; ++x)
        EXPECT_NE(image.pixelColor(x, top), QColor(Qt::black)) << x;
}

TEST_F(Overlays, GridLinesLieInTheRoomAfterEachSection)
{
    view.setUseCustomGrid(true);
    view.setGridColor(Qt::red);
    const QImage image = render();
    // The visual rectangle is the cell without its grid line: the first pixel past its right or
    // bottom edge is red, the edge pixel itself is not. Each line is probed level with the cell's
    // centre, away from where the lines cross.
    const QRect cell = view.visualRect(model.index(3, 2));
    const int y = cell.center().y();
    const int x = cell.center().x();
    EXPECT_EQ(image.pixelColor(cell.right() + 1, y), QColor(Qt::red));
    EXPECT_NE(image.pixelColor(cell.right(), y), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(x, cell.bottom() + 1), QColor(Qt::red));
    EXPECT_NE(image.pixelColor(x, cell.bottom()), QColor(Qt::red));
}

// Opens the region a selection repaints to the tests.
class RegionTable : public CorvaneTableView
{
public:
    using CorvaneTableView::visualRegionForSelection;
};

TEST(TableSelectionRegion, ABlockWithAFrameRoomAroundItCellsOrColumnsWhereSectionsMoved)
{
    QStandardItemModel model;
    fillCells(model, 20, 6);
    RegionTable view;
    view.resize(600, 400);
    view.setModel(&model);
    view.show();
    QApplication::processEvents();
    // A QRect built from two points includes both, so the block reaches one pixel past the last
    // section. Columns from 100 up to 400 give x 100 to 400 here, and 97 to 403 once the frame of
    // 3 is added.
    const auto block = [&](int top, int left, int bottom, int right) {
        return QRect(QPoint(view.columnViewportPosition(left), view.rowViewportPosition(top)),
                     QPoint(view.columnViewportPosition(right) + view.columnWidth(right),
                            view.rowViewportPosition(bottom) + view.rowHeight(bottom)));
    };
    // The selection stays the same for all three checks. Only hiding and moving sections change
    // the region expected for it.
    const QItemSelection rows2to5(model.index(2, 1), model.index(5, 3));
    EXPECT_EQ(view.visualRegionForSelection(rows2to5),
              QRegion(block(2, 1, 5, 3).adjusted(-3, -3, 3, 3)));
    // Hidden rows and columns at the ends are left out.
    view.setRowHidden(2, true);
    // Row 2 is the first row of the selection and column 3 its last column, so the expected block
    // shrinks to rows 3 to 5 and columns 1 to 2.
    view.setColumnHidden(3, true);
    EXPECT_EQ(view.visualRegionForSelection(rows2to5),
              QRegion(block(3, 1, 5, 2).adjusted(-3, -3, 3, 3)));
    view.setRowHidden(2, false);
    view.setColumnHidden(3, false);
    // Moved columns: one band per column, two pixels wider on each side.
    view.horizontalHeader()->moveSection(1, 4);
    // The columns now stand in the order 0, 2, 3, 4, 1, 5. Column 4 is not selected but lies
    // between 3 and 1, so one block round the selection would cover it. The bands of neighbouring
    // columns overlap, which does not matter in a QRegion.
    QRegion expected;
    for (int c = 1; c <= 3; ++c)
        expected +=
            QRect(view.columnViewportPosition(c), view.rowViewportPosition(2), view.columnWidth(c),
                  view.rowViewportPosition(5) + view.rowHeight(5) - view.rowViewportPosition(2))
                .adjusted(-2, -2, 2, 2);
    EXPECT_EQ(view.visualRegionForSelection(rows2to5), expected);
}

// Remembers the state each cell is painted with.
class StateRecorder : public CorvaneDefaultItemDelegate
{
public:
    using CorvaneDefaultItemDelegate::CorvaneDefaultItemDelegate;
    // Stores the state as the view hands it over, before the base class paints with it. A cell
    // painted twice keeps the later state.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        states[{index.row(), index.column()}] = option.state;
        CorvaneDefaultItemDelegate::paint(painter, option, index);
    }
    // Keyed by row and column. It is mutable because paint() is const, and a cell that was not
    // painted reads as an empty state.
    mutable QMap<QPair<int, int>, QStyle::State> states;
};

TEST(TableWholeRowMode, TheRowOfTheOpenEditorPaintsFocused)
{
    QStandardItemModel model;
    fillCells(model, 6, 4);
    CorvaneTableView view;
    auto *recorder = new StateRecorder(&view);
    view.setItemDelegate(recorder);
    view.resize(500, 300);
    view.setModel(&model);
    view.show();
    QApplication::processEvents();
    for (const bool wholeRows : {false, true}) {
        view.setRowSelectionMode(wholeRows);
        view.setCurrentIndex(2, 1);
        view.edit(model.index(2, 1));
        ASSERT_TRUE(view.editingIndex().isValid());
        // States from before the editor opened are dropped, and repaint() paints at once without
        // the event loop, so the map holds what this one pass painted.
        recorder->states.clear();
        view.viewport()->repaint();
        // Cell 2:3 shares the row of the editor in 2:1 but is neither the edited nor the current
        // cell, so it has the focus state only when whole rows are selected. Row 3 is the
        // counter-check in both modes.
        EXPECT_EQ(bool(recorder->states.value({2, 3}) & QStyle::State_HasFocus), wholeRows);
        EXPECT_FALSE(recorder->states.value({3, 3}) & QStyle::State_HasFocus);
        // The next pass opens an editor in the same cell under the other mode, so this one has to
        // be closed first.
        view.closeAndCommitData(model.index(2, 1), false);
    }
}

TEST_F(Overlays, AHiddenHeaderLeavesAnOuterGridLine)
{
    const QColor grid = gridColour();
    // The probes sit on the viewport's outermost pixels but beside the grid lines between the
    // cells: the x is three pixels inside column 2, the y halfway down row 2. A grid-coloured
    // pixel there belongs to an outer line.
    const QPoint topEdge(inside(0, 2).x(), 0);
    const QPoint leftEdge(0, inside(2, 0).y());
    view.horizontalHeader()->hide();
    view.verticalHeader()->hide();
    QImage image = render();
    EXPECT_EQ(image.pixelColor(topEdge), grid);
    EXPECT_EQ(image.pixelColor(leftEdge), grid);
    view.setShowOuterLines(false);
    image = render();
    EXPECT_NE(image.pixelColor(topEdge), grid);
    EXPECT_NE(image.pixelColor(leftEdge), grid);
}

// The stripes belong to the rows: every second shown row from the top, whatever is frozen,
// hidden or scrolled.
TEST_F(Overlays, StripesStayWithTheirRowsWhileTheTableScrolls)
{
    // The number of frozen rows and the one row to hide. With -1 no row matches, so the loop below
    // shows them all again after an earlier case.
    struct Case
    {
        int frozen;
        int hidden;
    };
    // The colour of every row wholly on screen, by row.
    const auto rowColours = [&] {
        const QImage image = render();
        QMap<int, QColor> colours;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QRect cell = view.visualRect(model.index(row, 2));
            // A scrolling row whose top lies above the end of the frozen rows is at least partly
            // covered, so its pixel could be a frozen row's. With 60 pixels frozen, a row at 30 is
            // left out and one at 60 counts.
            const bool underFrozenRows =
                row >= view.fixedRowCount() && cell.top() < view.verticalHeader()->frozenExtent();
            if (!view.isRowHidden(row) && image.rect().contains(cell) && !underFrozenRows)
                colours.insert(row, image.pixelColor(inside(row, 2)));
        }
        return colours;
    };
    for (const Case &c : {Case{0, -1}, Case{2, -1}, Case{2, 5}}) {
        SCOPED_TRACE(
            QStringLiteral("frozen %1 hidden %2").arg(c.frozen).arg(c.hidden).toStdString());
        view.setAlternatingRowColors(true);
        view.setFixedRowCount(c.frozen);
        for (int r = 0; r < 60; ++r)
            view.setRowHidden(r, r == c.hidden);
        view.verticalScrollBar()->setValue(0);
        // The colours at the top position are the reference for each later scroll step.
        const QMap<int, QColor> before = rowColours();
        ASSERT_GE(before.size(), 8);
        // An invalid colour differs from any painted one, so the first row passes. The map is
        // sorted by row, so each later row is compared with the shown row above it: with row 5
        // hidden, row 6 must differ from row 4, though both numbers are even.
        QColor previous;
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            EXPECT_NE(it.value(), previous) << "row " << it.key();
            previous = it.value();
        }
        for (int step = 1; step <= 3; ++step) {
            // If stripes were counted from the first row on screen, scrolling by an odd number of
            // rows would swap the two colours.
            view.verticalScrollBar()->setValue(step);
            const QMap<int, QColor> after = rowColours();
            ASSERT_GE(after.size(), 8);
            for (auto it = after.cbegin(); it != after.cend(); ++it) {
                // Rows that scrolled into view have no reference colour and are passed over.
                if (before.contains(it.key())) {
                    EXPECT_EQ(it.value(), before.value(it.key()))
                        << "row " << it.key() << " after scrolling " << step;
                }
            }
        }
    }
}

TEST_F(Overlays, ADragOverACellShowsTheDropIndicator)
{
    view.setDragDropMode(CorvaneAbstractItemView::DragDrop);
    view.setDropIndicatorShown(true);
    const QRect target = view.visualRect(model.index(4, 2));
    // On the cell's top pixel row, where both a frame round the cell and a line above it would
    // run, and clear of the corner.
    const QPoint probe(target.left() + 10, target.top());
    EXPECT_NE(render().pixelColor(probe), QColor(Qt::black));

    // mimeData() hands over a new object, which has to outlive the drag events that point to it.
    std::unique_ptr<QMimeData> data(model.mimeData({model.index(1, 1)}));
    dragEnter(target.center(), data.get());
    // The drag is still at the same point, but the move is sent too, as a real drag would do after
    // entering.
    dragMove(target.center(), data.get());
    ASSERT_EQ(view.state(), CorvaneAbstractItemView::DraggingState);
    EXPECT_EQ(render().pixelColor(probe), QColor(Qt::black));

    dragLeave();
    EXPECT_NE(render().pixelColor(probe), QColor(Qt::black));
}

// A drop onto a cell goes to the cell, one above it to the cell's parent (here the root): a
// target that takes no drops gets no indicator and the drag is refused over it.
TEST_F(Overlays, TheDropIndicatorShowsOnlyWhereTheTargetTakesDrops)
{
    struct Case
    {
        const char *name;
        bool overwrite, cellTakesDrops, rootTakesDrops, shown;
    };
    // In each case the cell and the root give opposite answers, so asking the wrong one of the two
    // would turn the result round.
    const Case cases[] = {
        {"onto a cell taking drops", true, true, false, true},
        {"onto a cell taking none", true, false, true, false},
        {"above a cell, the root taking drops", false, false, true, true},
        {"above a cell, the root taking none", false, true, false, false},
    };
    view.setDragDropMode(CorvaneAbstractItemView::DragDrop);
    view.setDropIndicatorShown(true);
    const QRect target = view.visualRect(model.index(4, 2));
    const QPoint probe(target.left() + 10, target.top());
    std::unique_ptr<QMimeData> data(model.mimeData({model.index(1, 1)}));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        view.setDragDropOverwriteMode(c.overwrite);
        model.item(4, 2)->setDropEnabled(c.cellTakesDrops);
        model.invisibleRootItem()->setDropEnabled(c.rootTakesDrops);
        // The centre means the cell itself, while its top pixel row means the place above it when
        // overwriting is off.
        const QPoint at = c.overwrite ? target.center() : QPoint(target.center().x(), target.top());
        dragEnter(at, data.get());
        EXPECT_EQ(dragMove(at, data.get()), c.shown);
        EXPECT_EQ(render().pixelColor(probe) == QColor(Qt::black), c.shown);
        // Ends the drag, so the next case starts without an indicator left over from this one.
        dragLeave();
    }
}

// A drag enters only with a drop action the model takes; in overwrite mode the grid line
// beside a cell (one pixel round its rectangle) still drops onto that cell.
TEST_F(Overlays, ADragEntersWithATakenActionAndOverwritesTheCellItsGridLineBorders)
{
    view.setDragDropMode(CorvaneAbstractItemView::DragDrop);
    view.setDropIndicatorShown(true);
    std::unique_ptr<QMimeData> data(model.mimeData({model.index(1, 1)}));
    const QRect cell = view.visualRect(model.index(4, 1));
    // The link drag comes first, so its state check starts from a view that no drag has entered.
    // QStandardItemModel takes copy and move but not link. The copy drag then stays entered for
    // the move further down.
    for (const Qt::DropAction action : {Qt::LinkAction, Qt::CopyAction}) {
        EXPECT_EQ(dragEnter(cell.center(), data.get(), action), action == Qt::CopyAction) << action;
        EXPECT_EQ(view.state() == CorvaneAbstractItemView::DraggingState, action == Qt::CopyAction)
            << action;
    }

    view.setDragDropOverwriteMode(true);
    // The cell takes drops and the root does not, so the move over the grid line is accepted only
    // if it counts as a drop onto the cell.
    model.item(4, 1)->setDropEnabled(true);
    model.invisibleRootItem()->setDropEnabled(false);
    const QPoint onGridLine(cell.right() + 1, cell.center().y());
    ASSERT_EQ(view.indexAt(onGridLine), model.index(4, 1));
    EXPECT_TRUE(dragMove(onGridLine, data.get()));
    dragLeave();
}

// Outside overwrite mode a drag on a cell's outermost pixel column, clear of the top and bottom
// margins, is over the viewport: no line above or below the cell, no frame round it.
TEST_F(Overlays, ADragOnACellsSideEdgeIsOverTheViewport)
{
    view.setDragDropMode(CorvaneAbstractItemView::DragDrop);
    view.setDragDropOverwriteMode(false);
    view.setDropIndicatorShown(true);
    // Both targets take drops, so acceptance alone cannot tell them apart. The missing black at
    // the top and bottom probes shows that neither the cell nor the place beside it was chosen.
    model.item(4, 2)->setDropEnabled(true);
    model.invisibleRootItem()->setDropEnabled(true);
    std::unique_ptr<QMimeData> data(model.mimeData({model.index(1, 1)}));
    const QRect target = view.visualRect(model.index(4, 2));
    const QPoint top(target.left() + 10, target.top());
    const QPoint bottom(target.left() + 10, target.bottom());
    for (const int x : {target.left(), target.right()}) {
        const QPoint at(x, target.center().y());
        dragEnter(at, data.get());
        EXPECT_TRUE(dragMove(at, data.get())) << x;
        const QImage image = render();
        EXPECT_NE(image.pixelColor(top), QColor(Qt::black)) << x;
        EXPECT_NE(image.pixelColor(bottom), QColor(Qt::black)) << x;
        dragLeave();
    }
}

TEST_F(Overlays, TheBackgroundColourReachesTheHeadersOnlyWithTheCustomGrid)
{
    const QColor before = view.backgroundColor();
    // Without the custom grid the setter leaves the table's own colour as it was, and the header
    // does not take the new one either.
    view.setBackgroundColor(QColor(250, 240, 200));
    EXPECT_EQ(view.backgroundColor(), before);
    EXPECT_NE(view.horizontalHeader()->backgroundColor(), QColor(250, 240, 200));

    view.setUseCustomGrid(true);
    // Set once more after the switch, so the check does not depend on the earlier call having been
    // remembered.
    view.setBackgroundColor(QColor(250, 240, 200));
    EXPECT_EQ(view.backgroundColor(), QColor(250, 240, 200));
    EXPECT_EQ(view.horizontalHeader()->backgroundColor(), QColor(250, 240, 200));
    EXPECT_EQ(view.verticalHeader()->backgroundColor(), QColor(250, 240, 200));
}

TEST_F(Overlays, HeaderViewportsRepaintOnRequest)
{
    struct Case
    {
        int which;
        bool vertical, horizontal;
    };
    // Request 0 repaints the row header, 1 the column header and 2 both, while 3 repaints neither.
    for (const Case &c :
         {Case{0, true, false}, Case{1, false, true}, Case{2, true, true}, Case{3, false, false}}) {
        SCOPED_TRACE(c.which);
        // Clears paints still waiting from before, which matters most for the cases that expect no
        // paint at all.
        QApplication::processEvents();
        PaintRecorder rows, columns;
        view.verticalHeader()->viewport()->installEventFilter(&rows);
        view.horizontalHeader()->viewport()->installEventFilter(&columns);
        view.updateHeaderViewports(c.which);
        QApplication::processEvents();
        EXPECT_EQ(!rows.painted.isEmpty(), c.vertical);
        EXPECT_EQ(!columns.painted.isEmpty(), c.horizontal);
        view.verticalHeader()->viewport()->removeEventFilter(&rows);
        view.horizontalHeader()->viewport()->removeEventFilter(&columns);
    }
}

TEST_F(Overlays, Pictures)
{
    // Saving a picture does not create missing directories.
    QDir().mkpath(QStringLiteral(LOFTWISE_SCREENSHOT_DIR));
    const auto save = [&](const char *name) {
        QApplication::processEvents();
        // Grabs the whole view with its headers, unlike render(), and answers whether the file was
        // written.
        return view.grab().save(QStringLiteral(LOFTWISE_SCREENSHOT_DIR "/%1.png").arg(name));
    };
    // Gives the date and spin box columns values of their own kind.
    model.setData(model.index(3, 3), QDateTime(QDate(2024, 5, 17), QTime(9, 30)));
    model.setData(model.index(3, 4), 12);
    view.setFocusScope(2);
    view.setCurrentIndex(3, 1);
    ASSERT_TRUE(save("table_row_editor_buttons"));

    view.setFocusScope(0);
    view.setShowCurrentRowLines(true);
    view.setCurrentIndex(6, 2);
    ASSERT_TRUE(save("table_current_row_lines"));

    view.setShowCurrentRowLines(false);
    view.setAlternatingRowColors(true);
    view.setFixedRowCount(1);
    view.setRowHidden(4, true);
    view.verticalScrollBar()->setValue(3);
    ASSERT_TRUE(save("table_stripes_after_scroll"));
}

} // namespace
