// The EDO tree's content: the path nodes built from EDO records, EDO rows read on expansion and
// released on collapse, material cells, check states and link icons.
#include "DLXEDOTreeWnd.h"

#include "DLXItemCheckStates.h"
#include "DLXModifiedEDOTree.h"
#include "DLXProject.h"
#include "TVQRecordList.h"

#include <QPixmap>
#include <QStandardItemModel>

namespace {

// Field names are shared by the filters built here and the record lookups below, so the text sent
// to the table and the field read back cannot drift apart.
const QString kEdoFloorId = QStringLiteral("FloorID");
const QString kEdoTypeId = QStringLiteral("ElementTypeID");
const QString kEdoElementId = QStringLiteral("ElementID");
const QString kEdoParentId = QStringLiteral("ParentID");
const QString kRecordName = QStringLiteral("Name");

QString equalsFilter(const QString &field, quint64 value)
{
    return QStringLiteral("%1 = %2").arg(field).arg(value);
}

// Joins two equality tests, so ElementID 7 on floor 3 becomes "(ElementID = 7) and (FloorID = 3)".
// Each arg() call fills the lowest marker still left, so the four calls must keep this order.
QString bothEqualFilter(const QString &first, quint64 firstValue, const QString &second,
                        quint64 secondValue)
{
    return QStringLiteral("(%1 = %2) and (%3 = %4)")
        .arg(first)
        .arg(firstValue)
        .arg(second)
        .arg(secondValue);
}

// A null item gives -1; an item on which no kind was stored gives 0, because an invalid QVariant
// converts to 0.
int edoTreeKind(const QStandardItem *item)
{
    return item ? item->data(DLXEDOTreeWnd::kKindRole).toInt() : -1;
}

// Null items and items without a stored id both give 0. Placeholders are of the second sort, and
// collectCheckedLeafIds() relies on that to leave them out.
quint64 edoTreeId(const QStandardItem *item)
{
    return item ? item->data(DLXEDOTreeWnd::kIdRole).toULongLong() : 0;
}

bool isTopLevelEdo(const TVQRecord &edo)
{
    return DLXEdoTreeRecords::id(edo, kEdoParentId) == 0;
}

// Looking at the first child is enough: a placeholder is appended only to a node without children
// and otherwise inserted at row 0, in front of the element nodes.
bool startsWithPlaceholder(const QStandardItem *node)
{
    return node->rowCount() > 0 && edoTreeKind(node->child(0)) == DLXEDOTreeWnd::NodePlaceholder;
}

template<class Key>
QStandardItem *edoTreeNode(const std::map<Key, QStandardItem *> &nodes, const Key &key)
{
    const auto found = nodes.find(key);
    return found == nodes.end() ? nullptr : found->second;
}

} // namespace

void DLXEDOTreeWnd::setProject(DLXProject *project)
{
    DLXBusinessManagerBase::setProject(project);
    if (project)
        m_records = DLXEdoTreeRecords(*project);
}

// The maps hold raw pointers to items the model owns, so emptying the model and emptying the maps
// belong together. The selection is disconnected meanwhile, so its handlers do not run on a
// half-cleared tree. Link states are dropped as well: they have to be set after a load, not before
// it.
void DLXEDOTreeWnd::reset()
{
    connectSelection(false);
    m_model->removeRows(0, m_model->rowCount());
    m_checkedIds.clear();
    m_selectedIds.clear();
    m_buildings.clear();
    m_floors.clear();
    m_specialties.clear();
    m_elementTypes.clear();
    m_elements.clear();
    m_edoItems.clear();
    m_linkStates.clear();
    connectSelection(true);
}

QStandardItem *DLXEDOTreeWnd::edoItem(quint64 id) const
{
    return edoTreeNode(m_edoItems, id);
}

QStandardItem *DLXEDOTreeWnd::floorItem(quint64 floorId) const
{
    return edoTreeNode(m_floors, floorId);
}

QStandardItem *DLXEDOTreeWnd::elementTypeItem(quint64 code, quint64 floorId) const
{
    return edoTreeNode(m_elementTypes, FloorKey(code, floorId));
}

QStandardItem *DLXEDOTreeWnd::elementItem(quint64 elementId, quint64 floorId) const
{
    return edoTreeNode(m_elements, FloorKey(elementId, floorId));
}

// The checked argument counts only in check-state mode. The id and kind stored here are what
// expansion, release and id collection later read back from the item.
QStandardItem *DLXEDOTreeWnd::pathItem(const QString &name, quint64 id, NodeKind kind,
                                       bool checked) const
{
    auto *item = new QStandardItem(name);
    item->setEditable(false);
    item->setData(QVariant::fromValue<quint64>(id), kIdRole);
    item->setData(kind, kKindRole);
    item->setCheckable(m_options & CheckableItems);
    if (m_options & CheckStateMode)
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

// Finds or creates the chain of building, floor, specialty and element type for one EDO and ends
// in an element node or a placeholder. The EDO's own row normally comes later, when
// slotNodeExpanded() calls loadEdoRows(). Both empty-record tests come before the first map
// access, so a rejected EDO leaves no trace in the maps.
void DLXEDOTreeWnd::addEdo(const TVQRecord &edo, bool checked)
{
    const TVQRecord type = m_records.elementType(DLXEdoTreeRecords::id(edo, kEdoTypeId));
    if (edo.isEmpty() || type.isEmpty())
        return;
    const quint64 floorId = DLXEdoTreeRecords::id(edo, kEdoFloorId);
    const TVQRecord floor = m_records.floor(floorId);
    const quint64 buildingId = DLXEdoTreeRecords::id(floor, QStringLiteral("BuildingID"));

    // operator[] creates a null entry for a new id, and the reference lets the new item be stored
    // straight into it. Each entry is filled right after it is created, so code that walks the
    // maps needs no null test.
    QStandardItem *&building = m_buildings[buildingId];
    if (!building) {
        building = pathItem(DLXEdoTreeRecords::text(m_records.building(buildingId), kRecordName),
                            buildingId, NodeBuilding, checked);
        m_model->setItem(m_model->rowCount(), 0, building);
        m_view->expand(building->index());
    }
    QStandardItem *&floorNode = m_floors[floorId];
    if (!floorNode) {
        floorNode =
            pathItem(DLXEdoTreeRecords::text(floor, kRecordName), floorId, NodeFloor, checked);
        building->appendRow(floorNode);
        m_view->expand(floorNode->index());
    }
    const quint64 specialtyId = DLXEdoTreeRecords::id(type, QStringLiteral("SpecialtyID"));
    // Specialties, element types and elements are keyed together with the floor, so specialty 4 on
    // floors 1 and 2 has two nodes, one below each floor.
    QStandardItem *&specialty = m_specialties[FloorKey(specialtyId, floorId)];
    if (!specialty) {
        specialty = pathItem(DLXEdoTreeRecords::text(m_records.specialty(specialtyId), kRecordName),
                             specialtyId, NodeSpecialty, checked);
        floorNode->appendRow(specialty);
        m_view->expand(specialty->index());
    }
    const quint64 code = quint64(qint64(type.asInteger(kEdoTypeId)));
    QStandardItem *&typeNode = m_elementTypes[FloorKey(code, floorId)];
    if (!typeNode) {
        typeNode = pathItem(type.asString(kRecordName), code, NodeElementType, checked);
        specialty->appendRow(typeNode);
    }
    const quint64 elementId = DLXEdoTreeRecords::id(edo, kEdoElementId);
    const TVQRecord element = m_records.element(elementId);
    if (element.isEmpty()) {
        // EDOs without an element hang under their element type, listed through a placeholder
        // in front of the element nodes; an opened node without one takes the row at once.
        if (startsWithPlaceholder(typeNode))
            return;
        if (!typeNode->hasChildren())
            typeNode->appendRow(placeholderItem(checked));
        else if (m_view->isExpanded(typeNode->index()))
            appendEdoRow(typeNode, edo, checked);
        else
            typeNode->insertRow(0, placeholderItem(checked));
        return;
    }
    QStandardItem *&elementNode = m_elements[FloorKey(elementId, floorId)];
    if (elementNode)
        return;
    elementNode = pathItem(element.asString(kRecordName), elementId, NodeElement, checked);
    typeNode->appendRow(elementNode);
    elementNode->appendRow(placeholderItem(checked));
    // A node that still lists element-less EDOs stays closed: opening it reads them.
    if (!startsWithPlaceholder(typeNode))
        m_view->expand(typeNode->index());
}

// In check-state mode a placeholder holds the state its rows will take, so summing a node up
// does not uncheck it for rows not loaded yet.
QStandardItem *DLXEDOTreeWnd::placeholderItem(bool checked) const
{
    auto *item = new QStandardItem;
    item->setData(NodePlaceholder, kKindRole);
    item->setEditable(false);
    if (m_options & CheckStateMode)
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

QStandardItem *DLXEDOTreeWnd::createEdoItem(const QString &name, quint64 id, bool checked)
{
    QStandardItem *item = pathItem(name, id, NodeEdo, checked);
    if (m_options & LinkIcons) {
        // A row read after its link state was set shows that state, not "unlinked".
        const auto state = m_linkStates.find(id);
        setEdoIcon(item, state == m_linkStates.end() ? 0 : state->second, true);
    }
    return item;
}

const QIcon &DLXEDOTreeWnd::linkIcon(int state) const
{
    return m_linkIcons[state >= 0 && state <= 2 ? state : 0];
}

void DLXEDOTreeWnd::fillMaterialCell(const TVQRecord &edo, QStandardItem *cell) const
{
    cell->setData(NodeMaterial, kKindRole);
    const DLXEdoTreeMaterial material = m_records.material(edo);
    cell->setText(material.name);
    // A plain colour wins over a picture. The OR sets the top byte, so 0x336699 becomes
    // 0xFF336699. With neither a colour nor a picture path the cell gets an empty icon.
    if (material.plainColour) {
        QPixmap swatch(16, 16);
        swatch.fill(QColor(QRgb(0xFF000000u | material.rgb)));
        cell->setIcon(QIcon(swatch));
    } else {
        cell->setIcon(material.picturePath.isEmpty() ? QIcon() : QIcon(material.picturePath));
    }
}

void DLXEDOTreeWnd::appendEdoRow(QStandardItem *node, const TVQRecord &edo, bool checked)
{
    const quint64 id = edo.uniqueId();
    if (m_edoItems.count(id))
        return; // an EDO is listed once, under the node that showed it first
    QStandardItem *item = createEdoItem(edo.asString(kRecordName), id, checked);
    m_edoItems[id] = item;
    auto *cell = new QStandardItem;
    fillMaterialCell(edo, cell);
    node->appendRow({item, cell});
    if (m_slicedEdoFlag == 1)
        appendSliceRows(item, edo, checked);
}

// The number in a name is the slice's position in the selection, not a count of rows added: of
// three slices of an EDO named W, with the second listed already, W-1 and W-3 are added. An empty,
// non-editable cell fills the second column.
void DLXEDOTreeWnd::appendSliceRows(QStandardItem *edoItem, const TVQRecord &edo, bool checked)
{
    const std::vector<TVQRecord> slices = DLXEdoTreeRecords::select(
        m_records.slicedEdos(), equalsFilter(QStringLiteral("EDOID"), edo.uniqueId()));
    const QString name = edo.asString(kRecordName);
    for (size_t j = 0; j < slices.size(); ++j) {
        const quint64 sliceId = slices[j].uniqueId();
        if (m_edoItems.count(sliceId))
            continue;
        QStandardItem *item =
            createEdoItem(QStringLiteral("%1-%2").arg(name).arg(j + 1), sliceId, checked);
        m_edoItems[sliceId] = item;
        auto *empty = new QStandardItem;
        empty->setEditable(false);
        edoItem->appendRow({item, empty});
    }
}

// Climbs to the floor node first, because an element or element type can occur on several floors
// and the filter needs both ids. The rows are read from the EDO table itself, so an opened node
// lists the matching top-level EDOs whichever load built the path. Other node kinds get no rows.
void DLXEDOTreeWnd::loadEdoRows(QStandardItem *node)
{
    const int kind = edoTreeKind(node);
    QStandardItem *floorNode = node;
    while (floorNode && edoTreeKind(floorNode) != NodeFloor)
        floorNode = floorNode->parent();
    const quint64 floorId = edoTreeId(floorNode);
    std::vector<TVQRecord> edos;
    if (kind == NodeElement) {
        edos = DLXEdoTreeRecords::select(
            m_records.edos(),
            bothEqualFilter(kEdoElementId, edoTreeId(node), kEdoFloorId, floorId));
    } else if (kind == NodeElementType) {
        // Only this floor's EDOs of the type that have no element: the others sit under
        // their element nodes.
        for (const TVQRecord &edo : DLXEdoTreeRecords::select(
                 m_records.edos(),
                 bothEqualFilter(kEdoTypeId, edoTreeId(node), kEdoFloorId, floorId))) {
            if (m_records.element(DLXEdoTreeRecords::id(edo, kEdoElementId)).isEmpty())
                edos.push_back(edo);
        }
    }
    const bool checked = node->checkState() == Qt::Checked;
    for (const TVQRecord &edo : edos) {
        if (isTopLevelEdo(edo))
            appendEdoRow(node, edo, checked);
    }
}

// Rows are read only when a placeholder is in front, and it is removed before the reading, so
// opening the node again does not read them twice.
void DLXEDOTreeWnd::slotNodeExpanded(const QModelIndex &index)
{
    QStandardItem *node = m_model->itemFromIndex(index.sibling(index.row(), 0));
    if (node && startsWithPlaceholder(node)) {
        node->removeRow(0);
        loadEdoRows(node);
    }
    if (!m_loading) // a load sizes the column once at its end
        m_view->resizeColumnToContents(0);
}

// Collapsing an EDO row must not release its slices: they are added only along with the EDO row,
// so opening it again would not bring them back.
void DLXEDOTreeWnd::slotNodeCollapsed(const QModelIndex &index)
{
    QStandardItem *node = m_model->itemFromIndex(index.sibling(index.row(), 0));
    if (node && edoTreeKind(node) != NodeEdo)
        releaseChildren(node);
}

// Works down through the path nodes and replaces the loaded EDO rows of each by one placeholder. A
// node that lost no rows gets none, so a second call on the same node changes nothing.
void DLXEDOTreeWnd::releaseChildren(QStandardItem *node)
{
    bool releasedRows = false;
    // Runs from the last row up, since removeRow() shifts the rows behind the removed one.
    for (int row = node->rowCount() - 1; row >= 0; --row) {
        QStandardItem *child = node->child(row);
        if (edoTreeKind(child) != NodeEdo) {
            releaseChildren(child);
            continue;
        }
        // removeRow() deletes the EDO item with its slices, so their ids leave m_edoItems as well;
        // a left-over entry would point to a deleted item and keep appendEdoRow() from listing the
        // EDO again.
        for (int slice = 0; slice < child->rowCount(); ++slice)
            m_edoItems.erase(edoTreeId(child->child(slice)));
        m_edoItems.erase(edoTreeId(child));
        node->removeRow(row);
        releasedRows = true;
    }
    if (!releasedRows)
        return;
    node->insertRow(0, placeholderItem(node->checkState() == Qt::Checked));
    m_view->collapse(node->index());
}

// Each load runs between startLoad() and finishLoad(). Meanwhile m_loading keeps
// slotNodeExpanded() from resizing the column for every node that addEdo() opens.
void DLXEDOTreeWnd::startLoad()
{
    reset();
    m_loading = true;
}

void DLXEDOTreeWnd::finishLoad()
{
    m_loading = false;
    m_view->resizeColumnToContents(0);
}

void DLXEDOTreeWnd::addEdosOf(const std::vector<TVQRecord> &edos, bool checked, bool topLevelOnly)
{
    for (const TVQRecord &edo : edos) {
        if (!topLevelOnly || isTopLevelEdo(edo))
            addEdo(edo, checked);
    }
}

void DLXEDOTreeWnd::loadAllEdos(bool checked)
{
    startLoad();
    const TVQTable &edos = m_records.edos();
    const int count = edos.isEmpty() ? 0 : edos.recordCount();
    for (int i = 0; i < count; ++i) {
        const TVQRecord edo = edos.recordAt(i);
        if (isTopLevelEdo(edo))
            addEdo(edo, checked);
    }
    finishLoad();
}

void DLXEDOTreeWnd::loadEdoIds(const std::vector<quint64> &ids, bool checked)
{
    startLoad();
    for (quint64 id : ids) {
        const TVQRecord edo = m_records.edoOrEdoOfSlice(id);
        if (!edo.isEmpty() && isTopLevelEdo(edo))
            addEdo(edo, checked);
    }
    finishLoad();
}

void DLXEDOTreeWnd::loadFloors(const std::vector<quint64> &floorIds, bool checked)
{
    startLoad();
    for (quint64 floorId : floorIds)
        addEdosOf(DLXEdoTreeRecords::select(m_records.edos(), equalsFilter(kEdoFloorId, floorId)),
                  checked, true);
    finishLoad();
}

void DLXEDOTreeWnd::loadFloorsAndSpecialties(const std::vector<quint64> &floorIds,
                                             const std::vector<quint64> &specialtyCodes,
                                             bool checked)
{
    startLoad();
    const std::unordered_set<quint64> codes(specialtyCodes.begin(), specialtyCodes.end());
    for (quint64 floorId : floorIds) {
        for (const TVQRecord &edo :
             DLXEdoTreeRecords::select(m_records.edos(), equalsFilter(kEdoFloorId, floorId))) {
            // The specialty comes from the type id by integer division: type 12045 gives 12 and
            // passes when 12 is among the codes, while type 999 gives 0.
            if (isTopLevelEdo(edo) && codes.count(DLXEdoTreeRecords::id(edo, kEdoTypeId) / 1000))
                addEdo(edo, checked);
        }
    }
    finishLoad();
}

void DLXEDOTreeWnd::loadSegments(const std::vector<quint64> &segmentIds, bool checked)
{
    startLoad();
    const TVQTable rows = project() ? project()->table(QStringLiteral("SegmentEDO")) : TVQTable();
    for (quint64 segmentId : segmentIds) {
        for (const TVQRecord &row :
             DLXEdoTreeRecords::select(rows, equalsFilter(QStringLiteral("SegmentID"), segmentId)))
            addEdo(m_records.edo(DLXEdoTreeRecords::id(row, QStringLiteral("EDOID"))), checked);
    }
    finishLoad();
}

// Adds to the tree as it stands, without the reset a load starts with.
void DLXEDOTreeWnd::addEdoId(quint64 id)
{
    addEdo(m_records.edoOrEdoOfSlice(id), true);
}

// The state is stored even when the EDO has no row yet; createEdoItem() looks it up when the row
// is read. A state outside 0 to 2 leaves the present icon as it is.
void DLXEDOTreeWnd::setLinkState(quint64 edoId, int state)
{
    m_linkStates[edoId] = state;
    if (QStandardItem *item = edoItem(edoId))
        setEdoIcon(item, state, false);
}

// Replaces the stored states instead of merging, so states from earlier setLinkState() calls are
// gone unless the new map repeats them.
void DLXEDOTreeWnd::setLinkStates(const std::map<quint64, int> &states)
{
    m_linkStates = states;
    for (const auto &entry : m_edoItems) {
        const auto state = m_linkStates.find(entry.first);
        if (state != m_linkStates.end())
            setEdoIcon(entry.second, state->second, false);
    }
}

void DLXEDOTreeWnd::setEdoIcon(QStandardItem *item, int state, bool unlinkedWithoutState) const
{
    if (state >= 0 && state <= 2)
        item->setIcon(linkIcon(state));
    else if (unlinkedWithoutState)
        item->setIcon(linkIcon(0));
}

// Two loops are needed because the maps have different key types: plain ids in the first three, id
// and floor in the others. Placeholders and material cells are in no map and so are not returned.
std::vector<QStandardItem *> DLXEDOTreeWnd::allPathAndEdoItems() const
{
    std::vector<QStandardItem *> items;
    for (const auto *nodes : {&m_buildings, &m_floors, &m_edoItems}) {
        for (const auto &entry : *nodes)
            items.push_back(entry.second);
    }
    for (const auto *nodes : {&m_specialties, &m_elementTypes, &m_elements}) {
        for (const auto &entry : *nodes)
            items.push_back(entry.second);
    }
    return items;
}

// Brings existing items in line with changed options. Without LinkIcons the EDO icons are removed;
// with it, an EDO without a stored state shows icon 0.
void DLXEDOTreeWnd::refreshItemStyles()
{
    for (QStandardItem *item : allPathAndEdoItems())
        item->setCheckable(m_options & CheckableItems);
    for (const auto &entry : m_edoItems) {
        if (!(m_options & LinkIcons)) {
            entry.second->setIcon(QIcon());
            continue;
        }
        const auto state = m_linkStates.find(entry.first);
        if (state == m_linkStates.end())
            entry.second->setIcon(linkIcon(0));
        else
            setEdoIcon(entry.second, state->second, false);
    }
}

void DLXEDOTreeWnd::applyColumns()
{
    const bool materials = m_options & MaterialColumn;
    m_model->setColumnCount(materials ? 2 : 1);
    if (materials)
        m_model->setHorizontalHeaderLabels({tr("Name"), tr("Material")});
    m_view->setHeaderHidden(!materials);
}

// The options are stored first because the steps below read them. Giving the view a new model also
// gives it a new selection model, so the connection is made after setModel(). Check-state mode
// rebuilds the whole tree unchecked; the other modes keep the items and restyle them.
void DLXEDOTreeWnd::setOptions(int options)
{
    m_options = options;
    applyColumns();
    m_view->setModel(m_model);
    connectSelection(true);
    m_view->setColumnWidth(0, 140);
    if (m_options & CheckStateMode)
        loadAllEdos(false);
    else
        refreshItemStyles();
}

// Returns a member that each call refills, so a reference kept by the caller changes with the next
// call and with reset(). Only rows now in m_edoItems count, slices included; EDOs behind a
// placeholder do not.
const DLXEDOTreeWnd::IdSet &DLXEDOTreeWnd::checkedEdoIds()
{
    m_checkedIds.clear();
    for (const auto &entry : m_edoItems) {
        if (entry.second->checkState() == Qt::Checked)
            m_checkedIds.insert(entry.first);
    }
    return m_checkedIds;
}

// Loaded rows missing from the set are unchecked, not left alone. The loop does not touch the path
// nodes, so their states are recomputed afterwards.
void DLXEDOTreeWnd::setCheckedEdoIds(const IdSet &ids)
{
    if (!(m_options & CheckStateMode))
        return;
    for (const auto &entry : m_edoItems)
        entry.second->setCheckState(ids.count(entry.first) ? Qt::Checked : Qt::Unchecked);
    recomputeAllTopLevel();
}

// Adds to the set without clearing it. An EDO with slice rows is no leaf, so its slices are
// reported in its place. Placeholders drop out through their id 0, and a partly checked leaf
// counts as checked.
void DLXEDOTreeWnd::collectCheckedLeafIds(IdSet &out, const QModelIndex &index) const
{
    if (!index.isValid())
        return;
    if (!isLeaf(index)) {
        for (int row = 0; row < m_model->rowCount(index); ++row)
            collectCheckedLeafIds(out, m_model->index(row, 0, index));
        return;
    }
    const QStandardItem *leaf = m_model->itemFromIndex(index);
    const quint64 id = edoTreeId(leaf);
    if (id != 0 && leaf->checkState() != Qt::Unchecked)
        out.insert(id);
}

bool DLXEDOTreeWnd::isLeaf(const QModelIndex &index) const
{
    return !m_model->hasChildren(index);
}

bool DLXEDOTreeWnd::isItemChecked(const QModelIndex &index) const
{
    const QStandardItem *item = m_model->itemFromIndex(index);
    return item && item->isCheckable() && item->checkState() == Qt::Checked;
}

void DLXEDOTreeWnd::ensureParentsExpanded(QStandardItem *item)
{
    for (QStandardItem *parent = item ? item->parent() : nullptr; parent;
         parent = parent->parent()) {
        if (!m_view->isExpanded(parent->index()))
            m_view->expand(parent->index());
    }
}

void DLXEDOTreeWnd::propagateCheckDown(bool checked, const QModelIndex &index)
{
    if (m_options & CheckStateMode)
        itemcheck::pushIntoChildren(m_model->itemFromIndex(index), checked);
}

void DLXEDOTreeWnd::recomputeCheckStates(const QModelIndex &index)
{
    if (m_options & CheckStateMode)
        itemcheck::recomputeFromChildren(m_model->itemFromIndex(index));
}

void DLXEDOTreeWnd::updateParentCheckState(const QModelIndex &index)
{
    if (m_options & CheckStateMode)
        itemcheck::recomputeUpwards(m_model->itemFromIndex(index));
}

void DLXEDOTreeWnd::recomputeAllTopLevel()
{
    for (int row = 0; row < m_model->rowCount(); ++row)
        recomputeCheckStates(m_model->index(row, 0));
}

// In check-state mode the new state is pushed down before the nodes are summed up, since a sum
// taken first would still see the old states of the children.
void DLXEDOTreeWnd::slotCheckStateChanged(const QModelIndex &index)
{
    if (!(m_options & CheckableItems))
        return;
    propagateCheckDown(isItemChecked(index), index);
    recomputeAllTopLevel();
}
