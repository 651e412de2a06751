/*
 * Binds the source and target tables of a transfer rule to a model and drops the tables that
 * cannot be used. Both prepare methods store the model, prepare each table, remove failures unless
 * the owner wants them raised, and then refuse two tables of one schema. The target list also
 * sorts itself so that a table follows those it depends on; masters are marked last because that
 * step relies on the order.
 */
#include "TVQTransferTables.h"

#include "TVQDataTransferExceptions.h"
#include "TVQDataTransferRule.h"
#include "TVQEngineApi.h"
#include "TVQEngineUtils.h"
#include "TVQTableRule.h"
#include "TVQTableSchemaList.h"
#include "XKQTr.h"

TVQTransferTables::TVQTransferTables(TVQDataTransferRule *owner)
    : m_owner(owner)
{}

TVQTransferTables::~TVQTransferTables() = default;

void TVQTransferTables::removeTable(int index)
{
    // The rules are found through the table itself, so they must go while the list still holds it;
    // after removeAt the index would name another table or none.
    m_owner->tableRules()->removeRulesOf(tableAt(index));
    removeAt(index);
}

TVQTransferTable *TVQTransferTables::tableBySchema(const TVQTableSchema &schema) const
{
    if (schema.isEmpty())
        return nullptr;
    for (const auto &table : *this) {
        if (table->tableSchema() == schema)
            return table.get();
    }
    return nullptr;
}

TVQTransferTable *TVQTransferTables::tableByName(const QString &databaseName,
                                                 const QString &tableName) const
{
    for (const auto &table : *this) {
        if (table->hasName(databaseName, tableName))
            return table.get();
    }
    return nullptr;
}

std::unique_ptr<TVQTransferTable> TVQSourceTables::createTable()
{
    return std::make_unique<TVQSourceTable>(this);
}

void TVQSourceTables::prepare(const TVQModel &model)
{
    m_model = model;
    QVector<int> failed;
    for (int i = 0; i < count(); ++i) {
        try {
            at(i)->prepare(model);
        } catch (const TVQException &) {
            if (m_owner->raiseSourceTableErrors())
                throw;
            failed.append(i);
        }
    }
    // Failed indexes were collected in ascending order and go from the highest down, so the lower
    // ones stay valid: with 1 and 3 failed, removing 1 first would shift table 3 to position 2.
    for (int i = failed.size() - 1; i >= 0; --i)
        removeTable(failed.at(i));
    for (int i = 0; i < count(); ++i) {
        for (int k = i + 1; k < count(); ++k) {
            if (at(i)->tableSchema() == at(k)->tableSchema())
                throw TVQSourceTableException(
                    TVQ::tr("The source table name [%1] is repeated").arg(at(i)->fullName()),
                    at(i));
        }
    }
}

std::unique_ptr<TVQTransferTable> TVQTargetTables::createTable()
{
    return std::make_unique<TVQTargetTable>(this);
}

void TVQTargetTables::prepare(const TVQModel &model)
{
    m_model = model;
    // Counting down allows removal on the spot, since only positions already visited shift.
    for (int i = count() - 1; i >= 0; --i) {
        try {
            at(i)->prepare(model);
        } catch (const TVQException &) {
            if (m_owner->raiseTargetTableErrors())
                throw;
            removeTable(i);
        }
    }
    for (int k = 0; k < count(); ++k) {
        for (int m = k + 1; m < count(); ++m) {
            if (at(k)->tableSchema() == at(m)->tableSchema())
                throw TVQTargetTableException(
                    TVQ::tr("The destination table name [%1] is repeated").arg(at(k)->fullName()),
                    at(k));
        }
    }
    sortByDependency();
    markMasters();
}

void TVQTargetTables::sortByDependency()
{
    const TVQTableSchemaList schemas = tvq::getEngine().createTableSchemaList();
    for (int i = 0; i < count(); ++i)
        schemas.add(at(i)->tableSchema());
    m_model.sortTableSchemas(schemas);
    for (int j = 0; j < schemas.count(); ++j) {
        // Positions before j already follow the engine's order, so a table moves only when it
        // stands further back.
        const int from = indexOf(findTableBySchema(schemas.item(j)));
        if (from > j)
            move(from, j);
    }
    // The engine orders by foreign keys only; a nested table also waits for the table that
    // holds its records.
    for (int j = 0; j < count(); ++j) {
        const int master =
            indexOf(findTableBySchema(tvq::nestedMasterSchema(at(j)->tableSchema())));
        if (master > j) {
            // The nested table takes its master's position and the master slips one place forward.
            // Another table now stands at j, so the index steps back to check it too.
            move(j, master);
            --j;
        }
    }
}

void TVQTargetTables::markMasters()
{
    for (int j = 0; j < count(); ++j) {
        bool isMaster = false;
        // A nested table refers to the master that holds it as a foreign key would.
        const TVQTableSchema schema = at(j)->tableSchema();
        // Starting at j lets a table that refers to itself count as a master.
        for (int k = j; k < count() && !isMaster; ++k)
            isMaster = at(k)->tableSchema().hasForeignKeyTo(at(j)->fullName()) ||
                       tvq::nestedMasterSchema(at(k)->tableSchema()) == schema;
        at(j)->setIsMaster(isMaster);
    }
}
