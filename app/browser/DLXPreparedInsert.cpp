/*
 * Runs one prepared statement for many rows; a list's order must match the statement's question
 * marks, because value 0 goes to the first and value 1 to the second.
 */
#include "DLXPreparedInsert.h"

#include <QSqlDatabase>
#include <QSqlError>

DLXPreparedInsert::DLXPreparedInsert(const QSqlDatabase &db, const QString &statement)
    : m_query(db)
{
    m_ok = m_query.prepare(statement);
    keepError();
}

bool DLXPreparedInsert::insert(const QVariantList &values)
{
    if (!m_ok)
        return false;
    for (int i = 0; i < values.size(); ++i)
        m_query.bindValue(i, values.at(i));
    m_ok = m_query.exec();
    keepError();
    return m_ok;
}

void DLXPreparedInsert::keepError()
{
    if (!m_ok)
        m_lastError = m_query.lastError().text();
}
