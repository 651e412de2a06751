/*
 * Answers which records hold a given value in a field, and which records depend on a given set
 * through foreign keys. For the latter it takes the foreign keys that refer to a record's table
 * and looks the record's primary key up in those fields. Key maps and links are built on first
 * demand and kept, so a lookup object goes on answering from the state the tables had then.
 */
#include "TVQRecordKeyLookup.h"

#include "TVQFieldSchema.h"
#include "TVQForeignKeyFieldSchema.h"
#include "TVQForeignKeyFieldSchemas.h"
#include "TVQTableSchema.h"

#include <QSet>

namespace {

QString keyText(const QVariant &key)
{
    // Keys are matched as text, so an int 42 and a 64-bit 42, both "42", find each other although
    // their variant types differ.
    return key.toString();
}

} // namespace

const TVQRecordKeyLookup::KeyMap &TVQRecordKeyLookup::map(const TVQTable &table,
                                                          const QString &fieldName)
{
    const auto id = qMakePair(static_cast<const void *>(table.intf()), fieldName);
    auto found = m_maps.find(id);
    if (found != m_maps.end())
        return *found;
    KeyMap keys;
    for (int i = 0; i < table.recordCount(); ++i) {
        const TVQRecord record = table.record(i);
        if (!record.isNull(fieldName))
            keys[keyText(record.value(fieldName))].append(record);
    }
    return *m_maps.insert(id, keys);
}

QVector<TVQRecord> TVQRecordKeyLookup::find(const TVQTable &table, const QString &fieldName,
                                            const QVariant &key)
{
    if (table.isEmpty() || fieldName.isEmpty() || key.isNull())
        return {};
    return map(table, fieldName).value(keyText(key));
}

const QVector<TVQRecordKeyLookup::Link> &TVQRecordKeyLookup::linksTo(const TVQTable &master)
{
    const void *id = master.intf();
    auto found = m_links.find(id);
    if (found != m_links.end())
        return *found;
    QVector<Link> links;
    const TVQForeignKeyFieldSchemas keys = master.tableSchema().referencingForeignKeys();
    for (int i = 0; i < keys.count(); ++i) {
        const TVQForeignKeyFieldSchema key = keys.item(i);
        const TVQTable detail = key.tableSchema().table();
        if (!detail.isEmpty())
            links.append({detail, key.fieldName()});
    }
    return *m_links.insert(id, links);
}

QVector<TVQRecord> TVQRecordKeyLookup::withDependents(const QVector<TVQRecord> &records)
{
    QVector<TVQRecord> all;
    QSet<const void *> listed;
    const auto add = [&](const TVQRecord &record) {
        if (!listed.contains(record.intf())) {
            listed.insert(record.intf());
            all.append(record);
        }
    };
    for (const TVQRecord &record : records)
        add(record);
    for (int i = 0; i < all.size(); ++i) {
        // Taken by value, since add may grow the list and move its elements. The list doubles as
        // the work queue: records appended below get their own turn, and the listed set ends the
        // walk when keys form a cycle.
        const TVQRecord record = all.at(i);
        const QVariant key = record.primaryKeyValue();
        for (const Link &link : linksTo(record.table())) {
            for (const TVQRecord &detail : find(link.table, link.fieldName, key))
                add(detail);
        }
    }
    return all;
}
