/*
 * Builds document content from the token stream with one token of lookahead: m_la is the token to
 * decide on, m_t the one just consumed, and get() moves both on. The parse functions call start()
 * and then descend through the grammar's productions, which hand header entities, instances and
 * values to the document as they are read. Values of open lists and instances share m_stack; a
 * production notes its base there and shrinks the stack back to it. A mismatch consumes nothing
 * and the descent goes on, while a stop turns the lookahead into the end of the input so that open
 * productions return.
 */
#include "Reader.h"

#include "../schema/IfcSchema.h"
#include "../store/IfcDocument.h"
#include "DiagnosticSink.h"
#include "Tokenizer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace Stepweave::QVIFC {

namespace {

constexpr int kMinErrDist = 2;

// Whether a real literal that no double holds is too large for one (rather than too small): its
// first significant digit stands at or above the units place.
bool beyondDoubleRange(std::string_view text)
{
    const size_t exponentAt = std::min(text.find_first_of("eE"), text.size());
    const std::string_view mantissa = text.substr(0, exponentAt);
    const size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos)
        return false;
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    // The power of ten of the first significant digit: 2 for "123.4", -3 for "0.001". With the
    // exponent added, "0.001E400" gives 397 (too large) and "1.5E-400" gives -400 (too small).
    int64_t order = first < point ? int64_t(point - first) - 1 : -int64_t(first - point);
    int64_t exponent = 0;
    bool negative = false;
    // The exponent is capped at every digit, so a very long one cannot overflow the sum. Without
    // an exponent the slice is empty and the loop does nothing.
    for (const char c : text.substr(std::min(exponentAt + 1, text.size()))) {
        if (c == '-')
            negative = true;
        else if (c >= '0' && c <= '9')
            exponent = std::min<int64_t>(exponent * 10 + (c - '0'), INT32_MAX);
    }
    order += negative ? -exponent : exponent;
    return order >= 0;
}

// Indexed by error number. expect() passes the token kind itself as the number, so the first 22
// entries must keep the order of TokenKind; the last three belong to productions that accept
// several kinds.
const char *const kExpectedTexts[] = {
    "EOF expected",
    "ident expected",
    "stringLit expected",
    "intLit expected",
    "floatLit expected",
    "entityName expected",
    "enumerationName expected",
    "\"$\" expected",
    "\"+\" expected",
    "\"-\" expected",
    "\"(\" expected",
    "\",\" expected",
    "\")\" expected",
    "\"*\" expected",
    "\";\" expected",
    "\"header\" expected",
    "\"endsec\" expected",
    "\"=\" expected",
    "\"data\" expected",
    "\"iso-10303-21\" expected",
    "\"end-iso-10303-21\" expected",
    "??? expected",
    "invalid NumberParameter",
    "invalid Parameter",
    "invalid UntypedParameter",
};

constexpr int kInvalidNumberParameter = 22;
constexpr int kInvalidParameter = 23;
constexpr int kInvalidUntypedParameter = 24;

} // namespace

Reader::Reader(Tokenizer &tokenizer, IfcDocument &document, const DiagnosticSink *diagnostics)
    : m_tokenizer(tokenizer)
    , m_document(document)
    , m_diagnostics(diagnostics)
{}

Reader::~Reader() = default;

// Needed before a Reader with errors reads another text, since the count carries over otherwise.
// The type cache stays, as it depends on the document's schema and not on the text.
void Reader::restart()
{
    m_errors = 0;
    m_firstError.clear();
    m_errDist = kMinErrDist;
    m_depth = 0;
    m_stack.clear();
}

// Both readers share the texts; the parameter reader never expects the exchange-file kinds.
std::string Reader::errorText(int number) const
{
    if (number >= 0 && number <= 24)
        return kExpectedTexts[number];
    return "error " + std::to_string(number);
}

void Reader::get()
{
    // The text of m_t is a view that the tokenizer keeps for one more scan; whatever needs it
    // beyond the next get() has to copy or use it first.
    m_t = m_la;
    m_la = m_tokenizer.scan();
    ++m_errDist;
    if (const char *reason = m_tokenizer.takeEscapeError())
        hardError(m_la.pos, reason);
    if (m_tokenizer.tooLongToken())
        stopReading(m_la.pos, "Too long token value");
}

void Reader::expect(int kind)
{
    if (m_la.kind == kind)
        get();
    else
        syntaxError(kind);
}

// Leaves the unexpected token in place. The loops of the productions still end, because every turn
// starts by consuming the token that its condition tested.
void Reader::syntaxError(int number)
{
    if (m_errDist >= kMinErrDist)
        hardError(m_la.pos, errorText(number));
    // Reset even when the error was suppressed, so a run of follow-up mismatches counts as one
    // error until two tokens have been consumed again.
    m_errDist = 0;
}

void Reader::hardError(uint64_t pos, const std::string &text)
{
    // Finding the line and column means going through the text, so it is done only for a sink or
    // for the first error.
    if (m_diagnostics || m_errors == 0) {
        int64_t line = 0;
        int64_t col = 0;
        m_tokenizer.lineCol(pos, line, col);
        if (m_diagnostics)
            m_diagnostics->report(line, col, text);
        if (m_errors == 0)
            m_firstError =
                "line " + std::to_string(line) + ", column " + std::to_string(col) + ": " + text;
    }
    ++m_errors;
}

// Ends the read: every production then meets the end of the input and returns.
void Reader::stopReading(uint64_t pos, const std::string &text)
{
    hardError(pos, text);
    m_tokenizer.stop();
    m_la = Token{EndOfFile, m_la.pos, {}};
    // Keeps the mismatches that the open productions now meet at the end of the input from being
    // counted as further errors.
    m_errDist = 0;
}

bool Reader::startsUntypedParameter(int kind) const
{
    // Relies on the order of TokenKind: the kinds from StringLit to LeftParen are exactly those
    // that untypedParameter() handles.
    return (kind >= StringLit && kind <= LeftParen);
}

bool Reader::startsParameter(int kind) const
{
    return kind == Ident || kind == Star || startsUntypedParameter(kind);
}

void Reader::start(bool parameterMode)
{
    m_parameterMode = parameterMode;
    // get() moves this placeholder into m_t and puts the first real token into m_la.
    m_la = Token{EndOfFile, 0, "Dummy Token"};
    get();
}

int Reader::parse()
{
    start(false);
    exchangeFile();
    expect(EndOfFile);
    return m_errors;
}

int Reader::parseStart()
{
    start(false);
    fileStart();
    return m_errors;
}

int Reader::parseInstances(uint64_t before, bool toEnd)
{
    start(false);
    // The bound is tested where an instance begins, so one that starts before it is read to its
    // end even when it runs past. The caller can compare nextToken() with the bound to see whether
    // the two met exactly.
    while (m_errors == 0 && m_la.kind == EntityName && (toEnd || m_la.pos < before))
        entityInstance();
    if (toEnd && m_errors == 0) {
        fileEnd();
        expect(EndOfFile);
    }
    return m_errors;
}

int Reader::parseParameters(IfcEntity *entity)
{
    start(true);
    // The scanner gave no token for a text that opens with a broken mark: say why, not that the
    // (unseen) parameters are invalid.
    if (m_tokenizer.badByteOrderMark()) {
        stopReading(0, "Illegal byte order mark at start of file");
        return m_errors;
    }
    entityParameterList(entity);
    expect(EndOfFile);
    return m_errors;
}

void Reader::exchangeFile()
{
    fileStart();
    dataSection();
    fileEnd();
}

void Reader::fileStart()
{
    if (m_la.kind == IsoKeyword) {
        get();
        expect(Semicolon);
    }
    headerSection();
    expect(DataKeyword);
    expect(Semicolon);
}

void Reader::fileEnd()
{
    expect(EndsecKeyword);
    expect(Semicolon);
    if (m_la.kind == EndIsoKeyword) {
        get();
        expect(Semicolon);
    }
}

void Reader::headerSection()
{
    expect(HeaderKeyword);
    expect(Semicolon);
    // Three header entities are required; the loop below takes more.
    headerEntity();
    headerEntity();
    headerEntity();
    while (m_la.kind == Ident)
        headerEntity();
    expect(EndsecKeyword);
    expect(Semicolon);
}

void Reader::headerEntity()
{
    expect(Ident);
    // Copied because reading the parameters scans on and the token's text does not last that long.
    const std::string name(m_t.text);
    expect(LeftParen);
    std::vector<Value> values;
    parameterList(values);
    m_document.addHeaderEntity(name, values.data(), values.size());
    expect(RightParen);
    expect(Semicolon);
}

void Reader::parameterList(std::vector<Value> &out)
{
    out.push_back(parameter());
    while (m_la.kind == Comma) {
        get();
        out.push_back(parameter());
    }
}

void Reader::dataSection()
{
    entityInstance();
    while (m_la.kind == EntityName)
        entityInstance();
}

int32_t Reader::instanceNumber(const Token &token)
{
    const std::string_view digits = token.text.substr(1);
    int32_t number = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (result.ec != std::errc()) {
        hardError(token.pos, "instance number out of range");
        return 0;
    }
    return number;
}

void Reader::entityInstance()
{
    expect(EntityName);
    // After a failed expect() m_t still holds an earlier token, so its kind is checked before its
    // text is used.
    const int32_t number = m_t.kind == EntityName ? instanceNumber(m_t) : 0;
    expect(Equals);
    expect(Ident);
    IfcEntity *entity = m_t.kind == Ident ? m_document.createEntity(number, m_t.text) : nullptr;
    const uint64_t typePos = m_t.pos;
    // Reported before the next expect(), while m_t still holds the type name. It goes straight to
    // the sink and is not counted, so an unknown type does not make the read fail.
    if (entity && !entity->definition() && m_diagnostics) {
        int64_t line = 0;
        int64_t col = 0;
        m_tokenizer.lineCol(typePos, line, col);
        m_diagnostics->report(line, col,
                              "unknown entity type " + std::string(m_t.text) +
                                  ": its parameters are not kept");
    }
    expect(LeftParen);
    entityParameterList(entity);
    expect(RightParen);
    expect(Semicolon);
}

void Reader::entityParameterList(IfcEntity *entity)
{
    // An index and not a pointer, because m_stack may move when nested values are pushed.
    const size_t base = m_stack.size();
    const uint64_t firstPos = m_la.pos;
    m_stack.push_back(parameter());
    while (m_la.kind == Comma) {
        get();
        m_stack.push_back(parameter());
    }
    const size_t given = m_stack.size() - base;
    if (entity) {
        const IfcEntityDef *def = entity->definition();
        const size_t slots = def ? static_cast<size_t>(def->attributeCount()) : 0;
        if (def && given > slots) {
            hardError(firstPos, "more parameters than " + def->name() + " has attributes (" +
                                    std::to_string(given) + " for " + std::to_string(slots) + ")");
        }
        // Without a definition there are no slots, so the values are read for their syntax and
        // dropped. Five values for four attributes count an error and store four; fewer values
        // than slots are passed on as they are.
        m_document.setParameters(entity, m_stack.data() + base, given < slots ? given : slots);
    }
    m_stack.resize(base);
}

Value Reader::parameter()
{
    if (startsUntypedParameter(m_la.kind))
        return untypedParameter();
    if (m_la.kind == Ident)
        return typedParameter();
    if (m_la.kind == Star) {
        get();
        return Value();
    }
    syntaxError(kInvalidParameter);
    return Value();
}

Value Reader::untypedParameter()
{
    switch (m_la.kind) {
    case StringLit: {
        get();
        // Cuts off the enclosing apostrophes; doubled apostrophes and backslash directives inside
        // are handed over undecoded.
        const std::string_view body = m_t.text.substr(1, m_t.text.size() - 2);
        return m_document.newStringValue(body);
    }
    case IntLit:
    case FloatLit:
    case Plus:
    case Minus:
        return numberParameter();
    case EntityName:
        return referenceParameter();
    case EnumerationName:
        get();
        return m_document.newEnumValue(m_t.text);
    case Dollar:
        get();
        return Value();
    case LeftParen:
        return listParameter();
    default:
        syntaxError(kInvalidUntypedParameter);
        return Value();
    }
}

Value Reader::typedParameter()
{
    expect(Ident);
    // Looked up before the inner value is read, whose tokens may reuse the name's text.
    const IfcBaseType *type = findType(m_t.text);
    const uint64_t pos = m_t.pos;
    expect(LeftParen);
    // Lists and typed values share this counter, which bounds the recursion: 64 open levels are
    // read, the 65th ends the read.
    if (++m_depth > kMaxNesting) {
        stopReading(pos, "values nested too deeply");
        --m_depth;
        return Value();
    }
    const Value inner = parameter();
    --m_depth;
    expect(RightParen);
    // An unknown type name is dropped and its value kept, so the result is the bare inner value.
    if (!type || inner.tag() == ValueTag::None)
        return inner;
    return m_document.newTypedValue(type, inner);
}

const IfcBaseType *Reader::findType(std::string_view name)
{
    m_key.assign(name);
    for (char &c : m_key)
        c = foldAscii(c);
    const auto it = m_typeCache.find(m_key);
    if (it != m_typeCache.end())
        return it->second;
    const IfcBaseType *type = m_document.schema().findType(name);
    // Null results are cached too, so an unknown name is looked up in the schema once per folded
    // spelling.
    m_typeCache.emplace(m_key, type);
    return type;
}

Value Reader::numberParameter()
{
    bool negative = false;
    if (m_la.kind == Plus || m_la.kind == Minus) {
        negative = m_la.kind == Minus;
        get();
    }
    Value v;
    if (m_la.kind == IntLit) {
        get();
        int64_t number = 0;
        const auto result =
            std::from_chars(m_t.text.data(), m_t.text.data() + m_t.text.size(), number);
        if (negative)
            number = -number;
        // Checked after the sign is applied, on 64 bits: -2147483648 is accepted although
        // 2147483648 alone is refused. A literal too long even for 64 bits is caught by the error
        // code.
        if (result.ec != std::errc() || number < INT32_MIN || number > INT32_MAX) {
            hardError(m_t.pos, "integer out of range");
            number = 0;
        }
        v = Value::integer(static_cast<int32_t>(number));
    } else if (m_la.kind == FloatLit) {
        get();
        double number = 0.0;
        const auto result =
            std::from_chars(m_t.text.data(), m_t.text.data() + m_t.text.size(), number);
        // Unlike an integer, a real out of range is no error: "1E400" becomes infinity and
        // "1E-400" zero, with the sign applied below.
        if (result.ec == std::errc::result_out_of_range)
            number = beyondDoubleRange(m_t.text) ? HUGE_VAL : 0.0;
        else if (result.ec != std::errc())
            hardError(m_t.pos, "invalid real");
        v = Value::real(negative ? -number : number);
    } else {
        syntaxError(kInvalidNumberParameter);
    }
    return v;
}

Value Reader::referenceParameter()
{
    get();
    const int32_t number = instanceNumber(m_t);
    // Text-form instances are parsed after the read: every instance is already filed.
    if (m_parameterMode)
        return Value::entity(m_document.entityById(number));
    // The target may stand further on in the file, so its number is handed over and not an entity.
    return m_document.newReference(number);
}

Value Reader::listParameter()
{
    const uint64_t pos = m_la.pos;
    expect(LeftParen);
    if (++m_depth > kMaxNesting) {
        stopReading(pos, "values nested too deeply");
        --m_depth;
        return Value();
    }
    // For (1,(2,3),4) the inner list pushes 2 and 3 above the 1, takes them off as one value, and
    // that value is then pushed as the outer list's second item.
    const size_t base = m_stack.size();
    // An empty list "()" skips the items and gives a list value of count 0.
    if (startsParameter(m_la.kind)) {
        m_stack.push_back(parameter());
        while (m_la.kind == Comma) {
            get();
            m_stack.push_back(parameter());
        }
    }
    --m_depth;
    expect(RightParen);
    size_t count = m_stack.size() - base;
    if (count > kMaxListItems) {
        hardError(pos, "list of more than " + std::to_string(kMaxListItems) + " items");
        // The surplus items were already read, so the reader stands behind the list; 65536 items
        // count one error and 65535 are kept.
        count = kMaxListItems;
    }
    const Value v = m_document.newListValue(m_stack.data() + base, count);
    m_stack.resize(base);
    return v;
}

} // namespace Stepweave::QVIFC
