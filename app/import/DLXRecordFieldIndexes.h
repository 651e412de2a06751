// The indexes of some fields of one table, asked of the first record written and kept for the
// others: an import that writes a million records sets their fields by index, without a name
// search and a field object per value.
#pragma once

#include "TVQRecord.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class DLXRecordFieldIndexes
{
public:
    explicit DLXRecordFieldIndexes(QStringList names)
        : m_names(std::move(names))
    {}

    // Sets the field names()[which] of a record of the table, as its setAs call would.
    void set(const TVQRecord &record, int which, const QVariant &value)
    {
        if (m_indexes.empty()) {
            for (const QString &name : qAsConst(m_names))
                m_indexes.push_back(record.fieldIndexOf(name));
        }
        record.setValueAt(m_indexes[size_t(which)], value);
    }

private:
    QStringList m_names;
    std::vector<int> m_indexes;
};
