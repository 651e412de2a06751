/*
 * Shows the project's slices and groups as a checkable tree and carries edits back to the slice
 * store. The constructor turns the store's records into items once; later, additions and deletions
 * change the store first and the tree after it, while renames and drags are copied from the tree
 * to the store. Two item roles hold the record id and kind, with id 0 for the top level. Selection
 * drives the preview and where new entries go; check marks drive deletion and export.
 */
#include "DLX3DSliceManageDlg.h"

#include "DLXAppPaths.h"
#include "DLXDragDropBaseTreeView.h"
#include "DLXItemCheckStates.h"
#include "DLXMessages.h"
#include "DLXSlicePdfExport.h"
#include "XKQDialogs.h"
#include "XKQFile.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Numbers the groups made in this run: Group1, Group2 ... shared by both buttons.
int nextSliceGroupNumber()
{
    // Starts at 1 in each run, so a name may match a group saved earlier; records are addressed by
    // id, not by name.
    static int counter = 0;
    return ++counter;
}

Qt::WindowFlags sliceDialogFlags()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint;
}

} // namespace

// The root is complete before createLayout connects the model, and other items are filled before
// they join it, so loading sends no itemChanged and slotItemChanged writes nothing back. The
// unsaved pointer is kept and written on a later SaveTo, so its target must outlive the dialog;
// null is allowed.
DLX3DSliceManageDlg::DLX3DSliceManageDlg(QWidget *parent, DLXProject *project, bool add,
                                         const QImage &image, bool *unsaved,
                                         const QString &imageFolder)
    : QDialog(parent, sliceDialogFlags())
    , m_tree(new DLXDragDropBaseTreeView(this))
    , m_preview(new QLabel(this))
    , m_groupIcon(toolbarIconPath(QStringLiteral("AddGroup.png")))
    , m_sliceIcon(toolbarIconPath(QStringLiteral("3DSlice.png")))
    , m_model(new QStandardItemModel(this))
    , m_root(nullptr)
    , m_store(std::make_unique<DLXSliceStore>(
          project, imageFolder.isEmpty() ? DLXSliceStore::defaultImageFolder() : imageFolder))
    , m_image(image)
    , m_unsaved(unsaved)
{
    // Made once the store stands: a store that refuses the project throws, and the item, owned
    // by no model yet, would be lost.
    m_root = new QStandardItem(m_groupIcon, tr("Slice Manage"));
    setWindowTitle(tr("3DSliceManage"));
    // Neither editable nor draggable, as the root has no record to rename or move; a drop on it
    // makes an item top level.
    m_root->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                     Qt::ItemIsDropEnabled);
    m_root->setCheckable(true);
    m_root->setData(int(GroupKind), SliceKindRole);
    m_model->appendRow(m_root);
    createLayout(add);
    const DLXSliceStore::GroupNode top = m_store->tree();
    for (const DLXSliceStore::GroupNode &group : top.groups)
        m_root->appendRow(createGroupItem(group));
    for (const quint64 slice : top.slices)
        m_root->appendRow(createSliceItem(slice));
    m_tree->expandAll();
}

DLX3DSliceManageDlg::~DLX3DSliceManageDlg() = default;

void DLX3DSliceManageDlg::createLayout(bool add)
{
    setFixedSize(790, 500);
    setSizeGripEnabled(false);
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tree->setDragDropMode(QAbstractItemView::DragDrop);
    m_tree->setDefaultDropAction(Qt::MoveAction);
    m_tree->setHeaderHidden(true);
    // setModel gives the view a new selection model, so the selectionChanged connection below has
    // to come after it.
    m_tree->setModel(m_model);
    // The label fills its 500-wide box; as wide as the box itself it would be cut at the right.
    m_preview->setAlignment(Qt::AlignCenter);
    // Ignored keeps the pixmap's size out of the layout, so a large picture cannot stretch the
    // label that showPreview scales to.
    m_preview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    auto *toolBar = new QToolBar(this);
    const auto icon = [](const char *name) {
        return QIcon(toolbarIconPath(QString::fromLatin1(name)));
    };
    m_newGroup = toolBar->addAction(icon("AddGroup.png"), tr("New Group"));
    m_newSubGroup = toolBar->addAction(icon("AddSubGroup.png"), tr("New Subgroup"));
    m_delete = toolBar->addAction(icon("Delete.png"), tr("Delete"));
    toolBar->addSeparator();
    m_export = toolBar->addAction(icon("ExportProject.png"), tr("Export"));
    toolBar->addSeparator();
    QAction *expandAll = toolBar->addAction(icon("ExpandAll.png"), tr("Expand All"));
    QAction *collapseAll = toolBar->addAction(icon("CollapseAll.png"), tr("Collapse All"));

    auto *treeBox = new QGroupBox(tr("Slice Tree"), this);
    (new QVBoxLayout(treeBox))->addWidget(m_tree);
    auto *previewBox = new QGroupBox(tr("Preview"), this);
    previewBox->setFixedWidth(500);
    (new QVBoxLayout(previewBox))->addWidget(m_preview);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(treeBox);
    boxes->addWidget(previewBox);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    if (add) {
        m_saveTo = new QPushButton(tr("SaveTo"), this);
        buttons->addWidget(m_saveTo);
        connect(m_saveTo, &QPushButton::clicked, this, &DLX3DSliceManageDlg::slotAddSlice);
    }
    auto *close = new QPushButton(tr("Close"), this);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(boxes);
    layout->addLayout(buttons);

    connect(m_model, &QStandardItemModel::itemChanged, this, &DLX3DSliceManageDlg::slotItemChanged);
    connect(m_newGroup, &QAction::triggered, this, &DLX3DSliceManageDlg::slotNewGroup);
    connect(m_newSubGroup, &QAction::triggered, this, &DLX3DSliceManageDlg::slotNewSubGroup);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_delete, &QAction::triggered, this, &DLX3DSliceManageDlg::slotDelete);
    connect(m_export, &QAction::triggered, this, &DLX3DSliceManageDlg::slotExport);
    connect(expandAll, &QAction::triggered, m_tree, &QTreeView::expandAll);
    connect(collapseAll, &QAction::triggered, m_tree, &QTreeView::collapseAll);
    connect(m_tree, &QTreeView::clicked, this, &DLX3DSliceManageDlg::slotTreeItemClicked);
    connect(m_tree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DLX3DSliceManageDlg::slotSelectionChanged);
    connect(m_tree, &DLXDragDropBaseTreeView::sigDropEvent, this,
            &DLX3DSliceManageDlg::slotDragEvent);
    updateButtons();
}

// Builds a whole branch by recursion, subgroups before slices. The returned item has no owner
// until the caller appends it. All roles are set while it belongs to no model, so no change signal
// is sent.
QStandardItem *DLX3DSliceManageDlg::createGroupItem(const DLXSliceStore::GroupNode &group)
{
    auto *item = new QStandardItem(m_groupIcon, group.name);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                   Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
    item->setCheckState(Qt::Unchecked);
    item->setData(QVariant::fromValue(group.id), SliceIdRole);
    item->setData(int(GroupKind), SliceKindRole);
    for (const DLXSliceStore::GroupNode &child : group.groups)
        item->appendRow(createGroupItem(child));
    for (const quint64 slice : group.slices)
        item->appendRow(createSliceItem(slice));
    return item;
}

QStandardItem *DLX3DSliceManageDlg::createSliceItem(quint64 sliceId)
{
    auto *item = new QStandardItem(m_sliceIcon, m_store->name(sliceId));
    // Without the drop flag a slice cannot become the parent of another item.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                   Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
    item->setCheckState(Qt::Unchecked);
    item->setData(QVariant::fromValue(sliceId), SliceIdRole);
    item->setData(int(SliceKind), SliceKindRole);
    return item;
}

// Gives 0 for null and for the root, which carries no id; the store calls take 0 as the top level.
quint64 DLX3DSliceManageDlg::idOf(const QStandardItem *item) const
{
    return item ? item->data(SliceIdRole).toULongLong() : 0;
}

int DLX3DSliceManageDlg::kindOf(const QStandardItem *item) const
{
    return item ? item->data(SliceKindRole).toInt() : GroupKind;
}

// The live selection: indexes kept from an earlier report may name rows deleted since, which
// itemFromIndex would fill with new empty items.
QModelIndexList DLX3DSliceManageDlg::selectedIndexes() const
{
    return m_tree->selectionModel()->selectedIndexes();
}

// Null unless exactly one row is selected. The tree allows extended selection, so two marked rows
// leave the preview empty and New Subgroup off.
QStandardItem *DLX3DSliceManageDlg::selectedItem() const
{
    const QModelIndexList selected = selectedIndexes();
    return selected.size() == 1 ? m_model->itemFromIndex(selected.front()) : nullptr;
}

// Delete follows the root's check state, while Export needs a checked slice: a checked group
// without slices leaves m_checkedSliceIds empty and Export off.
void DLX3DSliceManageDlg::updateButtons()
{
    const QStandardItem *selected = selectedItem();
    m_newGroup->setEnabled(true);
    m_newSubGroup->setEnabled(selected && selected != m_root && kindOf(selected) == GroupKind);
    m_delete->setEnabled(m_root->checkState() != Qt::Unchecked);
    m_export->setEnabled(!m_checkedSliceIds.isEmpty());
    if (m_saveTo)
        m_saveTo->setEnabled(selected && kindOf(selected) == GroupKind);
}

// The item must be in the model first, because expanding and selecting work on indexes. It copies
// a full check from its parent, as an unchecked child would contradict a checked group; under a
// partly checked parent it starts unchecked. Selecting it runs slotSelectionChanged, and NoUpdate
// then moves the current index without touching that selection.
void DLX3DSliceManageDlg::appendUnder(QStandardItem *parent, QStandardItem *item)
{
    parent->appendRow(item);
    item->setCheckState(parent->checkState() == Qt::Checked ? Qt::Checked : Qt::Unchecked);
    m_tree->expand(parent->index());
    m_tree->selectionModel()->select(item->index(), QItemSelectionModel::ClearAndSelect);
    m_tree->selectionModel()->setCurrentIndex(item->index(), QItemSelectionModel::NoUpdate);
}

// The record comes first because the item needs its id. Both parameters must name the same group,
// with 0 for the root.
void DLX3DSliceManageDlg::addGroupItem(quint64 parentGroupId, QStandardItem *parentItem)
{
    const QString name = tr("Group") + QString::number(nextSliceGroupNumber());
    DLXSliceStore::GroupNode group;
    group.id = m_store->createGroup(name, parentGroupId);
    group.name = name;
    appendUnder(parentItem, createGroupItem(group));
}

void DLX3DSliceManageDlg::slotNewGroup()
{
    QStandardItem *selected = selectedItem();
    if (!selected || selected == m_root) {
        addGroupItem(0, m_root);
        return;
    }
    // A sibling of the selected item, in the selected item's group.
    QStandardItem *parent = selected->parent() ? selected->parent() : m_root;
    // With a slice inside Group2 selected, for example, the new group is created in Group2 under
    // that group's id.
    addGroupItem(parent == m_root ? 0 : idOf(parent), parent);
}

void DLX3DSliceManageDlg::slotNewSubGroup()
{
    QStandardItem *selected = selectedItem();
    if (!selected || selected == m_root || kindOf(selected) != GroupKind)
        return;
    addGroupItem(idOf(selected), selected);
    m_tree->resizeColumnToContents(0);
}

// Files the picture under the first selected item if that is a group. On success the new slice
// becomes the selection, which switches SaveTo off until a group is selected again; another SaveTo
// then stores the same picture once more.
void DLX3DSliceManageDlg::slotAddSlice()
{
    const QModelIndexList selected = selectedIndexes();
    QStandardItem *target = selected.isEmpty() ? nullptr : m_model->itemFromIndex(selected.front());
    if (!target || kindOf(target) != GroupKind)
        return;
    QInputDialog ask(this, sliceDialogFlags());
    ask.setWindowTitle(tr("SliceName"));
    ask.setLabelText(tr("Please input SliceName:"));
    ask.resize(400, 100);
    if (execDialog(ask) != QDialog::Accepted)
        return;
    quint64 id = 0;
    try {
        id = m_store->addSlice(ask.textValue(), target == m_root ? 0 : idOf(target), m_image);
    } catch (const DLXSliceError &error) {
        // Nothing was stored: the slice stays unsaved and SaveTo may be tried again.
        showErrorMessage(error.message());
        return;
    }
    appendUnder(target, createSliceItem(id));
    updateButtons();
    if (m_unsaved)
        *m_unsaved = false;
}

void DLX3DSliceManageDlg::slotExport()
{
    const QString chosen =
        getSaveFileName(this, tr("Export to PDF"), QString(), tr("PDF File(*.pdf)"));
    if (chosen.isEmpty())
        return;
    try {
        exportSlicesToPdf(*m_store, m_checkedSliceIds,
                          withFileSuffix(chosen, QStringLiteral("pdf")));
    } catch (const DLXSliceError &error) {
        showErrorMessage(error.message());
    }
}

void DLX3DSliceManageDlg::slotDelete()
{
    if (askQuestion(tr("Deletion cannot undo,proceed?"), QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    // Rows go from last to first, as a removal shifts the rows after it: once row 2 is gone, rows
    // 1 and 0 keep their numbers. The root itself is not passed on, so it stays.
    for (int row = m_root->rowCount() - 1; row >= 0; --row)
        deleteCheckedItem(m_root->child(row));
    m_updatingChecks = true;
    updateCheckStates();
    m_updatingChecks = false;
    updateButtons();
}

// Works from the leaves up, so checked contents go before their group. A partly checked group
// stays: with slice A checked and B not, A is deleted and the group keeps B.
void DLX3DSliceManageDlg::deleteCheckedItem(QStandardItem *item)
{
    for (int row = item->rowCount() - 1; row >= 0; --row)
        deleteCheckedItem(item->child(row));
    if (item->checkState() != Qt::Checked)
        return;
    if (kindOf(item) == SliceKind) {
        // Taken off the list at once, because removeRow can change the selection and so run
        // updateButtons before slotDelete rebuilds the list.
        m_checkedSliceIds.removeAll(idOf(item));
        m_store->deleteSlice(idOf(item));
    } else {
        m_store->deleteGroup(idOf(item));
    }
    QStandardItem *parent = item->parent() ? item->parent() : m_root;
    // removeRow deletes the item, so nothing may use it afterwards.
    parent->removeRow(item->row());
}

void DLX3DSliceManageDlg::slotTreeItemClicked(const QModelIndex &refIndex)
{
    Q_UNUSED(refIndex)
}

// The argument holds just the newly selected part, so both calls read the live selection instead.
void DLX3DSliceManageDlg::slotSelectionChanged(const QItemSelection &newSelection)
{
    Q_UNUSED(newSelection)
    showPreview();
    updateButtons();
}

void DLX3DSliceManageDlg::showPreview()
{
    const QStandardItem *selected = selectedItem();
    QPixmap picture;
    if (selected && kindOf(selected) == SliceKind)
        picture = QPixmap::fromImage(m_store->picture(idOf(selected)));
    if (!picture.isNull()) {
        // Fits the width first, then the height if still too tall, keeping proportions: in a label
        // of 480 by 400, a picture of 960 by 1000 becomes 480 by 500, then 384 by 400. Smaller
        // pictures are enlarged.
        picture = picture.scaledToWidth(m_preview->width(), Qt::FastTransformation);
        if (picture.height() > m_preview->height())
            picture = picture.scaledToHeight(m_preview->height(), Qt::FastTransformation);
    }
    m_preview->setPixmap(picture);
}

// The label has its real size only once the dialog is laid out on showing.
void DLX3DSliceManageDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    showPreview();
}

// Walks the rows in order, so the ids come out in tree order, which is the order the export
// receives.
void DLX3DSliceManageDlg::collectCheckedSlices(const QStandardItem *item)
{
    if (kindOf(item) == SliceKind && item->checkState() == Qt::Checked)
        m_checkedSliceIds.append(idOf(item));
    for (int row = 0; row < item->rowCount(); ++row)
        collectCheckedSlices(item->child(row));
}

// Call it with m_updatingChecks set: recomputing changes items, and their signals would otherwise
// start slotItemChanged again.
void DLX3DSliceManageDlg::updateCheckStates()
{
    itemcheck::recomputeFromChildren(m_root);
    m_checkedSliceIds.clear();
    collectCheckedSlices(m_root);
}

// The signal does not say whether text or check mark changed, so both are handled: the record gets
// the present text even after a click on the box.
void DLX3DSliceManageDlg::slotItemChanged(QStandardItem *pItem)
{
    // Check states set below report changes of their own; the first change settles them all.
    if (m_updatingChecks || !pItem)
        return;
    m_updatingChecks = true;
    if (pItem != m_root)
        m_store->rename(idOf(pItem), pItem->text());
    // Down before up: the children take the mark first, then updateCheckStates sums up the groups
    // from settled values.
    itemcheck::pushIntoChildren(pItem, pItem->checkState() == Qt::Checked);
    updateCheckStates();
    m_updatingChecks = false;
    updateButtons();
}

// The zero timer fires once control is back in the event loop, and with the dialog as its context
// it is dropped if the dialog is destroyed first.
void DLX3DSliceManageDlg::slotDragEvent(const QModelIndex &dragIndex, const QModelIndex &dropIndex)
{
    Q_UNUSED(dragIndex)
    Q_UNUSED(dropIndex)
    // The view moves the dragged items (and refuses a drop into an item's own branch); once it
    // has, every record takes the parent its item has in the tree.
    QTimer::singleShot(0, this, [this] { syncRecordsWithTree(m_root, 0); });
}

// Sends the parent of each record under the item again, moved or not. Groups go before their
// contents: if group 5 with slice 7 lands in group 3, moveGroup(5, 3) precedes moveSlice(7, 5).
void DLX3DSliceManageDlg::syncRecordsWithTree(QStandardItem *item, quint64 parentGroupId)
{
    for (int row = 0; row < item->rowCount(); ++row) {
        QStandardItem *child = item->child(row);
        if (kindOf(child) == SliceKind) {
            m_store->moveSlice(idOf(child), parentGroupId);
        } else {
            m_store->moveGroup(idOf(child), parentGroupId);
            syncRecordsWithTree(child, idOf(child));
        }
    }
}
