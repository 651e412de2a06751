// The table's geometry and structure API: spans set by hand with their refusals, the queries
// by visual position and the frozen areas, scrolling back while a section is dragged, the
// header offsets over inserted and removed sections, the ellipsis button at the end of the
// scroll range, the header options the table hands on, and the current index given as an
// index of the application's model in tree and grouping mode.
#include "CorvaneHeaderView.h"
#include "CorvaneSpanCollection.h"
#include "CorvaneTableView.h"
#include "GTableCornerbutton.h"
#include "TestCells.h"
#include "WarningLog.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

class Geometry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fillCells(model, 80, 12);
        view.resize(500, 300);
        view.setModel(&model);
        view.show();
        QApplication::processEvents();
    }

    QVector<QRect> spanRects() const
    {
        QVector<QRect> rects;
        for (const auto *span : view.spans().spans())
            rects.append(QRect(QPoint(span->left, span->top), QPoint(span->right, span->bottom)));
        return rects;
    }

    QStandardItemModel model;
    CorvaneTableView view;
};

TEST_F(Geometry, SpansNeverOverlapAndRefusalsSayWhy)
{
    view.setSpan(2, 2, 2, 3); // rows 2-3, columns 2-4
    struct Case
    {
        int row, column, rowSpan, columnSpan;
        QString warning; // empty: none
        QVector<QRect> spans;
    };
    const QRect first(QPoint(2, 2), QPoint(4, 3));
    const Case cases[] = {
        {3, 3, 2, 2, "CorvaneTableView::setSpan: span cannot overlap", {first}},
        {0, 0, 3, 3, "CorvaneTableView::setSpan: span cannot overlap", {first}},
        {1, 4, 2, 1, "CorvaneTableView::setSpan: span cannot overlap", {first}},
        {6, 6, 1, 1, "CorvaneTableView::setSpan: single cell span won't be added", {first}},
        {6, 6, 0, 2, "CorvaneTableView::setSpan: invalid span given: ( 6 , 6 , 0 , 2 )", {first}},
        {-1, 6, 2, 2, QString(), {first}},
        {6, 6, 2, -2, QString(), {first}},
        // The anchor's own span is resized, even over the cells it covers.
        {2, 2, 3, 2, QString(), {QRect(QPoint(2, 2), QPoint(3, 4))}},
        {2, 2, 1, 1, QString(), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("(%1, %2, %3, %4)")
                         .arg(c.row)
                         .arg(c.column)
                         .arg(c.rowSpan)
                         .arg(c.columnSpan)
                         .toStdString());
        WarningLog log;
        view.setSpan(c.row, c.column, c.rowSpan, c.columnSpan);
        EXPECT_EQ(log.messages(), c.warning.isEmpty() ? QStringList() : QStringList{c.warning});
        for (const WarningLog::Warning &w : log.warnings())
            EXPECT_EQ(w.file, QStringLiteral("Qt\\Widgets\\XKQTableView"));
        EXPECT_EQ(spanRects(), c.spans);
    }
}

TEST_F(Geometry, TheAnchorStandsForEveryCellOfItsSpan)
{
    view.setSpan(5, 1, 3, 2);
    EXPECT_EQ(view.spanAnchorIndex(7, 2), model.index(5, 1));
    EXPECT_EQ(view.spanAnchorIndex(5, 1), model.index(5, 1));
    EXPECT_FALSE(view.spanAnchorIndex(8, 2).isValid());
    EXPECT_FALSE(view.spanAnchorIndex(5, 3).isValid());
}

TEST(TableRoot, BothHeadersShowTheRowsAndColumnsUnderANewRoot)
{
    QStandardItemModel model;
    model.setColumnCount(3);
    auto *parent = new QStandardItem(QStringLiteral("storey"));
    for (int i = 0; i < 5; ++i)
        parent->appendRow({new QStandardItem(QStringLiteral("wall %1").arg(i)), new QStandardItem,
                           new QStandardItem, new QStandardItem});
    model.appendRow(parent);
    model.appendRow(new QStandardItem(QStringLiteral("roof")));
    CorvaneTableView view;
    view.setModel(&model);
    const QModelIndex root = model.index(0, 0);
    view.setRootIndex(root);
    EXPECT_EQ(view.rootIndex(), root);
    EXPECT_EQ(view.verticalHeader()->rootIndex(), root);
    EXPECT_EQ(view.horizontalHeader()->rootIndex(), root);
    EXPECT_EQ(view.verticalHeader()->count(), 5);
    EXPECT_EQ(view.horizontalHeader()->count(), 4);
}

TEST_F(Geometry, AMergedCellBecomesCurrentAsAWhole)
{
    view.setSpan(2, 1, 2, 3); // rows 2-3, columns 1-3
    const auto selected = [&] {
        QVector<QPoint> cells;
        for (const QModelIndex &index : view.selectionModel()->selectedIndexes())
            cells.append(QPoint(index.column(), index.row()));
        std::sort(cells.begin(), cells.end(), [](QPoint a, QPoint b) {
            return qMakePair(a.y(), a.x()) < qMakePair(b.y(), b.x());
        });
        return cells;
    };
    const QVector<QPoint> whole{{1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}};
    view.setCurrentIndex(model.index(2, 1));
    EXPECT_EQ(view.currentIndex(), model.index(2, 1));
    EXPECT_EQ(selected(), whole);
    // The same by a click on a covered cell, after a plain cell was current.
    view.setCurrentIndex(model.index(0, 0));
    EXPECT_EQ(selected(), QVector<QPoint>{QPoint(0, 0)});
    const QPoint covered = view.visualRect(model.index(2, 1)).bottomRight() - QPoint(3, 3);
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, covered, view.viewport()->mapToGlobal(covered), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    }
    EXPECT_EQ(view.currentIndex(), model.index(2, 1));
    EXPECT_EQ(selected(), whole);
}

TEST_F(Geometry, ASpanLeavesRoomForTheOuterLineAndItsThickBorders)
{
    const int grid = view.gridLineWidth();
    const struct
    {
        const char *name;
        int row, column;
        bool hideColumnHeader, hideRowHeader;
        int borders; // role 274 of the span's bottom-right cell
        QMargins inset;
    } cases[] = {
        {"inside the table", 3, 2, true, true, 0, QMargins()},
        {"first row, column header hidden", 0, 2, true, false, 0, QMargins(0, grid, 0, 0)},
        {"first row, column header shown", 0, 2, false, false, 0, QMargins()},
        {"first column, row header hidden", 3, 0, false, true, 0, QMargins(grid, 0, 0, 0)},
        {"thick right and bottom borders", 3, 2, false, false, (3 << 24) | (4 << 8),
         QMargins(0, 0, 3, 4)},
        {"borders no thicker than the grid", 3, 2, false, false, (1 << 24) | (1 << 8), QMargins()},
    };
    for (const auto &c : cases) {
        view.clearSpans();
        view.horizontalHeader()->setHidden(c.hideColumnHeader);
        view.verticalHeader()->setHidden(c.hideRowHeader);
        model.setData(model.index(c.row + 1, c.column + 1), c.borders,
                      CorvaneTableView::BorderWidthRole);
        QApplication::processEvents();
        view.setSpan(c.row, c.column, 2, 2);
        const QRect cells(
            QPoint(view.columnViewportPosition(c.column), view.rowViewportPosition(c.row)),
            QPoint(view.columnViewportPosition(c.column + 1) + view.columnWidth(c.column + 1) - 1,
                   view.rowViewportPosition(c.row + 1) + view.rowHeight(c.row + 1) - 1));
        EXPECT_EQ(view.visualRect(model.index(c.row, c.column)), cells - c.inset) << c.name;
        model.setData(model.index(c.row + 1, c.column + 1), QVariant(),
                      CorvaneTableView::BorderWidthRole);
    }
}

// With a span anywhere, a lone cell is placed like a span of its own: along a hidden header it
// leaves the outer line's room. Without spans it keeps its section's rectangle.
TEST_F(Geometry, ALoneCellBesideASpanLeavesRoomForTheOuterLine)
{
    const int grid = view.gridLineWidth();
    ASSERT_GT(grid, 0);
    const struct
    {
        const char *name;
        int row, column;
        bool hideColumnHeader, hideRowHeader, spanElsewhere;
        QMargins inset;
    } cases[] = {
        {"first column, row header hidden", 3, 0, false, true, true, QMargins(grid, 0, 0, 0)},
        {"first row, column header hidden", 0, 3, true, false, true, QMargins(0, grid, 0, 0)},
        {"top-left corner, both hidden", 0, 0, true, true, true, QMargins(grid, grid, 0, 0)},
        {"first column, headers shown", 3, 0, false, false, true, QMargins()},
        {"inside the table", 3, 2, true, true, true, QMargins()},
        {"no span anywhere", 3, 0, true, true, false, QMargins()},
    };
    for (const auto &c : cases) {
        view.clearSpans();
        if (c.spanElsewhere)
            view.setSpan(6, 4, 2, 2);
        view.horizontalHeader()->setHidden(c.hideColumnHeader);
        view.verticalHeader()->setHidden(c.hideRowHeader);
        QApplication::processEvents();
        const QRect cell(view.columnViewportPosition(c.column), view.rowViewportPosition(c.row),
                         view.columnWidth(c.column), view.rowHeight(c.row));
        EXPECT_EQ(view.visualRect(model.index(c.row, c.column)), cell - c.inset) << c.name;
    }
}

// Per item, a cell scrolled to the centre stands with the sections before it in the first half
// of the scrollable area: the first shown section is the earliest one that keeps them within it.
TEST_F(Geometry, PositionAtCenterFillsTheFirstHalfWithTheCellAndTheSectionsBeforeIt)
{
    fillCells(model, 80, 40);
    view.setGridLineWidth(0);
    view.setHorizontalScrollMode(CorvaneAbstractItemView::ScrollPerItem);
    view.setVerticalScrollMode(CorvaneAbstractItemView::ScrollPerItem);
    QApplication::processEvents();
    const int width = view.viewport()->width();
    const int height = view.viewport()->height();
    // Sections a tenth of the viewport (the first two half that), the cell's section so wide
    // that it and the two before it fill half the scrollable area: section 8 comes first.
    const int otherWidth = width / 10, otherHeight = height / 10;
    for (int i = 0; i < 40; ++i)
        view.setColumnWidth(i, i < 2 ? otherWidth / 2 : otherWidth);
    for (int i = 0; i < 80; ++i)
        view.setRowHeight(i, i < 2 ? otherHeight / 2 : otherHeight);
    const struct
    {
        int frozen;
        int expect; // the scroll value, counted after the frozen sections
    } cases[] = {{0, 8}, {2, 6}};
    for (const auto &c : cases) {
        view.setFixedColCount(c.frozen);
        view.setFixedRowCount(c.frozen);
        const int frozenWidth = c.frozen * (otherWidth / 2);
        const int frozenHeight = c.frozen * (otherHeight / 2);
        view.setColumnWidth(10, (width - frozenWidth) / 2 - 2 * otherWidth);
        view.setRowHeight(10, (height - frozenHeight) / 2 - 2 * otherHeight);
        QApplication::processEvents();
        ASSERT_EQ(view.horizontalHeader()->frozenExtent(), frozenWidth);
        view.horizontalScrollBar()->setValue(0);
        view.verticalScrollBar()->setValue(0);
        view.scrollTo(model.index(10, 10), CorvaneAbstractItemView::PositionAtCenter);
        EXPECT_EQ(view.horizontalScrollBar()->value(), c.expect) << c.frozen;
        EXPECT_EQ(view.verticalScrollBar()->value(), c.expect) << c.frozen;
    }
}

TEST_F(Geometry, VisualQueriesFollowMovedFrozenAndScrolledSections)
{
    view.setFixedRowCount(2);
    view.setFixedColCount(1);
    view.horizontalHeader()->moveSection(5, 2);
    view.verticalHeader()->moveSection(30, 4);
    view.verticalScrollBar()->setValue(3);
    view.horizontalScrollBar()->setValue(2);
    QApplication::processEvents();

    for (int visual : {0, 1, 3, 6}) {
        SCOPED_TRACE(visual);
        const int logicalColumn = view.horizontalHeader()->logicalIndex(visual);
        const int x = view.visualColumnPosition(visual);
        EXPECT_EQ(x, view.columnViewportPosition(logicalColumn));
        EXPECT_EQ(view.visualColumnWidth(visual), view.columnWidth(logicalColumn));
        if (visual < 1 || x >= view.horizontalHeader()->frozenExtent()) {
            EXPECT_EQ(view.visualColumnAt(x + 1), visual);
        }
        const int logicalRow = view.verticalHeader()->logicalIndex(visual);
        const int y = view.visualRowPosition(visual);
        EXPECT_EQ(y, view.rowViewportPosition(logicalRow));
        EXPECT_EQ(view.visualRowHeight(visual), view.rowHeight(logicalRow));
        if (visual < 2 || y >= view.verticalHeader()->frozenExtent()) {
            EXPECT_EQ(view.visualRowAt(y + 1), visual);
        }
    }
    EXPECT_EQ(view.firstVisibleRow(), 0);

    // Between visual and logical cells: the moved row 30 shows at visual row 4.
    EXPECT_EQ(view.logicalCellIndex(model.index(4, 2)), model.index(30, 5));
    EXPECT_EQ(view.visualCellIndex(model.index(30, 5)), model.index(4, 2));
    EXPECT_EQ(view.indexAtCell(QPoint(3, 7)), model.index(7, 3));
    EXPECT_EQ(view.indexAtCellCorner(QRect(QPoint(1, 2), QPoint(4, 9))), model.index(9, 4));

    int first = -1, last = -1;
    view.normalizeColumnRange(false, first, last);
    EXPECT_EQ(qMakePair(first, last), qMakePair(0, 11));
    first = 7;
    last = 3;
    view.normalizeColumnRange(true, first, last);
    EXPECT_EQ(qMakePair(first, last), qMakePair(3, 7));
}

TEST_F(Geometry, FrozenAreasAndTheScrollableRest)
{
    int height = -5, width = -5;
    QRegion region;
    EXPECT_FALSE(view.frozenRowsRegion(region));
    EXPECT_FALSE(view.frozenColumnsRegion(region));
    view.frozenExtents(&height, &width);
    EXPECT_EQ(qMakePair(height, width), qMakePair(-5, -5)) << "nothing frozen: left as it was";
    EXPECT_EQ(view.scrollableRect(Qt::Vertical), view.viewport()->rect());

    view.setFixedRowCount(2);
    view.setFixedColCount(3);
    const int frozenHeight = view.rowHeight(0) + view.rowHeight(1) + 2;
    const int frozenWidth = view.columnWidth(0) + view.columnWidth(1) + view.columnWidth(2) + 3;
    view.frozenExtents(&height, &width);
    EXPECT_EQ(qMakePair(height, width), qMakePair(frozenHeight, frozenWidth));
    EXPECT_TRUE(view.frozenRowsRegion(region));
    EXPECT_TRUE(view.frozenColumnsRegion(region));
    EXPECT_EQ(region, QRegion(0, 0, view.viewport()->width(), frozenHeight) +
                          QRegion(0, 0, frozenWidth, view.viewport()->height()));
    const QRect area = view.viewport()->rect();
    EXPECT_EQ(view.scrollableRect(Qt::Horizontal), area.adjusted(frozenWidth, 0, 0, 0));
    EXPECT_EQ(view.scrollableRect(Qt::Vertical), area.adjusted(0, frozenHeight, 0, 0));

    // A hidden frozen column takes neither room nor a grid line: the scrollable part starts
    // where the first scrollable column does.
    view.setColumnHidden(1, true);
    view.frozenExtents(&height, &width);
    EXPECT_EQ(width, view.columnWidth(0) + view.columnWidth(2) + 2);
    EXPECT_EQ(width, view.horizontalHeader()->sectionPosition(3));
    EXPECT_EQ(view.scrollableRect(Qt::Horizontal), area.adjusted(width, 0, 0, 0));
}

// At the end of the vertical range the button under the last row is inside the viewport, not
// under the horizontal scroll bar.
TEST_F(Geometry, TheEllipsisButtonIsReachableAtTheEndOfTheRange)
{
    for (auto mode :
         {CorvaneAbstractItemView::ScrollPerItem, CorvaneAbstractItemView::ScrollPerPixel}) {
        SCOPED_TRACE(int(mode));
        view.setVerticalScrollMode(mode);
        // Rows that fill the viewport exactly leave no room below the last one.
        const int rowExtent = view.rowHeight(0) + view.gridLineWidth();
        const int spare = view.viewport()->height() % rowExtent;
        view.resize(view.width(), view.height() - spare);
        view.setShowEllipsisButton(true);
        QApplication::processEvents();
        ASSERT_EQ(view.viewport()->height() % rowExtent, 0);
        QScrollBar *bar = view.verticalScrollBar();
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        const QRect button = view.ellipsisButton()->geometry();
        const QRect area = view.viewport()->geometry();
        EXPECT_LE(button.bottom(), area.bottom());
        EXPECT_GE(button.top(), area.top());
        view.setShowEllipsisButton(false);
    }
}

// Sends a mouse event to the header's viewport at `along` pixels along it, halfway across.
void sendHeaderMouse(CorvaneHeaderView *header, QEvent::Type type, int along)
{
    const bool horizontal = header->orientation() == Qt::Horizontal;
    const int across =
        (horizontal ? header->viewport()->height() : header->viewport()->width()) / 2;
    const QPoint point = horizontal ? QPoint(along, across) : QPoint(across, along);
    QMouseEvent event(type, point, header->viewport()->mapToGlobal(point), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &event);
}

// Picks up a section and moves it a little, so that the header shows its move indicator.
void startSectionDrag(CorvaneHeaderView *header, int section)
{
    header->setSectionsMovable(true);
    const int middle = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
    sendHeaderMouse(header, QEvent::MouseButtonPress, middle);
    sendHeaderMouse(header, QEvent::MouseMove, middle + 10);
    ASSERT_TRUE(header->isMoveIndicatorShown());
}

// The column drag of a scrolled table goes on towards the first column: at the left edge each
// move of the pointer brings the column before the first shown one into view.
TEST_F(Geometry, AColumnDraggedToTheLeftEdgeScrollsBackOneColumnAtATime)
{
    for (int c = 0; c < model.columnCount(); ++c)
        view.setColumnWidth(c, 80);
    view.horizontalScrollBar()->setValue(3);
    QApplication::processEvents();
    CorvaneHeaderView *header = view.horizontalHeader();
    startSectionDrag(header, 6);
    for (int expected : {2, 1, 0, 0}) {
        sendHeaderMouse(header, QEvent::MouseMove, 4);
        EXPECT_EQ(view.horizontalScrollBar()->value(), expected);
    }
    sendHeaderMouse(header, QEvent::MouseButtonRelease, 4);
}

// scrollTo of the first shown section steps one shown section back while its header drags a
// section; frozen and hidden sections are passed over.
TEST_F(Geometry, ScrollingToTheFirstShownSectionDuringADragStepsBackOneSection)
{
    struct Case
    {
        const char *name;
        Qt::Orientation orientation;
        CorvaneAbstractItemView::ScrollMode mode;
        int frozen;
        int hidden; // -1: none
        bool dragging;
        int value, expected; // per pixel: the sections whose start the value is
    };
    const auto perItem = CorvaneAbstractItemView::ScrollPerItem;
    const Case cases[] = {
        {"columns", Qt::Horizontal, perItem, 0, -1, true, 3, 2},
        {"columns, no drag", Qt::Horizontal, perItem, 0, -1, false, 3, 3},
        {"first column", Qt::Horizontal, perItem, 0, -1, true, 0, 0},
        // Scrolled past columns 2 and 4 (3 is hidden), column 5 shows first.
        {"frozen and hidden columns", Qt::Horizontal, perItem, 2, 3, true, 2, 1},
        {"frozen and hidden columns, again", Qt::Horizontal, perItem, 2, 3, true, 1, 0},
        {"columns per pixel", Qt::Horizontal, CorvaneAbstractItemView::ScrollPerPixel, 0, -1, true,
         3, 2},
        {"frozen rows", Qt::Vertical, perItem, 1, -1, true, 4, 3},
        {"rows, no drag", Qt::Vertical, perItem, 1, -1, false, 4, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CorvaneTableView table;
        table.resize(500, 300);
        table.setModel(&model);
        table.show();
        const bool horizontal = c.orientation == Qt::Horizontal;
        CorvaneHeaderView *header = horizontal ? table.horizontalHeader() : table.verticalHeader();
        QScrollBar *bar = horizontal ? table.horizontalScrollBar() : table.verticalScrollBar();
        for (int section = 0; section < header->count(); ++section)
            header->resizeSection(section, horizontal ? 80 : 30);
        if (horizontal) {
            table.setHorizontalScrollMode(c.mode);
            table.setFixedColCount(c.frozen);
        } else {
            table.setVerticalScrollMode(c.mode);
            table.setFixedRowCount(c.frozen);
        }
        if (c.hidden >= 0)
            table.setColumnHidden(c.hidden, true);
        QApplication::processEvents();
        const auto value = [&](int sections) {
            return c.mode == perItem ? sections : header->sectionPosition(sections);
        };
        bar->setValue(value(c.value));
        QApplication::processEvents();
        const int first = header->logicalIndexAt(header->frozenExtent());
        ASSERT_EQ(header->sectionViewportPosition(first), header->frozenExtent());
        if (c.dragging)
            startSectionDrag(header, header->logicalIndexAt(header->frozenExtent() + 100));
        ASSERT_EQ(bar->value(), value(c.value));
        table.scrollTo(horizontal ? model.index(0, first) : model.index(first, 0));
        EXPECT_EQ(bar->value(), value(c.expected));
    }
}

// Sections inserted or removed before the first shown one keep the header at the section the
// scroll bar's value names, per item and per pixel.
TEST_F(Geometry, HeadersFollowTheScrollBarOverInsertedAndRemovedSections)
{
    struct Case
    {
        Qt::Orientation orientation;
        CorvaneAbstractItemView::ScrollMode mode;
        int value;
    };
    const Case cases[] = {
        {Qt::Horizontal, CorvaneAbstractItemView::ScrollPerItem, 2},
        {Qt::Horizontal, CorvaneAbstractItemView::ScrollPerPixel, 100},
        {Qt::Vertical, CorvaneAbstractItemView::ScrollPerItem, 2},
        {Qt::Vertical, CorvaneAbstractItemView::ScrollPerPixel, 60},
    };
    for (const Case &c : cases) {
        const bool horizontal = c.orientation == Qt::Horizontal;
        SCOPED_TRACE(testing::Message() << horizontal << " " << int(c.mode));
        CorvaneTableView table;
        table.resize(500, 300);
        table.setModel(&model);
        table.show();
        CorvaneHeaderView *header = horizontal ? table.horizontalHeader() : table.verticalHeader();
        QScrollBar *bar = horizontal ? table.horizontalScrollBar() : table.verticalScrollBar();
        // Sections inserted later are wider than those there now.
        header->setDefaultSectionSize(200);
        for (int section = 0; section < header->count(); ++section)
            header->resizeSection(section, horizontal ? 50 : 30);
        if (horizontal)
            table.setHorizontalScrollMode(c.mode);
        else
            table.setVerticalScrollMode(c.mode);
        QApplication::processEvents();
        bar->setValue(c.value);
        QApplication::processEvents();
        // Per item the offset is the start of the section the value names, per pixel the value.
        const auto expectedOffset = [&] {
            return c.mode == CorvaneAbstractItemView::ScrollPerItem
                       ? header->sectionPosition(header->logicalIndex(c.value))
                       : c.value;
        };
        ASSERT_EQ(header->offset(), expectedOffset());

        if (horizontal)
            model.insertColumn(0);
        else
            model.insertRow(0);
        QApplication::processEvents();
        EXPECT_EQ(bar->value(), c.value);
        EXPECT_EQ(header->offset(), expectedOffset());

        if (horizontal)
            model.removeColumn(0);
        else
            model.removeRow(0);
        // A row header that lost rows is not painted until its offset is right again.
        EXPECT_EQ(header->updatesEnabled(), horizontal);
        QApplication::processEvents();
        EXPECT_TRUE(header->updatesEnabled());
        EXPECT_EQ(header->offset(), expectedOffset());
    }
}

TEST_F(Geometry, TheEllipsisButtonWearsItsThreePictures)
{
    view.setShowEllipsisButton(true);
    const QString gap(44, QLatin1Char(' '));
    EXPECT_EQ(view.ellipsisButton()->styleSheet(),
              "QPushButton{ border-image: url(:/icons/EllipsisButton_Normal);}" + gap +
                  "QPushButton:hover { border-image: url(:/icons/EllipsisButton_Hover);}" + gap +
                  "QPushButton:pressed {border-image: url(:/icons/EllipsisButton_Click);}");
    EXPECT_EQ(view.ellipsisButton()->size(), QPixmap(":/icons/EllipsisButton_Normal").size());
}

TEST_F(Geometry, HeaderOptionsReachBothHeaders)
{
    view.setHeaderGradient(true);
    view.setHeaderUseGridColor(true);
    view.setDeferredSectionResize(false);
    view.setHighlightSections(false);
    for (CorvaneHeaderView *header : {view.horizontalHeader(), view.verticalHeader()}) {
        EXPECT_TRUE(header->gradient());
        EXPECT_TRUE(header->useTableGrid());
        EXPECT_FALSE(header->deferredSectionResize());
        EXPECT_FALSE(header->highlightSections());
    }
    EXPECT_FALSE(view.highlightSections());
    // A header put in place of another keeps the look the view gave the old one.
    view.setGridLineColor(QColor(10, 20, 30));
    view.setVerticalHeader(new CorvaneHeaderView(Qt::Vertical));
    EXPECT_TRUE(view.verticalHeader()->gradient());
    EXPECT_TRUE(view.verticalHeader()->useTableGrid());
    EXPECT_EQ(view.verticalHeader()->gridLineColor(), QColor(10, 20, 30));

    EXPECT_TRUE(view.property("cornerButtonEnabled").toBool());
    view.setProperty("cornerButtonEnabled", false);
    EXPECT_FALSE(view.cornerButton()->isEnabled());
    view.setProperty("sortingEnabled", true);
    EXPECT_TRUE(view.isSortingEnabled());
}

// Records the data indexes the hook is given.
class HookedTable : public CorvaneTableView
{
public:
    QVector<QPair<QModelIndex, QModelIndex>> changes;

protected:
    void currentDataChanged(const QModelIndex &current, const QModelIndex &previous) override
    {
        changes.append({current, previous});
    }
};

TEST(TableCurrent, AnIndexOfTheApplicationsModelIsShownThroughTheProxies)
{
    for (bool grouping : {false, true}) {
        SCOPED_TRACE(grouping ? "grouping" : "tree");
        QStandardItemModel model(0, 2);
        for (const char *name : {"A", "B", "C"}) {
            auto *item = new QStandardItem(QLatin1String(name));
            if (!grouping) {
                item->appendRow({new QStandardItem(QStringLiteral("%1 child").arg(name)),
                                 new QStandardItem(QStringLiteral("x"))});
            }
            model.appendRow({item, new QStandardItem(QStringLiteral("k%1").arg(name))});
        }
        HookedTable view;
        view.resize(400, 300);
        view.setModel(&model);
        if (grouping) {
            view.setGroupMode(true);
            view.groupChanged({1});
        } else {
            view.setTreeMode(true);
        }
        view.show();
        QApplication::processEvents();

        const QModelIndex target = grouping ? model.index(2, 0) : model.item(2)->child(0)->index();
        view.setCurrentIndex(target);
        EXPECT_EQ(view.currentIndex().model(), view.model()) << "a row of the view is current";
        EXPECT_EQ(view.dataIndex(view.currentIndex()), target);
        ASSERT_FALSE(view.changes.isEmpty());
        EXPECT_EQ(view.changes.last().first, target);
        const QModelIndex before = target;
        view.setCurrentIndex(model.index(0, 1));
        EXPECT_EQ(view.currentIndex().model(), view.model());
        EXPECT_EQ(view.dataIndex(view.currentIndex()), model.index(0, 1));
        EXPECT_EQ(view.changes.last().second, before);
    }
}

} // namespace
