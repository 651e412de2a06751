/*
 * Connects the tree to the UI bus in both directions and handles its selection and material
 * actions. Incoming commands pass handleCommand and dispatchCommand, which load rows, change check
 * boxes or mirror the viewer's selection. A selection made in the tree goes through slotZoomToEDO
 * to sendOwnSelection, which turns the selected rows into EDO ids and sends them. Two guards keep
 * these directions from feeding each other: m_ownSelection during a send, and a disconnected
 * selection signal during mirroring. The item maps hold plain pointers into the model, so their
 * entries must go whenever the rows do.
 */
#include "DLXEDOTreeWnd.h"

#include "DLXAppPaths.h"
#include "DLXCustomUIEvent.h"
#include "DLXEDOTreeDelegate.h"
#include "DLXEdoData.h"
#include "DLXMaterialSelect.h"
#include "DLXModelDataManager.h"
#include "DLXModifiedEDOTree.h"
#include "DLXPanelBusIds.h"
#include "DLXProject.h"
#include "DLXSegmentScope.h"
#include "DLXShellPictures.h"
#include "DLXSlicedEdoData.h"
#include "DLXUIEventDispatcher.h"
#include "XKQDialogs.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QStandardItemModel>

namespace {

// SetMaterial is sent by this window; the others are received and are registered in the
// constructor.
enum EdoTreeBusId : int {
    ShowFloors = 258,
    ShowFloorsOfSegments = 260,
    ShowSegmentsSliced = 261,
    ShowElementTypes = 275,
    SetMaterial = 364,
    ShowEdoIds = 4352,
    ShowSegments = 4354,
    ShowFloorsAndSpecialties = 4355,
};

QString edoFloorFilter(quint64 floorId)
{
    return QStringLiteral("FloorID = %1").arg(floorId);
}

} // namespace

DLXEDOTreeWnd::DLXEDOTreeWnd(QWidget *parent, DLXUIEventDispatcher *dispatcher)
    : QMainWindow(parent)
    , DLXCommonUIBase(dispatcher)
    , m_model(new QStandardItemModel(this))
    , m_view(new DLXModifiedEDOTree(this))
    , m_delegate(new DLXEDOTreeDelegate(m_view))
{
    qRegisterMetaType<IdSet>("DLXEDOTreeWnd::IdSet");
    const char *linkPictures[] = {"UnLink.png", "Link.png", "PartLink.png"};
    // The array order is the mapping: link state 0 shows UnLink, 1 shows Link and 2 shows
    // PartLink.
    for (int state = 0; state < 3; ++state)
        m_linkIcons[state] = QIcon(shellPicture(toolbarIconPath(QLatin1String(linkPictures[state]))));

    setCentralWidget(m_view);
    applyColumns();
    m_view->setModel(m_model);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    QPalette palette = m_view->palette();
    // The selection stays green while the tree has no focus.
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, QColor(100, 255, 100));
    m_view->setPalette(palette);
    m_view->setItemDelegate(m_delegate);

    connect(m_view, &DLXModifiedEDOTree::sigGetSelection, this, &DLXEDOTreeWnd::slotOnGetSelectedIDs);
    connect(m_view, &DLXModifiedEDOTree::sigGetDeselection, this,
            &DLXEDOTreeWnd::slotOnDeselectedIDs);
    connect(m_delegate, &DLXEDOTreeDelegate::sigButtonTriggered, this,
            &DLXEDOTreeWnd::slotEditMaterial);
    connect(m_view, &QTreeView::clicked, this, &DLXEDOTreeWnd::slotCheckStateChanged);
    connect(m_view, &QTreeView::expanded, this, &DLXEDOTreeWnd::slotNodeExpanded);
    connect(m_view, &QTreeView::collapsed, this, &DLXEDOTreeWnd::slotNodeCollapsed);
    // Has to follow setModel, which gives the view its selection model. Before that
    // connectSelection finds none and returns without connecting.
    connectSelection(true);

    if (dispatcher) {
        for (int id : {int(ShowEdoIds), int(ShowFloorsAndSpecialties), int(ShowSegments),
                       int(ShowFloors), int(ShowElementTypes), 257, int(ShowSegmentsSliced),
                       int(ShowFloorsOfSegments), int(panelbus::SelectionChanged)})
            dispatcher->registerEvent(id, this);
    }
}

DLXEDOTreeWnd::~DLXEDOTreeWnd() = default;

void DLXEDOTreeWnd::connectSelection(bool on)
{
    QItemSelectionModel *selection = m_view->selectionModel();
    if (!selection)
        return;
    // Unique: connecting again after a model change never doubles the sends.
    if (on)
        connect(selection, &QItemSelectionModel::selectionChanged, this,
                &DLXEDOTreeWnd::slotZoomToEDO, Qt::UniqueConnection);
    else
        disconnect(selection, &QItemSelectionModel::selectionChanged, this,
                   &DLXEDOTreeWnd::slotZoomToEDO);
}

void DLXEDOTreeWnd::handleCommand(int commandId, std::vector<quint64> *params)
{
    // The echo of the window's own selection, announced while it is being sent, is not ours
    // to mirror; anything after the sends is handled.
    if (m_ownSelection || !params)
        return;
    dispatchCommand(commandId, params);
}

void DLXEDOTreeWnd::dispatchCommand(int commandId, std::vector<quint64> *params)
{
    // In check mode the announced floors change check boxes instead of rows, and sliced segments
    // and element types only recompute the states. The three cases that load EDO ids, segments, or
    // floors with specialties act the same in both modes.
    const bool checkMode = m_options & CheckStateMode;
    switch (commandId) {
    case ShowFloors:
        if (checkMode) {
            checkFloors(*params);
        } else {
            loadFloors(*params, true);
            m_slicedEdoFlag = 0;
        }
        break;
    case ShowFloorsOfSegments:
        if (project()) {
            const DLXSegmentScope scope = segmentScope(*project(), *params);
            loadFloorsAndSpecialties(scope.floorIds, scope.specialtyCodes, true);
        }
        break;
    case ShowSegmentsSliced:
        if (checkMode) {
            recomputeAllTopLevel();
        } else {
            loadSegments(*params, true);
            m_slicedEdoFlag = 1;
        }
        break;
    case ShowElementTypes:
        if (checkMode)
            recomputeAllTopLevel();
        else
            filterElementTypes(*params);
        break;
    case panelbus::SelectionChanged:
        if (m_options & SyncViewerSelection)
            mirrorViewerSelection(*params);
        break;
    case ShowEdoIds:
        loadEdoIds(*params, true);
        break;
    case ShowSegments:
        loadSegments(*params, true);
        break;
    case ShowFloorsAndSpecialties: {
        // The two parameters are handles to lists, floors first and specialty codes second. With
        // fewer than two, or when either yields no object, the command is ignored.
        const auto *floors = params->size() >= 2 ? busObject<std::vector<quint64>>((*params)[0]) : nullptr;
        const auto *codes = params->size() >= 2 ? busObject<std::vector<quint64>>((*params)[1]) : nullptr;
        if (floors && codes)
            loadFloorsAndSpecialties(*floors, *codes, true);
        break;
    }
    default:
        break;
    }
}

void DLXEDOTreeWnd::checkFloors(const std::vector<quint64> &floorIds)
{
    // Every loaded floor is set, not just the announced ones. With floors 3, 5 and 7 loaded and
    // {5} announced, 5 and its subtree become checked while 3 and 7 are unchecked. An announced
    // floor without a node is ignored.
    const std::unordered_set<quint64> shown(floorIds.begin(), floorIds.end());
    for (const auto &entry : m_floors) {
        const bool checked = shown.count(entry.first) > 0;
        entry.second->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        propagateCheckDown(checked, entry.second->index());
    }
    recomputeAllTopLevel();
}

QStandardItem *DLXEDOTreeWnd::revealEdoItem(quint64 id)
{
    // An id the project has not loaded ends the mirroring, also where the tree still has its row.
    DLXModelDataManager *data = project() ? project()->modelDataManager() : nullptr;
    if (!data || (!data->edo(id) && !data->slicedEdo(id)))
        return nullptr;
    // EDO rows exist only below expanded nodes, so an id without a row needs its parent opened
    // first. The parent is looked for from the deepest level up: the owning EDO of a slice, then
    // the element, then the element type.
    if (QStandardItem *item = edoItem(id))
        return item;
    // ownerEdo stays 0 for a plain EDO, which keeps it out of the slice lookup below.
    quint64 elementId = 0, floorId = 0, typeId = 0, ownerEdo = 0;
    if (const DLXEdoData *edo = data->edo(id)) {
        elementId = edo->elementId();
        floorId = edo->floorId();
        typeId = edo->elementTypeId();
    } else if (const DLXSlicedEdoData *slice = data->slicedEdo(id)) {
        // A slice sits where its EDO sits.
        ownerEdo = slice->edoId();
        const DLXEdoData *owner = data->edo(ownerEdo);
        elementId = owner ? owner->elementId() : 0;
        floorId = slice->edoFloorId();
        typeId = slice->edoElementTypeId();
    } else {
        return nullptr;
    }
    QStandardItem *node = nullptr;
    if (m_slicedEdoFlag == 1 && ownerEdo)
        node = edoItem(ownerEdo);
    if (!node)
        node = elementItem(elementId, floorId);
    if (!node)
        node = elementTypeItem(typeId, floorId);
    if (!node)
        return nullptr;
    slotNodeExpanded(node->index()); // loads at once, whatever the view does with the expansion
    m_view->expand(node->index());
    // Looked up again because the expansion may just have created the row; it stays null if the
    // node did not bring it.
    return edoItem(id);
}

void DLXEDOTreeWnd::mirrorViewerSelection(const std::vector<quint64> &ids)
{
    // clearSelection below already emits selectionChanged, so the signal must be off before it, or
    // the viewer's own selection would be sent back to it.
    connectSelection(false);
    m_view->selectionModel()->clearSelection();
    // Rows are gathered first and selected in one call. The ranges hold persistent indexes, so
    // they stay on their rows when revealing a later id inserts others.
    QItemSelection rows;
    for (quint64 id : ids) {
        QStandardItem *item = revealEdoItem(id);
        // Rows found before the stop are still selected: for ids 4, 9, 6 where 9 yields no item,
        // only 4 is.
        if (!item)
            break;
        const QModelIndex first = item->index();
        // The whole row, material cell included.
        rows.select(first, first.sibling(first.row(), m_model->columnCount(first.parent()) - 1));
        if (ids.size() == 1) {
            ensureParentsExpanded(item);
            m_view->scrollTo(first);
        }
    }
    m_view->selectionModel()->select(rows, QItemSelectionModel::Select);
    connectSelection(true);
}

void DLXEDOTreeWnd::filterElementTypes(const std::vector<quint64> &codes)
{
    // First drops the type nodes whose code is not listed, then builds the listed ones that a
    // loaded floor lacks. With codes {2, 5} and a floor showing types 2 and 3, node 3 goes, node 2
    // stays untouched and 5 is built from the records.
    const std::unordered_set<quint64> kept(codes.begin(), codes.end());
    for (auto entry = m_elementTypes.begin(); entry != m_elementTypes.end();) {
        if (kept.count(entry->first.first)) {
            ++entry;
            continue;
        }
        dropElementTypeNode(entry->second);
        entry = m_elementTypes.erase(entry);
    }
    std::vector<quint64> floors;
    for (const auto &entry : m_floors)
        floors.push_back(entry.first);
    for (quint64 floorId : floors) {
        for (quint64 code : codes) {
            if (elementTypeItem(code, floorId))
                continue;
            for (const TVQRecord &edo : DLXEdoTreeRecords::select(
                     m_records.edos(), QStringLiteral("(FloorID = %1) and (ElementTypeID = %2)")
                                           .arg(floorId)
                                           .arg(code)))
                addEdo(edo, true);
        }
    }
}

void DLXEDOTreeWnd::dropElementTypeNode(QStandardItem *typeItem)
{
    // A type node sits below a specialty and that below a floor, so the floor is two levels up.
    // Element keys need it because the same element id can occur on several floors.
    const quint64 floorId = m_model->data(typeItem->index().parent().parent(), kIdRole).toULongLong();
    // Walks the subtree to take EDOs and elements out of their maps before removeRow deletes the
    // items, since edoItem and elementItem would otherwise return dangling pointers. The type's
    // own entry in m_elementTypes is left to the caller, which is iterating over that map.
    std::vector<QStandardItem *> pending{typeItem};
    while (!pending.empty()) {
        QStandardItem *item = pending.back();
        pending.pop_back();
        for (int row = 0; row < item->rowCount(); ++row) {
            QStandardItem *child = item->child(row);
            const int kind = child->data(kKindRole).toInt();
            const quint64 id = child->data(kIdRole).toULongLong();
            if (kind == NodeEdo)
                m_edoItems.erase(id);
            else if (kind == NodeElement)
                m_elements.erase(FloorKey(id, floorId));
            pending.push_back(child);
        }
    }
    typeItem->parent()->removeRow(typeItem->row());
}

void DLXEDOTreeWnd::slotZoomToEDO(const QItemSelection &)
{
    if (m_options & ZoomOnSelect)
        sendOwnSelection();
}

void DLXEDOTreeWnd::sendOwnSelection()
{
    // The flag lasts exactly as long as the sends: the 3D view answers within them.
    m_ownSelection = true;
    // The old selection is cleared before the new one is sent. Zooming needs exactly one id, while
    // SelectEdos goes out for any number, including an empty list.
    sendUICommand(panelbus::ClearSelection);
    const IdSet &selected = collectSelectedEdoIds();
    const std::vector<quint64> ids(selected.begin(), selected.end());
    if (ids.size() == 1)
        sendUICommand(panelbus::ZoomToEdo, ids);
    sendUICommand(panelbus::SelectEdos, ids);
    m_ownSelection = false;
}

void DLXEDOTreeWnd::collectRecordEdos(const QStandardItem *item)
{
    // Ids come from the records, not from child rows, because a collapsed node has no EDO rows to
    // read. The ParentID test keeps top-level EDOs only.
    const auto addTopLevel = [this](const QString &filter) {
        for (const TVQRecord &edo : DLXEdoTreeRecords::select(m_records.edos(), filter)) {
            if (DLXEdoTreeRecords::id(edo, QStringLiteral("ParentID")) == 0)
                m_selectedIds.insert(edo.uniqueId());
        }
    };
    const auto idOf = [](const QStandardItem *node) {
        return node ? node->data(kIdRole).toULongLong() : 0;
    };
    const auto typeFilter = [](quint64 floorId, quint64 code) {
        return QStringLiteral("(FloorID = %1) and (ElementTypeID = %2)").arg(floorId).arg(code);
    };
    switch (item->data(kKindRole).toInt()) {
    case NodeBuilding:
        for (int row = 0; row < item->rowCount(); ++row)
            addTopLevel(edoFloorFilter(idOf(item->child(row))));
        break;
    case NodeFloor:
        addTopLevel(edoFloorFilter(idOf(item)));
        break;
    case NodeSpecialty:
        // Asks once for each type row below the specialty, so a type without a row adds nothing.
        for (int row = 0; row < item->rowCount(); ++row)
            addTopLevel(typeFilter(idOf(item->parent()), idOf(item->child(row))));
        break;
    case NodeElementType:
        addTopLevel(typeFilter(idOf(item->parent()->parent()), idOf(item)));
        break;
    case NodeElement:
        // The floor is three levels above an element. Element 40 of type 5 on floor 2 gives
        // "(FloorID = 2) and (ElementTypeID = 5) and (ElementID = 40)".
        addTopLevel(typeFilter(idOf(item->parent()->parent()->parent()), idOf(item->parent())) +
                    QStringLiteral(" and (ElementID = %1)").arg(idOf(item)));
        break;
    case NodeEdo:
        m_selectedIds.insert(idOf(item));
        break;
    default:
        break;
    }
}

const DLXEDOTreeWnd::IdSet &DLXEDOTreeWnd::collectSelectedEdoIds()
{
    // The result is a set, so an EDO selected together with its floor counts once.
    m_selectedIds.clear();
    for (const QModelIndex &index : m_view->selectionModel()->selectedRows(0)) {
        if (const QStandardItem *item = m_model->itemFromIndex(index))
            collectRecordEdos(item);
    }
    return m_selectedIds;
}

void DLXEDOTreeWnd::slotOnGetSelectedIDs()
{
    emit sigSelectIDs(collectSelectedEdoIds(), true);
}

void DLXEDOTreeWnd::slotOnDeselectedIDs()
{
    emit sigSelectIDs(collectSelectedEdoIds(), false);
}

quint64 DLXEDOTreeWnd::runMaterialDialog()
{
    DLXMaterialSelect dialog(QApplication::activeWindow());
    dialog.setProject(project());
    dialog.initUI(false);
    dialog.move(100, 100);
    // 0 tells the callers that no material was chosen, as after a cancelled dialog.
    return execDialog(dialog) == QDialog::Accepted ? dialog.selectedMaterialID() : 0;
}

void DLXEDOTreeWnd::editMaterialOfRows(const QModelIndexList &columnZeroIndexes)
{
    for (const QModelIndex &index : columnZeroIndexes) {
        // Without a material column the sibling index is invalid and has no item, so the row is
        // skipped.
        QStandardItem *cell = m_model->itemFromIndex(index.sibling(index.row(), 1));
        if (cell)
            fillMaterialCell(m_records.edo(index.data(kIdRole).toULongLong()), cell);
    }
}

void DLXEDOTreeWnd::slotEditMaterial(const QModelIndex &index)
{
    if (runMaterialDialog() != 0)
        editMaterialOfRows({index.sibling(index.row(), 0)});
}

void DLXEDOTreeWnd::slotEditSelectedMaterial()
{
    const quint64 materialId = runMaterialDialog();
    if (materialId == 0)
        return;
    // Sent before the cells are refilled, because editMaterialOfRows reads the records again and
    // is not given the chosen id.
    sendUICommand(SetMaterial, {materialId});
    QModelIndexList edoRows;
    for (const QModelIndex &index : m_view->selectionModel()->selectedRows(0)) {
        // Only EDO rows have their cells refilled; selected floors, types or elements are passed
        // over.
        if (index.data(kKindRole).toInt() == NodeEdo)
            edoRows.append(index);
    }
    editMaterialOfRows(edoRows);
}

void DLXEDOTreeWnd::addTreeMenuAction(QAction *action)
{
    m_view->addMenuAction(action);
}

void DLXEDOTreeWnd::setSelectActionText(const QString &text)
{
    m_view->setSelectActionText(text);
}

void DLXEDOTreeWnd::setDeselectActionText(const QString &text)
{
    m_view->setDeselectActionText(text);
}

void DLXEDOTreeWnd::setTreeActionsEnabled(bool enabled)
{
    m_view->setActionsEnabled(enabled);
}

void DLXEDOTreeWnd::addEditSelectedMaterialAction()
{
    // A second call must not add another menu entry or connection, which would open the dialog
    // twice for one click.
    if (m_editMaterialAction)
        return;
    m_editMaterialAction = new QAction(tr("Edit selected Material"), this);
    m_view->addMenuAction(m_editMaterialAction);
    connect(m_editMaterialAction, &QAction::triggered, this,
            &DLXEDOTreeWnd::slotEditSelectedMaterial);
}

void DLXEDOTreeWnd::keyPressEvent(QKeyEvent *event)
{
    // Clears the current index along with the selection. If rows were selected, this emits
    // selectionChanged, so with ZoomOnSelect on the viewer receives ClearSelection and then an
    // empty SelectEdos.
    if (event->key() == Qt::Key_Escape)
        m_view->selectionModel()->clear();
    QMainWindow::keyPressEvent(event);
}
