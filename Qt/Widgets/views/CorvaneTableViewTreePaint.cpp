/*
 * Measures, paints and hit-tests the table's tree column, using the depth and flags that the draw
 * info keeps for each row. Painting indents a cell by its level, fills the strip at the left with
 * lines, box or branch mark, hands the rest to the item delegate and returns that rest. A press
 * goes from point to row to box rectangle, then toggles the row. Painting and hit-testing compute
 * their offsets separately, so they must be changed together.
 */
#include "CorvaneDefaultItemDelegate.h"
#include "CorvaneHeaderView.h"
#include "CorvaneTableView.h"
#include "CorvaneTableView_p.h"
#include "CorvaneTreeDrawInfo.h"
#include "CorvaneTreeModel.h"

#include <QApplication>
#include <QPainter>

// The tree column: each row's content indents by its depth; a row with children gets an
// expand box; line style 2 joins the rows with lines, style 4 uses the style's branch marks.
namespace {

constexpr int levelIndent = 10;

enum LineStyle { NoDecoration = 0, Triangle = 1, Lines = 2, Boxes = 3, StyleBranches = 4 };

using Row = CorvaneTreeDrawInfo::Row;

bool has(const Row &row, CorvaneTreeDrawInfo::Flag flag)
{
    return row.flags & flag;
}

// Styles outside 1-3 mark no expand box (a press on its place still toggles the row).
bool drawsExpandBox(int lineStyle)
{
    return lineStyle == Triangle || lineStyle == Lines || lineStyle == Boxes;
}

} // namespace

// True when the cell lies in the tree column and its row has a parent or children; a childless
// top-level row gives false. The column is compared by its visual position.
bool CorvaneTableView::treeDecorates(const QModelIndex &index) const
{
    const auto &t = tableData()->tree;
    if (!t.treeMode || !t.drawInfo || index.row() >= t.drawInfo->rowCount() ||
        horizontalHeader()->visualIndex(index.column()) != t.treeColumn)
        return false;
    const Row &row = t.drawInfo->row(index.row());
    return row.parentRow >= 0 || has(row, CorvaneTreeDrawInfo::HasChildren);
}

// Gives -1 for a cell outside the tree column or the listed rows, since 0 is a valid depth. The
// column is visual, not logical.
int CorvaneTableView::treeColumnLevel(int row, int column) const
{
    const auto &t = tableData()->tree;
    if (!t.treeMode || !t.drawInfo || column != t.treeColumn || row < 0 ||
        row >= t.drawInfo->rowCount())
        return -1;
    return t.drawInfo->row(row).level;
}

// The tree column is a visual column: the width is that of the column shown there.
int CorvaneTableView::treeIndentWidth(int row, int column, bool fromModel) const
{
    if (fromModel)
        return treeModelIndent(row, column);
    const int level = treeColumnLevel(row, column);
    // Level 2 takes 10 * 2 + 17 = 37 pixels, cut to 30 in a column 30 wide.
    return level < 0 ? 0
                     : qMin(levelIndent * level + 17,
                            columnWidth(horizontalHeader()->logicalIndex(column)));
}

// The content's room as the tree proxy tells the row's depth: its source's ancestors.
int CorvaneTableView::treeModelIndent(int row, int column) const
{
    const auto &t = tableData()->tree;
    if (!t.treeMode || !t.treeModel || column != t.treeColumn)
        return 0;
    int level = 0;
    // Counts ancestors on the source side and needs no draw info; two ancestors give 40 pixels.
    for (QModelIndex at = t.treeModel->mapToSource(t.treeModel->index(row, column)).parent();
         at.isValid(); at = at.parent())
        ++level;
    return levelIndent * level + 20;
}

int CorvaneTableView::treeContentIndent(int row, int column) const
{
    const int level = treeColumnLevel(row, column);
    return level < 0 ? 0 : levelIndent * level + 20;
}

// Paints one cell of the tree column and returns the rectangle its content got. The draw info must
// exist and hold the row: treeDecorates tests both, this method neither.
QRect CorvaneTableView::drawTreeCell(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    const auto &t = tableData()->tree;
    const Row &row = t.drawInfo->row(index.row());
    const QRect cell = option.rect;
    const int x1 = cell.left();
    const int y1 = cell.top();
    const int x2 = cell.right();
    const int y2 = cell.bottom();
    const int level = row.level;
    auto *background = qobject_cast<CorvaneDefaultItemDelegate *>(itemDelegate());
    const auto panel = [&](const QRect &rect, QStyle::State state) {
        QStyleOptionViewItem opt = option;
        opt.rect = rect;
        opt.state = state;
        style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &opt, painter, this);
        return opt;
    };

    // Here the content starts right at the indent. At level 2, style 4 indents by 32 and its
    // branch mark covers offsets 22 to 31, ending just before the content.
    if (t.lineStyle == NoDecoration || t.lineStyle == StyleBranches) {
        const int indent = t.lineStyle == StyleBranches ? levelIndent * level + 12 : 0;
        const int height = rowHeight(index.row());
        const QRect strip(x1, y1, indent, height);
        if (indent > 0) {
            const QStyleOptionViewItem opt = panel(strip, option.state);
            if (background)
                background->drawBackground(painter, opt, index);
        }
        const QRect content(QPoint(x1 + indent, y1), QPoint(x2, y1 + height - 1));
        QStyleOptionViewItem opt = panel(content, option.state);
        itemDelegate(index)->paint(painter, opt, index);
        if (t.lineStyle == StyleBranches)
            drawBranchIndicator(
                painter, QRect(x1 + levelIndent * level + 2, y1, 10, content.height()), index);
        return content;
    }

    const int decoration =
        treeIndentWidth(index.row(), horizontalHeader()->visualIndex(index.column()));
    const QRect area(x1, y1, decoration, cell.height());
    {
        const QStyleOptionViewItem opt = panel(area, option.state);
        if (background)
            background->drawBackground(painter, opt, index);
    }
    // The expand box and the content's panel are drawn unselected; showing the selection there is
    // left to the delegate, which gets the full state.
    QStyleOptionViewItem unselected = option;
    unselected.state &= ~QStyle::State_Selected;
    // Horizontal centre of the box. At level 1 it is x1 + 18, and f - 10 = x1 + 8 is the centre of
    // a level 0 box, so a child's line drops from the middle of its parent's box.
    const int f = x1 + levelIndent * level + 8;
    const int mid = (y1 + y2) / 2;
    const int e = showGrid() ? 0 : 1;

    painter->save();
    const QColor lineColor =
        QColor::fromRgba(uint(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    QPen pen(lineColor, 0, gridStyle(), Qt::SquareCap, Qt::BevelJoin);
    painter->setPen(pen);
    // Some lines are drawn a little past the cell; the clip keeps them out of the content and the
    // neighbouring rows, and cuts what a narrow column has no room for.
    painter->setClipRect(area);
    const bool lines = t.lineStyle == Lines;
    const bool hasParent = row.parentRow >= 0;
    const bool hasChildren = has(row, CorvaneTreeDrawInfo::HasChildren);
    const bool expanded = has(row, CorvaneTreeDrawInfo::Expanded);
    // The elbow from the parent: down to the row's middle, then across to the left edge of the
    // box. With a later sibling the line goes on to the bottom.
    if (lines && hasParent) {
        painter->drawLine(f - 10, y1 - 2, f - 10, mid);
        painter->drawLine(f - 10, mid, f - 6, mid);
        if (has(row, CorvaneTreeDrawInfo::HasNextSibling))
            painter->drawLine(f - 10, y2 + e, f - 10, mid);
    }
    if (hasChildren) {
        drawExpandBox(painter, QRect(QPoint(f - 6, mid - 6), QPoint(f + 6, mid + 6)), expanded,
                      unselected);
        painter->setPen(pen);
        // Starts just below the box and runs at f, which is f - 10 for the children, so their
        // lines continue it.
        if (lines && expanded)
            painter->drawLine(f, mid + 7, f, y2 + e);
    } else if (lines && hasParent) {
        // With no box to draw, the line crosses the box's place as well.
        painter->drawLine(f - 6, mid, f + 7, mid);
    }
    if (lines && level > 0) {
        // Lines pass on to the later siblings of every ancestor below the top level.
        for (int a = row.parentRow; a >= 0; a = t.drawInfo->row(a).parentRow) {
            const Row &ancestor = t.drawInfo->row(a);
            // Top-level rows have no line joining them, so the walk ends there.
            if (ancestor.level == 0)
                break;
            if (has(ancestor, CorvaneTreeDrawInfo::HasNextSibling)) {
                // Equals the ancestor's own f - 10; x1 + 8 for level 1.
                const int x = x1 + levelIndent * ancestor.level - 2;
                painter->drawLine(x, y1 - 1, x, y2);
            }
        }
    }
    painter->restore();

    // For a cell 100 wide at x1 = 0 and level 1, decoration is 27, left is 26 and the right edge
    // 26 + 73 = 99, the cell's last pixel.
    const int left = x1 + levelIndent * level + 16;
    QRect content(QPoint(left, y1), QPoint(left + (cell.width() - decoration), y2));
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, this);
    // A wide focus margin can ask for more: with a margin of 5 the same cell wants 76 pixels
    // instead of 74, so the content is widened and pushed back to span 24 to 99.
    const int wanted = margin + columnWidth(index.column()) - decoration - 2;
    if (content.width() < wanted) {
        content.setWidth(wanted);
        if (content.right() > x2)
            content.moveRight(x2);
    }
    panel(content, unselected.state);
    QStyleOptionViewItem opt = option;
    opt.rect = content;
    itemDelegate(index)->paint(painter, opt, index);
    return content;
}

void CorvaneTableView::drawExpandBox(QPainter *painter, const QRect &box, bool expanded,
                                     const QStyleOptionViewItem &option) const
{
    if (!drawsExpandBox(tableData()->tree.lineStyle))
        return;
    painter->save();
    painter->setPen(QPen(Qt::black, 1, Qt::SolidLine));
    const int cx = box.center().x();
    const int cy = box.center().y();
    if (tableData()->tree.lineStyle == Triangle) {
        painter->setClipRect(box);
        if (expanded) {
            const QPoint corner[3] = {{cx + 2, cy - 2}, {cx + 2, cy + 2}, {cx - 2, cy + 2}};
            painter->drawLine(corner[0], corner[1]);
            painter->setRenderHint(QPainter::Antialiasing);
            painter->drawLine(corner[1], corner[2]);
            painter->drawLine(corner[2], corner[0]);
            painter->setRenderHint(QPainter::Antialiasing, false);
            painter->setPen(QPen(QColor(88, 88, 88), 0));
            painter->setBrush(QColor(88, 88, 88));
            painter->drawPolygon(corner, 3);
        } else {
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QColor(144, 144, 144));
            const QPoint corner[3] = {{cx - 2, cy - 2}, {cx + 3, cy + 2}, {cx - 2, cy + 6}};
            painter->drawPolygon(corner, 3);
        }
        painter->restore();
        return;
    }
    // The remaining styles use the style's unchecked check box as a frame and draw a minus into
    // it; the upright line for a collapsed row turns it into a plus.
    QStyleOptionViewItem opt = option;
    opt.rect = box;
    opt.state &= ~QStyle::State_HasFocus;
    opt.state |= QStyle::State_Off;
    QStyle *boxStyle = opt.widget ? opt.widget->style() : QApplication::style();
    boxStyle->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &opt, painter, opt.widget);
    painter->setPen(QPen(Qt::black, 1));
    painter->drawLine(cx - 3, cy, cx + 3, cy);
    if (!expanded)
        painter->drawLine(cx, cy - 3, cx, cy + 3);
    painter->restore();
}

// Builds its option from the view instead of the cell's option, then turns the row's flags into
// the states from which the style picks the shape of the mark.
void CorvaneTableView::drawBranchIndicator(QPainter *painter, const QRect &strip,
                                           const QModelIndex &index) const
{
    const auto *d = tableData();
    const Row &row = d->tree.drawInfo->row(index.row());
    QStyleOptionViewItem opt = viewOptions();
    opt.rect = strip;
    opt.state = QStyle::State_Item;
    if (isEnabled())
        opt.state |= QStyle::State_Enabled;
    if (window()->isActiveWindow())
        opt.state |= QStyle::State_Active;
    if (has(row, CorvaneTreeDrawInfo::HasNextSibling))
        opt.state |= QStyle::State_Sibling;
    if (has(row, CorvaneTreeDrawInfo::HasChildren))
        opt.state |= QStyle::State_Children;
    if (has(row, CorvaneTreeDrawInfo::Expanded))
        opt.state |= QStyle::State_Open;
    if (selectionModel() && selectionModel()->isSelected(index))
        opt.state |= QStyle::State_Selected;
    // A whole-row hover lights the row's branch mark too.
    if (selectionBehavior() == SelectRows && opt.showDecorationSelected &&
        d->hover.row() == index.row() && d->hover.parent() == index.parent())
        opt.state |= QStyle::State_MouseOver;
    const QPoint origin = painter->brushOrigin();
    // Pattern brushes are anchored at the brush origin, so it is set from the scroll offset for
    // styles that draw dotted branches. The painter is shared, hence the reset afterwards.
    if (verticalScrollMode() == ScrollPerPixel)
        painter->setBrushOrigin(0, verticalOffset());
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &opt, painter, this);
    painter->setBrushOrigin(origin);
}

// ---- the expand box hit ------------------------------------------------------------------

QRect CorvaneTableView::expandBoxRect(int row) const
{
    const auto &t = tableData()->tree;
    // An empty rectangle contains no point, so treeBoxRowAt answers -1 for such a row.
    if (row < 0 || !t.drawInfo || row >= t.drawInfo->rowCount())
        return QRect();
    const int column = horizontalHeader()->logicalIndex(t.treeColumn);
    // Starts at the painted box's left edge, f - 6, but takes the whole row height, so a press
    // above or below the box counts too. At level 1 it covers offsets 12 to 23.
    const int left = columnViewportPosition(column) + levelIndent * t.drawInfo->row(row).level + 2;
    return QRect(left, rowViewportPosition(row), 12, rowHeight(row) + 2);
}

int CorvaneTableView::treeBoxRowAt(const QPoint &point) const
{
    const auto &t = tableData()->tree;
    if (!t.drawInfo || horizontalHeader()->visualIndexAt(point.x()) != t.treeColumn)
        return -1;
    const int row = rowAt(point.y());
    return expandBoxRect(row).contains(point) ? row : -1;
}

// False means that the press hit no box place of a row with children. True means either that a row
// was toggled, or that nothing was done because another interaction was running or the point lay
// outside the viewport.
bool CorvaneTableView::treeBoxPressed(const QPoint &point)
{
    if ((state() != NoState && state() != EditingState) || !viewport()->rect().contains(point))
        return true;
    const int row = treeBoxRowAt(point);
    if (row < 0 || !(treeDrawInfo()->row(row).flags & CorvaneTreeDrawInfo::HasChildren))
        return false;
    if (isRowExpanded(row))
        collapseRow(row, true);
    else
        expandRow(row, true);
    // Toggling changes which rows take up room, so the geometry is brought up to date before the
    // repaint.
    updateGeometries();
    viewport()->update();
    return true;
}
