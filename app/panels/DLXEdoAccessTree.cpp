/*
 * Shows accessory files in a tree, grouped under one row per file extension, and opens, exports or
 * deletes the picked one. refresh() rebuilds the rows from a DLXEdoAccessories made for the
 * current project, and the slots make a fresh one whenever they need a path or a removal. Column 0
 * carries the link between row and data in Qt::UserRole: the access id on accessory rows, the
 * label on group rows, so the row type has to be tested before the value is used as an id. Every
 * refresh() deletes the items, so no row pointer may be used across it.
 */
#include "DLXEdoAccessTree.h"

#include "DLXAccessoryOpener.h"
#include "DLXEdoAccessories.h"
#include "XKQDialogs.h"
#include "XKQFile.h"
#include "XKQMessageBox.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>

DLXEdoAccessTree::DLXEdoAccessTree(DLXProject *project, QWidget *parent)
    : QTreeWidget(parent)
    , m_project(project)
    , m_open(new QAction(tr("Open"), this))
    , m_delete(new QAction(tr("Delete"), this))
    , m_export(new QAction(tr("Export"), this))
{
    setColumnCount(5);
    auto *header = new QTreeWidgetItem;
    const QStringList titles{tr("Name"), tr("Floor"), tr("relation objects"), tr("date"), QString()};
    for (int column = 0; column < titles.size(); ++column) {
        header->setText(column, titles.at(column));
        header->setTextAlignment(column, Qt::AlignCenter);
    }
    setHeaderItem(header);
    // The local variable header hides the member function of that name, hence the this->.
    this->header()->setStretchLastSection(true);
    setStyleSheet(QStringLiteral("QTreeWidget::item{height:25px}"));

    connect(m_open, &QAction::triggered, this, qOverload<>(&DLXEdoAccessTree::slotOpenFile));
    connect(m_delete, &QAction::triggered, this, &DLXEdoAccessTree::slotDeleteFile);
    connect(m_export, &QAction::triggered, this, &DLXEdoAccessTree::slotExport);
    connect(this, &QTreeWidget::itemClicked, this, &DLXEdoAccessTree::ResponseSelectAccessory);
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            qOverload<QTreeWidgetItem *, int>(&DLXEdoAccessTree::slotOpenFile));
}

DLXEdoAccessTree::~DLXEdoAccessTree() = default;

// Stores the pointer only; the rows change with the next refresh().
void DLXEdoAccessTree::setProject(DLXProject *project)
{
    m_project = project;
}

void DLXEdoAccessTree::refresh()
{
    clear();
    const DLXEdoAccessories accessories(m_project);
    for (const QString &extension : accessories.extensions())
        addFileTypeItem(accessories, extension);
    expandAll();
}

void DLXEdoAccessTree::addFileTypeItem(const DLXEdoAccessories &accessories,
                                       const QString &extension)
{
    const std::vector<TVQRecord> records = accessories.accessoriesWithExtension(extension);
    if (records.empty())
        return;
    const QString label = DLXEdoAccessories::fileTypeLabel(extension);
    auto *typeRow = new QTreeWidgetItem(FileTypeRow);
    typeRow->setText(0, label);
    typeRow->setIcon(0, QFileIconProvider().icon(QFileInfo(records.front().asString("Name"))));
    typeRow->setData(0, Qt::UserRole, label);
    typeRow->setFlags((typeRow->flags() & ~Qt::ItemIsDragEnabled) | Qt::ItemIsEditable
                      | Qt::ItemIsDropEnabled);
    addTopLevelItem(typeRow);
    // The group row is in the tree before its records are examined, so it stays, without children,
    // when every record is skipped. slotDeleteFile() allows for such a group.
    for (const TVQRecord &record : records) {
        DLXEdoAccessories::Row row;
        if (!accessories.row(record, row))
            continue; // none of its EDOs is left
        auto *item = new QTreeWidgetItem(typeRow, AccessoryRow);
        item->setText(0, row.baseName);
        item->setText(1, row.floors.join(QStringLiteral(", ")));
        item->setText(2, row.elementTypes.join(QStringLiteral(", ")));
        item->setText(3, row.date);
        item->setData(0, Qt::UserRole, qint64(row.accessId));
    }
}

// The id was stored as qint64 and is cast back, which keeps the full unsigned range. A null item
// gives 0, and so does a group row whose label is not a number.
quint64 DLXEdoAccessTree::accessIdOf(const QTreeWidgetItem *item)
{
    return item ? quint64(item->data(0, Qt::UserRole).toLongLong()) : 0;
}

// A row can stay current after it was deselected; then this gives null, and open, export and
// delete do nothing.
QTreeWidgetItem *DLXEdoAccessTree::pickedRow() const
{
    QTreeWidgetItem *row = currentItem();
    return row && row->isSelected() ? row : nullptr;
}

bool DLXEdoAccessTree::selectAccessory(quint64 accessId)
{
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        if ((*it)->type() == AccessoryRow && accessIdOf(*it) == accessId) {
            setCurrentItem(*it);
            return true;
        }
    }
    return false;
}

void DLXEdoAccessTree::slotNewWebFile() {}

void DLXEdoAccessTree::slotOpenFile()
{
    slotOpenFile(pickedRow(), 0);
}

void DLXEdoAccessTree::slotOpenFile(QTreeWidgetItem *item, int)
{
    if (!item || item->type() != AccessoryRow)
        return;
    openAccessoryFile(DLXEdoAccessories(m_project).storedPath(accessIdOf(item)));
}

void DLXEdoAccessTree::slotExport()
{
    QTreeWidgetItem *item = pickedRow();
    if (!item || item->type() != AccessoryRow)
        return;
    const QString stored = DLXEdoAccessories(m_project).storedPath(accessIdOf(item));
    if (stored.isEmpty())
        return;
    const QString extension = DLXEdoAccessories::extensionOf(stored);
    const QString chosen = getSaveFileName(this, QStringLiteral("*") + extension);
    if (chosen.isEmpty())
        return;
    // The overwrite question is asked about the final target, not the name typed in the dialog,
    // because the target is the file that gets written.
    const QString target = DLXEdoAccessories::exportTarget(chosen, extension);
    if (QFileInfo::exists(target)) {
        XKQMessageBoxRequest question;
        question.icon = QMessageBox::Question;
        question.title = tr("Confirm override");
        question.text = QFileInfo(target).baseName() + tr("is a exist, would you like to override it ?");
        question.buttons = QMessageBox::Yes | QMessageBox::No;
        if (showMessageBox(question) != QMessageBox::Yes)
            return;
    }
    if (!copyFile(stored, target, false))
        showWarning(tr("The file cannot be written: %1").arg(QDir::toNativeSeparators(target)));
}

// Picks a neighbour by what is visible. With a1 and a2 in a group, deleting a2 gives a1, and
// deleting a1 gives a2. When the only accessory goes, its group row goes too, so the search steps
// over that row to the one before it, or else past the next group row to what follows.
QTreeWidgetItem *DLXEdoAccessTree::rowAfterDeleting(QTreeWidgetItem *current) const
{
    const auto isAccessory = [](const QTreeWidgetItem *row) {
        return row && row->type() == AccessoryRow;
    };
    if (current->type() != AccessoryRow)
        return nullptr; // the rows below a file type go with it
    QTreeWidgetItem *above = itemAbove(current);
    QTreeWidgetItem *below = itemBelow(current);
    if (isAccessory(above))
        return above;
    if (isAccessory(below))
        return below;
    if (QTreeWidgetItem *twoAbove = above ? itemAbove(above) : nullptr)
        return twoAbove;
    return below ? itemBelow(below) : nullptr;
}

bool DLXEdoAccessTree::confirmDeleting(const QTreeWidgetItem *row) const
{
    // Long groups name their first accessories and count the others.
    constexpr int kNamed = 10;
    XKQMessageBoxRequest question;
    question.icon = QMessageBox::Question;
    question.title = tr("Delete accessories");
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    if (row->type() == AccessoryRow) {
        question.text = tr("Delete the accessory \"%1\" and its copy in the project folder?")
                            .arg(row->text(0));
    } else {
        // For 13 children this lists ten names and then "and 3 more"; with ten or fewer all are
        // named.
        QStringList names;
        for (int i = 0; i < row->childCount() && i < kNamed; ++i)
            names << row->child(i)->text(0);
        if (row->childCount() > kNamed)
            names << tr("and %n more", nullptr, row->childCount() - kNamed);
        question.text = tr("Delete all %n accessories of the type \"%1\" and their copies in "
                           "the project folder?",
                           nullptr, row->childCount())
                            .arg(row->text(0))
                        + QStringLiteral("\n\n") + names.join(QLatin1Char('\n'));
    }
    return showMessageBox(question) == QMessageBox::Yes;
}

void DLXEdoAccessTree::slotDeleteFile()
{
    QTreeWidgetItem *current = pickedRow();
    // A file type whose accessories all lost their EDOs shows none to delete.
    if (!current || (current->type() == FileTypeRow && current->childCount() == 0) ||
        !confirmDeleting(current))
        return;
    // The ids are collected while the rows still exist, as the removal works on ids and refresh()
    // deletes the rows.
    QList<quint64> doomed;
    if (current->type() == AccessoryRow) {
        doomed.append(accessIdOf(current));
    } else {
        for (int i = 0; i < current->childCount(); ++i)
            doomed.append(accessIdOf(current->child(i)));
    }
    // Text and id of the next row are copied now because refresh() deletes the item; afterwards
    // the pointer is only compared with null.
    const QTreeWidgetItem *next = rowAfterDeleting(current);
    const QString nextText = next ? next->text(0) : QString();
    const quint64 nextId = accessIdOf(next);
    DLXEdoAccessories(m_project).remove(doomed);
    refresh();
    if (!next)
        return;
    // The text alone may fit several rows, for accessories can share a base name, so the id
    // decides which one is selected.
    for (QTreeWidgetItem *row : findItems(nextText, Qt::MatchRecursive | Qt::MatchExactly, 0)) {
        if (accessIdOf(row) == nextId) {
            setCurrentItem(row);
            return;
        }
    }
}

// Clicks on a group row emit nothing, since its data is a label and not an access id.
void DLXEdoAccessTree::ResponseSelectAccessory(QTreeWidgetItem *item, int)
{
    if (item && item->type() == AccessoryRow)
        emit onAccessorySelected(accessIdOf(item));
}

// The menu offers the same actions wherever it is opened; each slot checks the picked row for
// itself.
void DLXEdoAccessTree::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    QMenu menu(this);
    menu.addActions({m_open, m_delete, m_export});
    menu.exec(event->globalPos());
}
