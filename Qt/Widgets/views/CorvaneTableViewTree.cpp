/*
 * Chooses the model the view shows: the application's own, a tree proxy over it, or a tree proxy
 * over a group proxy. Changes of model or mode all end in one installation routine that reads the
 * mode flags, so these are set before it is called. While proxies are in use the application's
 * model is remembered separately, and the index functions translate between the layers. Which rows
 * are expanded is kept in a draw info that outlives the proxies. Expanding or collapsing changes
 * that info first, then signals, and the layout is refreshed afterwards.
 */
#include "CorvaneGroupHeaderView.h"
#include "CorvaneGroupModel.h"
#include "CorvaneHeaderView.h"
#include "CorvaneTableView.h"
#include "CorvaneTableView_p.h"
#include "CorvaneTreeDrawInfo.h"
#include "CorvaneTreeModel.h"

#include <utility>

namespace {

// Leaves the state it is given when the scope ends, also when an exception passes.
class StateScope
{
public:
    StateScope(CorvaneAbstractItemView *view, CorvaneAbstractItemView::State state)
        : m_view(view)
    {
        m_view->setState(state);
    }
    // Goes to NoState, not back to the state found on entry, so an inner scope would also end the
    // state of an outer one.
    ~StateScope() { m_view->setState(CorvaneAbstractItemView::NoState); }
    StateScope(const StateScope &) = delete;
    StateScope &operator=(const StateScope &) = delete;

private:
    CorvaneAbstractItemView *m_view;
};

} // namespace

// ---- models ------------------------------------------------------------------------------

void CorvaneTableView::setModel(QAbstractItemModel *model)
{
    // Done here as well as in installModel, which returns before its own call when the same model
    // is set again in plain mode.
    revertOpenEditor();
    installModel(model);
}

void CorvaneTableView::revertOpenEditor()
{
    if (!isEditing())
        return;
    // The editor is looked up at the current index; if there is no widget, nothing is closed. The
    // revert hint discards the pending edit instead of committing it to a model about to be
    // replaced.
    if (QWidget *editor = indexWidget(currentIndex()))
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

CorvaneGroupModel *CorvaneTableView::newGroupModel(QAbstractItemModel *source)
{
    auto *group = new CorvaneGroupModel(source, this);
    connect(group, &CorvaneGroupModel::modelRebuild, this, &CorvaneTableView::reBuildTree);
    if (auto *header = qobject_cast<CorvaneGroupHeaderView *>(horizontalHeader()))
        connect(header, &CorvaneGroupHeaderView::groupChanged, group,
                &CorvaneGroupModel::groupChanged);
    return group;
}

// The draw info lives as long as tree mode is on, so installing the same model again keeps its
// rows' expansion. A replaced proxy is deleted: left alive it would go on writing its source's
// row changes into the draw info its successor shares.
void CorvaneTableView::installModel(QAbstractItemModel *applicationModel)
{
    auto &t = tableData()->tree;
    const bool layered = t.treeMode || t.groupMode;
    // Only plain mode can skip the work. With a tree or group mode on, setting the same model
    // again rebuilds the proxies.
    if (!layered && !t.treeModel && applicationModel == modelOrEmpty())
        return;
    revertOpenEditor();
    // Remembered only while proxies stand between the view and the application's model. In plain
    // mode it is null, and setGroupMode then falls back to model().
    setDataModel(layered ? applicationModel : nullptr);
    if (t.groupMode && t.treeModel && !t.groupModel && applicationModel) {
        // Grouping comes on in tree mode: the shown tree proxy stays, over the new group model.
        t.groupModel = newGroupModel(applicationModel);
        t.treeModel->setSourceModel(t.groupModel);
        return;
    }
    // Both members are cleared before new proxies are made, so index translation during the switch
    // does not go through the old ones. The old objects live on in locals, because the view still
    // shows one of them.
    CorvaneTreeModel *oldTree = std::exchange(t.treeModel, nullptr);
    CorvaneGroupModel *oldGroup = std::exchange(t.groupModel, nullptr);
    // Detached while the models change, so that the draw info does not hide sections of a header
    // whose model is being replaced. It is attached again after showModel.
    if (t.drawInfo)
        t.drawInfo->setRowHeader(nullptr);

    QAbstractItemModel *shown = applicationModel;
    if (t.treeMode) {
        if (t.groupMode && applicationModel)
            t.groupModel = newGroupModel(applicationModel);
        // With grouping on, the tree is built over the group rows; otherwise directly over the
        // application's model.
        QAbstractItemModel *treeSource =
            t.groupModel ? static_cast<QAbstractItemModel *>(t.groupModel) : applicationModel;
        if (!t.drawInfo) {
            t.drawInfo = new CorvaneTreeDrawInfo(this);
            t.drawInfo->setColumn(t.treeColumn);
        }
        // Setting the same source again is avoided, as the rows' expansion has to survive a
        // reinstall.
        if (t.drawInfo->model() != treeSource)
            t.drawInfo->setModel(treeSource);
        // With a null model no proxy is made and the view is given null, while the draw info stays
        // for the next model.
        if (treeSource) {
            t.treeModel = new CorvaneTreeModel(treeSource, this);
            t.treeModel->setDrawInfo(t.drawInfo);
            shown = t.treeModel;
        }
    }
    showModel(shown);
    if (t.drawInfo) {
        // The row header shows every section of the model it was just given.
        t.drawInfo->setRowHeader(verticalHeader());
        t.drawInfo->hideSectionsOfHiddenRows(0, t.drawInfo->rowCount() - 1);
    }
    // Deleted only now that showModel has moved the view to the new model, and the tree first,
    // since it may read from the group model.
    delete oldTree;
    delete oldGroup;
}

bool CorvaneTableView::isTreeMode() const
{
    return tableData()->tree.treeMode;
}

void CorvaneTableView::setTreeMode(bool on)
{
    auto &t = tableData()->tree;
    // Grouping depends on tree mode, so the tree cannot be switched while grouping is on.
    if (on == t.treeMode || t.groupMode)
        return;
    // Has to be read before the flag changes: in tree mode model() is the proxy, and the
    // application's model is found only in dataModel.
    QAbstractItemModel *application = t.treeMode ? t.dataModel.data() : model();
    t.treeMode = on;
    horizontalHeader()->setTreeMode(on);
    verticalHeader()->setTreeMode(on);
    if (!on && t.drawInfo) {
        // Dropped with tree mode, also when no model made a proxy: it stays the view's child
        // and follows nothing.
        t.drawInfo->setRowHeader(nullptr);
        t.drawInfo = nullptr;
    }
    installModel(application);
    viewport()->update();
}

bool CorvaneTableView::isGroupMode() const
{
    return tableData()->tree.groupMode;
}

void CorvaneTableView::setGroupMode(bool on)
{
    auto &t = tableData()->tree;
    // The request is dropped without notice while a filter or footer is visible, also when it
    // would turn grouping off.
    if (on == t.groupMode || filterVisible() || footerVisible())
        return;
    QAbstractItemModel *application = t.dataModel ? t.dataModel.data() : model();
    t.groupMode = on;
    CorvaneHeaderView *header = nullptr;
    if (on) {
        // Grouping shows a tree: tree mode comes on with it and stays when grouping ends.
        t.treeMode = true;
        auto *groupHeader = new CorvaneGroupHeaderView(this);
        connect(groupHeader, &CorvaneGroupHeaderView::groupChanged, this,
                &CorvaneTableView::groupChanged);
        header = groupHeader;
    } else {
        header = new CorvaneHeaderView(Qt::Horizontal, this);
    }
    header->setSectionsClickable(true);
    header->setHighlightSections(true);
    // The old header goes with the proxies it fed; the new one is given the new model below.
    header->setTreeMode(t.treeMode);
    verticalHeader()->setTreeMode(t.treeMode);
    // Must come before installModel, because newGroupModel connects groupChanged from whichever
    // header is installed at that moment.
    setHorizontalHeader(header);
    installModel(application);
    // Qt does not show a child widget by itself when it is created under a parent that is already
    // visible.
    if (!header->isVisible())
        header->show();
}

CorvaneTreeDrawInfo *CorvaneTableView::treeDrawInfo() const
{
    return tableData()->tree.drawInfo;
}

// Accepted only while there is no draw info yet; a second one is ignored and stays with the
// caller. The view becomes the parent of an accepted one. Installing it does not turn tree mode
// on.
void CorvaneTableView::setTreeDrawInfo(CorvaneTreeDrawInfo *info)
{
    auto &t = tableData()->tree;
    if (!info || t.drawInfo)
        return;
    info->setParent(this);
    t.drawInfo = info;
    info->setRowHeader(verticalHeader());
    info->setModel(model());
}

int CorvaneTableView::treeColumn() const
{
    return tableData()->tree.treeColumn;
}

int CorvaneTableView::treeLineStyle() const
{
    return tableData()->tree.lineStyle;
}

void CorvaneTableView::setTreeLineStyle(int style)
{
    auto &t = tableData()->tree;
    if (t.lineStyle == style)
        return;
    t.lineStyle = style;
    viewport()->update();
}

bool CorvaneTableView::treeSelectsDescendants() const
{
    return tableData()->tree.selectsDescendants;
}

void CorvaneTableView::setTreeSelectsDescendants(bool on)
{
    tableData()->tree.selectsDescendants = on;
}

QAbstractItemModel *CorvaneTableView::dataModel() const
{
    return tableData()->tree.dataModel;
}

void CorvaneTableView::setDataModel(QAbstractItemModel *model)
{
    tableData()->tree.dataModel = model;
}

QModelIndex CorvaneTableView::dataIndex(const QModelIndex &viewIndex) const
{
    const auto &t = tableData()->tree;
    // In plain mode, and for an index that is not the tree proxy's, there is nothing to translate
    // and the index comes back unchanged.
    if (!t.treeModel || viewIndex.model() != t.treeModel)
        return viewIndex;
    const QModelIndex source = t.treeModel->mapToSource(viewIndex);
    return t.groupModel && source.model() == t.groupModel ? t.groupModel->mapToSource(source)
                                                          : source;
}

// Gives an invalid index in group mode; shownIndexOf handles that case by going through the group
// model as well.
QModelIndex CorvaneTableView::viewIndexOf(const QModelIndex &dataIndex) const
{
    const auto &t = tableData()->tree;
    if (t.groupMode)
        return QModelIndex();
    if (t.treeModel)
        return t.treeModel->mapFromSource(dataIndex);
    return dataIndex;
}

QModelIndex CorvaneTableView::shownIndexOf(const QModelIndex &index) const
{
    // An index of the shown model passes through, so callers may hand in either kind.
    if (!index.isValid() || index.model() == model())
        return index;
    const auto &t = tableData()->tree;
    if (t.groupMode && t.groupModel && t.treeModel && index.model() == t.dataModel)
        return t.treeModel->mapFromSource(t.groupModel->mapFromSource(index));
    return viewIndexOf(index);
}

// Goes down one layer only: with grouping on the result belongs to the group model, unlike that of
// dataIndex. Without a tree proxy it is invalid.
QModelIndex CorvaneTableView::currentDataIndex() const
{
    const auto &t = tableData()->tree;
    return t.treeModel ? t.treeModel->mapToSource(currentIndex()) : QModelIndex();
}

void CorvaneTableView::subtreeSelectionRanges(const QModelIndex &first, const QModelIndex &last,
                                              QItemSelection &ranges, bool allSubtrees) const
{
    const CorvaneTreeDrawInfo *info = tableData()->tree.drawInfo;
    QAbstractItemModel *shown = model();
    if (!info || !shown || !first.isValid() || !last.isValid())
        return;
    // The two corners may come in either order, and the rows are limited to those the draw info
    // knows.
    const int top = qMax(0, qMin(first.row(), last.row()));
    const int bottom = qMin(qMax(first.row(), last.row()), info->rowCount() - 1);
    const QModelIndex parent = first.parent();
    int blockTop = -1;
    int blockBottom = -1;
    const auto flush = [&] {
        if (blockTop >= 0)
            ranges.append(QItemSelectionRange(shown->index(blockTop, first.column(), parent),
                                              shown->index(blockBottom, last.column(), parent)));
    };
    for (int row = top; row <= bottom; ++row) {
        // An expanded row is passed over unless all subtrees are wanted; a row that is not
        // expanded stands for the descendants hidden beneath it.
        if (!allSubtrees && info->isExpanded(row))
            continue;
        const int end = info->lastDescendantRow(row);
        // Rows that lie in the current block or touch it extend it. If row 2 reaches down to 4,
        // then rows 3 and 4 fall inside and row 5 follows on, giving one range from 2 to 5. qMax
        // keeps a short subtree inside the block from pulling its end back up.
        if (blockTop >= 0 && row <= blockBottom + 1) {
            blockBottom = qMax(blockBottom, end);
            continue;
        }
        flush();
        blockTop = row;
        blockBottom = end;
    }
    // The last block has no later row to close it.
    flush();
}

// ---- expanding and collapsing ------------------------------------------------------------

// Rows expand and collapse only in tree mode, also with a draw info installed from outside.
CorvaneTreeDrawInfo *CorvaneTableView::treeModeDrawInfo() const
{
    const auto &t = tableData()->tree;
    return t.treeMode ? t.drawInfo : nullptr;
}

// Reads the draw info whether tree mode is on or not; a row out of range counts as not expanded.
bool CorvaneTableView::isRowExpanded(int row) const
{
    const CorvaneTreeDrawInfo *info = tableData()->tree.drawInfo;
    return info && row >= 0 && row < info->rowCount() && info->isExpanded(row);
}

bool CorvaneTableView::setRowExpanded(int row, bool expand, bool notify)
{
    CorvaneTreeDrawInfo *info = treeModeDrawInfo();
    // A row already in the wanted state gives false and no signal, which is how callers know
    // whether the layout has to be refreshed.
    if (!info || row < 0 || row >= info->rowCount() || info->isExpanded(row) == expand)
        return false;
    // The state is left set on return; the caller ends it, through StateScope or, in dataChanged,
    // by hand.
    setState(expand ? ExpandingState : CollapsingState);
    if (expand)
        info->expand(row);
    else
        info->collapse(row);
    rowExpandChanged(row, expand, notify);
    return true;
}

// One row expanded or collapsed: rows came into view or went.
bool CorvaneTableView::changeRowExpansion(int row, bool expand, bool notify)
{
    if (!setRowExpanded(row, expand, notify))
        return false;
    refreshLayoutCache();
    return true;
}

void CorvaneTableView::expandRow(int row, bool notify)
{
    {
        // The inner block ends the state before the repaint is requested.
        StateScope busy(this, ExpandingState);
        changeRowExpansion(row, true, notify);
    }
    viewport()->update();
}

void CorvaneTableView::collapseRow(int row, bool notify)
{
    {
        StateScope busy(this, CollapsingState);
        changeRowExpansion(row, false, notify);
    }
    viewport()->update();
}

void CorvaneTableView::expandAll()
{
    setAllRowsExpanded(true);
}

void CorvaneTableView::collapseAll()
{
    setAllRowsExpanded(false);
}

// Every row that changes signals once; the row header changes once at the end.
void CorvaneTableView::setAllRowsExpanded(bool expand)
{
    CorvaneTreeDrawInfo *info = treeModeDrawInfo();
    if (!info)
        return;
    {
        StateScope busy(this, expand ? ExpandingState : CollapsingState);
        info->beginHeaderBatch();
        // Uses setRowExpanded rather than changeRowExpansion, so the layout is refreshed once
        // after the loop and not for each row.
        for (int row = 0; row < info->rowCount(); ++row)
            setRowExpanded(row, expand, true);
        info->endHeaderBatch();
    }
    refreshLayoutCache();
    viewport()->update();
}

void CorvaneTableView::rowExpandChanged(int row, bool expanded, bool notify)
{
    if (!notify)
        return;
    // The parameter hides the signal of the same name, hence the explicit this.
    if (expanded)
        emit this->expanded(row);
    else
        emit collapsed(row);
}

void CorvaneTableView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                   const QVector<int> &roles)
{
    // An empty role list, which in Qt means that every role may have changed, does not contain
    // ExpandedRole and so goes to the base class.
    if (!roles.contains(CorvaneTreeDrawInfo::ExpandedRole)) {
        CorvaneAbstractItemView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    if (topLeft.row() < 0 || bottomRight.row() < 0)
        return;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        // The expansion flag is read from column 0, whichever columns the change covers.
        const QVariant value = model()->index(row, 0).data(CorvaneTreeDrawInfo::ExpandedRole);
        changeRowExpansion(row, value.toBool(), true);
    }
    viewport()->update();
    // No StateScope is used here, so the state set by setRowExpanded is ended by hand.
    setState(NoState);
}

// ---- model rebuilds ------------------------------------------------------------------------

void CorvaneTableView::reBuildTree()
{
    // Runs when the group model signals a rebuild. The draw info is reset before the view updates,
    // so that the update works from the new rows.
    if (CorvaneTreeDrawInfo *info = tableData()->tree.drawInfo)
        info->reset(false);
    updateAll();
}

void CorvaneTableView::groupChanged(const QVector<int> &newGroup)
{
    // The tree is drawn in the first column that is not grouped, while the grouped columns
    // lead; otherwise in column 0.
    int column = 0;
    // Grouping by columns 0 and 1 gives column 2, by 0 and 2 gives column 1, and by 1 and 2 gives
    // column 0.
    while (newGroup.contains(column))
        ++column;
    tableData()->tree.treeColumn = column;
    viewport()->update();
}
