// The table view: spans against a cell-by-cell reference, scrolling with frozen and hidden
// sections, painting probed pixel by pixel, keyboard moves and editing.
#include "CorvaneBorderArea.h"
#include "CorvaneDefaultItemDelegate.h"
#include "CorvaneHeaderView.h"
#include "CorvaneHyperlink.h"
#include "CorvaneSpanCollection.h"
#include "CorvaneTableView.h"
#include "CorvaneTableView_p.h"
#include "TestCells.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSet>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

// ---- spans ---------------------------------------------------------------------------------

using Grid = QVector<QVector<int>>; // span id per cell, -1 for none

// A cell's id is its span's anchor as top * 1000 + left, so a span anchored at row 3, column 4
// puts 3004 in each cell it covers. Ids stay distinct while columns number under 1000. Once rows
// or columns are inserted or removed in the reference, an id no longer gives a position and serves
// only as a label that keeps the span's cells together.
Grid gridOf(const CorvaneSpanCollection &spans, int rows, int columns)
{
    Grid grid(rows, QVector<int>(columns, -1));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (const auto *span = spans.spanAt(c, r))
                grid[r][c] = span->top * 1000 + span->left;
    return grid;
}

// Rectangles of the reference's ids; spans reduced to one cell are no spans.
QVector<QRect> rectsOf(const Grid &grid)
{
    // A new map entry is a null QRect, and uniting a null rectangle with another gives the other,
    // so the first cell of an id starts its rectangle and later cells extend it.
    QMap<int, QRect> rects;
    for (int r = 0; r < grid.size(); ++r)
        for (int c = 0; c < grid[r].size(); ++c)
            if (grid[r][c] >= 0)
                rects[grid[r][c]] |= QRect(c, r, 1, 1);
    QVector<QRect> result;
    for (const QRect &rect : rects)
        if (rect.width() * rect.height() > 1)
            result.append(rect);
    // Map order is id order, which can differ from position order after a removal. With one span
    // over rows 2-3 of column 5 (id 2005) and one in row 3 from column 1 (id 3001), removing row 2
    // leaves both starting in row 2, and the second now comes first. Sorting both sides by top and
    // left makes the lists comparable.
    std::sort(result.begin(), result.end(), [](const QRect &a, const QRect &b) {
        return qMakePair(a.top(), a.left()) < qMakePair(b.top(), b.left());
    });
    return result;
}

// The spans' right and bottom are inclusive, as are the corners of this QRect constructor, so rows
// 1-2 by columns 1-3 become 3 wide and 2 high. Nothing is filtered here, unlike in the grid's
// overload: a one-cell span that the collection kept after a removal would show up as a mismatch.
QVector<QRect> rectsOf(const CorvaneSpanCollection &spans)
{
    QVector<QRect> result;
    for (const auto *span : spans.spans())
        result.append(QRect(QPoint(span->left, span->top), QPoint(span->right, span->bottom)));
    std::sort(result.begin(), result.end(), [](const QRect &a, const QRect &b) {
        return qMakePair(a.top(), a.left()) < qMakePair(b.top(), b.left());
    });
    return result;
}

// Swapping rows and columns lets the row insertion and row removal of the reference serve columns
// as well: the test transposes, works on rows and transposes back.
Grid transposed(const Grid &grid)
{
    Grid t(grid.isEmpty() ? 0 : grid[0].size(), QVector<int>(grid.size()));
    for (int r = 0; r < grid.size(); ++r)
        for (int c = 0; c < grid[r].size(); ++c)
            t[c][r] = grid[r][c];
    return t;
}

// Inserted rows join a span only when they land strictly inside it.
Grid insertRows(const Grid &grid, int start, int count)
{
    const int columns = grid.isEmpty() ? 0 : grid[0].size();
    Grid result = grid;
    // The inserted row starts without spans, and a column takes an id only where the rows on both
    // sides of the insertion carry the same one. For a span over rows 2-3, inserting at 3 finds
    // the id above and below and stretches the span, while inserting at 2 finds it only below and
    // pushes the span down. At row 0 there is no row above, so nothing can join.
    QVector<int> added(columns, -1);
    for (int c = 0; c < columns; ++c) {
        if (start > 0 && start < grid.size() && grid[start - 1][c] == grid[start][c])
            added[c] = grid[start][c];
    }
    // The copies are identical, so putting each at the same start gives the same grid as inserting
    // them one after another.
    for (int i = 0; i < count; ++i)
        result.insert(start, added);
    return result;
}

// Each round places up to five spans, takes the reference from them once, and then applies the
// same inserts and removals to the collection and to the reference. The two are compared after
// each step that changes something, so a failure names the first operation that made them differ.
TEST(SpanCollection, InsertsAndRemovalsMatchACellByCellReference)
{
    // The fixed seed repeats the same sequence in each run, so a reported round and step can be
    // reproduced.
    QRandomGenerator random(25);
    for (int round = 0; round < 200; ++round) {
        int rows = 12, columns = 10;
        CorvaneSpanCollection spans;
        for (int i = 0; i < 5; ++i) {
            const int row = random.bounded(rows - 1);
            const int column = random.bounded(columns - 1);
            const int height = 1 + random.bounded(3);
            const int width = 1 + random.bounded(3);
            // One-cell sizes are left out because they are no spans. The rectangle lookup takes
            // extents that reach from the first to the last cell, hence width - 1 and height - 1:
            // a span 3 wide at column 4 asks about columns 4 to 6. A candidate that touches an
            // existing span is dropped, since the reference can hold only one id per cell.
            if ((height > 1 || width > 1) &&
                (spans.isEmpty() ||
                 spans.spansInRect(column, row, width - 1, height - 1).isEmpty()))
                spans.addSpan(new CorvaneSpanCollection::Span(row, column, height, width));
        }
        // Anchors go up to row 10 and column 8 and sizes up to 3, so a span can reach row 12,
        // which is past the 12 rows drawn from. The three extra rows and columns let the reference
        // hold such spans in full.
        Grid reference = gridOf(spans, rows + 3, columns + 3);
        rows += 3;
        columns += 3;
        for (int step = 0; step < 8; ++step) {
            const bool onRows = random.bounded(2) == 0;
            const bool insert = random.bounded(2) == 0;
            const int extent = onRows ? rows : columns;
            // Removals need at least three rows or columns left; a skipped step changes neither
            // side.
            if (!insert && extent < 3)
                continue;
            const int start = random.bounded(extent);
            // Inserts add 1 to 3. A removal is capped at what lies from start to the end: with 15
            // rows and start 14, bounded(1) gives 0 and the count is 1, so the erase below stays
            // inside the grid.
            const int count = 1 + random.bounded(insert ? 3 : qMin(3, extent - start));
            Grid work = onRows ? reference : transposed(reference);
            if (insert) {
                work = insertRows(work, start, count);
                // The collection is told the first and last index, both inclusive, so three rows
                // inserted at 4 are reported as 4 to 6.
                onRows ? spans.updateInsertedRows(start, start + count - 1)
                       : spans.updateInsertedColumns(start, start + count - 1);
            } else {
                work.erase(work.begin() + start, work.begin() + start + count);
                onRows ? spans.updateRemovedRows(start, start + count - 1)
                       : spans.updateRemovedColumns(start, start + count - 1);
            }
            reference = onRows ? work : transposed(work);
            (onRows ? rows : columns) += insert ? count : -count;
            // ASSERT ends the test at the first mismatch, because all later steps would start from
            // states that already differ.
            ASSERT_EQ(rectsOf(spans), rectsOf(reference)) << "round " << round << " step " << step;
        }
    }
}

// Every lookup of a cell, and of every rectangle, against a brute-force walk of the spans,
// while spans come, are resized and go.
TEST(SpanCollection, LookupsMatchAWalkOfTheSpans)
{
    // Three things happen at random to the cell drawn in a round: a free cell may get a span, a
    // covered one may have its span resized or taken away, or nothing changes. The lookups are
    // then compared with a plain walk over the list of spans.
    QRandomGenerator random(7);
    CorvaneSpanCollection spans;
    // A lookup in a collection that has never held a span must give null.
    EXPECT_EQ(spans.spanAt(0, 0), nullptr);
    // The lambda draws its rectangle from the same generator as the changes do, so adding or
    // dropping a draw in here alters the whole sequence that follows.
    const auto check = [&](int round) {
        // Anchors go up to 11 and sizes up to 3, so 13 is the last row or column a span can reach
        // and 14 by 14 cells cover them all.
        for (int y = 0; y < 14; ++y) {
            for (int x = 0; x < 14; ++x) {
                const CorvaneSpanCollection::Span *expected = nullptr;
                for (const auto *span : spans.spans())
                    if (span->contains(y, x))
                        expected = span;
                // Pointers are compared, so the lookup must give the very span in the list and not
                // an equal one. A failed ASSERT leaves only the lambda; the rounds go on.
                ASSERT_EQ(spans.spanAt(x, y), expected) << round << " " << x << "," << y;
            }
        }
        const int x = random.bounded(12), y = random.bounded(12);
        // The extents are inclusive: 0 means a single row or column, and x = 4 with w = 2 covers
        // columns 4 to 6. The walk below uses the same rule with left <= x + w.
        const int w = random.bounded(4), h = random.bounded(4);
        QSet<const CorvaneSpanCollection::Span *> expected;
        for (const auto *span : spans.spans())
            if (span->left <= x + w && span->right >= x && span->top <= y + h && span->bottom >= y)
                expected.insert(span);
        if (!spans.isEmpty()) {
            const auto found = spans.spansInRect(x, y, w, h);
            // Both sides are compared as sets because the order in which the lookup returns spans
            // is not part of what is tested.
            EXPECT_EQ(QSet<const CorvaneSpanCollection::Span *>(found.begin(), found.end()),
                      expected)
                << round;
        }
    };
    for (int round = 0; round < 300; ++round) {
        const int row = random.bounded(12), column = random.bounded(12);
        // The drawn cell may be any cell of the span, not just its anchor; the resize below still
        // works from the span's own top and left.
        CorvaneSpanCollection::Span *at = spans.spanAt(column, row);
        if (at && random.bounded(2) == 0) {
            // Resize the span at its anchor where nothing else is in the way, or take it away.
            const bool away = random.bounded(4) == 0;
            // A quarter of the changes set the size to 0 by 0, which stands for removal. Otherwise
            // each side becomes 1 to 3, so a span may also shrink to one cell.
            const int height = away ? 0 : 1 + random.bounded(3);
            const int width = away ? 0 : 1 + random.bounded(3);
            const auto in = away ? QList<CorvaneSpanCollection::Span *>()
                                 : spans.spansInRect(at->left, at->top, width - 1, height - 1);
            // The span itself is naturally found in its own new rectangle and does not block the
            // resize; another span there does. Skipping the round's check loses nothing, since no
            // span was changed.
            if (std::any_of(in.begin(), in.end(), [at](const auto *span) { return span != at; }))
                continue;
            // The old height has to be read before bottom is overwritten, because updateSpan is
            // given the former height along with the span that already has its new size. For a
            // removal bottom becomes top - 1 and right becomes left - 1, and at is not used again
            // after the call.
            const int oldHeight = at->height();
            at->bottom = at->top + height - 1;
            at->right = at->left + width - 1;
            spans.updateSpan(at, oldHeight);
        } else if (!at) {
            const int height = 1 + random.bounded(3), width = 1 + random.bounded(3);
            if (spans.isEmpty() || spans.spansInRect(column, row, width - 1, height - 1).isEmpty())
                spans.addSpan(new CorvaneSpanCollection::Span(row, column, height, width));
        }
        check(round);
    }
    // After the rounds, clearing must leave both the list and the cell lookup empty; an index that
    // still held old spans would answer the lookup.
    spans.clear();
    EXPECT_TRUE(spans.isEmpty());
    EXPECT_EQ(spans.spanAt(1, 1), nullptr);
}

// ---- grid lines beside merged cells --------------------------------------------------------

// One-pixel lines against a painted rectangle less two merged cells: where they lie, and the
// pieces of them that stay outside the merged cells and inside the rectangle.
TEST(BorderArea, LinesAreCutWhereMergedCellsAndThePaintedRectangleEnd)
{
    // The holes cover x 20-29, y 10-19 and x 60-69, y 5-44. The line at y 15 meets both and splits
    // into three pieces, while the one at y 30 passes below the first hole and is cut only by the
    // second. Its start at -5 is clipped to 0.
    const QRegion area = QRegion(0, 0, 100, 50) - QRect(20, 10, 10, 10) - QRect(60, 5, 10, 40);
    const struct
    {
        const char *name;
        QLine line;
        // Hidden is expected for a line wholly within a merged cell, but Across for one beyond the
        // rectangle, although neither leaves a piece to draw. Across therefore does not promise
        // that pieces() returns something.
        CorvaneBorderArea::Placement placement;
        QVector<QLine> pieces;
    } cases[] = {
        {"clear of both", QLine(0, 2, 99, 2), CorvaneBorderArea::Inside, {QLine(0, 2, 99, 2)}},
        {"through both",
         QLine(0, 15, 99, 15),
         CorvaneBorderArea::Across,
         {QLine(0, 15, 19, 15), QLine(30, 15, 59, 15), QLine(70, 15, 99, 15)}},
        {"inside one", QLine(25, 12, 25, 18), CorvaneBorderArea::Hidden, {}},
        {"down through one",
         QLine(65, 0, 65, 49),
         CorvaneBorderArea::Across,
         {QLine(65, 0, 65, 4), QLine(65, 45, 65, 49)}},
        {"below the rectangle", QLine(0, 60, 10, 60), CorvaneBorderArea::Across, {}},
        {"from left of the rectangle",
         QLine(-5, 30, 80, 30),
         CorvaneBorderArea::Across,
         {QLine(0, 30, 59, 30), QLine(70, 30, 80, 30)}},
    };
    // One object serves all the cases in turn, so what it holds from an earlier line must not leak
    // into the next. pieces() is passed no region, which is why place() has to be called first
    // with the area.
    CorvaneBorderArea border;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // QRect's corner constructor counts both end points, so a line from x 0 to 99 becomes a
        // rectangle 100 wide and 1 high.
        EXPECT_EQ(border.place(area, QRect(c.line.p1(), c.line.p2()).normalized()), c.placement);
        EXPECT_EQ(border.pieces(c.line), c.pieces);
    }
}

// ---- the view ------------------------------------------------------------------------------

// Refuses every value that reads "bad", as a model that validates its cells does.
class ValidatingModel : public QStandardItemModel
{
public:
    // Returning false before the base class is reached leaves the stored value alone and sends no
    // dataChanged. Only an exact "bad" in the edit role is refused; the same text in another role,
    // such as a comment, is stored.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        if (role == Qt::EditRole && value.toString() == QLatin1String("bad"))
            return false;
        return QStandardItemModel::setData(index, value, role);
    }
};

// Gives each test a fresh shown view on 200 rows by 30 columns, whose cells start with their
// position as text: row 2, column 2 reads "2:2", which the editing tests rely on.
class TableFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fillCells(model, 200, 30);
        view.resize(640, 400);
        view.setModel(&model);
        view.show();
        QApplication::processEvents();
    }

    // Pending layout and scrolling are handled before the grab. The viewport is grabbed without
    // the headers, so the image's coordinates are those of visualRect and of the viewport
    // positions.
    QImage render()
    {
        QApplication::processEvents();
        return view.viewport()->grab().toImage();
    }

    // A left-button drag from one cell's centre to another's.
    void dragSelect(const QModelIndex &from, const QModelIndex &to)
    {
        // Both points are taken before the press, so a change of layout during the drag cannot
        // move the target. The cells must be on screen for the events to land on them.
        const QPoint start = view.visualRect(from).center();
        const QPoint end = view.visualRect(to).center();
        QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, start);
        // A move has no button that caused it, so the button is NoButton and the held left button
        // goes in the buttons argument; without that the view would see a hover instead of a drag.
        QMouseEvent move(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, end);
    }

    // Gives null when the delegate is of another type or has no editor open. A compound editor
    // hands its focus to an inner widget, and the keys must be sent to that one, so the focus
    // proxy is returned where there is one.
    QWidget *openEditor() const
    {
        auto *delegate = qobject_cast<CorvaneDefaultItemDelegate *>(view.itemDelegate());
        QWidget *editor = delegate ? delegate->editor() : nullptr;
        if (editor && editor->focusProxy())
            editor = editor->focusProxy();
        return editor;
    }

    // The model is declared before the view, so it is destroyed after it and the view never
    // outlives its model.
    ValidatingModel model;
    CorvaneTableView view;
};

// After the defaults, the test checks that two settings reach the headers. Frozen rows are kept by
// the vertical header, and so is the width of the horizontal lines, since those lines separate
// rows: hiding them sets that header's line width to 0 and showing them brings back the 1.
TEST_F(TableFixture, ADefaultViewHasTheDocumentedSettings)
{
    EXPECT_TRUE(view.showGrid());
    EXPECT_EQ(view.gridStyle(), Qt::SolidLine);
    EXPECT_FALSE(view.isSortingEnabled());
    EXPECT_TRUE(view.wordWrap());
    EXPECT_TRUE(view.dragDropOverwriteMode());
    EXPECT_TRUE(view.tabKeyNavigation());
    EXPECT_TRUE(view.editTriggers() & CorvaneAbstractItemView::AnyKeyPressed);
    EXPECT_EQ(view.treeLineStyle(), 2);
    EXPECT_TRUE(view.allowSelectRow());
    EXPECT_TRUE(view.allowSelectColumn());
    EXPECT_FALSE(view.allowCopy());
    EXPECT_FALSE(view.allowPaste());
    EXPECT_FALSE(view.rangeMoveEnabled());
    EXPECT_TRUE(view.fillWithEditData());
    EXPECT_EQ(view.fixedRowCount(), 0);
    EXPECT_EQ(view.gridLineWidth(), 1);
    EXPECT_EQ(view.gridColor(), QColor(192, 192, 192));
    EXPECT_EQ(view.borderColor(), QColor(Qt::black));
    EXPECT_FALSE(view.showSelectionFrame());
    view.setFixedRowCount(2);
    EXPECT_EQ(view.verticalHeader()->fixedSectionCount(), 2);
    view.setShowHorizontalLines(false);
    EXPECT_EQ(view.verticalHeader()->gridLineWidth(), 0);
    view.setShowHorizontalLines(true);
    EXPECT_EQ(view.verticalHeader()->gridLineWidth(), 1);
}

// A view whose private data comes without scroll-bar tracking follows a dragged scroll bar
// only when it is released.
TEST(TableScrollBars, AViewMadeWithoutTrackingDoesNotTrack)
{
    // Goes through the base constructor that takes the private data, the way a subclass supplies
    // its own.
    class UntrackedTable : public CorvaneTableView
    {
    public:
        UntrackedTable()
            : CorvaneTableView(*untracked(), nullptr)
        {}

    private:
        // Static because it runs while the base class is still to be constructed, when no member
        // function of the object may be relied on. The flag is set before the data is handed over,
        // since the scroll bars must come out of the constructor without tracking.
        static CorvaneTableViewPrivate *untracked()
        {
            auto *data = new CorvaneTableViewPrivate;
            data->scrollBarTracking = false;
            return data;
        }
    };
    UntrackedTable view;
    EXPECT_FALSE(view.scrollBarTracking());
    EXPECT_FALSE(view.horizontalScrollBar()->hasTracking());
    EXPECT_FALSE(view.verticalScrollBar()->hasTracking());
}

// Wrapping changes the contents' heights: the headers size their sections to them again.
TEST_F(TableFixture, SwitchingWordWrapSizesTheSectionsToTheirContentsAgain)
{
    // The test uses a one-cell model and a table of its own, so that a single text decides the
    // row's height. At 60 pixels the column is too narrow for the text on one line.
    QStandardItemModel small(1, 1);
    small.setData(small.index(0, 0), QStringLiteral("a long text of many words that wraps"));
    CorvaneTableView table;
    table.setModel(&small);
    table.setColumnWidth(0, 60);
    table.verticalHeader()->setSectionResizeMode(CorvaneHeaderView::ResizeToContents);
    table.setWordWrap(false);
    const int unwrapped = table.rowHeight(0);
    table.setWordWrap(true);
    // The margin of 10 pixels asks for clear growth and not a rounding difference. Switching
    // wrapping off again must give exactly the first height, so the sizing runs in both
    // directions.
    EXPECT_GT(table.rowHeight(0), unwrapped + 10);
    table.setWordWrap(false);
    EXPECT_EQ(table.rowHeight(0), unwrapped);
}

// The view owns the lists; handing over the one it holds must not free it.
TEST_F(TableFixture, HandingOverTheHeldColumnListAgainKeepsIt)
{
    auto *columns = new GIntList{1, 3};
    view.setAutoHeightColumns(columns);
    view.setAutoHeightColumns(columns);
    // The same pointer coming back shows that the view keeps the list itself and no copy. If the
    // setter freed the held list before storing the new one, the comparison below would read freed
    // memory.
    ASSERT_EQ(view.autoHeightColumns(), columns);
    EXPECT_EQ(*view.autoHeightColumns(), (GIntList{1, 3}));
    view.setFitColumns(new GIntList{2});
    view.setFitColumns(new GIntList{4});
    EXPECT_EQ(*view.fitColumns(), GIntList{4});
    // Null is a valid argument and is reported back as null, not as an empty list.
    view.setContentWidthColumns(nullptr);
    EXPECT_EQ(view.contentWidthColumns(), nullptr);
}

// One parameter set: frozen is used for rows and columns alike, and hidden switches on the
// scattered hidden sections.
struct ScrollCase
{
    int frozen;
    bool hidden;
    CorvaneAbstractItemView::ScrollMode mode;
};

class ScrollInvariant : public TableFixture, public ::testing::WithParamInterface<ScrollCase>
{};

// After any hint the cell lies in the scrollable area, not under the frozen rows and columns.
TEST_P(ScrollInvariant, EveryHintLeavesTheCellInTheScrollableArea)
{
    const ScrollCase c = GetParam();
    view.setVerticalScrollMode(c.mode);
    view.setHorizontalScrollMode(c.mode);
    view.setFixedRowCount(c.frozen);
    view.setFixedColCount(c.frozen);
    // Hides rows 5, 12, 19 and so on, and columns 4, 9 up to 29, so the last column is among the
    // hidden ones. The frozen sections 0 and 1 stay shown.
    if (c.hidden) {
        for (int i = 5; i < 200; i += 7)
            view.hideRow(i);
        for (int i = 4; i < 30; i += 5)
            view.hideColumn(i);
    }
    QApplication::processEvents();
    QRandomGenerator random(7);
    // The frozen extents are read after the events are processed, when the hidden and frozen
    // sections have been laid out, and hold for the whole loop because nothing below changes a
    // section.
    const int frozenHeight = view.verticalHeader()->frozenExtent();
    const int frozenWidth = view.horizontalHeader()->frozenExtent();
    for (int i = 0; i < 300; ++i) {
        const int row = random.bounded(200);
        const int column = random.bounded(30);
        if (view.isRowHidden(row) || view.isColumnHidden(column))
            continue;
        const auto hint = CorvaneAbstractItemView::ScrollHint(random.bounded(4));
        const QModelIndex index = model.index(row, column);
        view.scrollTo(index, hint);
        const QRect rect = view.visualRect(index);
        const QRect area = view.viewport()->rect();
        SCOPED_TRACE(QStringLiteral("row %1 column %2 hint %3")
                         .arg(row)
                         .arg(column)
                         .arg(hint)
                         .toStdString());
        // A frozen cell lies above the frozen edge by design, so the vertical check applies from
        // row c.frozen on. Each direction is judged on its own: a cell in a frozen row but a
        // scrolling column still has its left and right edges checked.
        if (row >= c.frozen) {
            EXPECT_GE(rect.top(), frozenHeight);
            EXPECT_LE(rect.bottom(), area.bottom());
        }
        if (column >= c.frozen) {
            EXPECT_GE(rect.left(), frozenWidth);
            EXPECT_LE(rect.right(), area.right());
        }
    }
}

// Both modes run with 0 and 2 frozen sections and with hidden sections on and off, though not in
// every combination.
INSTANTIATE_TEST_SUITE_P(
    Table, ScrollInvariant,
    ::testing::Values(ScrollCase{0, false, CorvaneAbstractItemView::ScrollPerItem},
                      ScrollCase{2, false, CorvaneAbstractItemView::ScrollPerItem},
                      ScrollCase{2, true, CorvaneAbstractItemView::ScrollPerItem},
                      ScrollCase{0, true, CorvaneAbstractItemView::ScrollPerPixel},
                      ScrollCase{2, false, CorvaneAbstractItemView::ScrollPerPixel},
                      ScrollCase{2, true, CorvaneAbstractItemView::ScrollPerPixel}));

TEST_F(TableFixture, PageDownWithFrozenRowsKeepsTheCurrentRowInSight)
{
    view.setFixedRowCount(2);
    view.setFocus();
    // The index version is called by the base class's name because CorvaneTableView has a
    // setCurrentIndex that takes a row and a column, which would hide it.
    view.CorvaneAbstractItemView::setCurrentIndex(model.index(3, 1));
    const int frozenHeight = view.verticalHeader()->frozenExtent();
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(&view, Qt::Key_PageDown);
        const QRect rect = view.visualRect(view.currentIndex());
        // The current row must have left its start, so the visibility checks cannot pass just
        // because the key did nothing.
        EXPECT_GT(view.currentIndex().row(), 3);
        EXPECT_GE(rect.top(), frozenHeight);
        EXPECT_LE(rect.bottom(), view.viewport()->height() - 1);
    }
}

// PageDown lands on the row a viewport's height below the current cell's top, PageUp on the
// row that far above its bottom, in pixels whatever the scroll mode; past the ends they stop
// at the last and first shown rows.
TEST_F(TableFixture, PageKeysMoveByTheViewportHeightInBothScrollModes)
{
    // Equal heights make the expected row a plain division. Hiding row 199 moves the end to 198,
    // so the clamped PageDown must stop at the last shown row and not at the model's last.
    for (int row = 0; row < model.rowCount(); ++row)
        view.setRowHeight(row, 30);
    view.hideRow(199);
    view.setFocus();
    for (const auto mode :
         {CorvaneAbstractItemView::ScrollPerItem, CorvaneAbstractItemView::ScrollPerPixel}) {
        view.setVerticalScrollMode(mode);
        view.resize(640, 400 + mode); // a new size lays the scroll bar out for the mode
        QApplication::processEvents();
        const CorvaneHeaderView *rows = view.verticalHeader();
        // The distance between two section starts includes the grid line, which the row height
        // leaves out, so 30-pixel rows with a 1-pixel line repeat every 31 pixels. A viewport of
        // 370 pixels would then make a page 370 / 31 = 11 rows: PageDown from row 0 looks 370
        // pixels down and meets row 11, which spans 341 to 370.
        const int pitch = rows->sectionPosition(1) - rows->sectionPosition(0);
        const int page = view.viewport()->height() / pitch;
        view.CorvaneAbstractItemView::setCurrentIndex(model.index(0, 1));
        QTest::keyClick(&view, Qt::Key_PageDown);
        EXPECT_EQ(view.currentIndex(), model.index(page, 1)) << mode;
        QTest::keyClick(&view, Qt::Key_PageDown);
        EXPECT_EQ(view.currentIndex(), model.index(2 * page, 1)) << mode;
        QTest::keyClick(&view, Qt::Key_PageUp);
        EXPECT_EQ(view.currentIndex(), model.index(page, 1)) << mode;
        QTest::keyClick(&view, Qt::Key_PageUp);
        EXPECT_EQ(view.currentIndex(), model.index(0, 1)) << mode;
        // From row 195 a full page would pass the end, and from row 3 below it would pass the
        // start; both moves stop at the outermost shown row.
        view.CorvaneAbstractItemView::setCurrentIndex(model.index(195, 1));
        QTest::keyClick(&view, Qt::Key_PageDown);
        EXPECT_EQ(view.currentIndex(), model.index(198, 1)) << "the last shown row, " << mode;
        view.CorvaneAbstractItemView::setCurrentIndex(model.index(3, 1));
        QTest::keyClick(&view, Qt::Key_PageUp);
        EXPECT_EQ(view.currentIndex(), model.index(0, 1)) << "the first row, " << mode;
    }
}

// The current cell is set straight to the merged cell's anchor here, so Right leaves to column 4
// in row 1 and Down to row 3 in column 1. Entering by key, where the way in decides the way out,
// is tested separately.
TEST_F(TableFixture, ArrowsAndTabStepOverHiddenSectionsAndOutOfSpans)
{
    view.setSpan(1, 1, 2, 3); // rows 1-2, columns 1-3
    view.hideColumn(5);
    view.setFocus();
    view.CorvaneAbstractItemView::setCurrentIndex(model.index(1, 1));
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(view.currentIndex(), model.index(1, 4));
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(view.currentIndex(), model.index(1, 6)) << "hidden column 5 is skipped";
    view.CorvaneAbstractItemView::setCurrentIndex(model.index(1, 1));
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.currentIndex(), model.index(3, 1)) << "leaves the span from its bottom";
    view.CorvaneAbstractItemView::setCurrentIndex(model.index(0, 29));
    QTest::keyClick(&view, Qt::Key_Tab);
    EXPECT_EQ(view.currentIndex(), model.index(1, 0)) << "Tab wraps to the next row";
    EXPECT_EQ(view.indexAt(view.visualRect(model.index(1, 1)).center()), model.index(1, 1));
    // Two pixels in from the bottom right corner lies the covered cell at row 2, column 3, yet the
    // hit test must answer with the anchor.
    EXPECT_EQ(view.indexAt(view.visualRect(model.index(1, 1)).bottomRight() - QPoint(2, 2)),
              model.index(1, 1))
        << "a covered cell answers with its span";
    // The merged cell also takes in the lines between its columns: three columns of 100 with
    // 1-pixel lines make 302. This expects columns 1 to 3 to be equally wide.
    EXPECT_EQ(view.visualRect(model.index(1, 1)).width(),
              3 * view.columnWidth(1) + 2 * view.gridLineWidth());
}

// A key move into a merged cell makes its top-left cell current, and the next move goes on
// from the row (column) the cursor came in by.
TEST_F(TableFixture, KeysEnterAMergedCellAtItsTopLeftAndLeaveWhereTheyCameIn)
{
    // Down from column 2, row 0 meets the covered cell at column 2, row 1, so the anchor (1, 1)
    // becomes current. The second Down then arrives at column 2, row 3, and not at the anchor's
    // column 1. The last two cases turn inside the merged cell and show that both the row and the
    // column of entry are kept.
    const struct
    {
        const char *name;
        QPoint from; // (column, row)
        QVector<int> keys;
        QVector<QPoint> after; // the current cell after each key
    } cases[] = {
        {"Down, Down from a covered column",
         {2, 0},
         {Qt::Key_Down, Qt::Key_Down},
         {{1, 1}, {2, 3}}},
        {"Up, Up back", {2, 3}, {Qt::Key_Up, Qt::Key_Up}, {{1, 1}, {2, 0}}},
        {"Right, Right from a covered row",
         {0, 2},
         {Qt::Key_Right, Qt::Key_Right},
         {{1, 1}, {4, 2}}},
        {"Left, Left back", {4, 2}, {Qt::Key_Left, Qt::Key_Left}, {{1, 1}, {0, 2}}},
        {"Down, then Right leaves by the row entered",
         {3, 0},
         {Qt::Key_Down, Qt::Key_Right},
         {{1, 1}, {4, 1}}},
        {"Right, then Down leaves by the column entered",
         {0, 2},
         {Qt::Key_Right, Qt::Key_Down},
         {{1, 1}, {1, 3}}},
    };
    view.setSpan(1, 1, 2, 3); // rows 1-2, columns 1-3
    view.setFocus();
    for (const auto &c : cases) {
        // Each case starts by setting the current cell directly, and the way in remembered from
        // the previous case must not affect it.
        view.CorvaneAbstractItemView::setCurrentIndex(model.index(c.from.y(), c.from.x()));
        for (int i = 0; i < c.keys.size(); ++i) {
            QTest::keyClick(&view, Qt::Key(c.keys[i]));
            EXPECT_EQ(view.currentIndex(), model.index(c.after[i].y(), c.after[i].x()))
                << c.name << ", key " << i + 1;
        }
    }
}

// Switching the vertical scroll mode keeps the row at the top where it was; the bars follow the
// mode at once.
TEST_F(TableFixture, SwitchingTheScrollModeKeepsTheTopRow)
{
    // The check that the top row is at least 40 makes sure the view really scrolled; at row 0 the
    // top would be kept trivially.
    view.verticalScrollBar()->setValue(50);
    const int top = view.rowAt(0);
    ASSERT_GE(top, 40);
    view.setVerticalScrollMode(CorvaneAbstractItemView::ScrollPerPixel);
    EXPECT_EQ(view.rowAt(0), top);
    // In pixels the range has to be on the scale of the rows' total height: with rows of 30 it
    // must reach at least 199 * 30 / 2 = 2985. Counted in items it stays under 200, so the two
    // assertions tell the units apart.
    EXPECT_GE(view.verticalScrollBar()->maximum(), 199 * view.rowHeight(0) / 2);
    view.setVerticalScrollMode(CorvaneAbstractItemView::ScrollPerItem);
    EXPECT_EQ(view.rowAt(0), top);
    EXPECT_LT(view.verticalScrollBar()->maximum(), 200);
}

// Keys step over disabled cells as over hidden ones; Home and Ctrl+Home take the first
// enabled cell of the row and then of the column; Tab and Backtab wrap round the table.
TEST_F(TableFixture, KeysStepOverDisabledCells)
{
    // When a wrap lands on a disabled cell the search goes on in the same direction: Tab from the
    // last cell meets the disabled (0, 0) and takes (1, 0), and Backtab from the first meets (29,
    // 199) and takes (28, 199). When a move finds no enabled cell, as with Left from column 1 in
    // row 9, the current cell stays.
    const struct
    {
        const char *name;
        QVector<QPoint> disabled; // (column, row)
        QPoint from;
        int key;
        Qt::KeyboardModifiers modifiers;
        QPoint to;
    } cases[] = {
        {"Home", {{0, 2}}, {3, 2}, Qt::Key_Home, Qt::NoModifier, {1, 2}},
        {"Ctrl+Home", {{0, 0}, {0, 1}}, {3, 5}, Qt::Key_Home, Qt::ControlModifier, {0, 2}},
        {"Up", {{0, 3}}, {0, 4}, Qt::Key_Up, Qt::NoModifier, {0, 2}},
        {"Right", {{2, 6}, {3, 6}}, {1, 6}, Qt::Key_Right, Qt::NoModifier, {4, 6}},
        {"Tab at the row end", {{0, 8}}, {29, 7}, Qt::Key_Tab, Qt::NoModifier, {1, 8}},
        {"Tab at the last cell", {{0, 0}}, {29, 199}, Qt::Key_Tab, Qt::NoModifier, {1, 0}},
        {"Backtab at the first cell",
         {{29, 199}},
         {0, 0},
         Qt::Key_Backtab,
         Qt::NoModifier,
         {28, 199}},
        {"Tab at the last cell onto the first", {}, {29, 199}, Qt::Key_Tab, Qt::NoModifier, {0, 0}},
        {"Left with nothing enabled", {{0, 9}}, {1, 9}, Qt::Key_Left, Qt::NoModifier, {1, 9}},
    };
    view.setFocus();
    for (const auto &c : cases) {
        for (const QPoint &cell : c.disabled)
            model.item(cell.y(), cell.x())->setEnabled(false);
        view.CorvaneAbstractItemView::setCurrentIndex(model.index(c.from.y(), c.from.x()));
        QTest::keyClick(&view, Qt::Key(c.key), c.modifiers);
        EXPECT_EQ(view.currentIndex(), model.index(c.to.y(), c.to.x())) << c.name;
        // The cells are enabled again so that one case's obstacles are not in the way of the next.
        // Points hold column first while item() takes the row first, hence y before x.
        for (const QPoint &cell : c.disabled)
            model.item(cell.y(), cell.x())->setEnabled(true);
    }
}

// A rectangle dragged over hidden rows leaves them out; hidden columns stay in unless columns
// were moved and the rectangle is taken cell by cell.
TEST_F(TableFixture, ADragSelectionLeavesHiddenRowsOut)
{
    view.hideRow(3);
    view.hideColumn(2);
    // The plain pass has to come first, because the column move is not undone. Columns 8 and 9 lie
    // outside the dragged rectangle, so what changes is how the selection is built and not which
    // cells it crosses.
    for (const bool movedColumns : {false, true}) {
        if (movedColumns)
            view.horizontalHeader()->moveSection(8, 9);
        dragSelect(model.index(2, 1), model.index(5, 3));
        const QItemSelectionModel *selection = view.selectionModel();
        EXPECT_FALSE(selection->isSelected(model.index(3, 1))) << movedColumns;
        EXPECT_TRUE(selection->isSelected(model.index(2, 1))) << movedColumns;
        EXPECT_TRUE(selection->isSelected(model.index(4, 3))) << movedColumns;
        EXPECT_TRUE(selection->isSelected(model.index(5, 3))) << movedColumns;
        // With the columns in order, the hidden column 2 falls within a range from 1 to 3 and is
        // selected with it; once a column has moved, the expectation flips and it is left out.
        EXPECT_EQ(selection->isSelected(model.index(4, 2)), !movedColumns) << movedColumns;
    }
}

// The key that opens the editor must also become its first character: 7 sent to the view and 5 to
// the editor commit as "75". A result of "5" would mean the opening key was lost.
TEST_F(TableFixture, TypingEditsTheCellAndReturnCommitsThroughTheView)
{
    view.setFocus();
    view.CorvaneAbstractItemView::setCurrentIndex(model.index(2, 2));
    QTest::keyClick(&view, Qt::Key_7);
    QWidget *editor = openEditor();
    ASSERT_NE(editor, nullptr) << "any key opens the editor";
    QTest::keyClicks(editor, "5");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(model.index(2, 2).data().toString(), QStringLiteral("75"));
}

// The b that opens the editor and the typed "ad" make "bad", which ValidatingModel refuses. The
// user's input must not be dropped then, so the view stays in the editing state on the same cell
// while the model still reads "2:2".
TEST_F(TableFixture, ARefusedValueKeepsTheEditorOpenAndTheCellUnchanged)
{
    view.setFocus();
    view.CorvaneAbstractItemView::setCurrentIndex(model.index(2, 2));
    QTest::keyClick(&view, Qt::Key_B);
    QWidget *editor = openEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("ad"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(model.index(2, 2).data().toString(), QStringLiteral("2:2"));
    EXPECT_EQ(view.state(), CorvaneAbstractItemView::EditingState);
    EXPECT_EQ(view.editingIndex(), model.index(2, 2));
}

TEST_F(TableFixture, ClicksAndDragsSelectWholeSpansUnderTheFrozenRows)
{
    view.setFixedRowCount(2);
    view.setSpan(5, 2, 2, 2);
    view.verticalScrollBar()->setValue(3);
    QApplication::processEvents();
    const QPoint inFrozen = view.visualRect(model.index(1, 1)).center();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, inFrozen);
    EXPECT_EQ(view.currentIndex(), model.index(1, 1)) << "frozen rows do not scroll";
    // The drag ends on a covered cell, so its plain rectangle is rows 6-7 by columns 1-2. It has
    // to grow to the whole merged cell, rows 5-6 by columns 2-3, giving rows 5-7 by columns 1-3.
    // Row 4 stays out, so it grows no further than needed.
    dragSelect(model.index(7, 1), model.index(6, 2));
    const QItemSelection selection = view.selectionModel()->selection();
    for (int row = 5; row <= 7; ++row)
        for (int column = 1; column <= 3; ++column)
            EXPECT_TRUE(selection.contains(model.index(row, column))) << row << "," << column;
    EXPECT_FALSE(selection.contains(model.index(4, 1)));
}

// Moves of rows or columns away from the spans leave the spans whole: a drag that crosses a
// merged cell (neither corner in it) grows over it at the merged cell's shown place.
TEST_F(TableFixture, ADragGrowsOverSpansAfterSectionsMoved)
{
    struct Case
    {
        const char *name;
        QPoint spanAt; // column, row
        Qt::Orientation moved;
        int moveFrom, moveTo;
        QPoint dragFrom, dragTo; // column, row
        QRect selected;          // logical columns by rows: x, y, width, height
    };
    // In the first case the merged cell fills columns 2-3 of rows 0-1 and the drag runs along row
    // 1 from column 1 to 4, so row 0 is added and the result is 4 columns by 2 rows. In the last,
    // moving column 2 to the end shows columns 6-7 one place further left, so shown and logical
    // positions differ while the result must still name columns 5-7.
    const Case cases[] = {
        {"column moved after the span", {2, 0}, Qt::Horizontal, 5, 6, {1, 1}, {4, 1}, {1, 0, 4, 2}},
        {"row moved below the span", {0, 2}, Qt::Vertical, 5, 6, {1, 1}, {1, 4}, {0, 1, 2, 4}},
        {"column 2 moved to the end", {6, 0}, Qt::Horizontal, 2, 29, {5, 2}, {6, 0}, {5, 0, 3, 3}},
    };
    for (const Case &c : cases) {
        view.clearSelection();
        view.clearSpans();
        view.setSpan(c.spanAt.y(), c.spanAt.x(), 2, 2);
        CorvaneHeaderView *header =
            c.moved == Qt::Horizontal ? view.horizontalHeader() : view.verticalHeader();
        header->moveSection(c.moveFrom, c.moveTo);
        // moveSection takes shown positions, while visualIndex is asked for a logical one. They
        // agree here only because the order was untouched before the move, which the move back at
        // the end of each pass restores.
        ASSERT_EQ(header->visualIndex(c.moveFrom), c.moveTo) << c.name;
        dragSelect(model.index(c.dragFrom.y(), c.dragFrom.x()),
                   model.index(c.dragTo.y(), c.dragTo.x()));
        // Comparing whole sets catches cells selected in excess as well as missing ones.
        std::set<std::pair<int, int>> selected, expected; // (row, column)
        for (const QModelIndex &index : view.selectionModel()->selectedIndexes())
            selected.emplace(index.row(), index.column());
        for (int row = c.selected.top(); row <= c.selected.bottom(); ++row)
            for (int column = c.selected.left(); column <= c.selected.right(); ++column)
                expected.emplace(row, column);
        EXPECT_EQ(selected, expected) << c.name;
        header->moveSection(c.moveTo, c.moveFrom);
    }
}

// Inserting a child reports row numbers under a parent, which must not be taken for table rows:
// the insertion at child row 0 would otherwise push the merged cell down from row 3. The top-level
// insertion at the end does push it to row 4 and leaves row 3 an ordinary cell.
TEST_F(TableFixture, ChildRowsOfATreeModelDoNotShiftTopLevelSpans)
{
    view.setSpan(3, 1, 2, 2);
    model.item(1, 0)->appendRow(new QStandardItem(QStringLiteral("child")));
    model.item(1, 0)->insertRow(0, new QStandardItem(QStringLiteral("first child")));
    EXPECT_EQ(view.rowSpan(3, 1), 2);
    EXPECT_EQ(view.columnSpan(3, 1), 2);
    model.insertRow(0);
    EXPECT_EQ(view.rowSpan(4, 1), 2) << "top-level rows still move it";
    EXPECT_EQ(view.rowSpan(3, 1), 1);
}

// Spans belong to the view, not to its model: a new model or a reset keeps them.
TEST_F(TableFixture, SpansOutlastANewModelAndAReset)
{
    view.setSpan(0, 0, 2, 2);
    QStandardItemModel other(5, 5);
    view.setModel(&other);
    EXPECT_EQ(view.rowSpan(0, 0), 2) << "a new model";
    EXPECT_EQ(view.columnSpan(0, 0), 2);
    // Clearing leaves the model without rows and columns, so the span has to survive while no cell
    // is there to carry it.
    other.clear();
    EXPECT_EQ(view.rowSpan(0, 0), 2) << "a model reset";
    // The local model goes away at the end of the test, before the fixture's view, so the view is
    // given back its own model first.
    view.setModel(&model);
}

// A span set for a larger model covers only the cells that a smaller one has; one lying wholly
// past the new model's cells shows nowhere.
TEST_F(TableFixture, SpansReachingPastASmallerModelCoverOnlyItsCells)
{
    // The first span has its anchor in the 2 by 2 model and reaches past it; the second has no
    // cell there at all. Painting must cope with both.
    view.setSpan(0, 0, 4, 4);
    view.setSpan(150, 20, 3, 3);
    QStandardItemModel small;
    fillCells(small, 2, 2);
    view.setModel(&small);
    EXPECT_FALSE(render().isNull());
    QImage image(view.viewport()->size(), QImage::Format_ARGB32);
    QPainter painter(&image);
    view.paintTo(painter, QRegion(view.viewport()->rect()));
    painter.end();

    const QRect merged = view.visualRect(small.index(0, 0));
    EXPECT_EQ(merged.topLeft(),
              QPoint(view.columnViewportPosition(0), view.rowViewportPosition(0)));
    // The edge ends at the second column, the model's last, although the span asks for four.
    // QRect's right is inclusive, hence the - 1.
    EXPECT_EQ(merged.right(), view.columnViewportPosition(1) + view.columnWidth(1) - 1);
    EXPECT_EQ(merged.bottom(), view.rowViewportPosition(1) + view.rowHeight(1) - 1);
    const QPoint lastCell(view.columnViewportPosition(1) + 2, view.rowViewportPosition(1) + 2);
    EXPECT_EQ(view.indexAt(lastCell), small.index(0, 0));

    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, lastCell);
    EXPECT_EQ(view.currentIndex(), small.index(0, 0));
    // Selecting the merged cell takes the four cells the model has, not the sixteen the span was
    // set for.
    EXPECT_EQ(view.selectionModel()->selectedIndexes().size(), 4);
    view.setModel(&model);
}

// Records every cell the paint pass draws.
class RecordingTable : public CorvaneTableView
{
public:
    // Filled as the table paints; a cell already in the set raises repeats before it is entered
    // again, so drawing a cell twice shows even though the set cannot hold it twice.
    QSet<QPair<int, int>> drawn;
    int repeats = 0;

protected:
    void drawCell(QPainter *painter, const QStyleOptionViewItem &option,
                  const QModelIndex &index) override
    {
        if (drawn.contains({index.row(), index.column()}))
            ++repeats;
        drawn.insert({index.row(), index.column()});
        // The call goes on to the base class, so the table paints as usual while it is recorded.
        CorvaneTableView::drawCell(painter, option, index);
    }
};

// The painted-cell bits are laid out by the painted columns, not the model's: a span marks
// exactly the cells it covers, and every other visible cell is drawn once.
TEST_F(TableFixture, EveryVisibleCellIsDrawnOnceBesideSpans)
{
    RecordingTable table;
    table.resize(500, 300);
    table.setModel(&model);
    table.setFixedRowCount(1);
    table.setFixedColCount(1);
    table.setSpan(3, 2, 3, 2);
    // With one frozen row and column, scrolling by one puts row 1 and column 1 underneath them.
    // Painted columns then no longer match model columns, which is the situation this test is
    // after.
    table.horizontalScrollBar()->setValue(1);
    table.verticalScrollBar()->setValue(1);
    table.show();
    QApplication::processEvents();
    // Cells recorded while the table was being shown are dropped, so they cannot stand in for ones
    // that the pass below misses.
    table.drawn.clear();
    QImage image(table.viewport()->size(), QImage::Format_ARGB32);
    QPainter painter(&image);
    table.paintTo(painter, QRegion(table.viewport()->rect()));
    EXPECT_EQ(table.repeats, 0);
    const int lastRow = table.rowAt(table.viewport()->height() - 1);
    const int lastColumn = table.columnAt(table.viewport()->width() - 1);
    for (int row = 0; row <= lastRow; ++row) {
        if (row == 1)
            continue; // scrolled out under the frozen row
        for (int column = 0; column <= lastColumn; ++column) {
            if (column == 1)
                continue;
            // The span covers rows 3-5 by columns 2-3. Its anchor at row 3, column 2 is left out
            // of the covered cells because the merged cell is drawn under that index.
            const bool covered =
                row >= 3 && row <= 5 && column >= 2 && column <= 3 && !(row == 3 && column == 2);
            EXPECT_EQ(table.drawn.contains({row, column}), !covered) << row << "," << column;
        }
    }
}

// ---- hyperlinks ----------------------------------------------------------------------------

TEST(Hyperlink, OnlyWebMailAndPlainFileLinksOpen)
{
    // The texts pass through QUrl::fromUserInput, which turns an absolute path such as /bin/sh
    // into a file URL. As file URLs are expected on both sides of the table, the scheme alone does
    // not decide.
    const struct
    {
        const char *text;
        bool opens;
    } cases[] = {{"http://example.org/a", true},
                 {"https://example.org", true},
                 {"mailto:site@example.org", true},
                 {"file:///tmp/notes.txt", true},
                 {"/bin/sh", false},
                 {"file:///usr/share/applications/x.desktop", false},
                 {"file:///tmp/setup.exe", false},
                 {"javascript:alert(1)", false},
                 {"smb://server/share", false},
                 {"ftp://example.org", false}};
    for (const auto &c : cases)
        EXPECT_EQ(CorvaneHyperlink::isSafeToOpen(QUrl::fromUserInput(QString::fromLatin1(c.text))),
                  c.opens)
            << c.text;
}

// Takes the URLs that QDesktopServices would otherwise give to the desktop. Its slot is looked up
// by name, so it needs Q_OBJECT, and a class with Q_OBJECT in a source file needs the moc include
// at the end.
class LinkCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

TEST_F(TableFixture, PressingAHyperlinkCellOpensOnlySafeLinks)
{
    LinkCatcher catcher;
    // With handlers set for these schemes, a click is recorded and starts no browser or mail
    // program.
    for (const char *scheme : {"http", "https", "file", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
    auto *delegate = qobject_cast<CorvaneDefaultItemDelegate *>(view.itemDelegate());
    // The delegate asks for a cell's kind through a signal whose second argument is a reference,
    // and the slot answers by writing to it. That works because a connection to a plain lambda is
    // direct and runs before the signal returns.
    QObject::connect(delegate, &CorvaneDefaultItemDelegate::onQueryIndexDataType,
                     [](const QModelIndex &index, CorvaneDefaultItemDelegate::GDataType &kind) {
                         if (index.column() == 1)
                             kind = CorvaneDefaultItemDelegate::GDataType(
                                 CorvaneDefaultItemDelegate::LinkDisplay);
                     });
    model.setData(model.index(0, 1), QStringLiteral("https://example.org/spec"));
    model.setData(model.index(1, 1), QStringLiteral("file:///usr/share/applications/a.desktop"));
    // Holds a web address in a column that is not marked as a link, so it checks that the text
    // alone opens nothing.
    model.setData(model.index(0, 2), QStringLiteral("https://example.org/not-a-link-cell"));
    // Any button opens a link.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton})
        for (const auto &index : {model.index(0, 1), model.index(1, 1), model.index(0, 2)})
            QTest::mouseClick(view.viewport(), button, Qt::NoModifier,
                              view.visualRect(index).center());
    // The handlers point to a local object and have to be removed before it goes away. No ASSERT
    // stands in between that could leave the test early.
    for (const char *scheme : {"http", "https", "file", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    const QUrl spec(QStringLiteral("https://example.org/spec"));
    // Six clicks leave two entries: the web link opens once for each button, the .desktop file is
    // refused, and the third cell is no link.
    EXPECT_EQ(catcher.opened, (QList<QUrl>{spec, spec}));
}

// ---- paper mode ---------------------------------------------------------------------------

class PaperMode : public ::testing::Test
{
protected:
    // The signal is connected after the starting widths are set, so reported stays empty until a
    // drag. The slot copies the list and does not keep the pointer it is handed.
    void setUpColumns(const QVector<int> &widths)
    {
        model.setRowCount(3);
        model.setColumnCount(widths.size());
        view.resize(640, 300);
        view.setModel(&model);
        view.setPaperMode(true);
        for (int c = 0; c < widths.size(); ++c)
            view.setColumnWidth(c, widths[c]);
        QObject::connect(&view, &CorvaneTableView::columnNewWidths,
                         [this](GIntList *widths) { reported = *widths; });
    }

    // A border drag as the header reports it: start, a move that resizes, end.
    void drag(int column, int width)
    {
        // The start is announced before the section is resized, while the widths from before the
        // drag are still in place, and the end after it. That order is what gives the view an old
        // and a new width to compare.
        CorvaneHeaderView *header = view.horizontalHeader();
        QPoint position;
        emit header->sectionResizing(position, Qt::Horizontal, CorvaneHeaderView::ResizeStart);
        emit header->sectionResizing(position, Qt::Horizontal, CorvaneHeaderView::Resizing);
        header->resizeSection(column, width);
        emit header->sectionResizing(position, Qt::Horizontal, CorvaneHeaderView::ResizeEnd);
    }

    QVector<int> widths() const
    {
        QVector<int> result;
        for (int c = 0; c < model.columnCount(); ++c)
            result << view.columnWidth(c);
        return result;
    }

    QStandardItemModel model;
    CorvaneTableView view;
    GIntList reported;
};

// Widening column 0 from 100 to 130 takes 30 from column 1, leaving 70. Narrowing the last column
// from 100 to 90 gives 10 to the one before it, 70 + 10 = 80. The total stays 300 both times, and
// the new width is also stored in the model's first row.
TEST_F(PaperMode, ADraggedColumnTradesWidthWithItsNeighbour)
{
    setUpColumns({100, 100, 100});
    drag(0, 130);
    EXPECT_EQ(widths(), (QVector<int>{130, 70, 100}));
    EXPECT_EQ(reported, (GIntList{130, 70, 100}));
    EXPECT_EQ(model.index(0, 1).data(CorvaneTableView::WantedWidthRole).toInt(), 70);
    drag(2, 90); // the last column trades with the one before it
    EXPECT_EQ(widths(), (QVector<int>{130, 80, 90}));
}

TEST_F(PaperMode, ZeroWidthColumnsKeepTheirPlaceInTheList)
{
    setUpColumns({100, 100, 100, 100});
    view.hideColumn(1); // width 0 and no wanted width
    drag(2, 130);
    EXPECT_EQ(view.columnWidth(2), 130);
    EXPECT_EQ(view.columnWidth(3), 70);
    EXPECT_EQ(view.columnWidth(0), 100);
    // The hidden column is still counted, so a position in the reported list remains a column
    // number.
    EXPECT_EQ(reported.size(), 4);
}

// With no neighbour to trade with, the total could not be kept, so the drag to 150 is undone and
// no widths are reported.
TEST_F(PaperMode, ASingleColumnGetsItsOldWidthBack)
{
    setUpColumns({100});
    drag(0, 150);
    EXPECT_EQ(view.columnWidth(0), 100);
    EXPECT_TRUE(reported.isEmpty());
}

// ---- pixels --------------------------------------------------------------------------------

TEST_F(TableFixture, CommentMarkThickBorderAndSelectionHandleArePainted)
{
    model.setData(model.index(1, 1), QStringLiteral("check the cover"),
                  CorvaneTableView::CommentRole);
    // 3 << 8 is 768, a 3 in the second lowest byte. The checks below look for it as a border 3
    // pixels thick along the cell's bottom edge, which also makes the cell's rectangle 3 pixels
    // lower than its row.
    model.setData(model.index(3, 1), int(3 << 8), CorvaneTableView::BorderWidthRole);
    view.setBorderColor(Qt::blue);
    view.setShowSelectionFrame(true);
    view.selectionModel()->select(QItemSelection(model.index(5, 2), model.index(6, 3)),
                                  QItemSelectionModel::ClearAndSelect);
    const QImage image = render();

    const QRect commented = view.visualRect(model.index(1, 1));
    EXPECT_EQ(image.pixelColor(commented.right() - 1, commented.top() + 1), QColor(Qt::red));
    // Eight pixels further left the red is gone, so the mark is a small one in the corner and not
    // a tinted cell.
    EXPECT_NE(image.pixelColor(commented.right() - 8, commented.top() + 1), QColor(Qt::red));

    const int y = view.rowViewportPosition(3) + view.rowHeight(3) - 1;
    const int x = view.columnViewportPosition(1) + 10;
    EXPECT_EQ(image.pixelColor(x, y), QColor(Qt::blue));
    // A second blue pixel above the edge tells the thick border from an ordinary one-pixel line.
    EXPECT_EQ(image.pixelColor(x, y - 1), QColor(Qt::blue));
    EXPECT_EQ(view.visualRect(model.index(3, 1)).height(), view.rowHeight(3) - 3);

    const QRect selected =
        view.visualRect(model.index(5, 2)).united(view.visualRect(model.index(6, 3)));
    // The handle lies one pixel outside the selection's bottom right corner. Either of two colours
    // is accepted there, but the frame's left edge at mid-height must have the same one.
    const QColor handle = image.pixelColor(selected.right() + 1, selected.bottom() + 1);
    EXPECT_TRUE(handle == QColor(Qt::black) || handle == QColor(Qt::darkGray));
    EXPECT_EQ(image.pixelColor(selected.left(), selected.center().y()), handle);
}

TEST_F(TableFixture, FrozenCellsAreNotOverdrawnAfterScrolling)
{
    // Column 0 is yellow in the frozen rows and cyan below, so a scrolled row painted over the
    // frozen corner would show as cyan at the probe.
    for (int r = 0; r < 200; ++r)
        model.setData(model.index(r, 0), QColor(r < 2 ? Qt::yellow : Qt::cyan), Qt::BackgroundRole);
    for (int c = 0; c < 30; ++c)
        model.setData(model.index(0, c), QColor(Qt::yellow), Qt::BackgroundRole);
    view.setFixedRowCount(2);
    view.setFixedColCount(1);
    QCursor::setPos(-100, -100); // no hover tint on the probed cells
    for (int step = 0; step < 5; ++step) {
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() + 3);
        view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->value() + 1);
        const QImage image = render();
        const QRect frozenCorner = view.visualRect(model.index(1, 0));
        // The probed column is looked up at each step, since scrolling changes which one lies at
        // the middle of the viewport.
        const QRect frozenTop =
            view.visualRect(model.index(0, view.columnAt(view.viewport()->width() / 2)));
        EXPECT_EQ(image.pixelColor(frozenCorner.left() + 2, frozenCorner.bottom() - 2),
                  QColor(Qt::yellow));
        EXPECT_EQ(image.pixelColor(frozenTop.left() + 3, frozenTop.top() + 3), QColor(Qt::yellow));
        // Row 1 begins right after row 0 and one grid line however far the view is scrolled.
        EXPECT_EQ(frozenCorner.top(), view.rowHeight(0) + 1);
    }
}

// A merged cell scrolled partly under the frozen rows or columns is cut at their edge, and the
// frozen cells it would reach are drawn whole.
TEST_F(TableFixture, AMergedCellPartlyUnderTheFrozenCellsLeavesThemWhole)
{
    const struct
    {
        bool rows;
        QModelIndex frozenProbe; // a frozen cell over the merged cell's hidden part
    } cases[] = {{true, model.index(1, 3)}, {false, model.index(11, 0)}};
    QCursor::setPos(-100, -100); // no hover tint on the probed cells
    for (int r = 0; r < 200; ++r)
        for (int c = 0; c < 30; ++c)
            model.setData(model.index(r, c), QColor(r < 2 || c < 1 ? Qt::yellow : Qt::cyan),
                          Qt::BackgroundRole);
    view.setFixedRowCount(2);
    view.setFixedColCount(1);
    view.setSpan(4, 3, 4, 1);  // rows 4-7 of column 3
    view.setSpan(10, 2, 2, 4); // columns 2-5 of rows 10-11
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rows ? "rows" : "columns");
        // The merged cell's first two rows (columns) go under the frozen ones.
        view.verticalScrollBar()->setValue(c.rows ? 4 : 0);
        // With one frozen column, a value of 3 makes column 4 the first scrolling one shown, so
        // columns 2 and 3 of the merged cell go under. In the other case two frozen rows and a
        // value of 4 start at row 6, hiding rows 4 and 5.
        view.horizontalScrollBar()->setValue(c.rows ? 0 : 3);
        const QImage image = render();
        const QRect merged = view.visualRect(model.index(c.rows ? 4 : 10, c.rows ? 3 : 2));
        const QRect frozen = view.visualRect(c.frozenProbe);
        // Without an overlap the yellow probe would pass for a merged cell that never came near
        // the frozen ones.
        ASSERT_TRUE(merged.intersects(frozen));
        const QPoint inside = (merged & frozen).center();
        EXPECT_EQ(image.pixelColor(inside), QColor(Qt::yellow));
        // The second probe lies near the far edge, in the part still in view, and proves that the
        // cut does not drop the merged cell altogether.
        const QPoint scrolled = c.rows ? QPoint(merged.center().x(), merged.bottom() - 3)
                                       : QPoint(merged.right() - 3, merged.center().y());
        EXPECT_EQ(image.pixelColor(scrolled), QColor(Qt::cyan));
    }
}

// The grid lines between the cells a span covers stay off the merged cell; its outer lines stay.
TEST_F(TableFixture, GridLinesStayOffMergedCells)
{
    QCursor::setPos(-100, -100); // no hover tint on the probed cells
    model.setData(model.index(4, 2), QColor(Qt::yellow), Qt::BackgroundRole);
    view.setSpan(4, 2, 2, 2);
    view.setUseCustomGrid(true);
    view.setGridColor(Qt::red);
    for (const int width : {1, 3}) {
        SCOPED_TRACE(width);
        view.setGridLineWidth(width);
        const QImage image = render();
        const QRect merged = view.visualRect(model.index(4, 2));
        // The first pixel past column 2 is where its line would run, and innerY is the same for
        // row 4. Both must show the merged cell's yellow. The probes near the bottom stay clear of
        // the text, so they hit plain background.
        const int innerX = view.columnViewportPosition(2) + view.columnWidth(2);
        const int innerY = view.rowViewportPosition(4) + view.rowHeight(4);
        const int belowText = merged.bottom() - 3;
        EXPECT_EQ(image.pixelColor(innerX, belowText), QColor(Qt::yellow)) << "inner vertical";
        EXPECT_EQ(image.pixelColor(merged.right() - 3, innerY), QColor(Qt::yellow))
            << "inner horizontal";
        EXPECT_EQ(image.pixelColor(merged.right() + 1, belowText), QColor(Qt::red)) << "right";
        EXPECT_EQ(image.pixelColor(merged.right() - 3, merged.bottom() + 1), QColor(Qt::red))
            << "bottom";
    }
}

// Right to left, the cells stay where their sections are placed: every column on screen is
// painted, after a scroll, beside frozen columns and in a repaint of a single cell. Each cell
// stands one grid line to the right of its section.
TEST_F(TableFixture, ARightToLeftTablePaintsItsVisibleColumns)
{
    QCursor::setPos(-100, -100);
    // Hues go up to 29 * 11 = 319, below the 360 limit, so the columns get different ones. Going
    // through rgb() matters because QColor's comparison also looks at the colour model, and
    // pixelColor returns an RGB colour.
    const auto colour = [](int column) {
        return QColor(QColor::fromHsv(column * 11, 160, 235).rgb());
    };
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 30; ++c)
            model.setData(model.index(r, c), colour(c), Qt::BackgroundRole);
    view.setLayoutDirection(Qt::RightToLeft);
    for (const int frozen : {0, 1}) {
        SCOPED_TRACE(frozen);
        view.setFixedColCount(frozen);
        view.horizontalScrollBar()->setValue(4);
        const QImage image = render();
        // Without a real scroll the loop below would test the starting position only.
        ASSERT_GT(view.horizontalHeader()->offset(), 0);
        const int y = view.rowViewportPosition(2) + 3; // above the text
        const int scrollStart = view.horizontalHeader()->frozenExtent();
        QVector<int> shown;
        for (int c = 0; c < 30; ++c) {
            const int x = view.columnViewportPosition(c);
            const int w = view.columnWidth(c);
            // Columns cut by the right edge, and scrolling ones that do not start beyond the
            // frozen extent, are skipped because their probes could fall outside the image or on
            // another cell.
            if (x + w > image.width() || (c >= frozen && x <= scrollStart))
                continue;
            shown.append(c);
            EXPECT_EQ(image.pixelColor(x + w / 2, y), colour(c)) << "column " << c;
            // The pixel at x + 1 has the cell's colour and the one at x does not: x is taken by
            // the grid line that the cell is shifted past.
            EXPECT_EQ(image.pixelColor(x + 1, y), colour(c)) << "column " << c;
            EXPECT_NE(image.pixelColor(x, y), colour(c)) << "column " << c;
        }
        // At least four columns must have been probed, so a view that shows nothing cannot pass;
        // it also keeps the pick below from an empty list.
        ASSERT_GE(shown.size(), 4);

        // One cell on its own, as a change to it repaints it.
        const int column = shown[shown.size() * 3 / 4];
        const QRect cell = view.visualRect(model.index(2, column));
        ASSERT_TRUE(view.viewport()->rect().contains(cell));
        QImage single(view.viewport()->size(), QImage::Format_ARGB32);
        // Magenta is none of the columns' colours, so a cell left unpainted shows.
        single.fill(Qt::magenta);
        QPainter painter(&single);
        view.paintTo(painter, QRegion(cell));
        painter.end();
        EXPECT_EQ(single.pixelColor(cell.center().x(), y), colour(column));
    }
}

TEST_F(TableFixture, Screenshot)
{
    view.resize(620, 330);
    view.setFixedRowCount(2);
    view.setFixedColCount(1);
    view.setSpan(4, 2, 2, 2);
    model.setData(model.index(4, 2), QStringLiteral("merged 2 x 2"));
    model.setData(model.index(5, 4), QStringLiteral("note"), CorvaneTableView::CommentRole);
    // The value has a 3 in its second lowest byte and another in its highest, and 3 << 24 still
    // fits a signed 32-bit int.
    model.setData(model.index(7, 2), int((3 << 8) | (3 << 24)), CorvaneTableView::BorderWidthRole);
    for (int c = 0; c < 30; ++c)
        model.setData(model.index(0, c), QColor(255, 245, 200), Qt::BackgroundRole);
    // The delegate's forms in column 6: check boxes (on, off, partial), a swatch, diagonals.
    model.setData(model.index(7, 6), true);
    model.setData(model.index(8, 6), false);
    // A QVariant of type Bool without a value is null, which is what gives the partial check box
    // beside true and false.
    model.setData(model.index(9, 6), QVariant(QVariant::Bool));
    model.setData(model.index(10, 6), QColor(40, 120, 220));
    model.setData(model.index(11, 6), QStringLiteral("diagonal"));
    model.setData(model.index(11, 6), 1, CorvaneDefaultItemDelegate::DiagonalDownRole);
    model.setData(model.index(11, 6), 1, CorvaneDefaultItemDelegate::DiagonalUpRole);
    model.setData(model.index(8, 5), 1234.5);
    view.setShowSelectionFrame(true);
    view.selectionModel()->select(QItemSelection(model.index(7, 3), model.index(9, 4)),
                                  QItemSelectionModel::ClearAndSelect);
    view.verticalScrollBar()->setValue(2);
    view.horizontalScrollBar()->setValue(1);
    QApplication::processEvents();
    // QPixmap::save does not create directories, so the path is made first.
    // LOFTWISE_SCREENSHOT_DIR has to be a string literal, since the file name is joined to it at
    // compile time.
    QDir().mkpath(QStringLiteral(LOFTWISE_SCREENSHOT_DIR));
    // The test checks that the picture could be written; nothing compares its contents.
    ASSERT_TRUE(view.grab().save(QStringLiteral(LOFTWISE_SCREENSHOT_DIR "/table_frozen_span.png")));
}

} // namespace

#include "tst_tableview.moc"
