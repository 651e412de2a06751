// The parsed form of an expression, shared by its parser and its evaluator.
#pragma once

#include "FilterMatcher.h"

#include <QVector>

#include <QSet>

#include <memory>
#include <vector>

namespace tvqe {

struct FilterMatcher::Node
{
    enum Kind {
        Literal,
        FieldRef,
        Unary,
        Binary,
        In,
        IsNull,
        Like,
        Path,
        Aggregate,
        Variable,
        Function
    };
    Kind kind = Literal;
    QString op;
    QVariant literal;
    int field = -1;
    bool negate = false;
    std::vector<std::unique_ptr<Node>> kids;
    // A path of foreign keys ending in a field; an aggregate's table and condition.
    std::vector<int> path;
    Table *table = nullptr;
    std::shared_ptr<FilterMatcher> condition;
    // An "in" list of constants only, as a hash: a long id list is tested in constant time.
    // Made on the first evaluation; null when the list is short or mixes kinds of values.
    struct ConstantSet
    {
        QSet<double> numbers;
        QSet<QString> texts;
    };
    mutable std::shared_ptr<const ConstantSet> constants;
    mutable bool constantsChecked = false;
};

// Throws TVQException for a text that does not parse or names what the table does not know.
std::unique_ptr<FilterMatcher::Node> parseExpression(Table *table, const QString &text,
                                                     const FilterMatcher::Variables &variables);

// "sum", "count", "max", "min" or "avg"/"average" of the values, or "distinct" (the different
// values as texts, in order of appearance); nulls do not count.
QVariant aggregateOf(const QString &function, const QVector<QVariant> &values);

} // namespace tvqe
