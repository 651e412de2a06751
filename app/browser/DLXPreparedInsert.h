// One prepared insert into a package database, bound positionally per row. After the first
// failure (of the preparation or of a row) it refuses every later row and keeps the reason.
#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class QSqlDatabase;

class DLXPreparedInsert
{
public:
    DLXPreparedInsert(const QSqlDatabase &db, const QString &statement);

    bool ok() const { return m_ok; }
    bool insert(const QVariantList &values);
    const QString &lastError() const { return m_lastError; }

private:
    void keepError();

    QSqlQuery m_query;
    bool m_ok = false;
    QString m_lastError;
};
