/*
 * Builds a project of two model files before each test and gives the tests a right click, a search
 * for a tree row and a printout of a tree. The search and the printout load children on demand
 * before reading them, so they also reach rows that no view has opened. In the setup the chunk is
 * finished after the last EDO, and a reopening comes after that.
 */
#include "BrowserFixture.h"

#include "DataTestEnvironment.h"

#include <QContextMenuEvent>
#include <QCoreApplication>

#include <deque>

namespace browsertest {

void rightClick(QAbstractItemView *view, const QModelIndex &index)
{
    // Scrolled into view first, since visualRect is of use only for a row that is shown. The event
    // goes to the viewport, in whose coordinates that rectangle is given.
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view->viewport(), &event);
}

void BrowserFixture::SetUp()
{
    datatest::resetEnvironment();
    m_project = std::make_unique<BrowserTestProject>(kProjectId);
    BrowserTestProject &p = *m_project;
    // The tower is linked twice on purpose of the data: two link records for one building.
    p.addModelFile(kDuplex, QStringLiteral("duplex.ikat"), {kTower, kTower});
    p.addModelFile(kAnnex, QStringLiteral("annex.ikat"), {kAnnexBuilding});
    p.addNamedBuilding(kTower, QStringLiteral("Tower"));
    p.addNamedBuilding(kAnnexBuilding, QStringLiteral("Annex"));
    p.addNamedFloor(kFloor1, kTower, QStringLiteral("F1"));
    p.addNamedFloor(kFloor2, kTower, QStringLiteral("F2"));
    p.addNamedFloor(kAnnexFloor, kAnnexBuilding, QStringLiteral("A1"));
    p.addSpecialty(kStructure, QStringLiteral("Structure"));
    p.addSpecialty(kArchitecture, QStringLiteral("Architecture"));
    p.addNamedElementType(kWallType, kStructure, QStringLiteral("Wall"));
    p.addNamedElementType(kSlabType, kStructure, QStringLiteral("Slab"));
    p.addNamedElementType(kDoorType, kArchitecture, QStringLiteral("Door"));
    // The wall type appears twice, so this floor has two records for the same type.
    for (const int type : {kWallType, kSlabType, kDoorType, kWallType})
        p.listOnFloor(kFloor1, type);
    p.listOnFloor(kFloor2, kWallType);
    p.listOnFloor(kFloor2, kSlabType);
    // This type is never added, so the floor's list points to an element type without a record.
    p.listOnFloor(kAnnexFloor, kMissingType);
    p.addBoxEdo(kWall1, kFloor1, kWallType, QStringLiteral("W1"));
    p.addBoxEdo(kWall2, kFloor1, kWallType, QStringLiteral("W2"));
    p.addBoxEdo(kSlab, kFloor1, kSlabType);
    p.addBoxEdo(kDoor, kFloor1, kDoorType, QStringLiteral("D1"));
    // A child of the first wall and, having no name, without an element.
    p.addBoxEdo(kChild, kFloor1, kSlabType, QString(), kWall1);
    p.addBoxEdo(kUpperWall, kFloor2, kWallType, QStringLiteral("W3"));
    p.finish();
    if (lifecycle() == businesstest::ProjectLifecycle::Reopened)
        p.reopen();
}

void BrowserFixture::TearDown()
{
    m_project.reset();
}

// Searches level by level and returns the first row with that level and key, or null if there is
// none.
DLXTreeItemModel::TreeItem *BrowserFixture::row(DLXEdoTreeModel &model, int level,
                                                quint64 key)
{
    std::deque<DLXTreeItemModel::TreeItem *> queue{model.rootItem()};
    while (!queue.empty()) {
        DLXTreeItemModel::TreeItem *item = queue.front();
        queue.pop_front();
        if (item->level() == level && item->key() == key)
            return item;
        // Rows at the wanted level are compared but not opened. For level 2, only rows of levels
        // above it load their children.
        if (item->level() >= level)
            continue;
        if (model.canFetchMore(item))
            model.fetchMore(item);
        for (int i = 0; i < item->childCount(); ++i)
            queue.push_back(item->child(i));
    }
    return nullptr;
}

// Lists what is below the item, not the item itself, indented by two spaces for each depth. A
// checkable row also shows its state as a number, so a fully checked one ends in [2].
QStringList BrowserFixture::dump(DLXEdoTreeModel &model, DLXTreeItemModel::TreeItem *item,
                                 int depth)
{
    QStringList lines;
    if (model.canFetchMore(item))
        model.fetchMore(item);
    for (int i = 0; i < item->childCount(); ++i) {
        DLXTreeItemModel::TreeItem *child = item->child(i);
        QString line =
            QString(depth * 2, QLatin1Char(' ')) + child->data(Qt::DisplayRole).toString();
        if (child->isCheckable())
            line += QStringLiteral(" [%1]").arg(child->checkState());
        lines << line;
        lines << dump(model, child, depth + 1);
    }
    return lines;
}

} // namespace browsertest
