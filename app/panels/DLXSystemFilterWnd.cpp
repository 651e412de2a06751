/*
 * Fills a checkable tree with specialties at the top and their systems below, nested by SystemPID.
 * loadFromIds makes one top row for each specialty id and hands that specialty's systems to
 * addSystemItem, which first puts the parent chain in place. A system can thus be reached both
 * through its own record and as another's parent, so existing items are looked up before new ones
 * are made.
 */
#include "DLXSystemFilterWnd.h"

#include "DLXCustomUIEvent.h"
#include "DLXPanelBusIds.h"
#include "DLXProject.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTable.h"

#include <QStandardItemModel>

// Follows SystemPID upwards and tells whether the path returns to the record itself. With 7 under
// 8 and 8 under 7, both are on the cycle. System 9 under 7 is not: its walk goes 7, 8, 7 and stops
// at the repeated 7. The seen set is what ends such a walk.
bool DLXSystemFilterWnd::isOnParentCycle(const TVQTable &systems, const TVQRecord &record)
{
    const quint64 systemId = record.asUInt64(QStringLiteral("SystemID"));
    QSet<quint64> seen{systemId};
    TVQRecord current = record;
    while (!current.isEmpty() && !current.isNull(QStringLiteral("SystemPID"))) {
        const quint64 parentId = current.asUInt64(QStringLiteral("SystemPID"));
        if (parentId == systemId)
            return true;
        if (seen.contains(parentId))
            return false; // a cycle further up: its members are placed under the specialty
        seen.insert(parentId);
        current = systems.recordByUniqueId(parentId);
    }
    return false;
}

DLXSystemFilterWnd::DLXSystemFilterWnd(QWidget *parent, DLXUIEventDispatcher *dispatcher)
    : DLXCustomFilterTree(parent, dispatcher, panelbus::SystemFilter, false)
{}

void DLXSystemFilterWnd::loadFromIds(quint64, quint64 second)
{
    // The second parameter is the address of the specialty id vector; the first one is not used
    // here.
    const auto *specialtyIds = busObject<const std::vector<quint64>>(second);
    if (!specialtyIds || !project())
        return;
    const TVQTable systems = project()->table(QStringLiteral("System"));
    const TVQTable specialties = project()->table(QStringLiteral("Specialty"));
    int row = 0;
    for (quint64 specialtyId : *specialtyIds) {
        const TVQRecord specialty =
            specialties.isEmpty() ? TVQRecord() : specialties.recordByUniqueId(specialtyId);
        // A specialty id without a record still takes a row, with an empty name.
        auto *item = new QStandardItem(specialty.isEmpty() ? QString()
                                                           : specialty.asString(QStringLiteral("Name")));
        setupItem(item, !isSingleCheck(), Qt::Checked);
        standardModel()->setItem(row++, 0, item);
        if (systems.isEmpty())
            continue;
        const TVQRecordList ofSpecialty =
            systems.selectRecords(QStringLiteral("SpecialtyID = %1").arg(specialtyId));
        for (int i = 0; i < ofSpecialty.count(); ++i)
            addSystemItem(systems, ofSpecialty.recordAt(i), item);
    }
}

// Returns the system's item, making missing ancestors first by recursion. If system 5 under 3
// comes first, 3 is added to the specialty and 5 below it; when the record of 3 follows, its item
// is found and returned.
QStandardItem *DLXSystemFilterWnd::addSystemItem(const TVQTable &systems, const TVQRecord &record,
                                                 QStandardItem *specialtyItem)
{
    if (record.isEmpty())
        return nullptr;
    const quint64 systemId = record.asUInt64(QStringLiteral("SystemID"));
    QStandardItem *parentItem = specialtyItem;
    // A system on a cycle goes straight under the specialty; following its parents would recurse
    // without end.
    if (!record.isNull(QStringLiteral("SystemPID")) && !isOnParentCycle(systems, record)) {
        parentItem = addSystemItem(
            systems, systems.recordByUniqueId(record.asUInt64(QStringLiteral("SystemPID"))),
            specialtyItem);
        if (!parentItem)
            return nullptr; // its parent system does not exist
    }
    for (int row = 0; row < parentItem->rowCount(); ++row) {
        QStandardItem *child = parentItem->child(row);
        if (child->data(kIdRole).toULongLong() == systemId)
            return child;
    }
    auto *item = new QStandardItem(record.asString(QStringLiteral("Name")));
    setupItem(item, !isSingleCheck(), Qt::Checked);
    // The search for an existing child compares this id, so systems with equal names stay
    // separate.
    item->setData(QVariant::fromValue<quint64>(systemId), kIdRole);
    parentItem->appendRow(item);
    return item;
}
