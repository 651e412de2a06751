// The table's sizing: automatic row heights measured like the cells wrap their text,
// content-width and fitted columns, the size tip of a dragged border, zoom, and cells merged by
// their merge keys.
#include "CorvaneDefaultItemDelegate.h"
#include "CorvaneHeaderView.h"
#include "CorvaneSpanCollection.h"
#include "CorvaneTableView.h"
#include "GInfoFrame.h"
#include "TestCells.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QTextLayout>
#include <QtMath>

#include <functional>
#include <iterator>

#include <gtest/gtest.h>

namespace {

class SizingFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fillCells(model, 12, 4);
        view.resize(640, 400);
        view.setModel(&model);
        view.show();
        QApplication::processEvents();
    }

    // The height of one laid-out line of text in the view's font.
    double lineHeight() const { return lineHeightIn(view.font()); }
    static double lineHeightIn(const QFont &font)
    {
        QTextLayout layout(QStringLiteral("Xg"), font);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(1000);
        const double height = line.height();
        layout.endLayout();
        return height;
    }
    // Width left for text in a cell of the given column width without margins.
    int textWidthFor(int columnWidth) const
    {
        return columnWidth - 1 -
               2 * view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) - 2;
    }

    QStandardItemModel model;
    CorvaneTableView view;
};

// ---- automatic row heights ------------------------------------------------------------------

TEST_F(SizingFixture, AutoHeightRowsTakeTheTallerOfTheirMinimumAndTheirWrappedText)
{
    const struct
    {
        int minimum;
        QString text;
        int lines;
    } cases[] = {
        {40, QStringLiteral("one"), 0},                   // the minimum wins
        {10, QStringLiteral("one\ntwo\nthree\nfour"), 4}, // each newline starts a line
        {0, QStringLiteral("a\nb"), 2},
        {0, QString(), 0},
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        model.setData(model.index(i, 0), cases[i].minimum, CorvaneTableView::MinimumHeightRole);
        model.setData(model.index(i, 1), cases[i].text);
    }
    view.setAutoHeightColumns(new GIntList{1});
    view.refreshLayoutCache();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const int expected = qMax(cases[i].minimum, int(cases[i].lines * lineHeight()));
        EXPECT_EQ(view.rowHeight(i), expected) << "case " << i;
    }
}

// Role 262 narrows the measured width by twice its horizontal byte and adds twice its vertical
// byte: a text that just fits without margins wraps once with 3-pixel margins.
TEST_F(SizingFixture, InnerMarginsNarrowTheTextAndAddToTheHeight)
{
    const QString text = QStringLiteral("margin words");
    const int advance = qCeil(QFontMetricsF(view.font()).horizontalAdvance(text));
    view.setColumnWidth(1, advance + (view.columnWidth(1) - textWidthFor(view.columnWidth(1))) + 3);
    model.setData(model.index(0, 1), text);
    model.setData(model.index(1, 1), text);
    model.setData(model.index(1, 1), (3 << 16) | 2, CorvaneTableView::InnerMarginRole);
    view.setAutoHeightColumns(new GIntList{1});
    view.refreshLayoutCache();
    EXPECT_EQ(view.rowHeight(0), int(lineHeight()));
    EXPECT_EQ(view.rowHeight(1), int(2 * lineHeight()) + 4);
    EXPECT_EQ(view.cellMargin(model.index(1, 1), 0), 3);
    EXPECT_EQ(view.cellMargin(model.index(1, 1), 2), 2);
    EXPECT_EQ(view.cellMargin(model.index(1, 1), 7), 0);
}

// A word longer than the line is measured again the way the delegate wraps it.
TEST_F(SizingFixture, AWordWiderThanTheColumnIsMeasuredWithTheDelegatesWrapMode)
{
    auto *delegate = qobject_cast<CorvaneDefaultItemDelegate *>(view.itemDelegate());
    ASSERT_NE(delegate, nullptr);
    view.setColumnWidth(1, 60);
    model.setData(model.index(0, 1), QStringLiteral("Sesquipedalianisms"));
    view.setAutoHeightColumns(new GIntList{1});
    const struct
    {
        QTextOption::WrapMode mode;
        bool severalLines;
    } cases[] = {{QTextOption::WrapAtWordBoundaryOrAnywhere, true},
                 {QTextOption::WrapAnywhere, true},
                 {QTextOption::ManualWrap, false}};
    for (const auto &c : cases) {
        delegate->setWrapMode(c.mode);
        view.setRowHeight(0, 5);
        view.refreshLayoutCache();
        EXPECT_EQ(view.rowHeight(0) >= int(2 * lineHeight()), c.severalLines) << c.mode;
        EXPECT_GE(view.rowHeight(0), int(lineHeight()));
    }
}

// With leading included each line counts its leading twice (before it and in its height); a
// negative leading is not taken off, which would cut the foot of the last painted line.
TEST_F(SizingFixture, WrappedLinesCountAPositiveLeadingTwiceAndNeverShrink)
{
    QVector<QFont> fonts{view.font()};
    for (const QString &family : QFontDatabase().families()) {
        if (QFontMetrics(QFont(family, 20)).leading() > 0) {
            fonts.append(QFont(family, 20));
            break;
        }
    }
    model.setData(model.index(0, 1), QStringLiteral("a\nb"));
    view.setAutoHeightColumns(new GIntList{1});
    for (const QFont &font : fonts) {
        SCOPED_TRACE(font.family().toStdString());
        const QFontMetrics metrics(font);
        model.setData(model.index(0, 1), font, Qt::FontRole);
        view.refreshLayoutCache();
        const int line = metrics.ascent() + metrics.descent() + 2 * qMax(0, metrics.leading());
        EXPECT_EQ(view.rowHeight(0), 2 * line);
    }
}

// A cell without a font role is measured in the view's font, the one the delegate paints it in
// (the application's font would leave a larger view font's lines cut off).
TEST_F(SizingFixture, ACellWithoutAFontRoleIsMeasuredInTheViewsFont)
{
    QFont large = view.font();
    large.setPointSize(20);
    view.setFont(large);
    model.setData(model.index(0, 1), QStringLiteral("a\nb"));
    view.setAutoHeightColumns(new GIntList{1});
    view.refreshLayoutCache();
    const QFontMetrics metrics(large);
    EXPECT_EQ(view.rowHeight(0), 2 * (metrics.ascent() + metrics.descent()));
    EXPECT_GT(view.rowHeight(0), int(2 * lineHeightIn(QApplication::font())));
}

// A resized column repaints from itself towards the end of the layout.
TEST(TableRepaints, ResizedColumnsRepaintFromTheColumnToTheLayoutsEnd)
{
    struct AreaView : CorvaneTableView
    {
        using CorvaneTableView::resizedColumnsArea;
    };
    QStandardItemModel model;
    fillCells(model, 3, 5);
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction);
        AreaView view;
        view.setLayoutDirection(direction);
        view.resize(640, 300);
        view.setModel(&model);
        view.show();
        QApplication::processEvents();
        const int x = view.columnViewportPosition(2);
        const int width = view.viewport()->width();
        const int height = view.viewport()->height();
        const QRect expected = direction == Qt::LeftToRight
                                   ? QRect(x, 0, width - x, height)
                                   : QRect(0, 0, x + view.columnWidth(2), height);
        EXPECT_EQ(view.resizedColumnsArea({2}), expected);
    }
}

// Only the shown rows are measured: a scrolled-away row keeps its height until it shows.
TEST_F(SizingFixture, OnlyShownRowsAreSizedAndScrollingSizesTheNewOnes)
{
    model.setRowCount(400);
    for (int r = 0; r < 400; ++r)
        model.setData(model.index(r, 1), QStringLiteral("a\nb\nc"));
    view.setFixedRowCount(2);
    view.setAutoHeightColumns(new GIntList{1});
    view.refreshLayoutCache();
    const int tall = int(3 * lineHeight());
    EXPECT_EQ(view.rowHeight(0), tall);
    EXPECT_EQ(view.rowHeight(3), tall);
    EXPECT_NE(view.rowHeight(300), tall);
    view.verticalScrollBar()->setValue(297);
    QApplication::processEvents();
    EXPECT_EQ(view.rowHeight(300), tall);
    EXPECT_NE(view.rowHeight(150), tall); // scrolled past, never shown
}

// ---- content-width and fitted columns -------------------------------------------------------

TEST_F(SizingFixture, AContentWidthColumnCannotBeDraggedNarrowerThanItsContents)
{
    model.setData(model.index(3, 2), QStringLiteral("a rather long text in this column"));
    view.setContentWidthColumns(new GIntList{2});
    view.refreshLayoutCache();
    const int content = view.sizeHintForColumn(2);
    EXPECT_EQ(view.columnWidth(2), content);
    view.horizontalHeader()->resizeSection(2, 20, true, true); // a drag
    EXPECT_EQ(view.columnWidth(2), content);
    view.horizontalHeader()->resizeSection(2, 20, true, false); // from code
    EXPECT_EQ(view.columnWidth(2), 20);
    view.horizontalHeader()->resizeSection(2, content + 30, true, true);
    EXPECT_EQ(view.columnWidth(2), content + 30);
}

TEST_F(SizingFixture, FittedColumnsShareTheFreeWidth)
{
    model.setColumnCount(3);
    view.setShowGrid(false);
    // Make the viewport 600 pixels wide.
    view.resize(view.width() + 600 - view.viewport()->width(), view.height());
    QApplication::processEvents();
    ASSERT_EQ(view.viewport()->width(), 600);
    const struct
    {
        QVector<int> widths;
        GIntList fitted;
        QVector<int> expected;
    } cases[] = {
        {{100, 100, 300}, {0, 1}, {150, 150, 300}},
        {{100, 100, 300}, {2}, {100, 100, 400}},
        {{100, 50, 50}, {0, 1, 2}, {300, 150, 150}},
        {{400, 100, 300}, {0}, {400, 100, 300}}, // no free space: nothing stretches
    };
    for (const auto &c : cases) {
        view.setFitColumns(nullptr);
        for (int i = 0; i < 3; ++i) {
            view.setColumnWidth(i, c.widths[i]);
            model.setData(model.index(0, i), QVariant(), CorvaneTableView::WantedWidthRole);
        }
        view.setFitColumns(new GIntList(c.fitted));
        view.refreshLayoutCache();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(view.columnWidth(i), c.expected[i])
                << "case " << c.fitted.size() << " column " << i;
            // The wanted widths stay what they were, for the next fit.
            EXPECT_EQ(model.index(0, i).data(CorvaneTableView::WantedWidthRole).toInt(),
                      c.widths[i]);
        }
    }
}

// An empty list of automatic-height columns sizes rows in a refresh, not on a column resize.
TEST_F(SizingFixture, AnEmptyAutoHeightListLeavesRowsAloneWhenAColumnResizes)
{
    view.setAutoHeightColumns(new GIntList);
    view.setRowHeight(0, 77);
    view.horizontalHeader()->resizeSection(1, 150, true, true);
    QApplication::processEvents();
    EXPECT_EQ(view.rowHeight(0), 77);
}

// Fitting inside a refresh queues no repaint pass of its own, so the refresh reports the visible
// rows once; a column the user resizes reports them once more, after the repaint.
TEST(TableRefresh, FittedColumnsReportTheVisibleRowsOncePerRefresh)
{
    struct CountingView : CorvaneTableView
    {
        int reports = 0;
        void visibleRowsChanged(const QModelIndexList &) override { ++reports; }
    };
    QStandardItemModel model;
    fillCells(model, 5, 3);
    CountingView view;
    view.resize(640, 300);
    view.setModel(&model);
    view.show();
    view.setFitColumns(new GIntList{0});
    QApplication::processEvents();
    view.reports = 0;
    view.refreshLayoutCache();
    QApplication::processEvents();
    EXPECT_EQ(view.reports, 1);
    view.reports = 0;
    view.horizontalHeader()->resizeSection(1, 90, true, true);
    QApplication::processEvents();
    EXPECT_EQ(view.reports, 1);
}

// Fitting with no column at all must not leave the view thinking a fit is under way: a later
// drag of a column still fits the others.
TEST_F(SizingFixture, FittingWithoutColumnsLeavesLaterResizesWorking)
{
    QStandardItemModel empty(3, 0);
    view.setModel(&empty);
    view.setFitColumns(new GIntList{0});
    view.refreshLayoutCache();
    empty.setColumnCount(2);
    QApplication::processEvents();
    view.horizontalHeader()->resizeSection(1, 120, true, true);
    EXPECT_EQ(view.columnWidth(1), 120);
    EXPECT_EQ(view.columnWidth(0) + view.columnWidth(1) + 2, view.viewport()->width());
}

// ---- size tip -------------------------------------------------------------------------------

void sendMouse(QWidget *target, QEvent::Type type, const QPoint &position, Qt::MouseButtons held)
{
    QMouseEvent event(type, position, target->mapToGlobal(position), Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Presses at a point, drags straight down by dy and lets go.
void dragDown(QWidget *target, const QPoint &from, int dy)
{
    sendMouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton);
    sendMouse(target, QEvent::MouseMove, from + QPoint(0, dy), Qt::LeftButton);
    sendMouse(target, QEvent::MouseButtonRelease, from + QPoint(0, dy), Qt::NoButton);
}

TEST_F(SizingFixture, DraggingABorderShowsTheSizeInPixelsAndMillimetresWithAGuideLine)
{
    const double dpi = view.logicalDpiX();
    EXPECT_EQ(view.resizeTipText(96, Qt::Horizontal),
              QStringLiteral("width:96pixel(%1millimetre)").arg(96 / dpi * 25.4, 0, 'f', 1));
    EXPECT_EQ(view.resizeTipText(10, Qt::Vertical),
              QStringLiteral("height:10pixel(%1millimetre)").arg(10 / dpi * 25.4, 0, 'f', 1));

    for (const bool shown : {false, true}) {
        view.setShowResizeTip(shown);
        QWidget *header = view.horizontalHeader()->viewport();
        const int border = view.columnViewportPosition(1) + view.columnWidth(1) - 1;
        sendMouse(header, QEvent::MouseButtonPress, QPoint(border, 5), Qt::LeftButton);
        sendMouse(header, QEvent::MouseMove, QPoint(border + 30, 5), Qt::LeftButton);
        sendMouse(header, QEvent::MouseMove, QPoint(border + 40, 5), Qt::LeftButton);
        const GInfoFrame *tip = view.resizeTip();
        ASSERT_EQ(tip != nullptr, shown);
        QImage image(view.viewport()->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            view.paintTo(painter, QRegion(view.viewport()->rect()));
        }
        // The tip measures from the start of the dragged column to the last reported point.
        if (shown) {
            EXPECT_TRUE(tip->isVisible());
            const int size = border + 30 - view.columnViewportPosition(1);
            EXPECT_EQ(tip->text(), view.resizeTipText(size, Qt::Horizontal));
            EXPECT_EQ(image.pixelColor(border + 40, view.viewport()->height() / 2),
                      QColor(Qt::black));
        } else {
            EXPECT_NE(image.pixelColor(border + 40, view.viewport()->height() / 2),
                      QColor(Qt::black));
        }
        sendMouse(header, QEvent::MouseButtonRelease, QPoint(border + 40, 5), Qt::NoButton);
        if (shown) {
            EXPECT_FALSE(tip->isVisible());
        }
        view.setColumnWidth(1, 100);
    }
}

// ---- resize to contents and zoom ------------------------------------------------------------

TEST_F(SizingFixture, ResizingToContentsNeverGoesBelowTheHeadersHint)
{
    model.setData(model.index(2, 0), QString());
    for (int c = 0; c < 4; ++c)
        model.setData(model.index(2, c), QString());
    view.resizeRowToContents(2);
    EXPECT_EQ(view.rowHeight(2),
              qMax(view.sizeHintForRow(2), view.verticalHeader()->sectionSizeHint(2)));
    model.setData(model.index(2, 0), QStringLiteral("first\nsecond\nthird\nfourth"));
    view.resizeRowToContents(2);
    EXPECT_GE(view.rowHeight(2), int(4 * lineHeight()));
    EXPECT_EQ(view.rowHeight(2), view.sizeHintForRow(2));
}

TEST_F(SizingFixture, ZoomScalesSectionsAndTheDelegateAndComesBack)
{
    auto *delegate = qobject_cast<CorvaneDefaultItemDelegate *>(view.itemDelegate());
    const int width = view.columnWidth(3);
    const int height = view.rowHeight(0);
    view.setZoomFactor(2.0);
    EXPECT_EQ(view.columnWidth(0), 2 * width);
    EXPECT_EQ(view.columnWidth(3), 2 * width);
    EXPECT_EQ(view.rowHeight(0), 2 * height);
    EXPECT_DOUBLE_EQ(delegate->scale(), 2.0);
    view.setZoomFactor(1.0);
    EXPECT_EQ(view.columnWidth(3), width);
    EXPECT_EQ(view.rowHeight(0), height);
    EXPECT_DOUBLE_EQ(delegate->scale(), 1.0);
}

// ---- merge keys -----------------------------------------------------------------------------

QVector<QRect> spanRects(const CorvaneSpanCollection &spans)
{
    QVector<QRect> rects;
    for (const auto *span : spans.spans())
        rects.append(QRect(QPoint(span->left, span->top), QPoint(span->right, span->bottom)));
    std::sort(rects.begin(), rects.end(), [](const QRect &a, const QRect &b) {
        return qMakePair(a.top(), a.left()) < qMakePair(b.top(), b.left());
    });
    return rects;
}

TEST_F(SizingFixture, EqualMergeKeysMergeDownwardsThenRightwards)
{
    // Keys as rows of text: one character per cell, '.' for no key.
    const struct
    {
        QStringList keys;
        QVector<int> hiddenRows;
        QVector<QRect> spans; // columns as x, rows as y
    } cases[] = {
        // A column of five then a cell without key.
        {{"7...", "7...", "7...", "7...", "7...", "...."}, {}, {QRect(0, 0, 1, 5)}},
        // The block is the downward run times the rightward run, inner cells not compared.
        {{"777.", "78..", "7..."}, {}, {QRect(0, 0, 3, 3)}},
        // Key 0 never merges.
        {{"00..", "0..."}, {}, {}},
        // A hidden row is covered by a run that passes it but never starts one.
        {{"5...", "55..", "5..."}, {1}, {QRect(0, 0, 1, 3)}},
        // The rightward run stops at a cell that a block from above covers.
        {{".5..", "55..", "...."}, {}, {QRect(1, 0, 1, 2)}},
        {{"..44", "3344", "33.."}, {}, {QRect(2, 0, 2, 2), QRect(0, 1, 2, 2)}},
    };
    for (const auto &c : cases) {
        for (int r = 0; r < 12; ++r) {
            view.setRowHidden(r, c.hiddenRows.contains(r));
            for (int col = 0; col < 4; ++col) {
                const QChar key = r < c.keys.size() ? c.keys[r][col] : QLatin1Char('.');
                model.setData(model.index(r, col), key == QLatin1Char('.') ? 0 : key.digitValue(),
                              CorvaneTableView::MergeKeyRole);
            }
        }
        view.refreshMergedSpans();
        EXPECT_EQ(spanRects(view.spans()), c.spans) << c.keys.join(QLatin1Char('|')).toStdString();
        for (const QRect &span : c.spans)
            EXPECT_FALSE(c.hiddenRows.contains(span.top()));
    }
}

TEST_F(SizingFixture, MergedSpansFollowTheKeysWhileHandSetSpansStay)
{
    view.setSpan(8, 2, 2, 2);
    model.setData(model.index(0, 0), 9, CorvaneTableView::MergeKeyRole);
    model.setData(model.index(1, 0), 9, CorvaneTableView::MergeKeyRole);
    view.refreshMergedSpans();
    EXPECT_EQ(spanRects(view.spans()), (QVector<QRect>{QRect(0, 0, 1, 2), QRect(2, 8, 2, 2)}));
    model.setData(model.index(1, 0), 0, CorvaneTableView::MergeKeyRole);
    view.refreshMergedSpans();
    EXPECT_EQ(spanRects(view.spans()), (QVector<QRect>{QRect(2, 8, 2, 2)}));
}

// Rows and columns inserted or removed before a merged block move it; the block stays the merged
// one, and a span set by hand where the block used to start is the user's.
TEST(TableMerging, MovedMergedBlocksFollowTheirKeysAndSpareHandSetSpans)
{
    const struct
    {
        const char *name;
        std::function<void(QStandardItemModel &)> change;
        QRect handSet; // set at the block's former anchor (column 2, row 4)
    } cases[] = {
        {"rows inserted", [](QStandardItemModel &m) { m.insertRows(0, 1); }, QRect(2, 4, 2, 1)},
        {"rows removed", [](QStandardItemModel &m) { m.removeRows(0, 2); }, QRect(2, 4, 2, 1)},
        {"columns inserted", [](QStandardItemModel &m) { m.insertColumns(0, 1); },
         QRect(2, 4, 1, 2)},
        {"columns removed", [](QStandardItemModel &m) { m.removeColumns(0, 1); },
         QRect(2, 4, 1, 2)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStandardItemModel model;
        fillCells(model, 12, 5);
        CorvaneTableView view;
        view.resize(640, 400);
        view.setModel(&model);
        view.show();
        QApplication::processEvents();
        const auto setKey = [&](int row, int column, int key) {
            model.setData(model.index(row, column), key, CorvaneTableView::MergeKeyRole);
        };
        setKey(4, 2, 9);
        setKey(5, 2, 9);
        view.refreshMergedSpans();
        c.change(model);
        view.setSpan(c.handSet.top(), c.handSet.left(), c.handSet.height(), c.handSet.width());
        for (int row = 0; row < model.rowCount(); ++row)
            for (int column = 0; column < model.columnCount(); ++column)
                setKey(row, column, 0);
        setKey(8, 0, 7);
        setKey(9, 0, 7);
        view.refreshMergedSpans();
        EXPECT_EQ(spanRects(view.spans()), (QVector<QRect>{c.handSet, QRect(0, 8, 1, 2)}));
    }
}

} // namespace

namespace {

TEST_F(SizingFixture, DraggingACellBorderInsideTheTableResizesDownToTheContentsOnly)
{
    QWidget *cells = view.viewport();
    const int y = view.rowViewportPosition(2) + 5;
    const int border = view.columnViewportPosition(1) + view.columnWidth(1) - 1;
    sendMouse(cells, QEvent::MouseMove, QPoint(border, y), Qt::NoButton);
    EXPECT_FALSE(cells->testAttribute(Qt::WA_SetCursor)); // off by default

    view.setAllowCellBorderResize(true);
    const struct
    {
        QString text; // the longest text of the column
        int by;
        int expected; // -1: the column's contents
    } cases[] = {{QStringLiteral("1:1"), 30, 130},
                 {QStringLiteral("a text wider than thirty pixels"), -100, -1}};
    for (const auto &c : cases) {
        model.setData(model.index(4, 1), c.text);
        view.setColumnWidth(1, 100);
        const int edge = view.columnViewportPosition(1) + view.columnWidth(1) - 1;
        sendMouse(cells, QEvent::MouseMove, QPoint(edge, y), Qt::NoButton);
        EXPECT_EQ(cells->cursor().shape(), Qt::SplitHCursor);
        sendMouse(cells, QEvent::MouseButtonPress, QPoint(edge, y), Qt::LeftButton);
        sendMouse(cells, QEvent::MouseMove, QPoint(edge + c.by, y), Qt::LeftButton);
        ASSERT_NE(view.resizeTip(), nullptr);
        EXPECT_TRUE(view.resizeTip()->isVisible());
        sendMouse(cells, QEvent::MouseButtonRelease, QPoint(edge + c.by, y), Qt::NoButton);
        EXPECT_EQ(view.columnWidth(1), c.expected < 0 ? view.sizeHintForColumn(1) : c.expected);
        EXPECT_FALSE(view.resizeTip()->isVisible());
        EXPECT_EQ(int(view.state()), int(CorvaneTableView::NoState));
    }
    // The tip's window is the view's own and goes with it.
    EXPECT_EQ(view.resizeTip()->parentWidget(), &view);
    // Rows likewise.
    const int height = view.rowHeight(3);
    const int rowEdge = view.rowViewportPosition(3) + height - 1;
    const int x = view.columnViewportPosition(0) + 10;
    sendMouse(cells, QEvent::MouseMove, QPoint(x, rowEdge), Qt::NoButton);
    EXPECT_EQ(cells->cursor().shape(), Qt::SplitVCursor);
    dragDown(cells, QPoint(x, rowEdge), 12);
    EXPECT_EQ(view.rowHeight(3), height + 12);
}

// Sliding from where a column border crosses a row border along the row border shows the row
// cursor in place of the column one, so the press there resizes the row, not a column.
TEST_F(SizingFixture, ABorderCursorFollowsTheBorderUnderTheMouse)
{
    QWidget *cells = view.viewport();
    view.setAllowCellBorderResize(true);
    const int rowEdge = view.rowViewportPosition(3) + view.rowHeight(3) - 1;
    const int columnEdge = view.columnViewportPosition(1) + view.columnWidth(1) - 1;
    const int height = view.rowHeight(3);
    const int widths[] = {view.columnWidth(0), view.columnWidth(1)};
    sendMouse(cells, QEvent::MouseMove, QPoint(columnEdge, rowEdge), Qt::NoButton);
    EXPECT_EQ(cells->cursor().shape(), Qt::SplitHCursor);
    const int x = view.columnViewportPosition(1) + view.columnWidth(1) / 2;
    sendMouse(cells, QEvent::MouseMove, QPoint(x, rowEdge), Qt::NoButton);
    EXPECT_EQ(cells->cursor().shape(), Qt::SplitVCursor);
    dragDown(cells, QPoint(x, rowEdge), 10);
    EXPECT_EQ(view.rowHeight(3), height + 10);
    EXPECT_EQ(view.columnWidth(0), widths[0]);
    EXPECT_EQ(view.columnWidth(1), widths[1]);
}

} // namespace
