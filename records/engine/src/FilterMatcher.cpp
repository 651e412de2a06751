#include "FilterMatcher.h"

#include "FieldSchema.h"
#include "Record.h"
#include "TVQException.h"
#include "Table.h"
#include "TableSchema.h"
#include "XKQTr.h"

#include <QRegularExpression>

#include <cmath>
#include <vector>

namespace tvqe {

struct FilterMatcher::Node
{
    enum Kind { Literal, FieldRef, Unary, Binary, In, IsNull, Like };
    Kind kind = Literal;
    QString op;
    QVariant literal;
    int field = -1;
    bool negate = false;
    std::vector<std::unique_ptr<Node>> kids;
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
    Parser(Table *table, const QString &text)
        : m_table(table)
        , m_text(text)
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
    void next()
    {
        const int n = m_text.size();
        while (m_pos < n && m_text[m_pos].isSpace())
            ++m_pos;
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
        NodePtr left = unary(depth + 1);
        while (isSymbol("*") || isSymbol("/") || isSymbol("%")) {
            const QString op = m_token.text;
            next();
            left = binary(op, std::move(left), unary(depth + 1));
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
        } else {
            node->kind = Node::FieldRef;
            node->field = m_table->schema()->indexOfField(word);
            if (node->field < 0)
                throw TVQException(tvqTr("Unknown name %1 in expression [%2]").arg(word, m_text));
        }
        return node;
    }

    Table *m_table;
    QString m_text;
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

QVariant evaluate(const Node &node, Record *record)
{
    switch (node.kind) {
    case Node::Literal:
        return node.literal;
    case Node::FieldRef:
        return record->valueAt(node.field).data;
    case Node::Unary:
        return !truth(evaluate(*node.kids[0], record));
    case Node::IsNull:
        return evaluate(*node.kids[0], record).isValid() == node.negate;
    case Node::Like:
        return likeMatches(evaluate(*node.kids[0], record).toString(),
                           evaluate(*node.kids[1], record).toString()) != node.negate;
    case Node::In: {
        const QVariant value = evaluate(*node.kids[0], record);
        for (size_t i = 1; i < node.kids.size(); ++i) {
            if (FilterMatcher::compareValues(value, evaluate(*node.kids[i], record)) == 0)
                return !node.negate;
        }
        return node.negate;
    }
    case Node::Binary:
        break;
    }
    const QString &op = node.op;
    if (op == QLatin1String("and"))
        return truth(evaluate(*node.kids[0], record)) && truth(evaluate(*node.kids[1], record));
    if (op == QLatin1String("or"))
        return truth(evaluate(*node.kids[0], record)) || truth(evaluate(*node.kids[1], record));
    const QVariant a = evaluate(*node.kids[0], record);
    const QVariant b = evaluate(*node.kids[1], record);
    if (op.size() == 1 && QStringLiteral("+-*/%").contains(op))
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

FilterMatcher::FilterMatcher(Table *table, const QString &filter)
{
    if (!filter.trimmed().isEmpty())
        m_root = Parser(table, filter).parse();
}

FilterMatcher::~FilterMatcher() = default;

bool FilterMatcher::matches(Record *record) const
{
    return !m_root || truth(evaluate(*m_root, record));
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
