/*
 * Adds tables to a sub-model's table list and finds them again by database and table name,
 * ignoring case in the table name. Each find method turns the index from its matching indexOf
 * method into a pointer through atOrNull, so both forms share one matching rule.
 */
#include "TVQSubModelTableInfos.h"

TVQSubModelTableInfo *TVQSubModelTableInfos::insert(int index, const QString &databaseName,
                                                    const QString &tableName)
{
    // Both names are set while the unique_ptr still owns the table; place then takes it over.
    auto table = std::make_unique<TVQSubModelTableInfo>(this);
    table->setDatabaseName(databaseName);
    table->setTableName(tableName);
    return place(index, std::move(table));
}

void TVQSubModelTableInfos::clear()
{
    TVQSubModelList::clear();
    // m_cfgVersion stays untouched here; readDefinitionXml sets it itself after clearing.
    m_forceForeignKey = false;
}

int TVQSubModelTableInfos::indexOfSource(const QString &databaseName,
                                         const QString &tableName) const
{
    return indexWhere([&](const TVQSubModelTableInfo &table) {
        return table.isSourceDatabase(databaseName) &&
               table.tableName().compare(tableName, Qt::CaseInsensitive) == 0;
    });
}

TVQSubModelTableInfo *TVQSubModelTableInfos::findSource(const QString &databaseName,
                                                        const QString &tableName) const
{
    return atOrNull(indexOfSource(databaseName, tableName));
}

int TVQSubModelTableInfos::indexOfResult(const QString &databaseName,
                                         const QString &tableName) const
{
    return indexWhere([&](const TVQSubModelTableInfo &table) {
        return table.isResultDatabase(databaseName) &&
               table.effectiveResultTableName().compare(tableName, Qt::CaseInsensitive) == 0;
    });
}

TVQSubModelTableInfo *TVQSubModelTableInfos::findResult(const QString &databaseName,
                                                        const QString &tableName) const
{
    return atOrNull(indexOfResult(databaseName, tableName));
}
