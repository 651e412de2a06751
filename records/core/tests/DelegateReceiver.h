// A receiver of the engine's event signals for the delegate tests.
#pragma once

#include "TVQDatabase.h"
#include "TVQEnums.h"
#include "TVQField.h"
#include "TVQModel.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <QObject>
#include <QStringList>

// Turns engine event signals into log lines a test can compare, and answers the refusable events
// from fields the test sets beforehand. Flags and results come by reference, so with a direct
// connection a value written in a slot is what the emitter finds afterwards. The filtering,
// decimals and comparing slots give answers no field controls.
class DelegateReceiver : public QObject
{
    Q_OBJECT

public:
    QStringList log;
    bool refuseDelete = false;
    bool refuseInsert = false;
    // With -1, modeChanging refuses no mode whose number is zero or above.
    int refusedMode = -1;

public slots:
    void inserted(TVQRecord &record)
    {
        log << QStringLiteral("inserted ") + record.asString(QStringLiteral("Name"));
    }
    void deleting(TVQRecord &record, bool &canDelete)
    {
        log << QStringLiteral("deleting ") + record.asString(QStringLiteral("Name"));
        canDelete = !refuseDelete;
    }
    void databaseInserting(int index, TVQDatabase &database, bool &canInsert)
    {
        log << QStringLiteral("inserting %1 at %2").arg(database.name()).arg(index);
        canInsert = !refuseInsert;
    }
    // A second slot of the same signal that leaves the flag as the first one left it.
    void databaseWatching(int, TVQDatabase &database, bool &)
    {
        log << QStringLiteral("watching ") + database.name();
    }
    void tableInserted(TVQTable &table) { log << QStringLiteral("table ") + table.name(); }
    void filtering(TVQRecord &record, bool &accept)
    {
        // A null engine record arrives as an empty TVQRecord and is logged apart from a real one.
        log << (record.isEmpty() ? QStringLiteral("filter null") : QStringLiteral("filter"));
        accept = false;
    }
    void decimals(TVQField &, int &decimal) { decimal = 3; }
    void modeChanging(TVQModel &, tvq::ModelMode newMode, bool &canChange)
    {
        log << QStringLiteral("mode %1").arg(int(newMode));
        canChange = newMode != refusedMode;
    }
    // Sorts records by descending id.
    void comparing(TVQRecord &record1, TVQRecord &record2, tvq::CompareResult &result)
    {
        // Ids 1 and 2 in that order give crGreater, so id 2 goes first.
        result = record1.id() > record2.id() ? tvq::crLess : tvq::crGreater;
    }
};
