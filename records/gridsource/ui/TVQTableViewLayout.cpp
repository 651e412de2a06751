// The table view's layout from the grid setting: display options, columns, frozen rows and
// columns, the sort indicator, the title rows as header levels, the row header, and the row
// state (collapsed rows, row heights) restored after every reset.
#include "TVQTableView.h"

#include "CorvaneMultiHeaderView.h"
#include "CorvaneTreeDrawInfo.h"
#include "GFooterView.h"
#include "TVQDataSourceModel.h"
#include "TVQGridDataSource.h"
#include "TVQGridDisplayOptions.h"
#include "XKQColSettings.h"
#include "XKQTitleRows.h"

#include <QScopedValueRollback>

namespace {

// The grid columns of the setting's columns of one size type; null when there are none (the
// view sizes rows by an empty list of columns down to their minimum).
GIntList *sizeTypeColumns(const TVQGridDataSource *grid, XKQColSizeType type)
{
    GIntList columns;
    const int fixed = grid->fixedCols();
    for (int position : grid->gridSetting()->colSettings()->sizeTypeColumns(type)) {
        const int column = grid->gridColumnOf(position + fixed);
        if (column >= 0)
            columns.append(column);
    }
    return columns.isEmpty() ? nullptr : new GIntList(columns);
}

// The next row node in depth-first order after the node's subtree; null at the end.
TVQCustomRowNode *nextAfterSubtree(TVQCustomRowNode *node)
{
    for (; node && node->parent(); node = node->parent()) {
        if (node->index() + 1 < node->parent()->childCount())
            return node->parent()->childAt(node->index() + 1);
    }
    return nullptr;
}

} // namespace

void TVQTableView::applyDisplayOptions()
{
    const TVQGridDataSource *grid = gridDataSource();
    const TVQGridSetting *setting = grid ? grid->gridSetting() : nullptr;
    if (!setting)
        return;
    applyGridDisplayOptions(*this, *setting);
    applyGridLineOptions(*this, *setting);
    setContentWidthColumns(sizeTypeColumns(grid, cstSuitColWidth));
    setAutoHeightColumns(sizeTypeColumns(grid, cstSuitRowHeight));
    setFitColumns(sizeTypeColumns(grid, cstFitColWidth));
    setSortingEnabled(setting->allowSort());
    setFooterVisible(grid->totalRowAtFooter());
    if (footerVisible() && grid->isActive())
        setFooterRowCount(grid->totalRowCount());
    if (!isGroupMode())
        setTreeMode(setting->option(goShowAsTree));
}

void TVQTableView::refreshLayout(bool reapply, bool force)
{
    TVQGridDataSource *grid = activeGrid();
    if (!grid || !grid->gridSetting())
        return;
    if (force || !m_layoutApplied) {
        m_layoutApplied = true;
        applyLayout();
    }
    if (!reapply)
        return;
    applyMerges();
    // Rows inserted since the last sort take their places.
    if (grid->currentSortColumn() >= 0 && !grid->sortState().sorting)
        grid->resort();
    bool ascending = true;
    const int column = grid->currentSortColumn(&ascending);
    // Order and section without the indicator's change signal: that would sort again.
    horizontalHeader()->setSortIndicatorOrder(ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    horizontalHeader()->setSortIndicatorSection(column);
}

void TVQTableView::applyLayout()
{
    TVQGridDataSource *grid = gridDataSource();
    const QScopedValueRollback<bool> applying(m_applyingLayout, true);
    const int columns = model() ? model()->columnCount() : 0;
    for (int column = 0; column < columns; ++column) {
        const bool visible = grid->isColumnVisible(column);
        setColumnHidden(column, !visible);
        if (!visible)
            continue;
        const bool automatic =
            lastVisibleColumn() != -1 &&
            ((contentWidthColumns() && contentWidthColumns()->contains(column)) ||
             (fitColumns() && fitColumns()->contains(column)));
        if (!automatic && grid->columnWidth(column) > 0)
            setColumnWidth(column, grid->columnWidth(column));
    }
    setFixedColCount(grid->fixedEditCols());
    setFixedRowCount(grid->fixedEditRows());
    grid->applyInitialSort();
    applyRowHeader();
    applyHeaderHeights();
}

// Cells of a row with one non-zero merge id side by side show as one.
void TVQTableView::applyMerges()
{
    TVQDataSource *source = dataSourceModel()->dataSource();
    TVQCustomRowNode *root = source->rootNode();
    clearSpans();
    for (int row = 0; row < root->childCount(); ++row) {
        const QModelIndex shown = viewIndexOf(dataSourceModel()->index(row, 0));
        if (!shown.isValid())
            continue;
        int start = 0;
        for (int column = 1; column <= source->columnCount(); ++column) {
            const int first = source->mergeStyle(root, row, start);
            const bool same = column < source->columnCount() && first != 0 &&
                              source->mergeStyle(root, row, column) == first;
            if (same)
                continue;
            if (column - start > 1)
                setSpan(shown.row(), start, 1, column - start);
            start = column;
        }
    }
}

// The row header has one column per frozen setting column; two or more show as levels of a
// multi-row header, each row's text split at "|", in the body and in the footer strip alike.
void TVQTableView::applyRowHeader()
{
    const int headerColumns = gridDataSource()->fixedCols();
    verticalHeader()->setVisible(headerColumns > 0);
    if (headerColumns < 2 || qobject_cast<CorvaneMultiHeaderView *>(verticalHeader()))
        return;
    auto *header = new CorvaneMultiHeaderView(Qt::Vertical, this);
    header->setSectionsClickable(true);
    header->setHighlightSections(true);
    setVerticalHeader(header);
    connect(header, &CorvaneHeaderView::sectionResized, this, &TVQTableView::storeRowHeight);
    if (CorvaneTreeDrawInfo *info = treeDrawInfo())
        info->setRowHeader(header);
    GFooterView *footer = footerView();
    auto *footerHeader = new CorvaneMultiHeaderView(Qt::Vertical, footer);
    footer->setVerticalHeader(footerHeader);
    connect(footerHeader, &CorvaneHeaderView::drawWidthChanged, header,
            &CorvaneHeaderView::setDrawWidth);
    footer->setRowHeaderWidth(header->sizeHint().width());
    // The new header handles resets after the view: rows are restored after it.
    followResetsLast();
}

// Each title row keeps its height: the upper levels of the column header and the header's
// own bottom level.
void TVQTableView::applyHeaderHeights()
{
    TVQGridDataSource *grid = activeGrid();
    if (!grid || !grid->gridSetting())
        return;
    auto *multi = qobject_cast<CorvaneMultiHeaderView *>(horizontalHeader());
    if (!multi) {
        horizontalHeader()->setMinimumHeight(grid->titleRowHeight(0));
        return;
    }
    const int upper = multi->levelHeaders().size();
    QVector<int> heights;
    for (int level = 0; level < upper; ++level)
        heights.append(grid->titleRowHeight(level) + 1);
    if (grid->gridSetting()->titleRows()->count() > 0)
        heights.append(grid->titleRowHeight(upper) + 1);
    multi->setLevelMinimumHeights(heights);
    for (int level = 0; level < upper; ++level)
        multi->levelHeaders().at(level)->setMinimumHeight(heights.at(level));
    if (heights.size() > upper)
        multi->setMinimumHeight(heights.at(upper));
}

void TVQTableView::restoreRows()
{
    if (dataSourceModel()->dataSource()->rootNode()->childCount() == 0)
        return;
    const QScopedValueRollback<bool> applying(m_applyingLayout, true);
    restoreExpandedRows();
    restoreRowHeights();
}

// The rows collapsed in the data source are collapsed in the view's tree, whose refill showed
// every row. A collapsed row's subtree is stepped over in both.
void TVQTableView::restoreExpandedRows()
{
    CorvaneTreeDrawInfo *info = treeDrawInfo();
    if (!info)
        return;
    info->beginHeaderBatch();
    int position = 0;
    TVQCustomRowNode *node = dataSourceModel()->dataSource()->rootNode()->childAt(0);
    while (node && position < info->rowCount()) {
        if (node->isExpanded()) {
            if (!info->isExpanded(position))
                info->expand(position);
            ++position;
            node = node->nextNode();
        } else {
            if (info->isExpanded(position))
                position = info->collapse(position);
            else
                position = info->lastDescendantRow(position) + 1;
            node = nextAfterSubtree(node);
        }
    }
    info->endHeaderBatch();
}

// Heights set by hand, kept by the row nodes; total rows shown in the footer strip take theirs
// there.
void TVQTableView::restoreRowHeights()
{
    TVQDataSource *source = dataSourceModel()->dataSource();
    const int bodyRows = model() ? model()->rowCount() : 0;
    const int footerFirst = source->rootNode()->childCount() - footerRowCount();
    int row = 0;
    for (TVQCustomRowNode *node = source->firstNode(); node; node = node->nextNode()) {
        const bool inFooter = footerVisible() && node->isTopLevel() && node->isTotalRow() &&
                              node->index() >= footerFirst;
        if (inFooter) {
            footerView()->setRowHeight(node->index() - footerFirst,
                                       source->rowHeight(source->rootNode(), node->index()));
            continue;
        }
        if (node->rowHeight() != -1 && row < bodyRows)
            setRowHeight(row, node->rowHeight());
        ++row;
    }
}
