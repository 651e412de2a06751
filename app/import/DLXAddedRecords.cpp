/*
 * Takes back the inserts made in a project since the object was built. The constructor notes the
 * command log position; remove() gathers the changes logged after it and deletes, table by table,
 * the inserted records it can still find by unique id.
 */
#include "DLXAddedRecords.h"

#include "DLXChangelog.h"
#include "DLXProject.h"
#include "DLXProjectTables.h"
#include "TVQRecord.h"
#include "TVQStreamCommandLog.h"

#include <QList>

DLXAddedRecords::DLXAddedRecords(DLXProject &project)
    : m_project(project)
    , m_position(project.commandLog()->position())
{}

void DLXAddedRecords::remove() const
{
    // An insert deleted since then left no entry.
    DLXChangelog changes;
    changes.buildSince(m_project.commandLog(), m_position);
    m_project.beginEdit();
    try {
        for (int t = 0; t < changes.tableCount(); ++t) {
            const DLXTableChange *change = changes.table(t);
            const TVQTable table = m_project.model().tableByName(QString(), change->tableName());
            if (table.isEmpty())
                continue;
            QList<TVQRecord> added;
            for (int r = 0; r < change->recordCount(); ++r) {
                const DLXRecordChange *record = change->record(r);
                if (record->kind() != DLXRecordChange::Insert)
                    continue;
                const TVQRecord found = table.recordByUniqueId(record->objectId());
                if (!found.isEmpty())
                    added.append(found);
            }
            if (!added.isEmpty())
                deleteTableRecords(table, added);
        }
    } catch (...) {
        // A failure in one table rolls back the whole bracket, so deletions already made in
        // earlier tables do not stay, and the caller still gets the exception.
        m_project.rollbackEdit();
        throw;
    }
    m_project.commitEdit();
}
