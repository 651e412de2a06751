/*
 * Holds the two table lists and the table rules of a transfer, and hands preparation, lookup,
 * renaming and clearing on to them. Preparation runs from the tables to the rules that point at
 * them, while teardown runs the other way. The modified flag is cleared only by a preparation that
 * succeeds.
 */
#include "TVQDataTransferRule.h"

#include "TVQTableRule.h"
#include "TVQTransferTables.h"

TVQDataTransferRule::TVQDataTransferRule()
    : m_sourceTables(std::make_unique<TVQSourceTables>(this))
    , m_targetTables(std::make_unique<TVQTargetTables>(this))
    , m_tableRules(std::make_unique<TVQTableRules>(this))
{}

TVQDataTransferRule::~TVQDataTransferRule()
{
    // Table rules point at tables: they go first.
    m_tableRules.reset();
}

void TVQDataTransferRule::setModified(bool modified)
{
    // Marking as modified does no other work; clearing the flag has to go through preparation.
    if (modified) {
        m_modified = true;
        return;
    }
    // Runs before the flag changes: if it throws, m_modified keeps its old value.
    prepare(m_sourceModel, m_targetModel);
    m_modified = false;
}

void TVQDataTransferRule::prepare(const TVQModel &sourceModel, const TVQModel &targetModel)
{
    // Stored first, so a failure further down leaves the new models in place.
    m_sourceModel = sourceModel;
    m_targetModel = targetModel;
    m_sourceTables->prepare(sourceModel);
    m_targetTables->prepare(targetModel);
    m_tableRules->prepare(sourceModel, targetModel);
}

TVQSourceTable *TVQDataTransferRule::findSourceTable(const QString &databaseName,
                                                     const QString &tableName) const
{
    return m_sourceTables->findTable(databaseName, tableName);
}

TVQTargetTable *TVQDataTransferRule::findTargetTable(const QString &databaseName,
                                                     const QString &tableName) const
{
    return m_targetTables->findTable(databaseName, tableName);
}

namespace {

void renameDatabase(const TVQTransferTables &tables, const QString &oldName, const QString &newName)
{
    // Goes through the whole list, since several tables may share a database; "Sales" also matches
    // "SALES".
    for (int i = 0; i < tables.count(); ++i) {
        TVQTransferTable *table = tables.tableAt(i);
        if (table->databaseName().compare(oldName, Qt::CaseInsensitive) == 0)
            table->setDatabaseName(newName);
    }
}

} // namespace

void TVQDataTransferRule::renameSourceDatabase(const QString &oldName, const QString &newName)
{
    renameDatabase(*m_sourceTables, oldName, newName);
}

void TVQDataTransferRule::renameTargetDatabase(const QString &oldName, const QString &newName)
{
    renameDatabase(*m_targetTables, oldName, newName);
}

void TVQDataTransferRule::clearTables()
{
    m_tableRules->clear();
    m_sourceTables->clear();
    m_targetTables->clear();
}
