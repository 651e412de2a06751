/*
 * Evaluates a parsed filter expression against records, orders records by sort keys and tells an
 * expression's type without needing a record. The constructor parses the text into a node tree,
 * which matches and evaluate then walk recursively for a given record, with an invalid QVariant
 * standing for null. The hash of a long constant IN list is built on first use and kept in its
 * node, so evaluation writes to the tree although the methods are const. Types are inferred by two
 * separate walks: resultType answers edt codes, yield a coarser kind.
 */
#include "FilterMatcher.h"

#include "ExpressionNode.h"
#include "FieldSchema.h"
#include "FieldValue.h"
#include "Model.h"
#include "Record.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "Table.h"
#include "TableSchema.h"
#include "XKQTr.h"

#include <QRegularExpression>

#include <cmath>
#include <iterator>
#include <vector>

namespace tvqe {

namespace {

using Node = FilterMatcher::Node;
using NodePtr = std::unique_ptr<Node>;

bool isNumeric(const QVariant &v)
{
    // Bool counts as a number, so true equals 1 in comparisons and adds as 1.
    switch (v.type()) {
    case QVariant::Int:
    case QVariant::LongLong:
    case QVariant::ULongLong:
    case QVariant::Double:
    case QVariant::Bool:
        return true;
    default:
        return false;
    }
}

// A number the hash finds exactly where the comparison finds it equal.
bool isHashableNumber(const QVariant &v)
{
    // The set holds doubles, in which 2^53 and 2^53 + 1 coincide, while compareValues compares
    // unsigned 64-bit values as integers. NaN is kept out because compareValues answers 0 for it
    // against any number, which a hash lookup would not reproduce.
    return isNumeric(v) && v.type() != QVariant::ULongLong && !qIsNaN(v.toDouble());
}

// Lists shorter than this are scanned.
constexpr size_t hashedListSize = 8;

const FilterMatcher::Node::ConstantSet *constantSet(const FilterMatcher::Node &node)
{
    // The flag is set before the list is examined, so a list that proves unsuitable is not
    // examined again for the next record; its constants stay null and the caller scans.
    if (!node.constantsChecked) {
        node.constantsChecked = true;
        // kids[0] is the tested value: eight list items make nine kids and are the shortest list
        // hashed, while seven items make eight kids and are scanned.
        if (node.kids.size() <= hashedListSize)
            return nullptr;
        auto set = std::make_shared<FilterMatcher::Node::ConstantSet>();
        for (size_t i = 1; i < node.kids.size(); ++i) {
            const FilterMatcher::Node &item = *node.kids[i];
            if (item.kind != FilterMatcher::Node::Literal)
                return nullptr;
            // A null literal ends in the else branch and leaves the whole list to the scan,
            // because compareValues finds null equal to null and the sets cannot hold it.
            if (isHashableNumber(item.literal))
                set->numbers.insert(item.literal.toDouble());
            else if (item.literal.type() == QVariant::String)
                set->texts.insert(item.literal.toString());
            else
                return nullptr;
        }
        // Mixed lists compare numbers with texts: they are scanned.
        if (!set->numbers.isEmpty() && !set->texts.isEmpty())
            return nullptr;
        node.constants = set;
    }
    return node.constants.get();
}

// Whether the value is in a hashed constant list; false when the list must be scanned.
bool constantListHas(const FilterMatcher::Node &node, const QVariant &value, bool &found)
{
    const FilterMatcher::Node::ConstantSet *set = constantSet(node);
    if (!set)
        return false;
    // A hashed list holds no null item, so a null value is settled as absent, just as the scan
    // would find.
    if (!value.isValid()) {
        found = false;
        return true;
    }
    if (!set->numbers.isEmpty() && isHashableNumber(value)) {
        found = set->numbers.contains(value.toDouble());
        return true;
    }
    if (!set->texts.isEmpty() && value.type() == QVariant::String) {
        found = set->texts.contains(value.toString());
        return true;
    }
    // A text value against a numeric list, or the reverse, is left to the scan, where
    // compareValues may read the text "5" as the number 5.
    return false;
}

// Null is false, a number is true unless it is zero, and text is true unless it is empty, so the
// text "0" is true.
bool truth(const QVariant &v)
{
    return v.isValid() && (isNumeric(v) ? v.toDouble() != 0.0 : !v.toString().isEmpty());
}

// Null in either operand gives null. Numbers are computed as double whatever their types, so 5 / 2
// gives 2.5.
QVariant arithmetic(const QString &op, const QVariant &a, const QVariant &b)
{
    if (!a.isValid() || !b.isValid())
        return QVariant();
    // One non-numeric side is enough to make plus a concatenation: 'a' + 1 gives 'a1', and '1' + 2
    // gives '12'.
    if (op == QLatin1String("+") && (!isNumeric(a) || !isNumeric(b)))
        return a.toString() + b.toString();
    // Under the other operators text is converted, so '3' * 2 gives 6, and text that is no number
    // counts as 0.
    const double x = a.toDouble();
    const double y = b.toDouble();
    if (op == QLatin1String("+"))
        return x + y;
    if (op == QLatin1String("-"))
        return x - y;
    if (op == QLatin1String("*"))
        return x * y;
    if (op == QLatin1String("^"))
        return std::pow(x, y);
    // Division and remainder are what is left here; a zero divisor gives null instead of an
    // infinity or NaN. The remainder takes the sign of the dividend, so -7 % 3 gives -1.
    if (y == 0.0)
        return QVariant();
    return op == QLatin1String("/") ? x / y : std::fmod(x, y);
}

// Turns the pattern into a regular expression: % becomes .*, _ becomes a dot and other characters
// are escaped, so 'a.b%' becomes ^a\.b.*$. Case is ignored here, unlike in compareValues, and the
// dot option lets % run across line breaks.
bool likeMatches(const QString &text, const QString &pattern)
{
    QString regex = QStringLiteral("^");
    for (const QChar c : pattern) {
        if (c == QLatin1Char('%'))
            regex += QLatin1String(".*");
        else if (c == QLatin1Char('_'))
            regex += QLatin1Char('.');
        else
            regex += QRegularExpression::escape(QString(c));
    }
    const QRegularExpression re(regex + QLatin1Char('$'),
                                QRegularExpression::CaseInsensitiveOption |
                                    QRegularExpression::DotMatchesEverythingOption);
    return re.match(text).hasMatch();
}

// Hands the caller's variables and functions down the recursion; the pointer is borrowed from the
// matcher for one evaluation.
struct Context
{
    const FilterMatcher::Variables *variables = nullptr;
};

// Each index but the last is a foreign key to follow, and the last is the field read at the end:
// {2, 5} reads field 5 of the master reached through field 2. A missing master gives null. The
// path must not be empty when there is a record.
QVariant followPath(const std::vector<int> &path, Record *record)
{
    for (size_t i = 0; record && i + 1 < path.size(); ++i)
        record = record->masterOf(path[i]);
    return record ? record->valueAt(path.back()).data : QVariant();
}

QVariant variable(const Node &node, Record *record, const Context &ctx)
{
    // A non-negative field marks a variable of the caller, whose callback is asked even when there
    // is no record; the built-in names below need one.
    if (node.field >= 0 && ctx.variables && ctx.variables->value)
        return ctx.variables->value(node.field, record);
    const QString &name = node.op;
    if (record) {
        if (name.compare(QLatin1String("@Level"), Qt::CaseInsensitive) == 0)
            return record->level(QString());
        if (name.compare(QLatin1String("@RecNo"), Qt::CaseInsensitive) == 0)
            return record->recNo();
        if (name.compare(QLatin1String("@ID"), Qt::CaseInsensitive) == 0)
            return record->id();
        // As quint64 the id takes the integer branch of compareValues, where large ids stay
        // distinct.
        if (name.compare(QLatin1String("@UniqueID"), Qt::CaseInsensitive) == 0)
            return QVariant(quint64(record->uniqueId()));
        if (name.compare(QLatin1String("@Tag"), Qt::CaseInsensitive) == 0)
            return record->tag();
    }
    return QVariant();
}

// The records an aggregate runs over: the details of the context record when the table is a
// detail of its table, else every record of the table; then those the condition admits.
QVector<Record *> aggregateRecords(const Node &node, Record *record)
{
    QVector<Record *> records;
    FieldSchema *key = nullptr;
    // A negative index means that no restriction applies, as when there is no context record, and
    // the loop then takes the whole table.
    const int keyIndex = record && record->home()
                             ? node.table->detailKeyIndex(record->schema()->tableName(), &key)
                             : -1;
    for (const Ref<Record> &candidate : node.table->records()) {
        if (keyIndex >= 0) {
            // The foreign key is matched with the unique id when its field is dtUInt64 and with
            // the plain id otherwise. A detail with a null key belongs to no master and is left
            // out.
            const QVariant fk = candidate->valueAt(keyIndex).data;
            const quint64 own =
                key->dataType() == tvq::dtUInt64 ? record->uniqueId() : quint64(record->id());
            if (!fk.isValid() || values::toUInt64(fk) != own)
                continue;
        }
        // The condition is a matcher of its own and is tested on the candidate, not on the context
        // record.
        if (!node.condition || node.condition->matches(candidate.get()))
            records.append(candidate.get());
    }
    return records;
}

// What evaluate does with two operands. The arithmetic signs share one value, since arithmetic
// tells them apart by the operator text itself.
enum class BinaryOp {
    And,
    Or,
    Arithmetic,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual
};

// The parser's operator texts by their characters, without comparing strings on every row.
BinaryOp binaryOp(const QString &op)
{
    // The words are told by their first letter and must be in lower case; any unlisted first
    // character ends up as GreaterEqual.
    const ushort first = op.isEmpty() ? 0 : op[0].unicode();
    const ushort second = op.size() > 1 ? op[1].unicode() : 0;
    switch (first) {
    case 'a':
        return BinaryOp::And;
    case 'o':
        return BinaryOp::Or;
    case '+':
    case '-':
    case '*':
    case '/':
    case '%':
    case '^':
        return op.size() == 1 ? BinaryOp::Arithmetic : BinaryOp::GreaterEqual;
    case '=':
        return BinaryOp::Equal;
    case '!':
        return BinaryOp::NotEqual;
    case '<':
        // The second character separates <> and <= from a plain <, and <> means the same as !=.
        return second == '>' ? BinaryOp::NotEqual
                             : (second == '=' ? BinaryOp::LessEqual : BinaryOp::Less);
    case '>':
        return second == '=' ? BinaryOp::GreaterEqual : BinaryOp::Greater;
    default:
        return BinaryOp::GreaterEqual;
    }
}

// Declared ahead because function evaluates its arguments through it, while it calls function.
QVariant evaluate(const Node &node, Record *record, const Context &ctx);

// Evaluates the arguments first, including both branches of iif, then picks the function by name.
// Argument counts are not tested here, so the tree must already hold as many kids as the function
// reads.
QVariant function(const Node &node, Record *record, const Context &ctx)
{
    QVector<QVariant> args;
    for (const auto &kid : node.kids)
        args.append(evaluate(*kid, record, ctx));
    // The caller's function comes before the null test below, so it receives null arguments as
    // they are.
    if (node.field >= 0)
        return ctx.variables->callFunction(node.field, args);
    const QString &f = node.op;
    // Handled before the null test, so that a null condition can select the third argument and an
    // unused null branch does not make the whole result null.
    if (f == QLatin1String("iif"))
        return truth(args[0]) ? args[1] : args[2];
    for (const QVariant &arg : qAsConst(args)) {
        if (!arg.isValid())
            return QVariant();
    }
    // Positions count from 1, and a text that is not found gives 0 because indexOf answers -1:
    // pos('b', 'abc') is 2.
    if (f == QLatin1String("pos"))
        return args[1].toString().indexOf(args[0].toString()) + 1;
    if (f == QLatin1String("length") || f == QLatin1String("len"))
        return args[0].toString().size();
    if (f == QLatin1String("upper"))
        return args[0].toString().toUpper();
    if (f == QLatin1String("lower"))
        return args[0].toString().toLower();
    if (f == QLatin1String("trim"))
        return args[0].toString().trimmed();
    if (f == QLatin1String("abs"))
        return std::fabs(args[0].toDouble());
    // What remains is round, whose second argument is the number of decimals and may be negative:
    // for 1234 and -2 the scale is 0.01, 12.34 rounds to 12 and the result is 1200. Halves go away
    // from zero, so 2.5 with 0 decimals gives 3.
    const double scale = std::pow(10.0, args[1].toInt());
    return std::round(args[0].toDouble() * scale) / scale;
}

QVariant aggregate(const Node &node, Record *record)
{
    const QVector<Record *> records = aggregateRecords(node, record);
    // Without a field the records themselves are counted; with one, aggregateOf leaves out those
    // whose field is null.
    if (node.field < 0)
        return records.size();
    QVector<QVariant> values;
    for (Record *r : records)
        values.append(r->valueAt(node.field).data);
    return aggregateOf(node.op, values);
}

// Computes the value of one node by recursion into its kids. Binary is the one listed kind that
// leaves the switch; the code after it deals with operators of two operands.
QVariant evaluate(const Node &node, Record *record, const Context &ctx)
{
    switch (node.kind) {
    case Node::Literal:
        return node.literal;
    case Node::FieldRef:
        return record ? record->valueAt(node.field).data : QVariant();
    case Node::Path:
        return followPath(node.path, record);
    case Node::Variable:
        return variable(node, record, ctx);
    case Node::Aggregate:
        return aggregate(node, record);
    case Node::Function:
        return function(node, record, ctx);
    case Node::Unary:
        // The one unary operation is the logical not. Since truth takes null as false, NOT of a
        // null value is true.
        return !truth(evaluate(*node.kids[0], record, ctx));
    case Node::IsNull:
        // negate marks IS NOT NULL. For a null value isValid is false, which equals negate for IS
        // NULL and differs from it for IS NOT NULL.
        return evaluate(*node.kids[0], record, ctx).isValid() == node.negate;
    // Null reads as empty text, so a null value matches '%' and also satisfies NOT LIKE 'a%'.
    case Node::Like:
        return likeMatches(evaluate(*node.kids[0], record, ctx).toString(),
                           evaluate(*node.kids[1], record, ctx).toString()) != node.negate;
    case Node::In: {
        const QVariant value = evaluate(*node.kids[0], record, ctx);
        bool found = false;
        // found has a meaning only when constantListHas answers true; otherwise the items are
        // evaluated one by one, which also serves lists holding fields or other expressions.
        if (constantListHas(node, value, found))
            return found != node.negate;
        for (size_t i = 1; i < node.kids.size(); ++i) {
            // A null value matches a null item, because compareValues answers 0 for two nulls.
            if (FilterMatcher::compareValues(value, evaluate(*node.kids[i], record, ctx)) == 0)
                return !node.negate;
        }
        return node.negate;
    }
    case Node::Binary:
        break;
    }
    const BinaryOp op = binaryOp(node.op);
    // And and or leave the right side unevaluated when the left one decides, so they must come
    // before both operands are computed below.
    if (op == BinaryOp::And)
        return truth(evaluate(*node.kids[0], record, ctx)) &&
               truth(evaluate(*node.kids[1], record, ctx));
    if (op == BinaryOp::Or)
        return truth(evaluate(*node.kids[0], record, ctx)) ||
               truth(evaluate(*node.kids[1], record, ctx));
    const QVariant a = evaluate(*node.kids[0], record, ctx);
    const QVariant b = evaluate(*node.kids[1], record, ctx);
    // Arithmetic leaves before the null rule below, which would turn a null operand into false
    // instead of a null result.
    if (op == BinaryOp::Arithmetic)
        return arithmetic(node.op, a, b);
    // Comparisons other than = and <> are false when a side is null. So for a null F both F < 5
    // and F >= 5 are false, while NOT (F < 5) is true.
    if (!a.isValid() || !b.isValid()) {
        // "F = NULL" asks whether F is null.
        const bool bothNull = !a.isValid() && !b.isValid();
        return op == BinaryOp::Equal ? bothNull : op == BinaryOp::NotEqual ? !bothNull : false;
    }
    const int c = FilterMatcher::compareValues(a, b);
    switch (op) {
    case BinaryOp::Equal:
        return c == 0;
    case BinaryOp::NotEqual:
        return c != 0;
    case BinaryOp::Less:
        return c < 0;
    case BinaryOp::Greater:
        return c > 0;
    case BinaryOp::LessEqual:
        return c <= 0;
    // Stands for GreaterEqual; And, Or and Arithmetic have returned above.
    default:
        return c >= 0;
    }
}

// Expression data types (edt codes) the static typing answers.
enum : int {
    edtNull = 1,
    edtInteger = 10,
    edtFloat = 11,
    edtString = 12,
    edtBoolean = 13,
    edtInt64 = 17,
    edtStringList = 22,
    edtUInt64 = 70
};

// A provider type (30 to 38) as the type of the values it provides.
int elementType(int type)
{
    // Indexed by type - 30: 30 gives 10, 32 gives 12 and 38 gives 70. Types outside the range pass
    // through unchanged.
    static const int elements[] = {10, 11, 12, 13, 14, 17, 18, 19, 70};
    return type >= 30 && type <= 38 ? elements[type - 30] : type;
}

int literalType(const QVariant &value)
{
    switch (value.type()) {
    // A null literal has a type of its own, by which functionType knows to take the type of iif
    // from the other branch.
    case QVariant::Invalid:
        return edtNull;
    case QVariant::Bool:
        return edtBoolean;
    case QVariant::Int:
        return edtInteger;
    case QVariant::LongLong:
        return edtInt64;
    case QVariant::ULongLong:
        return edtUInt64;
    case QVariant::Double:
        return edtFloat;
    case QVariant::StringList:
        return edtStringList;
    default:
        return edtString;
    }
}

// The table whose field a path ends in.
Table *pathTable(Table *table, const std::vector<int> &path)
{
    // The loop stops before the last index, so the path of a plain field leaves the given table as
    // it is. A table without a model ends the walk with null.
    for (size_t i = 0; table && i + 1 < path.size(); ++i) {
        Model *model = table->modelImpl();
        table = model ? model->resolveTable(table->schema()->fieldAt(path[i])->masterTableName())
                      : nullptr;
    }
    return table;
}

// Answers 0, the code for a type that cannot be told, when the path led to no table.
int fieldType(Table *table, int field)
{
    return table && field >= 0
               ? FilterMatcher::fieldValueType(table->schema()->fieldAt(field)->dataType())
               : 0;
}

// variable answers @UniqueID as quint64, hence its separate type.
int builtInVariableType(const QString &name)
{
    return name.compare(QLatin1String("@UniqueID"), Qt::CaseInsensitive) == 0 ? edtUInt64
                                                                              : edtInteger;
}

int staticType(const Node &node, Table *table, const FilterMatcher::Variables &variables);

int functionType(const Node &node, Table *table, const FilterMatcher::Variables &variables)
{
    // The type of the caller's function is known only if the caller supplied functionType; without
    // it the answer is 0.
    if (node.field >= 0)
        return variables.functionType ? variables.functionType(node.field) : 0;
    const QString &f = node.op;
    if (f == QLatin1String("iif")) {
        const int whenTrue = staticType(*node.kids[1], table, variables);
        // The first branch decides unless it is a literal null: iif(F, NULL, 'a') is typed as a
        // string.
        return whenTrue == edtNull ? staticType(*node.kids[2], table, variables) : whenTrue;
    }
    if (f == QLatin1String("pos") || f == QLatin1String("length") || f == QLatin1String("len"))
        return edtInteger;
    if (f == QLatin1String("abs") || f == QLatin1String("round"))
        return edtFloat;
    // Serves upper, lower and trim.
    return edtString;
}

int aggregateType(const Node &node)
{
    // Tested as a prefix, in step with aggregateOf, which also counts for any name starting with
    // count.
    if (node.op.startsWith(QLatin1String("count")))
        return edtInteger;
    if (node.op == QLatin1String("distinct"))
        return edtStringList;
    // The largest or smallest value keeps the type of its field, looked up in the aggregate's own
    // table rather than the context table.
    if (node.op == QLatin1String("max") || node.op == QLatin1String("min"))
        return fieldType(node.table, node.field);
    return edtFloat;
}

// Infers the edt code from the tree alone, mirroring the cases of evaluate; 0 means that the type
// cannot be told.
int staticType(const Node &node, Table *table, const FilterMatcher::Variables &variables)
{
    switch (node.kind) {
    case Node::Literal:
        return literalType(node.literal);
    case Node::FieldRef:
    case Node::Path:
        // For a path, field is an index into the table where the path ends, not into the table of
        // the filter.
        return fieldType(pathTable(table, node.path), node.field);
    case Node::Variable:
        if (node.field >= 0)
            return variables.variableType ? variables.variableType(node.field) : 0;
        return builtInVariableType(node.op);
    case Node::Aggregate:
        return aggregateType(node);
    case Node::Function:
        return functionType(node, table, variables);
    case Node::Unary:
    case Node::IsNull:
    case Node::Like:
    case Node::In:
        return edtBoolean;
    case Node::Binary:
        break;
    }
    const QString &op = node.op;
    // The length is tested as well because contains looks for a substring, which an empty text
    // would satisfy. Comparisons, and and or are what this sends off as boolean.
    if (op.size() != 1 || !QStringLiteral("+-*/%^").contains(op))
        return edtBoolean;
    // Mirrors the concatenation in arithmetic: one text operand, or a provider of texts, makes the
    // sum text. Otherwise even 1 + 2 is a float, as the computation runs in double.
    if (op == QLatin1String("+")) {
        for (const auto &kid : node.kids) {
            if (elementType(staticType(*kid, table, variables)) == edtString)
                return edtString;
        }
    }
    return edtFloat;
}

} // namespace

// Reduces the values to one result and skips nulls. For 3, null and 5 the count is 2, the sum 8,
// the average 4 and the maximum 5. With no value left, sum and count give 0, while avg, max and
// min give null.
QVariant aggregateOf(const QString &function, const QVector<QVariant> &values)
{
    // Values are told apart by their text and kept in order of first appearance, so the number 1
    // and the text '1' make one entry.
    if (function == QLatin1String("distinct")) {
        QStringList distinct;
        for (const QVariant &v : values) {
            if (v.isValid() && !distinct.contains(v.toString()))
                distinct << v.toString();
        }
        return distinct;
    }
    QVariant best;
    double sum = 0;
    int count = 0;
    for (const QVariant &v : values) {
        if (!v.isValid())
            continue;
        ++count;
        sum += v.toDouble();
        // The first non-null value seeds best, and later ones replace it only when strictly
        // better, so the earliest of equal values is kept.
        const int c = best.isValid() ? FilterMatcher::compareValues(v, best) : 0;
        if (!best.isValid() || (function == QLatin1String("max") && c > 0) ||
            (function == QLatin1String("min") && c < 0))
            best = v;
    }
    if (function.startsWith(QLatin1String("count")))
        return count;
    if (function == QLatin1String("sum"))
        return sum;
    if (function == QLatin1String("avg") || function == QLatin1String("average"))
        return count ? QVariant(sum / count) : QVariant();
    // max and min answer the chosen value in its own type, not the double used for the sum.
    return best;
}

FilterMatcher::FilterMatcher(Table *table, const QString &filter, Variables variables)
    : m_table(table)
    , m_variables(std::move(variables))
{
    // A blank filter leaves the root null, which the other methods must allow for. Parsing reads
    // m_variables because the parameter has been moved from by now.
    if (!filter.trimmed().isEmpty())
        m_root = parseExpression(table, filter, m_variables);
}

// Answers -1 unless the whole expression is one field. For a path the index belongs to the table
// at its end, so it has to be read together with fieldPath.
int FilterMatcher::singleFieldIndex() const
{
    return m_root && (m_root->kind == Node::FieldRef || m_root->kind == Node::Path) ? m_root->field
                                                                                    : -1;
}

std::vector<int> FilterMatcher::fieldPath() const
{
    return singleFieldIndex() >= 0 ? m_root->path : std::vector<int>();
}

bool FilterMatcher::isBuiltInVariable(const QString &name)
{
    // A name added here also needs a branch in variable, or it evaluates to null, and an entry in
    // yieldOf, or its yield is Unknown.
    static const char *const names[] = {"@Level", "@RecNo", "@ID", "@UniqueID", "@Tag"};
    for (const char *builtIn : names) {
        if (name.compare(QLatin1String(builtIn), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

int FilterMatcher::resultType() const
{
    return m_root ? staticType(*m_root, m_table, m_variables) : edtNull;
}

int FilterMatcher::fieldValueType(int dataType)
{
    // Indexed by the data type number, 0 to 15, so the order of the entries must follow that
    // numbering: 0 gives 12, 15 gives 70, and a number outside the range gives 0.
    static const int types[] = {12, 13, 10, 10, 10, 10, 10, 11, 11, 14, 12, 18, 52, 17, 19, 70};
    return dataType >= 0 && dataType < int(std::size(types)) ? types[dataType] : 0;
}

QVariant FilterMatcher::evaluate(Record *record) const
{
    Context ctx;
    ctx.variables = &m_variables;
    // The qualification is needed, since the member of the same name hides the free function here.
    return m_root ? tvqe::evaluate(*m_root, record, ctx) : QVariant();
}

FilterMatcher::~FilterMatcher() = default;

bool FilterMatcher::matches(Record *record) const
{
    // An empty filter admits every record, while an expression that comes out null admits none.
    return !m_root || truth(evaluate(record));
}

// Answers -1, 0 or 1 and defines the order for filters, sorting, max and min. Null comes before
// any value and equals another null.
int FilterMatcher::compareValues(const QVariant &a, const QVariant &b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() ? 1 : (b.isValid() ? -1 : 0);
    if (isNumeric(a) && isNumeric(b)) {
        // A double holds integers exactly only up to 2^53, so one unsigned 64-bit operand moves
        // the comparison to integers.
        if (a.type() == QVariant::ULongLong || b.type() == QVariant::ULongLong) {
            const quint64 x = a.toULongLong();
            const quint64 y = b.toULongLong();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (isNumeric(a) != isNumeric(b)) {
        // Exactly one side is non-numeric, and only its conversion sets ok. So 10 against '9'
        // compares as numbers and gives 1, while 10 against 'abc' falls through and compares '10'
        // with 'abc' as texts.
        bool ok = false;
        const double x = isNumeric(a) ? a.toDouble() : a.toString().toDouble(&ok);
        const double y = isNumeric(b) ? b.toDouble() : b.toString().toDouble(&ok);
        if (ok)
            return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Two texts compare by character code, so 'B' comes before 'a' and '10' before '9'.
    const int c = QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

FilterMatcher::SortKeys FilterMatcher::sortKeys(Table *table, const QString &fields)
{
    SortKeys keys;
    for (QString part : fields.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        part = part.trimmed();
        bool ascending = true;
        // The space in front belongs to the test, so that a field whose name merely ends in desc
        // stays whole; it is also why 5 and 4 characters are cut off.
        if (part.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive)) {
            ascending = false;
            part.chop(5);
        } else if (part.endsWith(QLatin1String(" asc"), Qt::CaseInsensitive)) {
            part.chop(4);
        }
        part = part.trimmed();
        // Brackets can go only after the direction, because '[Name] desc' does not yet end in a
        // bracket.
        if (part.startsWith(QLatin1Char('[')) && part.endsWith(QLatin1Char(']')))
            part = part.mid(1, part.size() - 2).trimmed();
        if (part.compare(QLatin1String("@Tag"), Qt::CaseInsensitive) == 0) {
            // -1 stands for the record's tag, which is no field of the schema; lessThan recognises
            // it by the sign.
            keys.append({-1, ascending});
            continue;
        }
        const int field = table->schema()->indexOfField(part);
        if (field < 0)
            throw TVQException(TVQ::tr("Unknown name %1 in expression [%2]").arg(part, fields));
        keys.append({field, ascending});
    }
    return keys;
}

// The first key that differs decides. Records equal in all keys give false both ways, as a sort
// comparator must. A descending key reverses the test, so nulls come first in ascending order and
// last in descending.
bool FilterMatcher::lessThan(const SortKeys &keys, Record *a, Record *b)
{
    for (const SortKey &key : keys) {
        const int c = key.field < 0
                          ? (a->tag() < b->tag() ? -1 : (a->tag() > b->tag() ? 1 : 0))
                          : compareValues(a->valueAt(key.field).data, b->valueAt(key.field).data);
        if (c != 0)
            return key.ascending ? c < 0 : c > 0;
    }
    return false;
}

} // namespace tvqe

namespace tvqe {

namespace {

using Yield = FilterMatcher::Yield;

Yield yieldOfDataType(int dataType)
{
    switch (dataType) {
    case tvq::dtBoolean:
        return Yield::Boolean;
    case tvq::dtLongInt:
    case tvq::dtShortInt:
    case tvq::dtByte:
    case tvq::dtSmallInt:
    case tvq::dtWord:
    case tvq::dtInt64:
    case tvq::dtUInt64:
        return Yield::Integer;
    // A date-time is a Float because it is held as a number of days.
    case tvq::dtDouble:
    case tvq::dtDecimal:
    case tvq::dtDateTime:
        return Yield::Float;
    case tvq::dtString:
    case tvq::dtText:
    case tvq::dtGUID:
        return Yield::Text;
    default:
        return Yield::Unknown;
    }
}

// The field a path of foreign keys ends in, followed through the masters' tables.
FieldSchema *pathEnd(Table *table, const std::vector<int> &path)
{
    for (size_t i = 0; table && i + 1 < path.size(); ++i) {
        Model *model = table->modelImpl();
        table = model ? model->resolveTable(table->schema()->fieldAt(path[i])->masterTableName())
                      : nullptr;
    }
    // Goes one step beyond pathTable and reads the last index as the field, so even a plain field
    // reference needs its path filled; an empty path gives null and thus Unknown.
    return table && !path.empty() ? table->schema()->fieldAt(path.back()) : nullptr;
}

Yield yieldOfLiteral(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::Bool:
        return Yield::Boolean;
    case QMetaType::Int:
    case QMetaType::LongLong:
        return Yield::Integer;
    case QMetaType::Double:
        return Yield::Float;
    case QMetaType::QString:
        return Yield::Text;
    default:
        return Yield::Unknown;
    }
}

// Boolean is no number here, unlike in isNumeric, so arithmetic on a boolean operand yields
// Unknown.
bool isNumber(Yield yield)
{
    return yield == Yield::Integer || yield == Yield::Float;
}

Yield yieldOf(const FilterMatcher::Node &node, Table *table);

Yield yieldOfBinary(const FilterMatcher::Node &node, Table *table)
{
    const QString &op = node.op;
    if (op.size() != 1 || !QStringLiteral("+-*/%^").contains(op))
        return Yield::Boolean; // and, or and the comparisons
    const Yield a = yieldOf(*node.kids[0], table);
    const Yield b = yieldOf(*node.kids[1], table);
    // One text operand settles a plus even when the other side is Unknown, so this comes before
    // the number test.
    if (op == QLatin1String("+") && (a == Yield::Text || b == Yield::Text))
        return Yield::Text;
    if (!isNumber(a) || !isNumber(b))
        return Yield::Unknown;
    // Division and power are Float even for integers, since 5 / 2 is 2.5. The rest stay Integer
    // when both sides are: 2 + 3 yields Integer here, while resultType answers edtFloat.
    if (op == QLatin1String("/") || op == QLatin1String("^"))
        return Yield::Float;
    return a == Yield::Integer && b == Yield::Integer ? Yield::Integer : Yield::Float;
}

Yield yieldOfFunction(const FilterMatcher::Node &node, Table *table)
{
    const QString &f = node.op;
    if (node.field >= 0)
        return Yield::Unknown; // the caller's own function
    if (f == QLatin1String("pos") || f == QLatin1String("length") || f == QLatin1String("len"))
        return Yield::Integer;
    if (f == QLatin1String("upper") || f == QLatin1String("lower") || f == QLatin1String("trim"))
        return Yield::Text;
    if (f == QLatin1String("iif")) {
        const Yield a = yieldOf(*node.kids[1], table);
        // Both branches must agree, so iif(F, 1, 'a') is Unknown here, whereas functionType takes
        // the first branch.
        return a == yieldOf(*node.kids[2], table) ? a : Yield::Unknown;
    }
    return Yield::Float; // abs and round compute in floating point
}

Yield yieldOf(const FilterMatcher::Node &node, Table *table)
{
    using Node = FilterMatcher::Node;
    switch (node.kind) {
    case Node::Literal:
        return yieldOfLiteral(node.literal);
    case Node::FieldRef:
    case Node::Path: {
        FieldSchema *field = pathEnd(table, node.path);
        return field ? yieldOfDataType(field->dataType()) : Yield::Unknown;
    }
    case Node::Unary:
    case Node::In:
    case Node::IsNull:
    case Node::Like:
        return Yield::Boolean;
    case Node::Binary:
        return yieldOfBinary(node, table);
    case Node::Aggregate:
        if (node.op == QLatin1String("count"))
            return Yield::Integer;
        if (node.op == QLatin1String("distinct"))
            return Yield::Text;
        return Yield::Float;
    case Node::Variable: {
        static const char *const integers[] = {"@Level", "@RecNo", "@ID", "@UniqueID", "@Tag"};
        for (const char *name : integers) {
            if (node.op.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return Yield::Integer;
        }
        // A variable of the caller stays Unknown; its variableType callback is consulted by
        // staticType alone.
        return Yield::Unknown;
    }
    case Node::Function:
        return yieldOfFunction(node, table);
    }
    return Yield::Unknown;
}

} // namespace

FilterMatcher::Yield FilterMatcher::yield() const
{
    return m_root ? yieldOf(*m_root, m_table) : Yield::Unknown;
}

} // namespace tvqe
