// Renders the headers, the default delegate's cells and the popups into
// <build>/screenshots/, for a person to look at.
#include "CorvaneDefaultItemDelegate.h"
#include "CorvaneHeaderView.h"
#include "CorvaneMultiHeaderView.h"
#include "GCommentFrame.h"
#include "GHintFrame.h"
#include "TestGridView.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

// Creates the directory with its parents if needed; an existing one is fine. The macro must be a
// string literal, since it is joined with the slash at compile time.
QString screenshotPath(const QString &name)
{
    QDir().mkpath(QStringLiteral(LOFTWISE_SCREENSHOT_DIR));
    return QStringLiteral(LOFTWISE_SCREENSHOT_DIR "/") + name;
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves only this function, and
// the calling test goes on.
void save(QWidget &widget, const QString &name)
{
    widget.show();
    // Handles the events that showing the widget has queued, so that the picture is taken after
    // them.
    QApplication::processEvents();
    const QPixmap picture = widget.grab();
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.save(screenshotPath(name)));
}

TEST(ViewsScreenshot, MultiRowHeaderTwoLevelsTwoFrozenScrolled)
{
    // The bar separates the levels of a caption: neighbours with the same first part, such as the
    // three Wall columns, belong under one upper cell. Captions without a bar have a single level.
    const QStringList captions{"No.",          "Name",           "Wall|Length", "Wall|Height",
                               "Wall|Area",    "Slab|Thickness", "Slab|Area",   "Beam|Span",
                               "Beam|Section", "Beam|Grade",     "Remark"};
    // The model needs rows as well, because a cell in row 1 is selected below.
    QStandardItemModel model(4, captions.size());
    for (int c = 0; c < captions.size(); ++c)
        model.setHeaderData(c, Qt::Horizontal, captions[c]);
    model.setHeaderData(3, Qt::Horizontal, QColor(255, 230, 200), Qt::BackgroundRole);
    CorvaneMultiHeaderView header(Qt::Horizontal);
    header.setModel(&model);
    header.setFixedSectionCount(2);
    header.resizeSection(0, 50);
    header.setSortIndicatorShown(true);
    header.setSortIndicator(4, Qt::AscendingOrder);
    header.rebuildSpans();
    header.show();
    header.resize(620, header.drawWidth());
    header.setOffset(160);
    // Laid out again after the resize and the scroll, since both change which sections are in
    // view.
    header.layoutVisibleSpans();
    // Column 6 intersects the selection: its spans carry the highlight.
    header.selectionModel()->select(model.index(1, 6), QItemSelectionModel::Select);
    save(header, QStringLiteral("views_multiheader.png"));
    EXPECT_EQ(header.gridRowCount(), 2);
}

TEST(ViewsScreenshot, HeaderWithModelAndDelegateCells)
{
    QStandardItemModel model(5, 5);
    const QStringList titles{"Text", "Integer", "Double", "Checked", "Date"};
    for (int c = 0; c < 5; ++c)
        model.setHeaderData(c, Qt::Horizontal, titles[c]);
    // Each column holds another value type, so the delegate has text, whole and fractional
    // numbers, booleans and dates to draw.
    for (int r = 0; r < 5; ++r) {
        model.setData(model.index(r, 0), QStringLiteral("Beam B%1").arg(r + 1));
        model.setData(model.index(r, 1), 1200 * (r + 1));
        model.setData(model.index(r, 2), 0.25 * (r + 1));
        model.setData(model.index(r, 3), r % 2 == 0);
        model.setData(model.index(r, 4), QDate(2026, 12, r + 1));
        model.setHeaderData(r, Qt::Vertical, QString::number(r + 1));
    }
    // Declared before the headers and the grid: these are its children on the stack and must be
    // destroyed first, or the frame would delete them itself.
    QWidget frame;
    frame.resize(470, 160);
    QPalette pal = frame.palette();
    pal.setColor(QPalette::Window, Qt::white);
    frame.setPalette(pal);
    // Without this a child widget or frame would not paint the white window colour set above.
    frame.setAutoFillBackground(true);
    CorvaneHeaderView columns(Qt::Horizontal, &frame);
    columns.setModel(&model);
    columns.setDefaultSectionSize(TestGridView::CellWidth);
    columns.setGridLineWidth(0);
    columns.setSortIndicatorShown(true);
    columns.setSortIndicator(1, Qt::DescendingOrder);
    CorvaneHeaderView rows(Qt::Vertical, &frame);
    rows.setModel(&model);
    rows.setDefaultSectionSize(TestGridView::CellHeight);
    rows.setGridLineWidth(0);
    rows.setUseTableGrid(true);
    rows.setGradient(true);
    rows.setSectionColor(QColor(120, 170, 230), 2);
    TestGridView grid(&frame);
    grid.setModel(&model);
    // The view does not take ownership of a delegate; the grid deletes this one as its parent.
    grid.setItemDelegate(new CorvaneDefaultItemDelegate(&grid));
    grid.setFrameStyle(QFrame::NoFrame);
    const int top = columns.drawWidth();
    const int left = qMax(rows.drawWidth(), 30);
    // The headers and the grid use the same cell sizes and meet at (left, top), so each section
    // lines up with its row or column.
    columns.setGeometry(left, 0, 5 * TestGridView::CellWidth, top);
    rows.setGeometry(0, top, left, 5 * TestGridView::CellHeight);
    grid.setGeometry(left, top, 5 * TestGridView::CellWidth, 5 * TestGridView::CellHeight);
    // Both headers share the grid's selection, so selecting rows and columns 1 to 2 reaches them
    // too. This needs the same model in all three views.
    columns.setSelectionModel(grid.selectionModel());
    rows.setSelectionModel(grid.selectionModel());
    grid.selectionModel()->select(QItemSelection(model.index(1, 1), model.index(2, 2)),
                                  QItemSelectionModel::Select);
    save(frame, QStringLiteral("views_header_cells.png"));
}

TEST(ViewsScreenshot, CommentAndHintPopups)
{
    // The owner is never shown; only the popups are rendered.
    QWidget owner;
    owner.resize(200, 100);
    GCommentFrame comment(&owner, QPoint(0, 0));
    comment.setCommentText(QStringLiteral("Checked against the drawings on site; the span "
                                          "differs by 20 mm."));
    comment.move(QPoint(10, 10));
    save(comment, QStringLiteral("views_comment_popup.png"));
    // Starts with an empty text, so what is drawn and read back below comes from setHintText.
    GHintFrame hint(&owner, QPoint(0, 0), QString());
    hint.setHintText(QStringLiteral("Concrete grade C30, cover 25 mm"));
    save(hint, QStringLiteral("views_hint_popup.png"));
    EXPECT_EQ(hint.hintText(), QStringLiteral("Concrete grade C30, cover 25 mm"));
}

} // namespace
