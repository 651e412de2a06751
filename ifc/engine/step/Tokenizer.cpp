#include "Tokenizer.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Stepweave::QVIFC {

namespace {

enum CharClass : uint8_t {
    kIdentStart = 1,
    kIdentPart = 2,
    kDigit = 4,
    kSpace = 8,
};

constexpr std::array<uint8_t, 256> makeClasses()
{
    std::array<uint8_t, 256> classes{};
    for (int c = 'a'; c <= 'z'; ++c) {
        classes[static_cast<size_t>(c)] = kIdentStart | kIdentPart;
        classes[static_cast<size_t>(c - 'a' + 'A')] = kIdentStart | kIdentPart;
    }
    classes['_'] = kIdentStart | kIdentPart;
    for (int c = '0'; c <= '9'; ++c)
        classes[static_cast<size_t>(c)] = kIdentPart | kDigit;
    classes[' '] = classes['\t'] = classes['\n'] = classes['\r'] = kSpace;
    return classes;
}

constexpr std::array<uint8_t, 256> kClasses = makeClasses();

inline uint8_t classOf(char c)
{
    return kClasses[static_cast<unsigned char>(c)];
}

inline bool isDigit(char c)
{
    return classOf(c) & kDigit;
}

inline bool isAlnum(char c)
{
    return classOf(c) & kIdentPart;
}

// What may follow "\X\" in a string: a digit or a letter, not the underscore of identifiers.
inline bool isDigitOrLetter(char c)
{
    return c != '_' && isAlnum(c);
}

inline bool isLetter(char c, char lower)
{
    return c == lower || c == lower - ('a' - 'A');
}

bool matchesNoCase(const char *p, const char *end, std::string_view expected)
{
    if (static_cast<size_t>(end - p) < expected.size())
        return false;
    for (size_t i = 0; i < expected.size(); ++i) {
        char c = p[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
        if (c != expected[i])
            return false;
    }
    return true;
}

} // namespace

Tokenizer::Tokenizer(const char *data, size_t size, Mode mode)
    : m_mode(mode)
{
    reset(data, size);
}

Tokenizer::Tokenizer(Input input, Mode mode)
    : m_mode(mode)
{
    read(std::move(input), false);
}

Tokenizer::Tokenizer(Mode mode, size_t stretch)
    : m_stretch(stretch)
    , m_mode(mode)
{
    reset(nullptr, 0);
}

void Tokenizer::read(Input input, bool utf8)
{
    if (!m_buffers[0]) {
        m_buffers[0].reset(new char[m_stretch]);
        m_buffers[1].reset(new char[m_stretch]);
    }
    reset(m_buffers[0].get(), readInto(input, m_buffers[0].get(), m_stretch));
    m_input = std::move(input);
    m_utf8 = m_utf8 || utf8;
}

void Tokenizer::reset(const char *data, size_t size)
{
    m_text = Stretch{data, data + size};
    m_previous = Stretch{};
    m_p = data;
    m_resume = nullptr;
    m_escapeError = nullptr;
    m_input = nullptr;
    m_utf8 = false;
    m_badBom = false;
    m_tooLong = false;
    if (size > 0 && static_cast<unsigned char>(data[0]) == 0xEF) {
        if (size >= 3 && static_cast<unsigned char>(data[1]) == 0xBB &&
            static_cast<unsigned char>(data[2]) == 0xBF) {
            m_utf8 = true;
            m_text.countFrom = 3;
            m_p = data + 3;
        } else {
            m_badBom = true;
            m_p = m_text.end;
        }
    }
    m_linePos = m_text.countFrom;
    m_line = 1;
    m_col = 0;
}

Token Tokenizer::make(int kind, const char *begin, const char *end) const
{
    Token t;
    t.kind = kind;
    t.pos = offsetOf(begin);
    t.text = std::string_view(begin, static_cast<size_t>(end - begin));
    return t;
}

void Tokenizer::stop()
{
    m_input = nullptr;
    m_p = m_text.end;
}

// Reads until the buffer is full or the input has ended.
size_t Tokenizer::readInto(const Input &input, char *buffer, size_t capacity)
{
    size_t filled = 0;
    while (filled < capacity) {
        const size_t got = input(buffer + filled, capacity - filled);
        if (got == 0)
            break;
        filled += got;
    }
    return filled;
}

// Moves the text not yet scanned to the front of a buffer and reads more after it. The first
// change in a scan takes the other buffer, so that the last token returned stays where it is;
// later ones in the same scan (a long comment or run of blanks) read in place. False when no more
// text arrived.
bool Tokenizer::readMore()
{
    if (!m_input)
        return false;
    // Lines are counted up to the new start while the bytes before it are still here.
    int64_t line = 0;
    int64_t col = 0;
    const uint64_t start = offsetOf(m_p);
    lineCol(start, line, col);
    char *target = const_cast<char *>(m_text.begin);
    if (!m_changedBuffer) {
        target = target == m_buffers[0].get() ? m_buffers[1].get() : m_buffers[0].get();
        m_previous = m_text;
        m_changedBuffer = true;
    }
    const size_t kept = static_cast<size_t>(m_text.end - m_p);
    std::memmove(target, m_p, kept);
    const size_t got = readInto(m_input, target + kept, m_stretch - kept);
    m_text = Stretch{target, target + kept + got, start, start, line, col - 1};
    m_p = target;
    if (got == 0)
        m_input = nullptr;
    return got > 0;
}

Token Tokenizer::scan()
{
    m_changedBuffer = false;
    for (;;) {
        while (m_p < m_text.end && ((classOf(*m_p) & kSpace) || isUtf8Continuation(*m_p)))
            ++m_p;
        if (m_p >= m_text.end) {
            if (readMore())
                continue;
            return make(EndOfFile, m_text.end, m_text.end);
        }
        if (*m_p == '/' && m_mode == Mode::ExchangeFile && skipComment())
            continue;
        break;
    }
    const size_t kAhead = (m_utf8 ? kMaxUtf8TokenBytes : kMaxTokenLength) + kLookahead;
    while (m_input && static_cast<size_t>(m_text.end - m_p) < kAhead && readMore()) {
    }
    const char *p = m_p;
    const char c = *p;
    Token token;
    m_resume = nullptr;
    const uint8_t cls = classOf(c);
    if (cls & kIdentStart) {
        token = scanIdentifier(p);
    } else if (cls & kDigit) {
        token = scanNumber(p);
    } else {
        switch (c) {
        case '\'':
            token = scanString(p);
            break;
        case '.':
            token = scanPoint(p);
            break;
        case '#': {
            const char *q = p + 1;
            while (q < m_text.end && isDigit(*q))
                ++q;
            token = make(q > p + 1 ? EntityName : NoSym, p, q);
            break;
        }
        case '$':
            token = make(Dollar, p, p + 1);
            break;
        case '+':
            token = make(Plus, p, p + 1);
            break;
        case '-':
            token = make(Minus, p, p + 1);
            break;
        case '(':
            token = make(LeftParen, p, p + 1);
            break;
        case ',':
            token = make(Comma, p, p + 1);
            break;
        case ')':
            token = make(RightParen, p, p + 1);
            break;
        case '*':
            token = make(Star, p, p + 1);
            break;
        case ';':
            token = make(m_mode == Mode::ExchangeFile ? Semicolon : NoSym, p, p + 1);
            break;
        case '=':
            token = make(m_mode == Mode::ExchangeFile ? Equals : NoSym, p, p + 1);
            break;
        default: {
            // One character that starts no token; in UTF-8 text a whole multi-byte character.
            const char *q = p + 1;
            if (m_utf8 && (static_cast<unsigned char>(c) & 0xC0) == 0xC0) {
                while (q < m_text.end && isUtf8Continuation(*q))
                    ++q;
            }
            token = make(NoSym, p, q);
            break;
        }
        }
    }
    m_p = m_resume ? m_resume : p + token.text.size();
    if (token.text.size() > kMaxTokenLength && characterCount(token.text) > kMaxTokenLength) {
        m_tooLong = true;
        stop();
    }
    return token;
}

// UTF-8 text counts UTF-16 code units: one per character, two for one beyond U+FFFF (its lead
// byte is 0xF0 or above); other text counts bytes.
size_t Tokenizer::characterCount(std::string_view text) const
{
    if (!m_utf8)
        return text.size();
    size_t count = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80)
            count += byte >= 0xF0 ? 2 : 1;
    }
    return count;
}

// "//" runs to the next CR LF, "/*" to its matching "*/" (they nest); either ends with the input
// when not closed. A "/" that opens no comment is left for the token scan.
bool Tokenizer::skipComment()
{
    while (m_text.end - m_p < 2 && readMore()) {
    }
    if (m_text.end - m_p < 2 || (m_p[1] != '/' && m_p[1] != '*'))
        return false;
    const bool toLineEnd = m_p[1] == '/';
    m_p += 2;
    int level = 1;
    for (;;) {
        if (m_text.end - m_p < 2 && readMore())
            continue;
        if (m_p >= m_text.end)
            return true;
        const bool pairFollows = m_p + 1 < m_text.end;
        if (toLineEnd) {
            if (pairFollows && m_p[0] == '\r' && m_p[1] == '\n') {
                m_p += 2;
                return true;
            }
            ++m_p;
        } else if (pairFollows && m_p[0] == '*' && m_p[1] == '/') {
            m_p += 2;
            if (--level == 0)
                return true;
        } else if (pairFollows && m_p[0] == '/' && m_p[1] == '*') {
            ++level;
            m_p += 2;
        } else {
            ++m_p;
        }
    }
}

Token Tokenizer::scanIdentifier(const char *p)
{
    const char *q = p + 1;
    while (q < m_text.end && isAlnum(*q))
        ++q;
    const size_t length = static_cast<size_t>(q - p);
    if (m_mode == Mode::Parameters)
        return make(Ident, p, q);
    // ISO-10303-21 and END-ISO-10303-21: a hyphen after "iso" or "end" commits to the literal;
    // when it is not completed the token is the identifier and the hyphen is scanned again.
    if (length == 3 && q < m_text.end && *q == '-') {
        if (matchesNoCase(p, q, "iso") && matchesNoCase(q, m_text.end, "-10303-21"))
            return make(IsoKeyword, p, q + 9);
        if (matchesNoCase(p, q, "end") && matchesNoCase(q, m_text.end, "-iso-10303-21"))
            return make(EndIsoKeyword, p, q + 13);
    }
    if (length == 4 && matchesNoCase(p, q, "data"))
        return make(DataKeyword, p, q);
    if (length == 6 && matchesNoCase(p, q, "header"))
        return make(HeaderKeyword, p, q);
    if (length == 6 && matchesNoCase(p, q, "endsec"))
        return make(EndsecKeyword, p, q);
    return make(Ident, p, q);
}

// The end of an exponent (E, optional sign, digits) starting at p, or null when there is none.
const char *Tokenizer::exponentEnd(const char *p) const
{
    if (p >= m_text.end || !isLetter(*p, 'e'))
        return nullptr;
    const char *q = p + 1;
    if (q < m_text.end && (*q == '+' || *q == '-'))
        ++q;
    if (q >= m_text.end || !isDigit(*q))
        return nullptr;
    while (q < m_text.end && isDigit(*q))
        ++q;
    return q;
}

Token Tokenizer::scanNumber(const char *p) const
{
    const char *q = p;
    while (q < m_text.end && isDigit(*q))
        ++q;
    int kind = IntLit;
    if (q < m_text.end && *q == '.') {
        kind = FloatLit;
        ++q;
        while (q < m_text.end && isDigit(*q))
            ++q;
    }
    if (const char *e = exponentEnd(q)) {
        kind = FloatLit;
        q = e;
    }
    return make(kind, p, q);
}

// ".5" is a real, ".ABC." an enumeration; a point that completes neither is NoSym together
// with the characters it consumed.
Token Tokenizer::scanPoint(const char *p)
{
    const char *q = p + 1;
    if (q < m_text.end && isDigit(*q)) {
        while (q < m_text.end && isDigit(*q))
            ++q;
        if (const char *e = exponentEnd(q))
            q = e;
        return make(FloatLit, p, q);
    }
    if (q < m_text.end && (classOf(*q) & kIdentStart)) {
        while (q < m_text.end && isAlnum(*q))
            ++q;
        if (q < m_text.end && *q == '.')
            return make(EnumerationName, p, q + 1);
    }
    return make(NoSym, p, q);
}

// A string literal. Inside: any byte but apostrophe and backslash, doubled apostrophes,
// backslash pairs, and the directives \PA\, \S\c, \X\hh, \X2\(hhhh)*\X0\ and
// \X4\(hhhhhhhh)*\X0\ (either run may be empty). When the text
// cannot go on, the token falls back to the last closing apostrophe seen, or else is NoSym
// with what it consumed.
Token Tokenizer::scanString(const char *p)
{
    const char *q = p + 1;
    const char *lastClose = nullptr;
    auto fail = [&]() {
        if (lastClose) {
            m_resume = lastClose;
            return make(StringLit, p, lastClose);
        }
        m_resume = q;
        return make(NoSym, p, q);
    };
    auto failEscape = [&](const char *reason) {
        m_escapeError = reason;
        return fail();
    };
    auto expect = [&](auto test) {
        if (q < m_text.end && test(*q)) {
            ++q;
            return true;
        }
        return false;
    };
    auto backslash = [](char c) { return c == '\\'; };
    for (;;) {
        if (q >= m_text.end)
            return fail();
        const char c = *q;
        if (c == '\'') {
            ++q;
            lastClose = q;
            if (q < m_text.end && *q == '\'') {
                ++q;
                continue;
            }
            m_resume = q;
            return make(StringLit, p, q);
        }
        if (c != '\\') {
            ++q;
            continue;
        }
        ++q;
        if (q >= m_text.end)
            return fail();
        const char d = *q;
        if (isLetter(d, 'p')) {
            ++q;
            if (!expect([](char x) { return isLetter(x, 'a'); }) || !expect(backslash))
                return fail();
        } else if (isLetter(d, 's')) {
            ++q;
            if (!expect(backslash) || q >= m_text.end)
                return fail();
            ++q;
        } else if (isLetter(d, 'x')) {
            ++q;
            if (expect(backslash)) {
                if (!expect(isDigitOrLetter) || !expect(isDigitOrLetter))
                    return fail();
            } else if (q < m_text.end && (*q == '2' || *q == '4')) {
                if (const char *reason = scanWideRun(q))
                    return failEscape(reason);
            } else {
                return fail();
            }
        } else {
            ++q;
        }
    }
}

// A wide run from its width digit: "2\" or "4\", groups of 4 or 8 hex digits, "\X0\". Moves q
// past what it accepted; answers why the opener is malformed, or null. The groups are not
// checked: a run with a bad group ends at its "\X0\" or at the string's closing apostrophe and
// its text decodes as far as it can, so one bad label does not cost the file.
const char *Tokenizer::scanWideRun(const char *&q) const
{
    ++q;
    if (q >= m_text.end || *q != '\\')
        return "\\ expected after \\X2 or \\X4 in a string escape";
    ++q;
    while (q < m_text.end && *q != '\'') {
        if (m_text.end - q >= 4 && q[0] == '\\' && isLetter(q[1], 'x') && q[2] == '0' &&
            q[3] == '\\') {
            q += 4;
            break;
        }
        ++q;
    }
    return nullptr;
}

void Tokenizer::lineCol(uint64_t pos, int64_t &line, int64_t &col)
{
    const Stretch &text = pos >= m_text.base || !m_previous.begin ? m_text : m_previous;
    // Go on from the last answer when it lies in the same piece before pos.
    if (m_linePos < text.countFrom || m_linePos > pos) {
        m_linePos = text.countFrom;
        m_line = text.line;
        m_col = text.col;
    }
    // A line ends at "\n", or at a "\r" not followed by "\n"; whole lines are found with memchr,
    // only the characters of the last one are counted.
    const size_t size = static_cast<size_t>(text.end - text.begin);
    const char *from = text.begin + std::min<size_t>(m_linePos - text.base, size);
    const char *const to = text.begin + std::min<size_t>(pos - text.base, size);
    const char *lineStart = nullptr;
    for (const char *q = from;
         q < to &&
         (q = static_cast<const char *>(std::memchr(q, '\n', static_cast<size_t>(to - q))));
         ++q) {
        ++m_line;
        lineStart = q + 1;
    }
    for (const char *q = from;
         q < to &&
         (q = static_cast<const char *>(std::memchr(q, '\r', static_cast<size_t>(to - q))));
         ++q) {
        if (q + 1 < text.end && q[1] == '\n')
            continue;
        ++m_line;
        lineStart = std::max(lineStart, q + 1);
    }
    if (lineStart) {
        m_col = 0;
        from = lineStart;
    }
    for (const char *q = from; q < to; ++q)
        m_col += !isUtf8Continuation(static_cast<unsigned char>(*q));
    m_linePos = pos;
    line = m_line;
    col = m_col + 1;
}

} // namespace Stepweave::QVIFC
