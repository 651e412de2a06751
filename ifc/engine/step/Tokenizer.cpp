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
    kContinuation = 16, // 10xxxxxx: inside a UTF-8 character, or stray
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
    for (int c = 0x80; c <= 0xBF; ++c)
        classes[static_cast<size_t>(c)] = kContinuation;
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

inline char lowered(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Past a run of characters of one class. Stray bytes can only follow a character of the run, so
// after its first character the run goes on over either: one class look-up a byte.
template <uint8_t RunClass>
const char *pastRun(const char *q, const char *end, uint8_t strayClass)
{
    if (q >= end || !(classOf(*q) & RunClass))
        return q;
    const uint8_t goesOn = RunClass | strayClass;
    ++q;
    while (q < end && (classOf(*q) & goesOn))
        ++q;
    return q;
}

bool equalsNoCase(std::string_view text, std::string_view lower)
{
    return text.size() == lower.size() &&
           std::equal(text.begin(), text.end(), lower.begin(),
                      [](char c, char l) { return lowered(c) == l; });
}

// The kind of an identifier of the exchange file: a section keyword, or Ident.
int identifierKind(std::string_view name)
{
    if (equalsNoCase(name, "data"))
        return DataKeyword;
    if (equalsNoCase(name, "header"))
        return HeaderKeyword;
    if (equalsNoCase(name, "endsec"))
        return EndsecKeyword;
    return Ident;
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
        const uint8_t skipped = kSpace | strayClass();
        while (m_p < m_text.end && (classOf(*m_p) & skipped))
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
    fillAhead();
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
            const char *digits = pastStrays(p + 1);
            const char *q = pastDigits(digits);
            token = make(q > digits ? EntityName : NoSym, p, q);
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
    // Stray bytes count as well once the token is longer than the lookahead guarantees, so that
    // a read input gives the same tokens as the whole text.
    if (token.text.size() > kMaxTokenLength && (characterCount(token.text) > kMaxTokenLength ||
                                                token.text.size() > kMaxUtf8TokenBytes)) {
        m_tooLong = true;
        stop();
    }
    if (m_utf8)
        token.text = withoutStrays(token.text);
    if (token.kind == Ident && m_mode == Mode::ExchangeFile)
        token.kind = identifierKind(token.text);
    return token;
}

const char *Tokenizer::pastStrays(const char *q) const
{
    while (q < m_text.end && isUtf8Continuation(*q))
        ++q;
    return q;
}

uint8_t Tokenizer::strayClass() const
{
    return m_utf8 ? kContinuation : 0;
}

const char *Tokenizer::pastDigits(const char *q) const
{
    return pastRun<kDigit>(q, m_text.end, strayClass());
}

const char *Tokenizer::pastIdentifierPart(const char *q) const
{
    return pastRun<kIdentPart>(q, m_text.end, strayClass());
}

const char *Tokenizer::literalEnd(const char *p, std::string_view lower) const
{
    for (const char expected : lower) {
        if (p >= m_text.end || lowered(*p) != expected)
            return nullptr;
        p = pastStrays(p + 1);
    }
    return p;
}

std::string_view Tokenizer::withoutStrays(std::string_view raw)
{
    std::string &clean = m_cleanTexts[m_cleanTurn];
    bool copying = false;
    size_t owed = 0; // continuation bytes the last lead byte announced and not yet seen
    for (size_t i = 0; i < raw.size(); ++i) {
        const auto byte = static_cast<unsigned char>(raw[i]);
        const bool continuation = (byte & 0xC0) == 0x80;
        const bool stray = continuation && owed == 0;
        if (continuation)
            owed -= owed > 0;
        else
            owed = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
        if (stray && !copying) {
            clean.assign(raw.data(), i);
            copying = true;
        } else if (!stray && copying) {
            clean.push_back(raw[i]);
        }
    }
    if (!copying)
        return raw;
    m_cleanTurn = !m_cleanTurn;
    return clean;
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
    // Stray bytes between the two characters of the opener are seen only within the lookahead.
    fillAhead();
    const char *second = pastStrays(m_p + 1);
    if (second >= m_text.end || static_cast<size_t>(second - m_p) >= lookahead() ||
        (*second != '/' && *second != '*'))
        return false;
    const bool toLineEnd = *second == '/';
    m_p = second + 1;
    int level = 1;
    // The character before this one, stray bytes left out; 0 after a pair was taken.
    char previous = 0;
    for (;; ++m_p) {
        if (m_p >= m_text.end && !readMore())
            return true;
        const char c = *m_p;
        if (isUtf8Continuation(c))
            continue;
        if (toLineEnd ? previous == '\r' && c == '\n' : previous == '*' && c == '/') {
            if (toLineEnd || --level == 0) {
                ++m_p;
                return true;
            }
            previous = 0;
        } else if (!toLineEnd && previous == '/' && c == '*') {
            ++level;
            previous = 0;
        } else {
            previous = c;
        }
    }
}

// An identifier; scan() tells the section keywords among them.
Token Tokenizer::scanIdentifier(const char *p)
{
    const char *q = pastIdentifierPart(pastStrays(p + 1));
    // ISO-10303-21 and END-ISO-10303-21: a hyphen after "iso" or "end" commits to the literal;
    // when it is not completed the token is the identifier and the hyphen is scanned again.
    if (m_mode == Mode::ExchangeFile && q < m_text.end && *q == '-') {
        if (literalEnd(p, "iso") == q) {
            if (const char *end = literalEnd(q, "-10303-21"))
                return make(IsoKeyword, p, end);
        } else if (literalEnd(p, "end") == q) {
            if (const char *end = literalEnd(q, "-iso-10303-21"))
                return make(EndIsoKeyword, p, end);
        }
    }
    return make(Ident, p, q);
}

// The end of an exponent (E, optional sign, digits) starting at p, or null when there is none.
const char *Tokenizer::exponentEnd(const char *p) const
{
    if (p >= m_text.end || !isLetter(*p, 'e'))
        return nullptr;
    const char *q = pastStrays(p + 1);
    if (q < m_text.end && (*q == '+' || *q == '-'))
        q = pastStrays(q + 1);
    if (q >= m_text.end || !isDigit(*q))
        return nullptr;
    return pastDigits(q);
}

Token Tokenizer::scanNumber(const char *p) const
{
    const char *q = pastDigits(p);
    int kind = IntLit;
    if (q < m_text.end && *q == '.') {
        kind = FloatLit;
        q = pastDigits(pastStrays(q + 1));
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
    const char *q = pastStrays(p + 1);
    if (q < m_text.end && isDigit(*q)) {
        q = pastDigits(q);
        if (const char *e = exponentEnd(q))
            q = e;
        return make(FloatLit, p, q);
    }
    if (q < m_text.end && (classOf(*q) & kIdentStart)) {
        q = pastIdentifierPart(q);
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
            q = pastStrays(q + 1);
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
            if (const char *next = pastStrays(q); next < m_text.end && *next == '\'') {
                q = next + 1;
                continue;
            }
            m_resume = q;
            return make(StringLit, p, q);
        }
        if (c != '\\') {
            ++q;
            continue;
        }
        q = pastStrays(q + 1);
        if (q >= m_text.end)
            return fail();
        const char d = *q;
        if (isLetter(d, 'p')) {
            q = pastStrays(q + 1);
            if (!expect([](char x) { return isLetter(x, 'a'); }) || !expect(backslash))
                return fail();
        } else if (isLetter(d, 's')) {
            q = pastStrays(q + 1);
            if (!expect(backslash) || q >= m_text.end)
                return fail();
            ++q;
        } else if (isLetter(d, 'x')) {
            q = pastStrays(q + 1);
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
    q = pastStrays(q + 1);
    if (q >= m_text.end || *q != '\\')
        return "\\ expected after \\X2 or \\X4 in a string escape";
    ++q;
    while (q < m_text.end && *q != '\'') {
        if (const char *end = literalEnd(q, "\\x0\\")) {
            q = end;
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
