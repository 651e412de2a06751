/*
 * Cuts and joins the "Database.Table" names of a table, derives its result name and tells which
 * databases it belongs to. Each half of the result name falls back to the source name on its own
 * when empty. Copying runs through the XML form.
 */
#include "TVQSubModelTableInfo.h"

#include "TVQSubModelFormat.h"
#include "TVQSubModelTableInfos.h"
#include "TVQSubModelXml.h"

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString joinName(const QString &database, const QString &table)
{
    const QString db = database.trimmed();
    return db.isEmpty() ? table.trimmed() : db + QLatin1Char('.') + table;
}

void splitName(const QString &text, QString &database, QString &table)
{
    const QString trimmed = text.trimmed();
    // "A.B.Order" gives the database "A.B" and the table "Order". Without a dot the position is
    // -1, so mid(0) below takes the whole text as the table.
    const int dot = trimmed.lastIndexOf(QLatin1Char('.'));
    database = dot < 0 ? QString() : trimmed.left(dot).trimmed();
    table = trimmed.mid(dot + 1).trimmed();
}

} // namespace

TVQSubModelTableInfo::TVQSubModelTableInfo(TVQSubModelTableInfos *owner)
    : m_owner(owner)
{}

int TVQSubModelTableInfo::index() const
{
    return m_owner ? m_owner->indexOfItem(this) : -1;
}

QString TVQSubModelTableInfo::separator() const
{
    return tvqsubmodel::nameListSeparator();
}

QString TVQSubModelTableInfo::sourceFullName() const
{
    return joinName(m_databaseName, m_tableName);
}

void TVQSubModelTableInfo::setSourceFullName(const QString &text)
{
    splitName(text, m_databaseName, m_tableName);
}

QString TVQSubModelTableInfo::resultFullName() const
{
    // With the source "Sales.Order" and only the result table set to "Orders", this gives
    // "Sales.Orders".
    return joinName(effectiveResultDatabaseName(), effectiveResultTableName());
}

void TVQSubModelTableInfo::setResultFullName(const QString &text)
{
    // A text without a dot also clears the result database, so the source database applies again.
    splitName(text, m_resultDatabaseName, m_resultTableName);
}

QString TVQSubModelTableInfo::effectiveResultDatabaseName() const
{
    return m_resultDatabaseName.isEmpty() ? m_databaseName : m_resultDatabaseName;
}

QString TVQSubModelTableInfo::effectiveResultTableName() const
{
    return m_resultTableName.isEmpty() ? m_tableName : m_resultTableName;
}

bool TVQSubModelTableInfo::isSourceDatabase(const QString &name) const
{
    return sameName(name,
                    m_databaseName.isEmpty() ? tvqsubmodel::defaultDatabaseName() : m_databaseName);
}

bool TVQSubModelTableInfo::isResultDatabase(const QString &name) const
{
    if (!m_resultDatabaseName.isEmpty())
        return sameName(name, m_resultDatabaseName);
    // With the source database "Stock" and no result database, both "Business" and "stock" match.
    // Once the result database is "Archive", only that name does.
    return sameName(name, tvqsubmodel::defaultDatabaseName()) || sameName(name, m_databaseName);
}

void TVQSubModelTableInfo::assign(const TVQSubModelTableInfo &other)
{
    if (&other == this)
        return;
    using namespace tvqsubmodel;
    copyThroughXml([&other](QDomElement &scratch) { writeTableXml(scratch, other); },
                   [this](const QDomElement &scratch) {
                       // Both versions are the current one because the scratch element has just
                       // been written in that form.
                       readTableXml(scratch, *this, currentVersion, currentVersion);
                   });
}
