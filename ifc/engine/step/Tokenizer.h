// Turns the bytes of an exchange file (or of one instance's parameter text) into tokens. It
// scans a buffer held in memory, or two that take turns for a file read as it goes, with
// pointers and a character-class table; tokens are slices of the buffer, so nothing is copied.
// Where no transition fits, a token falls back to its longest complete prefix, as a longest-match
// automaton would. In UTF-8 text a continuation byte that belongs to no character is no part of
// the text: it is passed over wherever it stands, inside tokens as between them, and left out of
// the token's text (which is then a copy held until two more tokens have been scanned).
#pragma once

#include "Token.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Stepweave::QVIFC {

class Tokenizer
{
public:
    // Parameters: the text between an instance's outer parentheses; no keywords, no comments,
    // ";", "=" and "/" are NoSym.
    enum class Mode { ExchangeFile, Parameters };
    // Fills at most `capacity` bytes at `buffer` with the input's next bytes; 0 at its end.
    using Input = std::function<size_t(char *buffer, size_t capacity)>;

    // Longest token text accepted, in characters (UTF-16 code units of UTF-8 text); a longer one
    // stops the read with an error.
    static constexpr size_t kMaxTokenLength = 65535;
    // The bytes of the longest token of UTF-8 text: three per code unit at most.
    static constexpr size_t kMaxUtf8TokenBytes = 3 * kMaxTokenLength;
    // How far a scan may look past a token's end to decide it ("END" of "END-ISO-10303-21").
    static constexpr size_t kLookahead = 16;
    // Size of each of the two buffers of a read input.
    static constexpr size_t kStretch = size_t(1) << 20;

    Tokenizer(const char *data, size_t size, Mode mode);
    // Reads the text from `input` into two buffers of kStretch bytes that take turns, so that
    // a file of any size costs two buffers: the text before the last token returned is not
    // kept. A token is scanned once the text reaches kMaxTokenLength (kMaxUtf8TokenBytes in UTF-8
    // text) + kLookahead bytes past its start or the input has ended; blanks and comments are
    // skipped across buffers. Every input whose tokens fit the limit gives the same tokens and
    // positions as when it is handed over whole.
    Tokenizer(Input input, Mode mode);
    // A tokenizer for inputs handed over later (read()), with buffers of `stretch` bytes, more
    // than kMaxUtf8TokenBytes + kLookahead.
    Tokenizer(Mode mode, size_t stretch);
    // Starts over on another text (parameter mode reuses one tokenizer).
    void reset(const char *data, size_t size);
    // Starts over on the text from `input`, keeping the buffers. `utf8`: the text is a later part
    // of a file that began with a UTF-8 byte-order mark.
    void read(Input input, bool utf8);

    Token scan();

    // Whether the text is UTF-8: it began with a byte-order mark.
    bool utf8() const { return m_utf8; }
    // Set when the input starts with 0xEF but not with a whole UTF-8 byte-order mark.
    bool badByteOrderMark() const { return m_badBom; }
    // Set when a token was longer than kMaxTokenLength; scan() then returns only EndOfFile.
    bool tooLongToken() const { return m_tooLong; }
    // Why the last string literal's escape was malformed (null when it was not); taking clears it.
    const char *takeEscapeError()
    {
        const char *reason = m_escapeError;
        m_escapeError = nullptr;
        return reason;
    }
    // Makes every later scan() return EndOfFile.
    void stop();

    // Line and column (1-based, counted in characters) of a byte offset. Offsets asked in
    // increasing order cost only the bytes between them. A read input answers for the last two
    // tokens returned and what follows them.
    void lineCol(uint64_t pos, int64_t &line, int64_t &col);

private:
    // A piece of the text in memory, and where counting its lines starts.
    struct Stretch
    {
        const char *begin = nullptr;
        const char *end = nullptr;
        uint64_t base = 0; // offset of begin in the whole text
        uint64_t countFrom = 0;
        int64_t line = 1;
        int64_t col = 0;
    };

    Token make(int kind, const char *begin, const char *end) const;
    // How many bytes past a token's start are in memory before it is scanned.
    size_t lookahead() const { return (m_utf8 ? kMaxUtf8TokenBytes : kMaxTokenLength) + kLookahead; }
    // Reads on until lookahead() bytes past the scan position are in memory or the input ends.
    void fillAhead()
    {
        while (m_input && static_cast<size_t>(m_text.end - m_p) < lookahead() && readMore()) {
        }
    }
    // Past the stray continuation bytes at q (UTF-8 text; none in other text).
    const char *pastStrays(const char *q) const;
    // Past the digits, or the letters, digits and "_", at q, with the stray bytes among them.
    const char *pastDigits(const char *q) const;
    const char *pastIdentifierPart(const char *q) const;
    // The class bit of stray bytes in this text: none unless it is UTF-8.
    uint8_t strayClass() const;
    // The end of `lower`'s characters at p in either letter case, stray bytes after each
    // included; null when they do not follow.
    const char *literalEnd(const char *p, std::string_view lower) const;
    // The UTF-8 text without its stray continuation bytes.
    std::string_view withoutStrays(std::string_view raw);
    Token scanIdentifier(const char *p);
    Token scanNumber(const char *p) const;
    Token scanPoint(const char *p);
    Token scanString(const char *p);
    const char *scanWideRun(const char *&q) const;
    const char *exponentEnd(const char *p) const;
    bool skipComment();
    bool isUtf8Continuation(unsigned char c) const { return m_utf8 && (c & 0xC0) == 0x80; }
    size_t characterCount(std::string_view text) const;
    bool readMore();
    static size_t readInto(const Input &input, char *buffer, size_t capacity);
    uint64_t offsetOf(const char *p) const
    {
        return m_text.base + static_cast<uint64_t>(p - m_text.begin);
    }

    // The piece being scanned; m_text.end is the end of what has arrived.
    Stretch m_text;
    const char *m_p = nullptr;
    // The piece before it, which holds the last token returned until the next change of buffer.
    Stretch m_previous;
    // Resumption point after a token that consumed characters it could not use.
    const char *m_resume = nullptr;
    const char *m_escapeError = nullptr;
    // Texts of the last two tokens that had stray bytes left out, used in turn.
    std::string m_cleanTexts[2];
    bool m_cleanTurn = false;
    Input m_input;
    std::unique_ptr<char[]> m_buffers[2];
    size_t m_stretch = kStretch;
    // Whether this scan has already changed buffers (the next change reads in place).
    bool m_changedBuffer = false;
    Mode m_mode;
    bool m_utf8 = false;
    bool m_badBom = false;
    bool m_tooLong = false;

    uint64_t m_linePos = 0;
    int64_t m_line = 1;
    int64_t m_col = 0;
};

} // namespace Stepweave::QVIFC
