// Record filters and sort orders over one table: a filter text is parsed once and tested on
// each record. Comparisons, and/or/not, like, is null, in [...], IsNull() and arithmetic.
#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

namespace tvqe {

class Record;
class Table;

class FilterMatcher
{
public:
    struct Node;
    struct SortKey
    {
        int field; // -1 sorts by the records' tags
        bool ascending;
    };
    using SortKeys = QVector<SortKey>;

    // Answers the variables the engine does not know ("&Name", "#Name", "{macro}").
    using VariableResolver = std::function<QVariant(const QString &name, Record *record)>;

    // Throws TVQException for a text that does not parse or names an unknown field, table or
    // (without a resolver) variable.
    FilterMatcher(Table *table, const QString &filter, VariableResolver resolver = {});
    ~FilterMatcher();

    bool matches(Record *record) const;
    // The value on a record, or in the table's context for a null record.
    QVariant evaluate(Record *record) const;
    static bool isBuiltInVariable(const QString &name);

    static SortKeys sortKeys(Table *table, const QString &fields);
    static bool lessThan(const SortKeys &keys, Record *a, Record *b);
    // -1, 0 or 1; null sorts first; numbers compare as numbers, texts as texts.
    static int compareValues(const QVariant &a, const QVariant &b);

private:
    VariableResolver m_resolver;
    std::unique_ptr<Node> m_root;
};

} // namespace tvqe
