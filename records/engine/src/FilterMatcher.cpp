#include "FilterMatcher.h"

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
#include <set>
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
};

namespace {

using Node = FilterMatcher::Node;
using NodePtr = std::unique_ptr<Node>;

struct Token
{
    enum Kind { End, Name, Number, String, Symbol };
    Kind kind = End;
    QString text;
};

// Bounds the nesting of parentheses and operators so that a hostile text cannot exhaust the stack.
constexpr int maxDepth = 200;

[[noreturn]] void syntaxError(const QString &filter, const QString &detail)
{
    throw TVQException(tvqTr("Syntax error in expression [%1]: %2").arg(filter, detail));
}

class Parser
{
public:
    Parser(Table *table, const QString &text, const FilterMatcher::Variables &variables)
        : m_table(table)
        , m_text(text)
        , m_variables(variables)
    {
        next();
    }

    NodePtr parse()
    {
        NodePtr root = orExpr(0);
        if (m_token.kind != Token::End)
            syntaxError(m_text, tvqTr("unexpected %1").arg(m_token.text));
        return root;
    }

private:
    void skipBlanksAndComments()
    {
        const int n = m_text.size();
        for (;;) {
            while (m_pos < n && m_text[m_pos].isSpace())
                ++m_pos;
            if (m_text.midRef(m_pos, 2) == QLatin1String("//")) {
                while (m_pos < n && m_text[m_pos] != QLatin1Char('\n') &&
                       m_text[m_pos] != QLatin1Char('\r'))
                    ++m_pos;
            } else if (m_text.midRef(m_pos, 2) == QLatin1String("/*")) {
                const int close = m_text.indexOf(QLatin1String("*/"), m_pos + 2);
                m_pos = close < 0 ? n : close + 2;
            } else {
                return;
            }
        }
    }

    void next()
    {
        const int n = m_text.size();
        skipBlanksAndComments();
        m_token = Token();
        m_tokenStart = m_pos;
        if (m_pos >= n)
            return;
        const QChar c = m_text[m_pos];
        if (c == QLatin1Char('\'')) {
            QString value;
            ++m_pos;
            for (;;) {
                if (m_pos >= n)
                    syntaxError(m_text, tvqTr("unterminated string"));
                if (m_text[m_pos] == QLatin1Char('\'')) {
                    if (m_pos + 1 < n && m_text[m_pos + 1] == QLatin1Char('\'')) {
                        value += QLatin1Char('\'');
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                value += m_text[m_pos++];
            }
            m_token = {Token::String, value};
        } else if (c == QLatin1Char('{')) {
            const int close = m_text.indexOf(QLatin1Char('}'), m_pos);
            if (close < 0)
                syntaxError(m_text, tvqTr("missing }"));
            m_token = {Token::Name, m_text.mid(m_pos, close - m_pos + 1)};
            m_pos = close + 1;
        } else if (c == QLatin1Char('@') || c == QLatin1Char('&') || c == QLatin1Char('#')) {
            const int start = m_pos++;
            while (m_pos < n &&
                   (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == QLatin1Char('_') ||
                    m_text[m_pos].unicode() > 127))
                ++m_pos;
            m_token = {Token::Name, m_text.mid(start, m_pos - start)};
        } else if (c == QLatin1Char('[')) {
            const int close = m_text.indexOf(QLatin1Char(']'), m_pos);
            if (close < 0)
                syntaxError(m_text, tvqTr("missing ]"));
            m_token = {Token::Name, m_text.mid(m_pos + 1, close - m_pos - 1).trimmed()};
            m_pos = close + 1;
        } else if (c.isDigit() ||
                   (c == QLatin1Char('.') && m_pos + 1 < n && m_text[m_pos + 1].isDigit())) {
            const int start = m_pos;
            while (m_pos < n && (m_text[m_pos].isDigit() || m_text[m_pos] == QLatin1Char('.')))
                ++m_pos;
            m_token = {Token::Number, m_text.mid(start, m_pos - start)};
        } else if (c.isLetter() || c == QLatin1Char('_') || c.unicode() > 127) {
            const int start = m_pos;
            while (m_pos < n &&
                   (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == QLatin1Char('_') ||
                    m_text[m_pos].unicode() > 127))
                ++m_pos;
            m_token = {Token::Name, m_text.mid(start, m_pos - start)};
        } else {
            static const char *const twoChar[] = {"<>", "<=", ">=", "!="};
            for (const char *op : twoChar) {
                if (m_text.midRef(m_pos, 2) == QLatin1String(op)) {
                    m_token = {Token::Symbol, QLatin1String(op)};
                    m_pos += 2;
                    return;
                }
            }
            m_token = {Token::Symbol, QString(c)};
            ++m_pos;
        }
    }

    bool isWord(const char *word) const
    {
        return m_token.kind == Token::Name &&
               m_token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char *symbol) const
    {
        return m_token.kind == Token::Symbol && m_token.text == QLatin1String(symbol);
    }
    void expectSymbol(const char *symbol)
    {
        if (!isSymbol(symbol))
            syntaxError(m_text, tvqTr("%1 expected").arg(QLatin1String(symbol)));
        next();
    }
    void enter(int depth) const
    {
        if (depth > maxDepth)
            syntaxError(m_text, tvqTr("nested too deeply"));
    }

    static NodePtr binary(const QString &op, NodePtr left, NodePtr right)
    {
        auto node = std::make_unique<Node>();
        node->kind = Node::Binary;
        node->op = op;
        node->kids.push_back(std::move(left));
        node->kids.push_back(std::move(right));
        return node;
    }

    NodePtr orExpr(int depth)
    {
        enter(depth);
        NodePtr left = andExpr(depth + 1);
        while (isWord("or")) {
            next();
            left = binary(QStringLiteral("or"), std::move(left), andExpr(depth + 1));
        }
        return left;
    }

    NodePtr andExpr(int depth)
    {
        NodePtr left = notExpr(depth + 1);
        while (isWord("and")) {
            next();
            left = binary(QStringLiteral("and"), std::move(left), notExpr(depth + 1));
        }
        return left;
    }

    NodePtr notExpr(int depth)
    {
        enter(depth);
        if (isWord("not")) {
            next();
            auto node = std::make_unique<Node>();
            node->kind = Node::Unary;
            node->op = QStringLiteral("not");
            node->kids.push_back(notExpr(depth + 1));
            return node;
        }
        return comparison(depth + 1);
    }

    NodePtr comparison(int depth)
    {
        NodePtr left = additive(depth + 1);
        static const char *const ops[] = {"=", "<>", "!=", "<", ">", "<=", ">="};
        for (const char *op : ops) {
            if (isSymbol(op)) {
                next();
                return binary(QLatin1String(op), std::move(left), additive(depth + 1));
            }
        }
        bool negate = false;
        if (isWord("not")) {
            negate = true;
            next();
        }
        if (isWord("like") || isWord("in")) {
            const bool like = isWord("like");
            next();
            auto node = std::make_unique<Node>();
            node->kind = like ? Node::Like : Node::In;
            node->negate = negate;
            node->kids.push_back(std::move(left));
            if (like)
                node->kids.push_back(additive(depth + 1));
            else
                listItems(node.get(), depth);
            return node;
        }
        if (negate)
            syntaxError(m_text, tvqTr("like or in expected after not"));
        if (isWord("is")) {
            next();
            auto node = std::make_unique<Node>();
            node->kind = Node::IsNull;
            if (isWord("not")) {
                node->negate = true;
                next();
            }
            if (!isWord("null"))
                syntaxError(m_text, tvqTr("null expected"));
            next();
            node->kids.push_back(std::move(left));
            return node;
        }
        return left;
    }

    void listItems(Node *node, int depth)
    {
        // After "in" a "[" opens a list, not a bracketed field name.
        if (m_token.kind == Token::Name && m_text[m_tokenStart] == QLatin1Char('[')) {
            m_pos = m_tokenStart + 1;
            m_token = {Token::Symbol, QStringLiteral("[")};
        }
        const bool bracket = isSymbol("[");
        if (!bracket && !isSymbol("("))
            syntaxError(m_text, tvqTr("list expected"));
        next();
        while (!isSymbol(bracket ? "]" : ")")) {
            node->kids.push_back(additive(depth + 1));
            if (isSymbol(","))
                next();
            else if (!isSymbol(bracket ? "]" : ")"))
                syntaxError(m_text, tvqTr(", expected"));
        }
        next();
    }

    NodePtr additive(int depth)
    {
        enter(depth);
        NodePtr left = multiplicative(depth + 1);
        while (isSymbol("+") || isSymbol("-")) {
            const QString op = m_token.text;
            next();
            left = binary(op, std::move(left), multiplicative(depth + 1));
        }
        return left;
    }

    NodePtr multiplicative(int depth)
    {
        NodePtr left = power(depth + 1);
        while (isSymbol("*") || isSymbol("/") || isSymbol("%")) {
            const QString op = m_token.text;
            next();
            left = binary(op, std::move(left), power(depth + 1));
        }
        return left;
    }

    NodePtr power(int depth)
    {
        NodePtr left = unary(depth + 1);
        while (isSymbol("^")) {
            next();
            left = binary(QStringLiteral("^"), std::move(left), unary(depth + 1));
        }
        return left;
    }

    NodePtr unary(int depth)
    {
        enter(depth);
        if (isSymbol("-")) {
            next();
            auto zero = std::make_unique<Node>();
            zero->literal = 0;
            return binary(QStringLiteral("-"), std::move(zero), unary(depth + 1));
        }
        return primary(depth + 1);
    }

    NodePtr primary(int depth)
    {
        auto node = std::make_unique<Node>();
        if (isSymbol("(")) {
            next();
            NodePtr inner = orExpr(depth + 1);
            expectSymbol(")");
            return inner;
        }
        switch (m_token.kind) {
        case Token::Number: {
            bool ok = false;
            node->literal = m_token.text.contains(QLatin1Char('.'))
                                ? QVariant(m_token.text.toDouble(&ok))
                                : QVariant(m_token.text.toLongLong(&ok));
            if (!ok)
                syntaxError(m_text, tvqTr("bad number %1").arg(m_token.text));
            break;
        }
        case Token::String:
            node->literal = m_token.text;
            break;
        case Token::Name:
            return name(std::move(node), depth);
        default:
            syntaxError(m_text, m_token.kind == Token::End
                                    ? tvqTr("unexpected end")
                                    : tvqTr("unexpected %1").arg(m_token.text));
        }
        next();
        return node;
    }

    NodePtr name(NodePtr node, int depth)
    {
        const QString word = m_token.text;
        next();
        if (word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            node->literal = true;
        else if (word.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            node->literal = false;
        else if (word.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
            node->literal = QVariant();
        else if (word.compare(QLatin1String("isnull"), Qt::CaseInsensitive) == 0 && isSymbol("(")) {
            next();
            node->kind = Node::IsNull;
            node->kids.push_back(orExpr(depth + 1));
            expectSymbol(")");
        } else if (isAggregate(word) && isSymbol("(")) {
            aggregate(node.get(), word.toLower());
        } else if (isSymbol("(")) {
            function(node.get(), word, depth);
        } else if (word.startsWith(QLatin1Char('@')) || word.startsWith(QLatin1Char('&')) ||
                   word.startsWith(QLatin1Char('#')) || word.startsWith(QLatin1Char('{'))) {
            declareVariable(node.get(), word);
        } else if (!m_table || (m_variables.declare && m_table->schema()->indexOfField(word) < 0)) {
            declareVariable(node.get(), word);
        } else {
            fieldPath(node.get(), word);
        }
        return node;
    }

    void declareVariable(Node *node, const QString &word)
    {
        node->kind = Node::Variable;
        node->op = word;
        node->field = m_variables.declare ? m_variables.declare(word) : -1;
        if (node->field < 0 && !FilterMatcher::isBuiltInVariable(word))
            throw TVQException(tvqTr("Invalid var code [%1].").arg(word));
    }

    // The text functions of the language and their argument counts.
    void function(Node *node, const QString &word, int depth)
    {
        static const std::pair<const char *, int> functions[] = {
            {"pos", 2},  {"length", 1}, {"len", 1},   {"upper", 1}, {"lower", 1},
            {"trim", 1}, {"abs", 1},    {"round", 2}, {"iif", 3}};
        const QString name = word.toLower();
        int arity = -1;
        for (const auto &[known, count] : functions) {
            if (name == QLatin1String(known))
                arity = count;
        }
        if (arity < 0)
            unknownName(word);
        next();
        node->kind = Node::Function;
        node->op = name;
        while (!isSymbol(")")) {
            node->kids.push_back(orExpr(depth + 1));
            if (isSymbol(","))
                next();
            else if (!isSymbol(")"))
                syntaxError(m_text, tvqTr(", expected"));
        }
        next();
        if (int(node->kids.size()) != arity)
            syntaxError(m_text, tvqTr("%1 takes %2 arguments").arg(word).arg(arity));
    }

    static bool isAggregate(const QString &word)
    {
        static const char *const names[] = {"sum", "count", "max", "min", "average", "avg"};
        for (const char *name : names) {
            if (word.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }

    [[noreturn]] void unknownName(const QString &word) const
    {
        throw TVQException(tvqTr("Unknown name %1 in expression [%2]").arg(word, m_text));
    }

    // A field, or foreign keys followed to a master's field: "FloorID.Name".
    void fieldPath(Node *node, const QString &word)
    {
        Table *table = m_table;
        QString segment = word;
        for (;;) {
            const int field = table->schema()->indexOfField(segment);
            if (field < 0)
                unknownName(segment);
            node->path.push_back(field);
            if (!isSymbol("."))
                break;
            Model *model = table->modelImpl();
            Table *master =
                model ? model->resolveTable(table->schema()->fieldAt(field)->masterTableName())
                      : nullptr;
            if (!master)
                unknownName(segment + QLatin1Char('.'));
            next();
            if (m_token.kind != Token::Name)
                syntaxError(m_text, tvqTr("field name expected after ."));
            segment = m_token.text;
            next();
            table = master;
        }
        node->kind = node->path.size() == 1 ? Node::FieldRef : Node::Path;
        node->field = node->path.back();
    }

    // sum(Table.Field[condition]) and its siblings; count also takes Table[condition].
    void aggregate(Node *node, const QString &function)
    {
        next();
        if (m_token.kind != Token::Name)
            syntaxError(m_text, tvqTr("table name expected"));
        Model *model = m_table ? m_table->modelImpl() : nullptr;
        const QString tableName = m_token.text;
        Table *table = model ? model->resolveTable(tableName) : nullptr;
        if (!table)
            unknownName(tableName);
        next();
        node->kind = Node::Aggregate;
        node->op = function;
        node->table = table;
        node->field = -1;
        if (isSymbol(".")) {
            next();
            node->field =
                m_token.kind == Token::Name ? table->schema()->indexOfField(m_token.text) : -1;
            if (node->field < 0)
                unknownName(m_token.text);
            next();
        }
        if (m_token.kind == Token::Name && m_text[m_tokenStart] == QLatin1Char('[')) {
            node->condition = std::make_shared<FilterMatcher>(table, m_token.text);
            next();
        }
        if (node->field < 0 && function != QLatin1String("count"))
            syntaxError(m_text, tvqTr("%1 needs a field").arg(function));
        expectSymbol(")");
    }

    Table *m_table;
    QString m_text;
    const FilterMatcher::Variables &m_variables;
    int m_pos = 0;
    int m_tokenStart = 0;
    Token m_token;
};

bool isNumeric(const QVariant &v)
{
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

bool truth(const QVariant &v)
{
    return v.isValid() && (isNumeric(v) ? v.toDouble() != 0.0 : !v.toString().isEmpty());
}

QVariant arithmetic(const QString &op, const QVariant &a, const QVariant &b)
{
    if (!a.isValid() || !b.isValid())
        return QVariant();
    if (op == QLatin1String("+") && (!isNumeric(a) || !isNumeric(b)))
        return a.toString() + b.toString();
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
    if (y == 0.0)
        return QVariant();
    return op == QLatin1String("/") ? x / y : std::fmod(x, y);
}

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

struct Context
{
    const FilterMatcher::Variables *variables = nullptr;
};

QVariant followPath(const std::vector<int> &path, Record *record)
{
    for (size_t i = 0; record && i + 1 < path.size(); ++i)
        record = record->masterOf(path[i]);
    return record ? record->valueAt(path.back()).data : QVariant();
}

QVariant variable(const Node &node, Record *record, const Context &ctx)
{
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
    const int keyIndex = record && record->home()
                             ? node.table->detailKeyIndex(record->schema()->tableName(), &key)
                             : -1;
    for (const Ref<Record> &candidate : node.table->records()) {
        if (keyIndex >= 0) {
            const QVariant fk = candidate->valueAt(keyIndex).data;
            const quint64 own =
                key->dataType() == tvq::dtUInt64 ? record->uniqueId() : quint64(record->id());
            if (!fk.isValid() || values::toUInt64(fk) != own)
                continue;
        }
        if (!node.condition || node.condition->matches(candidate.get()))
            records.append(candidate.get());
    }
    return records;
}

QVariant evaluate(const Node &node, Record *record, const Context &ctx);

QVariant function(const Node &node, Record *record, const Context &ctx)
{
    QVector<QVariant> args;
    for (const auto &kid : node.kids)
        args.append(evaluate(*kid, record, ctx));
    const QString &f = node.op;
    if (f == QLatin1String("iif"))
        return truth(args[0]) ? args[1] : args[2];
    for (const QVariant &arg : qAsConst(args)) {
        if (!arg.isValid())
            return QVariant();
    }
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
    const double scale = std::pow(10.0, args[1].toInt());
    return std::round(args[0].toDouble() * scale) / scale;
}

QVariant aggregate(const Node &node, Record *record)
{
    const QVector<Record *> records = aggregateRecords(node, record);
    if (node.op == QLatin1String("count")) {
        if (node.field < 0)
            return records.size();
        int count = 0;
        for (Record *r : records)
            count += r->valueAt(node.field).data.isValid() ? 1 : 0;
        return count;
    }
    QVariant best;
    double sum = 0;
    int count = 0;
    for (Record *r : records) {
        const QVariant v = r->valueAt(node.field).data;
        if (!v.isValid())
            continue;
        ++count;
        sum += v.toDouble();
        const int c = best.isValid() ? FilterMatcher::compareValues(v, best) : 0;
        if (!best.isValid() || (node.op == QLatin1String("max") && c > 0) ||
            (node.op == QLatin1String("min") && c < 0))
            best = v;
    }
    if (node.op == QLatin1String("sum"))
        return sum;
    if (node.op == QLatin1String("average") || node.op == QLatin1String("avg"))
        return count ? QVariant(sum / count) : QVariant();
    return best;
}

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
        return !truth(evaluate(*node.kids[0], record, ctx));
    case Node::IsNull:
        return evaluate(*node.kids[0], record, ctx).isValid() == node.negate;
    case Node::Like:
        return likeMatches(evaluate(*node.kids[0], record, ctx).toString(),
                           evaluate(*node.kids[1], record, ctx).toString()) != node.negate;
    case Node::In: {
        const QVariant value = evaluate(*node.kids[0], record, ctx);
        for (size_t i = 1; i < node.kids.size(); ++i) {
            if (FilterMatcher::compareValues(value, evaluate(*node.kids[i], record, ctx)) == 0)
                return !node.negate;
        }
        return node.negate;
    }
    case Node::Binary:
        break;
    }
    const QString &op = node.op;
    if (op == QLatin1String("and"))
        return truth(evaluate(*node.kids[0], record, ctx)) &&
               truth(evaluate(*node.kids[1], record, ctx));
    if (op == QLatin1String("or"))
        return truth(evaluate(*node.kids[0], record, ctx)) ||
               truth(evaluate(*node.kids[1], record, ctx));
    const QVariant a = evaluate(*node.kids[0], record, ctx);
    const QVariant b = evaluate(*node.kids[1], record, ctx);
    if (op.size() == 1 && QStringLiteral("+-*/%^").contains(op))
        return arithmetic(op, a, b);
    if (!a.isValid() || !b.isValid()) {
        // "F = NULL" asks whether F is null.
        const bool bothNull = !a.isValid() && !b.isValid();
        return op == QLatin1String("=")                                   ? bothNull
               : (op == QLatin1String("<>") || op == QLatin1String("!=")) ? !bothNull
                                                                          : false;
    }
    const int c = FilterMatcher::compareValues(a, b);
    if (op == QLatin1String("="))
        return c == 0;
    if (op == QLatin1String("<>") || op == QLatin1String("!="))
        return c != 0;
    if (op == QLatin1String("<"))
        return c < 0;
    if (op == QLatin1String(">"))
        return c > 0;
    if (op == QLatin1String("<="))
        return c <= 0;
    return c >= 0;
}

} // namespace

FilterMatcher::FilterMatcher(Table *table, const QString &filter, Variables variables)
    : m_variables(std::move(variables))
{
    if (!filter.trimmed().isEmpty())
        m_root = Parser(table, filter, m_variables).parse();
}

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
    static const char *const names[] = {"@Level", "@RecNo", "@ID", "@UniqueID", "@Tag"};
    for (const char *builtIn : names) {
        if (name.compare(QLatin1String(builtIn), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QVariant FilterMatcher::evaluate(Record *record) const
{
    Context ctx;
    ctx.variables = &m_variables;
    return m_root ? tvqe::evaluate(*m_root, record, ctx) : QVariant();
}

FilterMatcher::~FilterMatcher() = default;

bool FilterMatcher::matches(Record *record) const
{
    return !m_root || truth(evaluate(record));
}

int FilterMatcher::compareValues(const QVariant &a, const QVariant &b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() ? 1 : (b.isValid() ? -1 : 0);
    if (isNumeric(a) && isNumeric(b)) {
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
        bool ok = false;
        const double x = isNumeric(a) ? a.toDouble() : a.toString().toDouble(&ok);
        const double y = isNumeric(b) ? b.toDouble() : b.toString().toDouble(&ok);
        if (ok)
            return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int c = QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

FilterMatcher::SortKeys FilterMatcher::sortKeys(Table *table, const QString &fields)
{
    SortKeys keys;
    for (QString part : fields.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        part = part.trimmed();
        bool ascending = true;
        if (part.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive)) {
            ascending = false;
            part.chop(5);
        } else if (part.endsWith(QLatin1String(" asc"), Qt::CaseInsensitive)) {
            part.chop(4);
        }
        part = part.trimmed();
        if (part.startsWith(QLatin1Char('[')) && part.endsWith(QLatin1Char(']')))
            part = part.mid(1, part.size() - 2).trimmed();
        if (part.compare(QLatin1String("@Tag"), Qt::CaseInsensitive) == 0) {
            keys.append({-1, ascending});
            continue;
        }
        const int field = table->schema()->indexOfField(part);
        if (field < 0)
            throw TVQException(tvqTr("Unknown name %1 in expression [%2]").arg(part, fields));
        keys.append({field, ascending});
    }
    return keys;
}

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
