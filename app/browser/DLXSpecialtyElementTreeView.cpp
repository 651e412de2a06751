/*
 * Shows specialties, categories and element types as a checkable tree and sends the checked type
 * ids out as command 275. Incoming commands reach handleCommand, which either regroups type ids by
 * specialty and rebuilds the rows or only changes the checks. Rows carry their ids in kTypeIdRole,
 * and checkedElementTypeIds gathers them into m_checkedElementTypeIds, which command 768 can use
 * to restore the checks after a rebuild. Parent states are derived from the children, so
 * updateParentCheckStates has to run after leaves were changed in bulk.
 */
#include "DLXSpecialtyElementTreeView.h"

#include "DLXBrowserBusIds.h"
#include "DLXCustomUIEvent.h"
#include "DLXElementTypeCache.h"
#include "DLXProject.h"
#include "DLXUIEventDispatcher.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTable.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QStandardItemModel>

#include <algorithm>
#include <functional>

namespace {

constexpr int kTypeIdRole = Qt::UserRole + 1;

// Leaves report their id as a 32-bit value widened with sign; -1 marks a category.
qint64 leafTypeId(const QStandardItem *item)
{
    // Undoes the unsigned widening used when rows are built: a stored 18446744073709551611 comes
    // back as -5.
    return qint64(qint32(item->data(kTypeIdRole).toLongLong()));
}

// Goes depth first in row order. A leaf is a row without children at whatever depth, so types
// directly below a specialty and types below a category are both visited.
void forEachLeaf(QStandardItem *parent, const std::function<void(QStandardItem *)> &visit)
{
    for (int row = 0; row < parent->rowCount(); ++row) {
        QStandardItem *child = parent->child(row);
        if (child->hasChildren())
            forEachLeaf(child, visit);
        else
            visit(child);
    }
}

// Works from the bottom up: nested parents get their state set on the way, while the state of the
// given parent is only returned. One checked and one unchecked child make it partly checked, and
// so does a single partly checked child, which is in neither count. Callers pass only items with
// children, as zero rows would count as checked.
Qt::CheckState summedChildState(QStandardItem *parent)
{
    int checked = 0, unchecked = 0;
    for (int row = 0; row < parent->rowCount(); ++row) {
        QStandardItem *child = parent->child(row);
        if (child->hasChildren())
            child->setCheckState(summedChildState(child));
        checked += child->checkState() == Qt::Checked;
        unchecked += child->checkState() == Qt::Unchecked;
    }
    if (checked == parent->rowCount())
        return Qt::Checked;
    return unchecked == parent->rowCount() ? Qt::Unchecked : Qt::PartiallyChecked;
}

} // namespace

DLXSpecialtyElementTreeView::DLXSpecialtyElementTreeView(QWidget *parent,
                                                         DLXUIEventDispatcher *dispatcher)
    : QTreeView(parent)
    , DLXCommonUIBase(dispatcher)
    , m_model(std::make_unique<QStandardItemModel>())
    , m_menu(new QMenu(this))
{
    setProperty("_q_no_animation", true);
    setHeaderHidden(true);
    // Set once: a view given a model resets itself, and its reset is also the project's.
    setModel(m_model.get());
    connect(this, &QTreeView::clicked, this, &DLXSpecialtyElementTreeView::updateVisibleElement);
    connect(m_menu->addAction(tr("expandAllNodes")), &QAction::triggered, this,
            &DLXSpecialtyElementTreeView::expandAllNodes);
    connect(m_menu->addAction(tr("collapseAllNodes")), &QAction::triggered, this,
            &DLXSpecialtyElementTreeView::collapseAllNodes);
    // These are the four commands handleCommand serves. Without a dispatcher the view registers
    // for none of them.
    if (dispatcher) {
        for (const int id : {768, 769, 770, 771})
            dispatcher->registerEvent(id, this);
    }
}

DLXSpecialtyElementTreeView::~DLXSpecialtyElementTreeView()
{
    // Members are destroyed before the QTreeView base, so the view must let go of the model while
    // it still exists. Detaching also resets the view, and reset() clears m_model.
    setModel(nullptr);
}

void DLXSpecialtyElementTreeView::initElementTypeItem(QStandardItem *item, bool checkable,
                                                      Qt::CheckState state)
{
    item->setEditable(false);
    item->setData(-1, kTypeIdRole);
    item->setCheckable(checkable);
    item->setCheckState(state);
}

// Rows start checked, so a newly built tree counts as fully selected. The new item has no owner
// until the caller appends it to the model or to another row.
QStandardItem *DLXSpecialtyElementTreeView::makeRow(const QString &text, const QVariant &id)
{
    auto *item = new QStandardItem(text);
    initElementTypeItem(item, true, Qt::Checked);
    // Must come after initElementTypeItem, which writes -1 into the same role.
    item->setData(id, kTypeIdRole);
    return item;
}

// Files a type under its category, or, when the category is 0, as a key of its own with an empty
// list, which buildRows reads as a type without a category. Type 12 in category 4 gives {4: [12]},
// and type 9 without one gives {9: []}. The cast through qint64 keeps the sign of a negative id so
// that buildRows can recover it.
void DLXSpecialtyElementTreeView::fileElementType(std::map<quint64, std::vector<int>> &group,
                                                  int elementTypeId)
{
    const quint64 category = DLXElementTypeCache::instance()->parentId(elementTypeId);
    if (category != 0)
        group[category].push_back(elementTypeId);
    else
        group[quint64(qint64(elementTypeId))];
}

void DLXSpecialtyElementTreeView::buildRows(const SpecialtyGroups &groups, bool sortCategories)
{
    const DLXElementTypeCache *cache = DLXElementTypeCache::instance();
    const TVQTable specialties =
        project() ? project()->table(QStringLiteral("Specialty")) : TVQTable();
    for (const auto &specialty : groups) {
        // A specialty without a record still gets its row, with an empty name.
        const TVQRecord record =
            specialties.isEmpty() ? TVQRecord() : specialties.recordByUniqueId(specialty.first);
        QStandardItem *specialtyRow =
            makeRow(record.isEmpty() ? QString() : record.asString(QStringLiteral("Name")),
                    QVariant::fromValue(specialty.first));
        m_model->appendRow(specialtyRow);
        for (const auto &entry : specialty.second) {
            if (entry.second.empty()) {
                // An empty list means that the key is the type id itself, so it is narrowed back
                // to int: 18446744073709551611 becomes -5.
                const int typeId = int(qint64(entry.first));
                specialtyRow->appendRow(makeRow(cache->elementTypeName(typeId),
                                                QVariant::fromValue(quint64(qint64(typeId)))));
                continue;
            }
            // The id -1 keeps a category out of the reported types.
            QStandardItem *category = makeRow(cache->categoryName(entry.first), -1);
            std::vector<int> types = entry.second;
            // Sorts a copy, as the groups are const. Without sorting, the types keep the order in
            // which they were filed, which for a QSet source is arbitrary.
            if (sortCategories)
                std::sort(types.begin(), types.end());
            for (const int typeId : types)
                category->appendRow(makeRow(cache->elementTypeName(typeId),
                                            QVariant::fromValue(quint64(qint64(typeId)))));
            specialtyRow->appendRow(category);
        }
    }
    expandAll();
    updateParentCheckStates();
}

void DLXSpecialtyElementTreeView::buildFromFloorsAndSpecialties(
    const std::vector<quint64> &floorIds, const std::vector<quint64> &specialtyIds)
{
    clearRows();
    SpecialtyGroups groups;
    // Creates a group for each requested specialty up front, so it shows even without types, and
    // types of other specialties find no group below and are dropped.
    for (const quint64 specialty : specialtyIds)
        groups[specialty];
    // A set, because several floors can list the same type and it should get one row.
    QSet<int> types;
    const TVQTable floorTypes =
        project() ? project()->table(QStringLiteral("FloorElementType")) : TVQTable();
    for (const quint64 floor : floorIds) {
        if (floorTypes.isEmpty())
            break;
        const TVQRecordList links =
            floorTypes.selectRecords(QStringLiteral("%1 = %2").arg(QStringLiteral("FloorID")).arg(floor));
        for (int i = 0; i < links.count(); ++i)
            types.insert(links.recordAt(i).asInteger(QStringLiteral("ElementTypeID")));
    }
    const DLXElementTypeCache *cache = DLXElementTypeCache::instance();
    for (const int type : qAsConst(types)) {
        // Widened in the same way as the group keys; a different cast would miss negative ids.
        const auto group = groups.find(quint64(qint64(cache->specialtyId(type))));
        if (group != groups.end() && cache->nModelUsedFlag(type))
            fileElementType(group->second, type);
    }
    buildRows(groups, true);
}

void DLXSpecialtyElementTreeView::buildFromElementTypes(const QSet<qint64> &elementTypeIds)
{
    clearRows();
    SpecialtyGroups groups;
    const DLXElementTypeCache *cache = DLXElementTypeCache::instance();
    for (const qint64 type : elementTypeIds) {
        const int specialty = cache->specialtyId(int(type));
        // Here the types decide which specialties appear, so a type whose specialty is -1 has no
        // place in the tree and is left out, as is one with a zero nModelUsedFlag.
        if (specialty != -1 && cache->nModelUsedFlag(int(type)))
            fileElementType(groups[quint64(qint64(specialty))], int(type));
    }
    buildRows(groups, false);
}

// Returns a member that the next call refills. Only checked leaves count; partly checked parents
// are never looked at.
const std::vector<quint64> &DLXSpecialtyElementTreeView::checkedElementTypeIds()
{
    m_checkedElementTypeIds.clear();
    forEachLeaf(m_model->invisibleRootItem(), [this](QStandardItem *leaf) {
        const qint64 id = leafTypeId(leaf);
        if (leaf->checkState() == Qt::Checked && id != -1)
            m_checkedElementTypeIds.push_back(quint64(id));
    });
    return m_checkedElementTypeIds;
}

// Replaces the whole selection: a leaf that is not listed becomes unchecked. The ids must be in
// signed form, as leafTypeId returns them.
void DLXSpecialtyElementTreeView::applyCheckedElementTypes(const QSet<qint64> &ids)
{
    forEachLeaf(m_model->invisibleRootItem(), [&ids](QStandardItem *leaf) {
        leaf->setCheckState(ids.contains(leafTypeId(leaf)) ? Qt::Checked : Qt::Unchecked);
    });
    updateParentCheckStates();
}

void DLXSpecialtyElementTreeView::updateParentCheckStates()
{
    QStandardItem *root = m_model->invisibleRootItem();
    for (int row = 0; row < root->rowCount(); ++row) {
        QStandardItem *top = root->child(row);
        // Top rows without children keep their own state, since there is nothing to derive it
        // from.
        if (top->hasChildren())
            top->setCheckState(summedChildState(top));
    }
}

void DLXSpecialtyElementTreeView::setChildrenChecked(bool checked, const QModelIndex &index)
{
    QStandardItem *item = m_model->itemFromIndex(index);
    // A partly checked row has no single state to pass down, so its children stay as they are.
    if (!item || item->checkState() == Qt::PartiallyChecked)
        return;
    for (int row = 0; row < item->rowCount(); ++row) {
        QStandardItem *child = item->child(row);
        child->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        if (child->hasChildren())
            setChildrenChecked(checked, child->index());
    }
}

void DLXSpecialtyElementTreeView::updateVisibleElement(const QModelIndex &index)
{
    const QStandardItem *item = m_model->itemFromIndex(index);
    const bool checked = item && item->isCheckable() && item->checkState() == Qt::Checked;
    // The order matters: the clicked state goes down to the children, then parents are summed from
    // them, and only then are the ids collected. Collecting earlier would send the leaves' old
    // states.
    setChildrenChecked(checked, index);
    updateParentCheckStates();
    sendCheckedTypes(checkedElementTypeIds());
    sendUICommand(browserbus::ZoomAll, {}, browserbus::SpecialtyTreeKind);
}

// Takes the list by value, so moving it into the command leaves the caller's member vector intact.
void DLXSpecialtyElementTreeView::sendCheckedTypes(std::vector<quint64> ids)
{
    sendUICommand(275, std::move(ids), browserbus::SpecialtyTreeKind);
}

// Address parameters that are missing or null are ignored; a missing restore flag is 0.
void DLXSpecialtyElementTreeView::handleCommand(int commandId, std::vector<quint64> *params)
{
    static const std::vector<quint64> none;
    const std::vector<quint64> &p = params ? *params : none;
    QSet<qint64> ids;
    switch (commandId) {
    case 768: {
        // The first two parameters are addresses of id lists, not ids, so fewer than two of them
        // means the command is dropped and the tree stays as it was.
        const auto *floors = p.size() >= 2 ? busObject<std::vector<quint64>>(p[0]) : nullptr;
        const auto *specialties = p.size() >= 2 ? busObject<std::vector<quint64>>(p[1]) : nullptr;
        if (!floors || !specialties)
            return;
        const std::vector<quint64> previous = m_checkedElementTypeIds;
        buildFromFloorsAndSpecialties(*floors, *specialties);
        // With the restore flag, only types that were checked before stay checked: after {3, 5}, a
        // rebuilt tree with 3, 5 and 8 has 8 unchecked. Without it everything starts checked.
        if (p.size() >= 3 && p[2] == 1) {
            for (const quint64 id : previous)
                ids.insert(qint64(id));
            applyCheckedElementTypes(ids);
        }
        sendCheckedTypes(checkedElementTypeIds());
        break;
    }
    // The parameters are the type ids themselves. An empty list is valid and leaves an empty tree.
    case 769:
        for (const quint64 id : p)
            ids.insert(qint64(id));
        buildFromElementTypes(ids);
        sendCheckedTypes(checkedElementTypeIds());
        break;
    case 770: {
        const TVQTable segments =
            project() ? project()->table(QStringLiteral("SegmentElement")) : TVQTable();
        for (const quint64 segment : p) {
            if (segments.isEmpty())
                break;
            const TVQRecordList links = segments.selectRecords(
                QStringLiteral("%1 = %2").arg(QStringLiteral("SegmentID")).arg(segment));
            // Segments can share types; the set keeps each once before the tree is built.
            for (int i = 0; i < links.count(); ++i)
                ids.insert(links.recordAt(i).asInteger(QStringLiteral("ElementTypeID")));
        }
        buildFromElementTypes(ids);
        sendCheckedTypes(checkedElementTypeIds());
        break;
    }
    // Changes only the checks and builds no rows. The ids go out as they came in, including those
    // without a leaf here.
    case 771:
        for (const quint64 id : p)
            ids.insert(qint64(id));
        applyCheckedElementTypes(ids);
        sendCheckedTypes(p);
        break;
    default:
        break;
    }
}

// One override serves two bases: the view's model calls it on every reset of its rows, the
// module when the project changes.
void DLXSpecialtyElementTreeView::reset()
{
    QTreeView::reset();
    // Clearing the model makes it reset this view, which would call clearRows again without end.
    // The flag stops that, and it also keeps m_checkedElementTypeIds alive through a rebuild,
    // which the restore in command 768 depends on.
    if (m_clearingRows)
        return;
    m_checkedElementTypeIds.clear();
    clearRows();
}

void DLXSpecialtyElementTreeView::clearRows()
{
    m_clearingRows = true;
    m_model->clear();
    m_clearingRows = false;
}

void DLXSpecialtyElementTreeView::expandAllNodes()
{
    expandAll();
}

void DLXSpecialtyElementTreeView::collapseAllNodes()
{
    collapseAll();
}

void DLXSpecialtyElementTreeView::contextMenuEvent(QContextMenuEvent *)
{
    // popup() returns at once instead of waiting for a choice; the chosen action arrives through
    // its triggered signal.
    m_menu->popup(QCursor::pos());
}
