/*
 * Lets the user tick change entries in a tree, pick a file and start the update of one model file.
 * The constructor builds the widgets and then fills the tree through groupItem, which creates a
 * group's parents on demand. Clicks pass check states down to the children and back up to the
 * groups. slotOK gathers the ticked entries, runs the operation synchronously and reads the
 * outcome from the error text and the number of revisions.
 */
#include "DLXUpdateModelDLG.h"

#include "DLXCentralProcessingEvent.h"
#include "DLXMessages.h"
#include "DLXProject.h"
#include "DLXStatusText.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTable.h"
#include "XKQDialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int kPmiKindRole = Qt::UserRole + 1;
constexpr int kPmiIdRole = Qt::UserRole + 2; // an entry's "ChangeInfoID"
constexpr int kPmiGroupKind = 0;
constexpr int kPmiEntryKind = 1;

QStandardItem *pmiTreeItem(const QString &text, int kind)
{
    auto *item = new QStandardItem(text);
    item->setCheckable(true);
    item->setCheckState(Qt::Unchecked);
    item->setEditable(false);
    item->setData(kind, kPmiKindRole);
    return item;
}

// The ids and texts of the ticked entries below an item, every entry of the tree counting.
void collectTickedPmiEntries(const QStandardItem *item,
                             std::vector<std::pair<quint64, QString>> &ticked)
{
    for (int i = 0; i < item->rowCount(); ++i) {
        const QStandardItem *child = item->child(i);
        if (child->data(kPmiKindRole).toInt() == kPmiEntryKind &&
            child->checkState() == Qt::Checked)
            ticked.emplace_back(child->data(kPmiIdRole).toULongLong(), child->text());
        // The descent does not depend on the group's own state, so ticked entries below a
        // partially checked group are found too.
        collectTickedPmiEntries(child, ticked);
    }
}

void setPmiChildrenCheckState(QStandardItem *item, Qt::CheckState state)
{
    for (int i = 0; i < item->rowCount(); ++i) {
        QStandardItem *child = item->child(i);
        child->setCheckState(state);
        setPmiChildrenCheckState(child, state);
    }
}

void updatePmiCheckStateFromChildren(QStandardItem *item)
{
    // An item without children keeps its state: there is nothing to derive it from, and an entry's
    // tick is the user's own.
    if (item->rowCount() == 0)
        return;
    int checked = 0;
    bool any = false;
    for (int i = 0; i < item->rowCount(); ++i) {
        QStandardItem *child = item->child(i);
        // Children are settled first, because the state of this item is computed from theirs.
        updatePmiCheckStateFromChildren(child);
        if (child->checkState() == Qt::Checked)
            ++checked;
        if (child->checkState() != Qt::Unchecked)
            any = true;
    }
    // A partially checked child counts for any but not for checked. With three children of which
    // two are checked, checked is 2 and any is true, so the item becomes partially checked.
    item->setCheckState(!any ? Qt::Unchecked
                             : checked == item->rowCount() ? Qt::Checked : Qt::PartiallyChecked);
}

} // namespace

DLXUpdateModelDLG::DLXUpdateModelDLG(QWidget *parent, DLXProject *project, quint64 modelFileId,
                                     const QString &startFolder)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , m_project(project)
    , m_modelFileId(modelFileId)
    , m_startFolder(startFolder)
    , m_model(new QStandardItemModel(this))
    , m_tree(new QTreeView)
    , m_description(new QTextEdit)
    , m_path(new QLineEdit)
    , m_status(new QLabel)
{
    setWindowTitle(tr("Update Model"));
    initUi();
    loadChangeInfo();
}

void DLXUpdateModelDLG::initUi()
{
    m_tree->setHeaderHidden(true);
    m_path->setReadOnly(true);
    auto *choose = new QPushButton(QStringLiteral("..."));
    auto *ok = new QPushButton(tr("OK"));
    auto *close = new QPushButton(tr("Close"));
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(m_path);
    pathRow->addWidget(choose);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    // The widgets created without a parent in the constructor come under the dialog's ownership by
    // being added to this layout.
    layout->addWidget(new QLabel(tr("PMI") + QLatin1Char(':')));
    layout->addWidget(m_tree);
    layout->addWidget(new QLabel(tr("ChangeInfo") + QLatin1Char(':')));
    layout->addWidget(m_description);
    layout->addLayout(pathRow);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    showStatusText(m_status, tr("Please select a file..."), true);
    connect(choose, &QPushButton::clicked, this, &DLXUpdateModelDLG::slotChooseFile);
    connect(m_tree, &QTreeView::clicked, this, &DLXUpdateModelDLG::slotPMIClicked);
    connect(ok, &QPushButton::clicked, this, &DLXUpdateModelDLG::slotOK);
    // slotOK leaves the dialog open, so this button is what ends it, with the accepted result
    // whether or not an update ran.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void DLXUpdateModelDLG::loadChangeInfo()
{
    const TVQTable groups = m_project->table(QStringLiteral("ChangeInfoGroup"));
    // The order of the table does not matter: a child met first brings in its parent, and the
    // parent's own turn then just finds the item in m_items.
    for (int i = 0; !groups.isEmpty() && i < groups.recordCount(); ++i)
        groupItem(groups.record(i).asUInt64(QStringLiteral("ChangeInfoGroupID")));
    m_tree->setModel(m_model);
}

QStandardItem *DLXUpdateModelDLG::groupItem(quint64 groupId, int depth)
{
    // A group met again while its own chain of parents is still being placed closes a loop:
    // the group that asked stands at the top level, not under a group that stands under it.
    if (m_placing.contains(groupId))
        return nullptr;
    if (QStandardItem *known = m_items.value(groupId))
        return known;
    const TVQTable groups = m_project->table(QStringLiteral("ChangeInfoGroup"));
    const TVQRecord group = groups.recordByUniqueId(groupId);
    // A parent that names no group, or a chain of parents that comes back to itself, puts the
    // group at the top level.
    if (group.isEmpty() || depth > groups.recordCount())
        return nullptr;
    QStandardItem *item = pmiTreeItem(group.asString(QStringLiteral("Name")), kPmiGroupKind);
    // The item enters the index before the parent is looked up, so later calls for this group
    // return it and do not build a second one.
    m_items.insert(groupId, item);
    const TVQRecordList entries = m_project->table(QStringLiteral("ChangeInfo"))
                                      .selectRecords(QStringLiteral("%1 = %2")
                                                         .arg(QStringLiteral("ChangeInfoGroupID"))
                                                         .arg(groupId));
    for (int i = 0; i < entries.count(); ++i) {
        const TVQRecord entry = entries.record(i);
        const quint64 entryId = entry.asUInt64(QStringLiteral("ChangeInfoID"));
        QStandardItem *entryItem =
            pmiTreeItem(entry.asString(QStringLiteral("PMI")), kPmiEntryKind);
        entryItem->setData(entryId, kPmiIdRole);
        // An id the index holds already (a group's) keeps its item there; the entry shows all
        // the same.
        if (!m_items.contains(entryId))
            m_items.insert(entryId, entryItem);
        item->appendRow(entryItem);
    }
    QStandardItem *parent = nullptr;
    if (!group.isNull(QStringLiteral("ChangeInfoGroupPID"))) {
        // Marks the group only while its parent is sought. If A names B as parent and B names A,
        // placing A asks for B, B asks for A and gets null, so B goes to the top level and A is
        // then put under B. A group naming itself gets null the same way and stands at the top.
        m_placing.insert(groupId);
        parent = groupItem(group.asUInt64(QStringLiteral("ChangeInfoGroupPID")), depth + 1);
        m_placing.remove(groupId);
    }
    if (parent && parent != item)
        parent->appendRow(item);
    else
        m_model->appendRow(item);
    return item;
}

void DLXUpdateModelDLG::slotChooseFile()
{
    setFilePath(getOpenFileName(this, tr("Update Model"), m_startFolder,
                                tr("Modle file(*.iKAT);;IFC file(*.ifc)")));
}

void DLXUpdateModelDLG::setFilePath(const QString &path)
{
    // An empty path replaces an earlier choice as well and brings back the prompt, after which
    // slotOK refuses to start.
    m_path->setText(path);
    if (m_path->text().isEmpty())
        showStatusText(m_status, tr("Please select a file..."), true);
    else
        showStatusText(m_status, tr("File selected."), false);
}

void DLXUpdateModelDLG::slotPMIClicked(const QModelIndex &refIndex)
{
    QStandardItem *clicked = m_model->itemFromIndex(refIndex);
    if (!clicked)
        return;
    // The view has already toggled a clicked check box when this slot runs, so the state read here
    // is the new one. A partially checked group, as after a click on its text, must leave its
    // children alone, or their separate ticks would be lost.
    if (clicked->checkState() != Qt::PartiallyChecked)
        setPmiChildrenCheckState(clicked, clicked->checkState() == Qt::Checked ? Qt::Checked
                                                                               : Qt::Unchecked);
    // Recomputed from the top-level items down, since a change can alter each group above the
    // clicked item.
    for (int i = 0; i < m_model->rowCount(); ++i)
        updatePmiCheckStateFromChildren(m_model->item(i));
}

void DLXUpdateModelDLG::slotOK()
{
    if (m_path->text().isEmpty()) {
        showWarningMessage(tr("Invalid file path."));
        return;
    }
    std::vector<std::pair<quint64, QString>> ticked;
    collectTickedPmiEntries(m_model->invisibleRootItem(), ticked);
    // Puts the texts in the order of their ids, whatever their place in the tree: entries 12 and 5
    // ticked in that tree order are passed as 5, 12.
    std::stable_sort(ticked.begin(), ticked.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList changeItems;
    for (const auto &entry : ticked)
        changeItems << entry.second;
    // Without change items in the project there is nothing to tick.
    const TVQTable pmis = m_project->table(QStringLiteral("ChangeInfo"));
    if (changeItems.isEmpty() && !pmis.isEmpty() && pmis.recordCount() > 0) {
        showWarningMessage(tr("No PMI selected."));
        return;
    }
    showStatusText(m_status, tr("Loading..."), false);
    QString remark = m_description->toPlainText();
    QString path = m_path->text();
    QString error;
    // A cancelled update (the user closed a dialog of the import) leaves no error and adds no
    // revision.
    const TVQTable revisions = m_project->table(QStringLiteral("ModelFileRevision"));
    const QString ofModelFile = QStringLiteral("ModelFileID = %1").arg(m_modelFileId);
    // Counted before the call, since a cancelled update shows itself only by this number staying
    // the same.
    const int before = revisions.selectRecords(ofModelFile).count();
    // The argument list carries integers, so the texts travel as addresses of locals. The receiver
    // must cast them back to the same types in this same order, and the addresses are valid only
    // until this function returns.
    m_project->executeOperation(dlxop::UpdateModelFile,
                                {m_modelFileId, quint64(&changeItems), quint64(&remark),
                                 quint64(&path), quint64(&error)});
    // The error comes first, because a failed update may also leave the count unchanged. Without
    // an error, 4 revisions before and 4 after mean cancelled, 5 after mean complete.
    if (!error.isEmpty())
        showStatusText(m_status, tr("Load failed."), true);
    else if (revisions.selectRecords(ofModelFile).count() == before)
        showStatusText(m_status, tr("Load cancelled."), true);
    else
        showStatusText(m_status, tr("Load complete."), false);
}
