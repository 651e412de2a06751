/*
 * Ties the tables named in a clipboard rule to the schemas of a given model, and turns lists of
 * field names into text and back. The list's prepare drives the binding: each table finds its
 * database and then itself by name, keeps the schema it found and passes it to its fields to bind
 * in turn. Until that has run, a table's schema is empty.
 */
#include "TVQClipbrdTable.h"

#include "TVQDatabase.h"
#include "TVQException.h"
#include "TVQListIndex.h"
#include "TVQTable.h"
#include "TVQTables.h"
#include "XKQTr.h"

TVQClipbrdTable::TVQClipbrdTable(TVQClipbrdTables *owner)
    : m_owner(owner)
    , m_fields(std::make_unique<TVQClipbrdFields>(this))
{}

TVQClipbrdTable::~TVQClipbrdTable() = default;

QStringList TVQClipbrdTable::splitList(const QString &text) const
{
    // Splitting an empty text would give a list with one empty name, so it is turned into an empty
    // list. Names are not trimmed: "a, b" gives "a" and " b".
    return text.isEmpty() ? QStringList() : text.split(m_listSeparator);
}

QString TVQClipbrdTable::filterByMasterFieldNamesText() const
{
    return m_filterByMasterFieldNames.join(m_listSeparator);
}

void TVQClipbrdTable::setFilterByMasterFieldNamesText(const QString &text)
{
    m_filterByMasterFieldNames = splitList(text);
}

QString TVQClipbrdTable::filterMasterFieldNamesText() const
{
    return m_filterMasterFieldNames.join(m_listSeparator);
}

void TVQClipbrdTable::setFilterMasterFieldNamesText(const QString &text)
{
    m_filterMasterFieldNames = splitList(text);
}

void TVQClipbrdTable::bind(const TVQModel &model)
{
    // Cleared first, so that a name that does not resolve leaves no schema of an earlier model
    // behind.
    m_tableSchema = TVQTableSchema();
    const TVQDatabase database = model.databaseByName(m_databaseName);
    if (database.isEmpty())
        raiseTVQExceptionFmt(TVQ::tr("Invalid database name [%1]"), m_databaseName);
    const TVQTable table = database.tables().tableByName(m_tableName);
    if (table.isEmpty())
        raiseTVQExceptionFmt(TVQ::tr("Invalid table name [%1]"), m_tableName);
    m_tableSchema = table.tableSchema();
    m_fields->bind(m_tableSchema);
}

TVQClipbrdTable *TVQClipbrdTables::item(int index) const
{
    checkListIndex(index, count());
    return at(index);
}

TVQClipbrdTable *TVQClipbrdTables::add(int index)
{
    checkListInsertPosition(index, count());
    return insertItem(index, std::make_unique<TVQClipbrdTable>(this));
}

// Letter case is ignored, and of two entries for the same table the first one wins.
TVQClipbrdTable *TVQClipbrdTables::find(const QString &databaseName, const QString &tableName) const
{
    for (const auto &table : *this) {
        if (table->databaseName().compare(databaseName, Qt::CaseInsensitive) == 0 &&
            table->tableName().compare(tableName, Qt::CaseInsensitive) == 0)
            return table.get();
    }
    return nullptr;
}

void TVQClipbrdTables::prepare(const TVQModel &model)
{
    for (const auto &table : *this)
        table->bind(model);
    if (count() == 0)
        raiseTVQException(TVQ::tr("The clipboard rule has no main table"));
}
