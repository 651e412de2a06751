// The EDO detail rows of one imported chunk, kept compactly until they are saved: per detail
// table (named as in the EDO detail model: "EDOProp", "EDOQuantity", "BarDetail",
// "ElementTypeProp") its field names and the rows' values in that order. Repeated texts (names,
// catalogues, units) are stored once. A million rows cost a fraction of the detail model's
// records, and the local store writes them without making records at all.
#pragma once

#include "TVQModel.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <vector>

class DLXEdoDetailRowTable
{
public:
    DLXEdoDetailRowTable() = default;
    explicit DLXEdoDetailRowTable(QStringList fields)
        : m_fields(std::move(fields))
    {}

    const QStringList &fields() const { return m_fields; }
    int fieldIndex(const QString &name) const { return m_fields.indexOf(name); }
    int rowCount() const { return m_fields.isEmpty() ? 0 : int(m_values.size() / m_fields.size()); }
    const QVariant &value(int row, int field) const
    {
        return m_values[size_t(row) * size_t(m_fields.size()) + size_t(field)];
    }
    // Room for that many rows, so a long import does not copy its rows as they grow.
    void reserve(int rows)
    {
        m_values.reserve(size_t(std::max(rows, 0)) * size_t(m_fields.size()));
    }
    // The values in the order of fields(); a row of another length is refused.
    bool append(std::initializer_list<QVariant> values);

private:
    QStringList m_fields;
    std::vector<QVariant> m_values;
};

class DLXEdoDetailRows
{
public:
    // The table of that name, made with these fields on first use.
    DLXEdoDetailRowTable &table(const QString &name, const QStringList &fields);
    // Empty when no row of that table was added.
    const DLXEdoDetailRowTable &table(const QString &name) const;
    // Rows of all tables.
    int rowCount() const;
    // One shared copy of a text that many rows repeat.
    QString shared(const QString &text);

    // Adds every row as a record of the model's table of the same name (the detail model's
    // form, for stores that take records).
    void fillModel(const TVQModel &model) const;
    void clear();

private:
    std::map<QString, DLXEdoDetailRowTable> m_tables;
    QSet<QString> m_texts;
};
