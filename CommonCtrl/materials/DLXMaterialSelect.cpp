/*
 * Runs the material library dialog: a tree of libraries and groups on the left, a table of
 * materials on the right, with adding, editing, deleting and keyword search. Tree and table items
 * carry record ids, so an action goes from index to id to record, changes the record through
 * tables(), and then adjusts the matching row. A new current tree item relists the table through
 * slotCurrentMaterialGroupChanged. The project must be set before initUI, which builds the widgets
 * and reads the groups. Actions run inside showingErrors, which turns a XKQException into a
 * warning.
 */
#include "DLXMaterialSelect.h"

#include "DLXAppPaths.h"
#include "DLXMaterialEdit.h"
#include "DLXMaterialEditAppearanceTab.h"
#include "DLXMaterialEditInfoTab.h"
#include "DLXMaterialMessages.h"
#include "DLXMaterialRow.h"
#include "DLXMaterialTables.h"
#include "DLXProject.h"
#include "DLXProjectMaterial.h"
#include "TVQRecordList.h"
#include "XKQDialogs.h"
#include "XKQException.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

#include <set>

namespace {

constexpr int kGroupIdRole = Qt::UserRole + 1;

// The buttons refuse keyboard focus, so a click on one does not take it from the filter field or
// the views.
QPushButton *materialSelectButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

DLXMaterialSelect::DLXMaterialSelect(QWidget *parent)
    : QDialog(parent)
    , m_materialModel(new QStandardItemModel(0, 4, this))
{}

DLXMaterialSelect::~DLXMaterialSelect() = default;

DLXMaterialTables DLXMaterialSelect::tables() const
{
    return DLXMaterialTables(project());
}

// Runs one operation and shows a XKQException as a warning over this dialog. The slots need this
// because an exception must not travel out of a slot into Qt's event loop. A return inside the
// passed lambda ends only that operation.
void DLXMaterialSelect::showingErrors(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const XKQException &error) {
        showMaterialWarning(this, error.message());
    }
}

// The boolean argument has no effect. Both boxes must be built before the groups are loaded,
// because loading works on m_groupTree and the listing that follows uses m_materialTable.
void DLXMaterialSelect::initUI(bool)
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("MaterialSelectWindow"));
    resize(650, 500);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(buildGroupBox());
    splitter->addWidget(buildMaterialBox());
    splitter->setSizes({200, 400});
    auto *top = new QHBoxLayout;
    top->addWidget(splitter);

    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("hButtonLayout"));
    buttons->setSpacing(6);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto *projectMaterials = materialSelectButton(tr("CurrentProjectMaterial"), this);
    connect(projectMaterials, &QPushButton::clicked, this, &DLXMaterialSelect::slotProjectMaterial);
    buttons->addWidget(projectMaterials);
    buttons->addStretch();
    auto *ok = materialSelectButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    auto *cancel = materialSelectButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    showingErrors([this] { loadMaterialGroups(); });
    // No tree item is current yet, so the index is invalid: the call lists the materials of all
    // groups above id 1 if m_listAll is set, and otherwise leaves the table empty.
    slotCurrentMaterialGroupChanged(m_groupTree->currentIndex(), QModelIndex());
}

void DLXMaterialSelect::addActionButtons(QHBoxLayout *row, QWidget *parent,
                                         const QList<ActionButton> &buttons)
{
    for (const ActionButton &action : buttons) {
        auto *button = materialSelectButton(action.first, parent);
        connect(button, &QPushButton::clicked, this, action.second);
        row->addWidget(button);
    }
}

QWidget *DLXMaterialSelect::buildGroupBox()
{
    auto *box = new QGroupBox(tr("MaterialGroup"), this);
    m_groupTree = new QTreeView(box);
    m_groupTree->setObjectName(QStringLiteral("materialGroupTreeView"));
    m_groupTree->header()->hide();
    auto *actions = new QHBoxLayout;
    addActionButtons(actions, box,
                     {{tr("New Library"), &DLXMaterialSelect::slotAddMaterialLibrary},
                      {tr("New Group"), &DLXMaterialSelect::slotAddMaterialGroup},
                      {tr("Delete"), &DLXMaterialSelect::slotDeleteGroup}});
    auto *layout = new QVBoxLayout(box);
    layout->addLayout(actions);
    layout->addWidget(m_groupTree);
    return box;
}

QWidget *DLXMaterialSelect::buildMaterialBox()
{
    auto *box = new QGroupBox(tr("Material"), this);
    m_materialTable = new QTableView(box);
    m_materialTable->setObjectName(QStringLiteral("materialTableView"));
    m_materialTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_materialTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_materialTable->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_materialTable, &QTableView::customContextMenuRequested, this,
            &DLXMaterialSelect::slotShowContextMenu);
    connect(m_materialTable, &QTableView::doubleClicked, this,
            &DLXMaterialSelect::slotRowDoubleClicked);

    // The actions belong to the dialog and not to the menu, so they outlive the menu that
    // slotShowContextMenu rebuilds and keep the enabled state set by slotCurrentMaterialChanged.
    m_modifyAction = new QAction(tr("Modify Material"), this);
    m_deleteAction = new QAction(tr("Delete Material"), this);
    connect(m_modifyAction, &QAction::triggered, this, &DLXMaterialSelect::slotModifyMaterial);
    connect(m_deleteAction, &QAction::triggered, this, &DLXMaterialSelect::slotDeleteMaterial);

    m_keyWord = new QLineEdit(box);
    m_keyWord->setPlaceholderText(tr("KeyWords"));
    connect(m_keyWord, &QLineEdit::returnPressed, this, &DLXMaterialSelect::slotKeyWordFilter);
    m_keyWord->setMinimumWidth(100);
    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(m_keyWord, 1);
    addActionButtons(filterRow, box,
                     {{tr("Filter"), &DLXMaterialSelect::slotKeyWordFilter},
                      {tr("Clear"), &DLXMaterialSelect::slotEmptyFilter},
                      {tr("Add Material"), &DLXMaterialSelect::slotAddMaterial}});
    auto *layout = new QVBoxLayout(box);
    layout->addLayout(filterRow);
    layout->addWidget(m_materialTable);
    return box;
}

// Makes the tree item of a library or group. Its name can be edited in place only where the
// record's Editable is true, and the stored id is what the slots use to find the record again.
QStandardItem *DLXMaterialSelect::groupItem(const TVQRecord &group, bool library) const
{
    auto *item = new QStandardItem(group.asString(QStringLiteral("Name")));
    item->setEditable(group.asBoolean(QStringLiteral("Editable")));
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    item->setData(group.asUInt64(QStringLiteral("MaterialGroupID")), kGroupIdRole);
    if (library)
        item->setIcon(QIcon(toolbarIconPath(QStringLiteral("AddGroup.png"))));
    return item;
}

void DLXMaterialSelect::loadMaterialGroups()
{
    // The model is in place before the tables are read, so a project without them leaves an
    // empty tree.
    m_groupModel = new QStandardItemModel(this);
    m_groupTree->setModel(m_groupModel);
    // The selection model comes into being with setModel, so this connection has to follow it.
    connect(m_groupTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &DLXMaterialSelect::slotCurrentMaterialGroupChanged);
    // A library is a row of the groups table without a MaterialGroupPID; a group carries its
    // parent's id there. Ids 0 and 1 are left out.
    const TVQRecordList libraries = tables().groups().selectRecords(
        QStringLiteral("(MaterialGroupID>1)and(MaterialGroupPID = NULL)"));
    for (int i = 0; i < libraries.count(); ++i) {
        const TVQRecord library = libraries.record(i);
        QStandardItem *item = groupItem(library, true);
        loadSubGroups(library.asUInt64(QStringLiteral("MaterialGroupID")), item);
        m_groupModel->appendRow(item);
    }
    // Connected after the tree is filled, so loading does not reach slotGroupNameChanged and
    // writes no names back.
    connect(m_groupModel, &QStandardItemModel::itemChanged, this,
            &DLXMaterialSelect::slotGroupNameChanged);
}

// Adds the groups whose MaterialGroupPID is parentId and calls itself for each of them, with one
// query per item. A group without children ends the descent.
void DLXMaterialSelect::loadSubGroups(quint64 parentId, QStandardItem *parentItem)
{
    const TVQRecordList groups = tables().groups().selectRecords(
        QStringLiteral("(MaterialGroupID>1)and(MaterialGroupPID = %1)").arg(parentId));
    for (int i = 0; i < groups.count(); ++i) {
        const TVQRecord group = groups.record(i);
        QStandardItem *item = groupItem(group, false);
        item->setData(quint64(group.uniqueId()), kGroupIdRole);
        parentItem->appendRow(item);
        loadSubGroups(group.asUInt64(QStringLiteral("MaterialGroupID")), item);
    }
}

quint64 DLXMaterialSelect::currentGroupId() const
{
    return m_groupTree->currentIndex().data(kGroupIdRole).toULongLong();
}

// Reads the selection and not the current index: a tree can have a current item while nothing is
// selected, and then the result is invalid.
QModelIndex DLXMaterialSelect::selectedGroupIndex() const
{
    const QModelIndexList selected = m_groupTree->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QModelIndex() : selected.first();
}

// Lists the materials of the current tree item. With m_listAll set the index is ignored; otherwise
// a group lists its own materials and a library those of its direct groups. The table is cleared
// first, so an early return leaves it empty.
void DLXMaterialSelect::slotCurrentMaterialGroupChanged(const QModelIndex &current,
                                                        const QModelIndex &)
{
    m_listed.clear();
    m_materialModel->clear();
    const quint64 id = current.data(kGroupIdRole).toULongLong();
    try {
        const DLXMaterialTables library = tables();
        QList<TVQRecord> materials;
        const auto add = [&materials](const TVQRecordList &records) {
            for (int i = 0; i < records.count(); ++i)
                materials.append(records.record(i));
        };
        if (m_listAll) {
            add(library.materials().selectRecords(QStringLiteral("MaterialGroupID>1")));
            // The flag serves one listing; the next change of the current item lists that item
            // again.
            m_listAll = false;
        } else if (id == 0) {
            return;
        } else {
            const TVQRecord group = library.groups().locate(QStringLiteral("MaterialGroupID"), id);
            if (group.isEmpty())
                return;
            // For example, id 7 with MaterialGroupPID 3 is a group, and one query fetches its
            // materials. Id 3 without a parent is a library: its groups, say 7 and 9, are looked
            // up first and the materials of each are appended in turn.
            if (!group.isNull(QStringLiteral("MaterialGroupPID"))) {
                add(library.materials().selectRecords(
                    QStringLiteral("MaterialGroupID=%1").arg(id)));
            } else {
                const TVQRecordList groups =
                    library.groups().selectRecords(QStringLiteral("MaterialGroupPID = %1").arg(id));
                for (int i = 0; i < groups.count(); ++i)
                    add(library.materials().selectRecords(
                        QStringLiteral("MaterialGroupID = %1")
                            .arg(groups.record(i).asUInt64(QStringLiteral("MaterialGroupID")))));
            }
        }
        showMaterials(materials);
    } catch (const XKQException &) {
        // A listing that fails ends without a message; the table stays empty.
    }
}

// Replaces the whole listing. clear() removes the columns and headers along with the rows, so the
// headers are set again before rows are added.
void DLXMaterialSelect::showMaterials(const QList<TVQRecord> &materials)
{
    m_listed = materials;
    m_materialModel->clear();
    DLXMaterialRow::setHeaders(m_materialModel);
    const DLXMaterialTables library = tables();
    for (const TVQRecord &material : materials)
        appendMaterialRow(library, material);
    // The model is attached at the first listing. Until then the table has no selection model to
    // connect to, and the check keeps the slot from being connected a second time.
    if (m_materialTable->model() != m_materialModel) {
        m_materialTable->setModel(m_materialModel);
        connect(m_materialTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &DLXMaterialSelect::slotCurrentMaterialChanged);
    }
    // Clearing the model dropped the column together with its width, so the width is set after
    // each listing.
    DLXMaterialRow::setIconColumnWidth(m_materialTable);
}

void DLXMaterialSelect::appendMaterialRow(const DLXMaterialTables &tables,
                                          const TVQRecord &material)
{
    m_materialModel->appendRow(DLXMaterialRow::items(tables, material));
}

// Returns the id of the first selected row, or 0 without a selection, before initUI, or before the
// first listing gives the table a selection model. Rows are selected whole, so one row yields four
// indexes; the second is taken, though any cell of that row carries the same id.
quint64 DLXMaterialSelect::selectedMaterialID() const
{
    if (!m_materialTable || !m_materialTable->selectionModel())
        return 0;
    const QModelIndexList selected = m_materialTable->selectionModel()->selectedIndexes();
    return selected.size() < 2 ? 0 : selected.at(1).data(DLXMaterialRow::IdRole).toULongLong();
}

void DLXMaterialSelect::slotCurrentMaterialChanged(const QItemSelection &, const QItemSelection &)
{
    // Modifying needs one material: several selected editable rows disable it.
    bool several = false;
    showingErrors([&] {
        const quint64 id =
            m_materialTable->currentIndex().data(DLXMaterialRow::IdRole).toULongLong();
        const TVQRecord material = tables().material(id);
        // A selected row counts four indexes: one row gives 4 and leaves Modify enabled, two give
        // 8 and disable it. Only the current row's Editable is looked at, and a failed lookup
        // leaves the action enabled.
        several = !material.isEmpty() && material.asBoolean(QStringLiteral("Editable")) &&
                  m_materialTable->selectionModel()->selectedIndexes().size() > 4;
    });
    m_modifyAction->setEnabled(!several);
}

void DLXMaterialSelect::slotShowContextMenu(const QPoint &)
{
    // Deleting the menu leaves both actions alive, since addAction does not hand over ownership,
    // so the new menu can use them again.
    delete m_contextMenu;
    m_contextMenu = new QMenu(m_materialTable);
    m_contextMenu->addAction(m_modifyAction);
    m_contextMenu->addAction(m_deleteAction);
    m_contextMenu->exec(QCursor::pos());
}

// Opens the editor for one record and returns true only when it is accepted. The callers depend on
// that: adding deletes its new record on false, and modifying refreshes the row only on true. The
// type selector and text fields are opened for input here, in contrast to slotRowDoubleClicked.
bool DLXMaterialSelect::editMaterial(const TVQRecord &material, quint64 groupId, bool newMaterial)
{
    DLXMaterialEdit edit(this);
    DLXMaterialEditAppearanceTab *appearance = edit.appearanceTab();
    // Type 1 selects entry 0 and any other type entry 1; for a new material the selector is left
    // as it is.
    if (!newMaterial)
        appearance->materialTypeSelector()->setCurrentIndex(
            material.asInteger(QStringLiteral("MaterialType")) == 1 ? 0 : 1);
    appearance->materialTypeSelector()->setEnabled(true);
    edit.setMaterialRecord(material, project(), groupId);
    edit.initUI(newMaterial, false);
    appearance->colorButton()->setEnabled(true);
    appearance->pictureButton()->setEnabled(true);
    edit.infoTab()->nameEdit()->setReadOnly(false);
    edit.infoTab()->keyWordEdit()->setReadOnly(false);
    return execDialog(edit) == QDialog::Accepted;
}

void DLXMaterialSelect::slotAddMaterial()
{
    showingErrors([this] {
        const DLXMaterialTables library = tables();
        const quint64 groupId = currentGroupId();
        const TVQRecord group =
            groupId == 0 ? TVQRecord()
                         : library.groups().locate(QStringLiteral("MaterialGroupID"), groupId);
        // Materials go into groups only: a library, recognised by its null MaterialGroupPID, gets
        // the same warning as no group at all.
        if (group.isEmpty() || group.isNull(QStringLiteral("MaterialGroupPID"))) {
            showMaterialWarning(this, tr("Please select a materialGroup "));
            return;
        }
        const TVQRecord material = library.materials().newRecord();
        // The record joins the table before the editor opens, so cancelling has to delete it
        // again; otherwise an unfinished material would stay behind.
        library.materials().appendRecord(material);
        if (!editMaterial(material, groupId, true)) {
            library.materials().deleteRecord(material);
            return;
        }
        appendMaterialRow(library, material);
        m_listed.append(material);
        m_materialTable->setCurrentIndex(
            m_materialModel->index(m_materialModel->rowCount() - 1, 0));
    });
}

void DLXMaterialSelect::slotModifyMaterial()
{
    showingErrors([this] {
        // The selection only has to exist; the material that is edited is the one of the current
        // row.
        const QModelIndex current = m_materialTable->currentIndex();
        if (!current.isValid() || selectedMaterialID() == 0) {
            showMaterialWarning(this, tr("Please select the material need modify"));
            return;
        }
        const DLXMaterialTables library = tables();
        const TVQRecord material =
            library.material(current.data(DLXMaterialRow::IdRole).toULongLong());
        if (material.isEmpty() || !editMaterial(material, currentGroupId(), false))
            return;
        // The index stays valid for the next call, because update exchanges and refills cells
        // without adding or removing rows.
        DLXMaterialRow::update(m_materialModel, current.row(), library, material);
        m_materialTable->setCurrentIndex(current);
    });
}

void DLXMaterialSelect::slotDeleteMaterial()
{
    showingErrors([this] {
        // The selected cells of a row collapse into one entry of the set, which also sorts the row
        // numbers.
        std::set<int> rows;
        for (const QModelIndex &index : m_materialTable->selectionModel()->selectedIndexes())
            rows.insert(index.row());
        if (rows.empty()) {
            showMaterialWarning(this, tr("Please select the material need delete"));
            return;
        }
        if (!askMaterialQuestion(this, tr("Sure to delete the current material?")))
            return;
        const DLXMaterialTables library = tables();
        // Rows are removed from the bottom up, because a removal shifts those below it: with rows
        // 2 and 5 chosen, removing 2 first would turn 5 into 4.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            library.deleteMaterial(DLXMaterialRow::idAt(m_materialModel, *row));
            m_materialModel->removeRow(*row);
        }
    });
}

// Opens the selected material for viewing. The dialog is set up much as in editMaterial, but
// appearance editing is switched off, both text fields are read-only and the result is ignored.
void DLXMaterialSelect::slotRowDoubleClicked(const QModelIndex &)
{
    showingErrors([this] {
        const quint64 id = selectedMaterialID();
        if (id == 0)
            return;
        const TVQRecord material = tables().material(id);
        if (material.isEmpty())
            return;
        DLXMaterialEdit watch(this);
        DLXMaterialEditAppearanceTab *appearance = watch.appearanceTab();
        const int type = material.asInteger(QStringLiteral("MaterialType"));
        // Selector entries count from 0, so type 1 shows entry 0 and type 2 entry 1.
        if (type == 1 || type == 2) {
            appearance->materialTypeSelector()->setCurrentIndex(type - 1);
            appearance->materialTypeSelector()->setEnabled(false);
        }
        watch.setMaterialRecord(material, project(), currentGroupId());
        watch.initUI(false, true);
        appearance->setEditingEnabled(false);
        watch.infoTab()->nameEdit()->setReadOnly(true);
        watch.infoTab()->keyWordEdit()->setReadOnly(true);
        execDialog(watch);
    });
}

void DLXMaterialSelect::slotApplyToCurrentPixel() {}

// Lists the keyword matches and leaves the tree's current item alone. Empty text asks for the full
// listing through m_listAll instead, which makes the index passed along irrelevant.
void DLXMaterialSelect::slotKeyWordFilter()
{
    const QString text = m_keyWord->text();
    if (text.isEmpty()) {
        m_listAll = true;
        slotCurrentMaterialGroupChanged(QModelIndex(), QModelIndex());
        return;
    }
    showingErrors([&] { showMaterials(tables().keywordMatches(text)); });
}

// With an empty field nothing happens, so a group listing stays as it is. Otherwise the cleared
// text sends slotKeyWordFilter to the full listing, not back to the current group.
void DLXMaterialSelect::slotEmptyFilter()
{
    if (m_keyWord->text().isEmpty())
        return;
    m_keyWord->clear();
    slotKeyWordFilter();
}

void DLXMaterialSelect::slotAddMaterialLibrary()
{
    showingErrors([this] {
        // MaterialGroupPID is not set here, because its absence is what makes the record a
        // library.
        const TVQTable groups = tables().groups();
        const TVQRecord library = groups.newRecord();
        library.setAsString(QStringLiteral("Name"), tr("New Library"));
        library.setAsBoolean(QStringLiteral("Editable"), true);
        groups.appendRecord(library);
        QStandardItem *item = groupItem(library, true);
        m_groupModel->appendRow(item);
        m_groupTree->expand(item->index());
        // Making the item current triggers slotCurrentMaterialGroupChanged, so the table switches
        // to the new library, which has no groups yet.
        m_groupTree->setCurrentIndex(item->index());
    });
}

// Creates the record first and the item after it, so a failing table access leaves the tree
// unchanged. libraryId must be the id behind the given item, since record and tree are linked
// separately.
QStandardItem *DLXMaterialSelect::addGroupItemBelow(QStandardItem *library, quint64 libraryId)
{
    const TVQTable groups = tables().groups();
    const TVQRecord group = groups.newRecord();
    group.setAsBoolean(QStringLiteral("Editable"), true);
    group.setAsString(QStringLiteral("Name"), tr("New Group"));
    group.setAsUInt64(QStringLiteral("MaterialGroupPID"), libraryId);
    groups.appendRecord(group);
    QStandardItem *item = groupItem(group, false);
    library->appendRow(item);
    m_groupTree->expand(library->index());
    m_groupTree->setCurrentIndex(item->index());
    return item;
}

void DLXMaterialSelect::slotAddMaterialGroup()
{
    showingErrors([this] {
        const QModelIndex selected = selectedGroupIndex();
        if (!selected.isValid()) {
            showMaterialWarning(this, tr("Please select a MaterialLibrary"));
            return;
        }
        const TVQTable groups = tables().groups();
        const TVQRecord record = groups.locate(QStringLiteral("MaterialGroupID"),
                                               selected.data(kGroupIdRole).toULongLong());
        if (record.isEmpty())
            return;
        // With a group selected, the new one becomes its sibling: group 7 below library 3 gives
        // libraryId 3, and so does selecting library 3 itself.
        const bool isLibrary = record.isNull(QStringLiteral("MaterialGroupPID"));
        const quint64 libraryId = isLibrary ? record.asUInt64(QStringLiteral("MaterialGroupID"))
                                            : record.asUInt64(QStringLiteral("MaterialGroupPID"));
        const TVQRecord library =
            isLibrary ? record : groups.locate(QStringLiteral("MaterialGroupID"), libraryId);
        // Both the selected record and its parent have to be editable; a parent that is not found
        // does not block the addition.
        if (!record.asBoolean(QStringLiteral("Editable")) ||
            (!library.isEmpty() && !library.asBoolean(QStringLiteral("Editable")))) {
            showMaterialWarning(this, tr("Default MaterialLibrary can not be modified"));
            return;
        }
        QStandardItem *selectedItem = m_groupModel->itemFromIndex(selected);
        addGroupItemBelow(isLibrary ? selectedItem : selectedItem->parent(), libraryId);
    });
}

// Handles groups and libraries, told apart by MaterialGroupPID. Records are deleted before the
// tree row is removed, so an exception on the way leaves the item visible.
void DLXMaterialSelect::slotDeleteGroup()
{
    showingErrors([this] {
        const QModelIndex current = m_groupTree->currentIndex();
        if (!current.isValid()) {
            showMaterialWarning(this, tr("Please select the materialGroup need delete"));
            return;
        }
        const quint64 id = current.data(kGroupIdRole).toULongLong();
        const TVQTable groups = tables().groups();
        const TVQRecord record = groups.locate(QStringLiteral("MaterialGroupID"), id);
        if (record.isEmpty())
            return;
        // The built-in library and its groups belong to the program.
        if (!record.asBoolean(QStringLiteral("Editable"))) {
            showMaterialWarning(this, tr("Default MaterialLibrary can not be modified"));
            return;
        }
        QStandardItem *item = m_groupModel->itemFromIndex(current);
        if (!record.isNull(QStringLiteral("MaterialGroupPID"))) {
            if (!askMaterialQuestion(
                    this, tr("Sure to delete the current materialGroup and it's material?")))
                return;
            // Materials go before their group, so a failure in between does not leave materials
            // whose group is gone.
            deleteGroupMaterials(id);
            groups.deleteRecord(record);
            QStandardItem *library = item->parent();
            m_groupTree->expand(library->index());
            // A group's row number counts within its parent item, so it is removed there; a
            // library's counts within the model.
            library->removeRow(item->row());
        } else {
            if (!askMaterialQuestion(
                    this, tr("Sure to delete the current materialLibrary and it's material?")))
                return;
            deleteLibrary(id);
            m_groupModel->removeRow(item->row());
        }
    });
}

// Saves a name edited in the tree. itemChanged reports other changes to an item as well, so the
// text is written whatever changed, provided that the record exists and is Editable.
void DLXMaterialSelect::slotGroupNameChanged(QStandardItem *item)
{
    if (!item || !item->index().isValid())
        return;
    showingErrors([item, this] {
        const TVQRecord record = tables().groups().locate(QStringLiteral("MaterialGroupID"),
                                                          item->data(kGroupIdRole).toULongLong());
        if (!record.isEmpty() && record.asBoolean(QStringLiteral("Editable")))
            record.setAsString(QStringLiteral("Name"), item->text());
    });
}

void DLXMaterialSelect::slotProjectMaterial()
{
    showingErrors([this] {
        DLXProjectMaterial materials(this, tables().usedMaterialIds(), project());
        execDialog(materials);
    });
}

// Deletes through deleteMaterial, the same path that slotDeleteMaterial takes for single rows.
void DLXMaterialSelect::deleteGroupMaterials(quint64 groupId)
{
    const DLXMaterialTables library = tables();
    const TVQRecordList materials =
        library.materials().selectRecords(QStringLiteral("(MaterialGroupID = %1)").arg(groupId));
    for (int i = 0; i < materials.count(); ++i)
        library.deleteMaterial(materials.record(i).asUInt64(QStringLiteral("MaterialID")));
}

// Empties and deletes the groups directly below one library; the library's own record is left to
// deleteLibrary.
void DLXMaterialSelect::deleteSubGroups(quint64 libraryId)
{
    const TVQTable groups = tables().groups();
    const TVQRecordList list = groups.selectRecords(
        QStringLiteral("(MaterialGroupID>1)and(MaterialGroupPID = %1)").arg(libraryId));
    for (int i = 0; i < list.count(); ++i) {
        deleteGroupMaterials(list.record(i).uniqueId());
        groups.deleteRecord(list.record(i));
    }
}

// Works from the bottom up: materials, then groups, then the library record. The query also asks
// for a null MaterialGroupPID, so an id that belongs to a group deletes nothing.
void DLXMaterialSelect::deleteLibrary(quint64 libraryId)
{
    const TVQTable groups = tables().groups();
    const TVQRecordList list = groups.selectRecords(
        QStringLiteral("(MaterialGroupID = %1)and(MaterialGroupPID = NULL)").arg(libraryId));
    for (int i = 0; i < list.count(); ++i) {
        deleteSubGroups(list.record(i).asUInt64(QStringLiteral("MaterialGroupID")));
        groups.deleteRecord(list.record(i));
    }
}
