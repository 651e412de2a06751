// Finds the records of a table by the value of one field, scanning each table and field once
// per lookup object: an edit over many rows asks it once per row.
#pragma once

#include "TVQRecord.h"
#include "TVQTable.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

class TVQRecordKeyLookup
{
public:
    QVector<TVQRecord> find(const TVQTable &table, const QString &fieldName, const QVariant &key);
    // The given records followed by every record that refers to one of them by a foreign key,
    // directly or through another: what must go with them so that no key is left dangling.
    QVector<TVQRecord> withDependents(const QVector<TVQRecord> &records);

private:
    using KeyMap = QHash<QString, QVector<TVQRecord>>;
    struct Link
    {
        TVQTable table;
        QString fieldName;
    };
    const KeyMap &map(const TVQTable &table, const QString &fieldName);
    const QVector<Link> &linksTo(const TVQTable &master);

    QHash<QPair<const void *, QString>, KeyMap> m_maps;
    QHash<const void *, QVector<Link>> m_links;
};
