/*
 * Runs select statements into a new temporary table and update statements against an existing one.
 * Both cut the statement into clauses by keyword and turn conditions and expressions into
 * FilterMatcher objects bound to the source table, which are then evaluated record by record. A
 * select parses its list into Items, filters the records, forms groups where asked, and writes one
 * row per record or group through appendRow before it sorts the result. An update computes the new
 * values of the matching records first and writes them afterwards. Statements that don't fit the
 * subset end in an exception.
 */
#include "SqlQuery.h"

#include "EngineErrors.h"
#include "ExpressionNode.h"
#include "FieldSchema.h"
#include "FieldValue.h"
#include "FilterMatcher.h"
#include "Model.h"
#include "Record.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "Table.h"
#include "TableSchema.h"
#include "XKQTr.h"

#include <QHash>
#include <QRegularExpression>

#include <memory>
#include <vector>

namespace tvqe::sql {

namespace {

[[noreturn]] void invalid(const QString &statement, const QString &why)
{
    throw TVQException(TVQ::tr("Invalid statement [%1]: %2").arg(statement, why));
}

// Splits at the separator outside quotes and parentheses.
QStringList splitTopLevel(const QString &text, QChar separator)
{
    QStringList parts;
    int depth = 0;
    bool quoted = false;
    int from = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('(') || c == QLatin1Char('[')))
            ++depth;
        else if (!quoted && (c == QLatin1Char(')') || c == QLatin1Char(']')))
            --depth;
        else if (!quoted && depth == 0 && c == separator) {
            parts << text.mid(from, i - from).trimmed();
            from = i + 1;
        }
    }
    parts << text.mid(from).trimmed();
    return parts;
}

// The clauses of a statement by keyword, found outside quotes.
QHash<QString, QString> clauses(const QString &statement, const QStringList &keywords)
{
    QString pattern;
    // A blank in a keyword becomes \s+, so "group by" is also found when several blanks or a line
    // break part the words.
    for (const QString &keyword : keywords)
        pattern += (pattern.isEmpty() ? QString() : QStringLiteral("|")) +
                   QString(keyword).replace(QLatin1Char(' '), QLatin1String("\\s+"));
    const QRegularExpression re(QStringLiteral("\\b(%1)\\b").arg(pattern),
                                QRegularExpression::CaseInsensitiveOption);
    QHash<QString, QString> found;
    QString current;
    int from = 0;
    bool quoted = false;
    for (int i = 0; i < statement.size(); ++i) {
        if (statement[i] == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted)
            continue;
        // The match is anchored at i, so the scan itself decides where a keyword may start and can
        // pass over quoted text.
        const QRegularExpressionMatch m = re.match(statement, i, QRegularExpression::NormalMatch,
                                                   QRegularExpression::AnchoredMatchOption);
        // Without the Unicode option \b knows ASCII word characters, so a keyword right after some
        // other letter would pass as a word of its own; this check stops that.
        if (!m.hasMatch() || (i > 0 && statement[i - 1].isLetterOrNumber()))
            continue;
        if (!current.isEmpty())
            found.insert(current, statement.mid(from, i - from).trimmed());
        // Lower case with single blanks, so that "GROUP   BY" is stored under the key "group by".
        current = m.captured(1).toLower().simplified();
        from = i + m.capturedLength();
        // The loop's own increment then goes on at the first character after the keyword.
        i = from - 1;
    }
    if (!current.isEmpty())
        found.insert(current, statement.mid(from).trimmed());
    return found;
}

// One entry of the select list. It can be moved but not copied, because it owns its compiled
// expression.
struct Item
{
    QString name;
    // Holds the first three letters of the function, so count is kept as "cou" and average as
    // "avg".
    QString function; // empty, or sum count max min avg
    QString argument;
    // Null for count(*), which needs no value from the records.
    std::unique_ptr<FilterMatcher> expression;
    int dataType = tvq::dtString;
};

// A plain field of the source keeps its own type. Computed expressions and fields reached over a
// longer path count as dtDouble; when a value doesn't convert to that, appendRow stores it as a
// string.
int dataTypeOf(Table *source, const QString &argument, const FilterMatcher *expression)
{
    const int field = expression ? expression->singleFieldIndex() : -1;
    if (field >= 0 && expression->fieldPath().size() == 1)
        return source->schema()->fieldAt(field)->dataType();
    Q_UNUSED(argument)
    return tvq::dtDouble;
}

// "sum(Qty) as Total" gives the name Total, the function "sum" and the argument "Qty". Without the
// alias the name is built from function and argument, here "sum_Qty".
Item parseItem(Table *source, const QString &text, const QString &statement,
               const FilterMatcher::Variables &variables)
{
    Item item;
    QString body = text;
    // The first group is greedy, so the last "as" in the text is the one that introduces the
    // alias.
    static const QRegularExpression alias(
        QStringLiteral("^(.*)\\s+as\\s+([A-Za-z_][A-Za-z0-9_]*)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch a = alias.match(body);
    if (a.hasMatch()) {
        body = a.captured(1).trimmed();
        item.name = a.captured(2);
    }
    static const QRegularExpression call(
        QStringLiteral("^(sum|count|max|min|avg|average)\\s*\\((.*)\\)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch c = call.match(body);
    if (c.hasMatch()) {
        // Cutting to three letters makes avg and average the same function; the tests below and in
        // aggregate() compare with this short form.
        item.function = c.captured(1).toLower().left(3);
        item.argument = c.captured(2).trimmed();
    } else {
        item.argument = body;
    }
    // Catches "sum()" as well as a stray comma in the list.
    if (item.argument.isEmpty())
        invalid(statement, TVQ::tr("an empty item"));
    // A lone * as the whole list is expanded by select() before it gets here, so "*, A" is refused
    // while count(*) passes.
    if (item.argument != QLatin1String("*"))
        item.expression = std::make_unique<FilterMatcher>(source, item.argument, variables);
    else if (item.function != QLatin1String("cou"))
        invalid(statement, TVQ::tr("* outside count"));
    if (item.name.isEmpty())
        item.name = item.function.isEmpty() ? item.argument
                                            : c.captured(1) + QLatin1Char('_') + item.argument;
    // Generated names may hold brackets, blanks or operators: "[Unit Price]" becomes "UnitPrice"
    // and "count_*" becomes "count_". An alias passes unchanged, as its pattern allows no other
    // characters.
    item.name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.]")));
    if (item.function == QLatin1String("cou"))
        item.dataType = tvq::dtLongInt;
    else if (item.function == QLatin1String("sum") || item.function == QLatin1String("avg"))
        item.dataType = tvq::dtDouble;
    else
        item.dataType = dataTypeOf(source, item.argument, item.expression.get());
    return item;
}

// count(*) is the number of records, whatever their values. The other functions evaluate their
// argument on each record first and hand the values to aggregateOf, which expects count under its
// full name.
QVariant aggregate(const Item &item, const QVector<Record *> &records)
{
    if (!item.expression)
        return records.size();
    QVector<QVariant> values;
    for (Record *r : records)
        values.append(item.expression->evaluate(r));
    return aggregateOf(
        item.function == QLatin1String("cou") ? QStringLiteral("count") : item.function, values);
}

// Writes one result row for a group of source records. Item i goes to field i, which relies on
// select() adding the fields in the order of the items.
void appendRow(Table *result, const std::vector<Item> &items, const QVector<Record *> &group)
{
    Ref<Record> row(new Record(result));
    for (size_t i = 0; i < items.size(); ++i) {
        const Item &item = items[i];
        QVariant value =
            item.function.isEmpty()
                ? (group.isEmpty() ? QVariant() : item.expression->evaluate(group.first()))
                : aggregate(item, group);
        FieldValue v;
        if (value.isValid()) {
            // A value that doesn't fit the item's type is kept as a string, so one odd value
            // doesn't end the whole query.
            try {
                v.data = values::toStorage(item.dataType, value, item.name);
            } catch (const TVQException &) {
                v.data = values::toStorage(tvq::dtString, value, item.name);
            }
            v.status = 0;
        }
        row->restoreValue(int(i), v);
    }
    result->appendUnrecorded(row.get());
}

} // namespace

// The caller receives one reference to the table and has to release or adopt it. Until that point
// the Ref holds it, so an exception while evaluating frees the unfinished result.
Table *select(Model *model, const QString &statement, const FilterMatcher::Variables &variables)
{
    const QString text = statement.trimmed();
    if (!text.startsWith(QLatin1String("select"), Qt::CaseInsensitive))
        invalid(statement, TVQ::tr("only select queries can be opened"));
    const QHash<QString, QString> parts =
        clauses(text, {QStringLiteral("select"), QStringLiteral("from"), QStringLiteral("where"),
                       QStringLiteral("group by"), QStringLiteral("order by")});
    if (!parts.contains(QStringLiteral("from")))
        invalid(statement, TVQ::tr("no from clause"));
    Table *source = model->resolveTable(parts.value(QStringLiteral("from")));
    if (!source)
        throwNoTable(parts.value(QStringLiteral("from")));
    const FilterMatcher where(source, parts.value(QStringLiteral("where")), variables);

    std::vector<Item> items;
    const QString list = parts.value(QStringLiteral("select"));
    // Field names are put in brackets so that names with blanks still parse as one field;
    // parseItem drops the brackets from the result's names. Nested tables have no single value to
    // show and are left out.
    if (list == QLatin1String("*")) {
        for (int i = 0; i < source->schema()->fieldCount(); ++i) {
            FieldSchema *f = source->schema()->fieldAt(i);
            if (f->fieldKind() != tvq::fkNestedTable)
                items.push_back(parseItem(source,
                                          QLatin1Char('[') + f->fieldName() + QLatin1Char(']'),
                                          statement, variables));
        }
    } else {
        for (const QString &part : splitTopLevel(list, QLatin1Char(',')))
            items.push_back(parseItem(source, part, statement, variables));
    }

    Ref<Table> result(new Table(tvq::tkTempTable, model->link(), nullptr));
    // Built at design level, then handed over at the model's level like any other table.
    result->setStatusLevel(tvq::mmDesign);
    result->setName(QStringLiteral("Query"));
    // The fields must be added in item order, because appendRow addresses them by the item's
    // position.
    for (const Item &item : items) {
        FieldSchema *field = result->schema()->insertField(-1, tvq::fkNormalData);
        field->setFieldName(item.name);
        field->setDataType(item.dataType);
    }

    // Plain pointers are enough here: the source table holds the records, and the select doesn't
    // change it.
    QVector<Record *> matching;
    for (const Ref<Record> &record : source->records()) {
        if (where.matches(record.get()))
            matching.append(record.get());
    }
    const bool grouped = parts.contains(QStringLiteral("group by"));
    bool aggregates = false;
    for (const Item &item : items)
        aggregates = aggregates || !item.function.isEmpty();
    // With "group by", no matching records give no rows. Aggregates without it give exactly one
    // row even then, so count(*) can answer 0.
    if (grouped) {
        std::vector<std::unique_ptr<FilterMatcher>> keys;
        for (const QString &key :
             splitTopLevel(parts.value(QStringLiteral("group by")), QLatin1Char(',')))
            keys.push_back(std::make_unique<FilterMatcher>(source, key, variables));
        // Groups in the order their first records come.
        QHash<QString, std::size_t> groupOfKey;
        std::vector<QVector<Record *>> groups;
        for (Record *record : qAsConst(matching)) {
            QString key;
            // The separator after each part keeps different keys apart: "ab" with "c" and "a" with
            // "bc" would otherwise both read "abc". Keys are compared as text, so a null and an
            // empty string fall into the same group.
            for (const auto &k : keys)
                key += k->evaluate(record).toString() + QChar(0x1F);
            const auto found = groupOfKey.constFind(key);
            if (found != groupOfKey.constEnd()) {
                groups[*found].append(record);
                continue;
            }
            // The size before the push is the new group's index, so the insert has to come first.
            groupOfKey.insert(key, groups.size());
            groups.push_back({record});
        }
        for (const QVector<Record *> &group : groups)
            appendRow(result.get(), items, group);
    } else if (aggregates) {
        appendRow(result.get(), items, matching);
    } else {
        for (Record *record : qAsConst(matching))
            appendRow(result.get(), items, {record});
    }
    // Sorting works on the finished result, so the clause names the result's fields, aliases
    // included, and not the fields of the source.
    if (parts.contains(QStringLiteral("order by")))
        result->sortUnrecorded(parts.value(QStringLiteral("order by")));
    result->setStatusLevel(model->mode());
    return result.give();
}

// The answer counts the records that met the condition, including those whose new values equal the
// old ones.
int update(Table *table, const QString &statement, const FilterMatcher::Variables &variables)
{
    static const QRegularExpression form(QStringLiteral("^\\s*update\\s+(\\S+)\\s+set\\s+(.*)$"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = form.match(statement);
    if (!m.hasMatch())
        invalid(statement, TVQ::tr("only update statements can be run"));
    // The statement may name the table by either of its two names; with any other it is refused
    // before anything is evaluated.
    if (!sameTableName(m.captured(1), table->tableName()) &&
        !sameTableName(m.captured(1), table->name()))
        invalid(statement, TVQ::tr("the statement is for another table"));
    // The pattern has consumed the word "set", so it is put back for clauses() to find: "set A = 1
    // where B = 2" gives set: "A = 1" and where: "B = 2".
    const QHash<QString, QString> parts = clauses(QStringLiteral("set ") + m.captured(2),
                                                  {QStringLiteral("set"), QStringLiteral("where")});
    const FilterMatcher where(table, parts.value(QStringLiteral("where")), variables);
    std::vector<std::pair<int, std::unique_ptr<FilterMatcher>>> assignments;
    for (const QString &assignment :
         splitTopLevel(parts.value(QStringLiteral("set")), QLatin1Char(','))) {
        // The first = divides target and value, so later ones stay in the expression: "F = A = B"
        // assigns the result of "A = B" to F. A missing = gives -1 and a leading one 0, and both
        // are refused.
        const int eq = assignment.indexOf(QLatin1Char('='));
        if (eq <= 0)
            invalid(statement, TVQ::tr("assignment expected"));
        QString name = assignment.left(eq).trimmed();
        // Schema names carry no brackets: "[Unit Price]" is looked up as "Unit Price".
        if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
            name = name.mid(1, name.size() - 2);
        const int field = table->schema()->indexOfField(name);
        if (field < 0)
            throwNoField(name);
        assignments.emplace_back(
            field, std::make_unique<FilterMatcher>(table, assignment.mid(eq + 1), variables));
    }
    // Values are computed before any is written, so that each record sees its old values.
    QVector<std::pair<Ref<Record>, QVector<QVariant>>> changes;
    for (const Ref<Record> &record : table->records()) {
        if (!where.matches(record.get()))
            continue;
        QVector<QVariant> newValues;
        for (const auto &assignment : assignments)
            newValues.append(assignment.second->evaluate(record.get()));
        changes.append({record, newValues});
    }
    for (const auto &[record, newValues] : changes) {
        for (size_t i = 0; i < assignments.size(); ++i) {
            ITVQField *field = record->field(assignments[i].first);
            // field() hands over a reference. The Ref takes one of its own before that is
            // released; in the other order the field could be gone before setValue runs.
            Ref<ITVQField> keep(field);
            field->Release();
            field->setValue(newValues[int(i)]);
        }
    }
    return changes.size();
}

} // namespace tvqe::sql
