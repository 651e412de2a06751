// The exchange-file scanner: token kinds, longest-match fallback, strings, comments, positions.
#include "step/Tokenizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

using namespace Stepweave::QVIFC;

namespace {

// "kind:text" (with "@pos" when asked) of every token up to the end.
std::vector<std::string> tokensOf(Tokenizer &tokenizer, bool withPositions = false)
{
    std::vector<std::string> out;
    for (;;) {
        const Token t = tokenizer.scan();
        // A scan that was stopped early gives EndOfFile as well, so the list then just ends, as
        // for a complete text.
        if (t.kind == EndOfFile)
            break;
        // Kinds are printed as numbers, which the tables expect, so renumbering the token kinds
        // means changing the tables. The text is copied into a string of its own, so the list does
        // not depend on the tokenizer's memory.
        out.push_back(std::to_string(t.kind) + ":" + std::string(t.text));
        if (withPositions)
            out.back() += "@" + std::to_string(t.pos);
    }
    return out;
}

// The tokens separated by blanks.
std::string scanAll(std::string_view text, Tokenizer::Mode mode = Tokenizer::Mode::ExchangeFile)
{
    Tokenizer tokenizer(text.data(), text.size(), mode);
    std::string out;
    for (const std::string &token : tokensOf(tokenizer))
        out += (out.empty() ? "" : " ") + token;
    return out;
}

// What a reader learns of a token: kind, text, position, its line and column and those of the
// token before it.
struct SeenToken
{
    int kind;
    std::string text;
    uint64_t pos;
    int64_t line, col, previousLine, previousCol;
    // All seven fields take part, so the comparison of whole and piecewise reading finds a wrong
    // line or column as well as a wrong text.
    bool operator==(const SeenToken &o) const
    {
        return kind == o.kind && text == o.text && pos == o.pos && line == o.line && col == o.col &&
               previousLine == o.previousLine && previousCol == o.previousCol;
    }
};

std::vector<SeenToken> seenTokens(Tokenizer &tokenizer)
{
    std::vector<SeenToken> out;
    // Before the first token the previous position is the start of the text.
    uint64_t previous = 0;
    for (;;) {
        const Token t = tokenizer.scan();
        if (t.kind == EndOfFile)
            break;
        SeenToken seen{t.kind, std::string(t.text), t.pos, 0, 0, 0, 0};
        // Asked after the scan has moved on, so the tokenizer must still be able to place a token
        // whose bytes may have left its buffer.
        tokenizer.lineCol(previous, seen.previousLine, seen.previousCol);
        tokenizer.lineCol(t.pos, seen.line, seen.col);
        out.push_back(seen);
        previous = t.pos;
    }
    return out;
}

// The expected side is written as scanAll prints it, "kind:text" with blanks between. The input is
// a C string, so no row can hold a zero byte.
struct Case
{
    const char *input;
    const char *tokens;
};

void runTable(const std::vector<Case> &cases, Tokenizer::Mode mode)
{
    for (const Case &c : cases)
        EXPECT_EQ(scanAll(c.input, mode), c.tokens) << "input: " << c.input;
}

} // namespace

TEST(TokenizerTest, IdentifiersKeywordsAndLiterals)
{
    // A keyword must be the whole word: ENDSEC2 is an identifier. When a longer keyword fails, the
    // scanner goes back to the longest token it had complete: ISO-10303-2; shares eleven
    // characters with ISO-10303-21, yet gives ISO, a minus, 10303, a minus and 2. Kind 21 is what
    // a character gets that starts no token, such as a number sign without digits.
    runTable(
        {
            {"IFCWALL IfcWall ifcwall", "1:IFCWALL 1:IfcWall 1:ifcwall"},
            {"Header HEADER header", "15:Header 15:HEADER 15:header"},
            {"DATA endsec ENDSEC2 ISOLATION", "18:DATA 16:endsec 1:ENDSEC2 1:ISOLATION"},
            {"ISO-10303-21; iso-10303-21", "19:ISO-10303-21 14:; 19:iso-10303-21"},
            {"ISO-10303-2;", "1:ISO 9:- 3:10303 9:- 3:2 14:;"},
            {"END-ISO-10303-21;", "20:END-ISO-10303-21 14:;"},
            {"END;", "1:END 14:;"},
            {"END-ISO-1;", "1:END 9:- 1:ISO 9:- 3:1 14:;"},
            {"_a1_", "1:_a1_"},
            {"#12 # #", "5:#12 21:# 21:#"},
            {"$+-(,)*;=", "7:$ 8:+ 9:- 10:( 11:, 12:) 13:* 14:; 17:="},
            {"\"!/ \x01", "21:\" 21:! 21:/ 21:\x01"},
        },
        Tokenizer::Mode::ExchangeFile);
}

TEST(TokenizerTest, NumbersAndEnumerations)
{
    // A leading sign is a token of its own, so -12 gives two. An exponent without digits is not
    // taken: 1.5E+ falls back to 1.5 and leaves E and the plus for the next scans, and 1E gives
    // the integer 1 and then E. In .5. the number comes first and the last point is left over,
    // while .T without its closing point becomes one token of kind 21.
    runTable(
        {
            {"12", "3:12"},
            {"-12", "9:- 3:12"},
            {"- 12", "9:- 3:12"},
            {"1.5E+", "4:1.5 1:E 8:+"},
            {"7E3 1.5e-3 .5 5. 0.", "4:7E3 4:1.5e-3 4:.5 4:5. 4:0."},
            {"1E", "3:1 1:E"},
            {".T. ._X1. .5.", "6:.T. 6:._X1. 4:.5 21:."},
            {".T", "21:.T"},
            {". x", "21:. 1:x"},
        },
        Tokenizer::Mode::ExchangeFile);
}

TEST(TokenizerTest, StringLiterals)
{
    // The scanner checks the outline of an escape, not its value: \X\4G passes although G is no
    // hex digit. A string that cannot go on falls back to the last apostrophe that could have
    // closed it, so 'ab''cd\Q gives 'ab' and then the rest as kind 21. After the opener of a wide
    // run a doubled apostrophe still does not close the string.
    runTable(
        {
            {"'It''s'", "2:'It''s'"},
            {"'a\\'b'", "2:'a\\'b'"},
            {"'x\\X\\4G'", "2:'x\\X\\4G'"},
            // Only digits and letters follow \X\: an underscore cannot go on.
            {"'a\\X\\_1b'", "21:'a\\X\\ 1:_1b 21:'"},
            {"'y\\X2\\00E9\\X0\\'", "2:'y\\X2\\00E9\\X0\\'"},
            {"'\\X4\\000000E0\\X0\\' '\\X2\\\\X0\\'", "2:'\\X4\\000000E0\\X0\\' 2:'\\X2\\\\X0\\'"},
            {"'\\S\\A' '\\PA\\'", "2:'\\S\\A' 2:'\\PA\\'"},
            {"'' ''''", "2:'' 2:''''"},
            {"'z\\Pb\\'", "21:'z\\P 1:b 21:\\ 21:'"},
            {"'ab''cd\\Q", "2:'ab' 21:'cd\\Q"},
            {"'open", "21:'open"},
            {"'\\X2\\00E\\X0\\' '\\X4\\G' x", "2:'\\X2\\00E\\X0\\' 2:'\\X4\\G' 1:x"},
            {"'\\X2\\00E'',''x' y", "2:'\\X2\\00E'',''x' 1:y"},
            {"'a\r\nb'", "2:'a\r\nb'"},
            {"'\xE4\xB8\xAD'", "2:'\xE4\xB8\xAD'"},
        },
        Tokenizer::Mode::ExchangeFile);
}

TEST(TokenizerTest, Comments)
{
    // A line comment ends at CR LF. A lone LF does not end it, so in the third row #3 is still
    // comment and no token is left. An open block comment also runs to the end of the text. Block
    // comments nest: the first closing mark in the first row ends just the inner one.
    runTable(
        {
            {"/* a /* nested */ still */ #1", "5:#1"},
            {"// to the line end\r\n#2", "5:#2"},
            {"// LF only\n#3 ;", ""},
            {"/* open", ""},
            {"/ #4", "21:/ 5:#4"},
        },
        Tokenizer::Mode::ExchangeFile);
}

TEST(TokenizerTest, ParameterModeHasNoKeywordsOrComments)
{
    // The same characters get other kinds in this mode: keywords are plain identifiers,
    // ISO-10303-21 is five tokens, the semicolon and the equals sign are kind 21, and a comment
    // opener is a slash and an asterisk.
    runTable(
        {
            {"HEADER DATA ENDSEC", "1:HEADER 1:DATA 1:ENDSEC"},
            {"ISO-10303-21", "1:ISO 9:- 3:10303 9:- 3:21"},
            {"; = /*", "21:; 21:= 21:/ 13:*"},
            {"'abc',$,#12,.T.", "2:'abc' 11:, 7:$ 11:, 5:#12 11:, 6:.T."},
        },
        Tokenizer::Mode::Parameters);
}

TEST(TokenizerTest, ByteOrderMark)
{
    const std::string good = "\xEF\xBB\xBF'\xC3\xA9' \xC3\xA9 #1";
    Tokenizer utf8(good.data(), good.size(), Tokenizer::Mode::ExchangeFile);
    EXPECT_FALSE(utf8.badByteOrderMark());
    // The mark gives no token, and outside a string the two bytes of the accented letter are one
    // token of kind 21, not two.
    EXPECT_EQ(scanAll(good), "2:'\xC3\xA9' 21:\xC3\xA9 5:#1");

    const std::string bad = "\xEF\xBB#1";
    Tokenizer broken(bad.data(), bad.size(), Tokenizer::Mode::ExchangeFile);
    EXPECT_TRUE(broken.badByteOrderMark());
    // Nothing behind a broken mark is scanned, not even the #1.
    EXPECT_EQ(broken.scan().kind, EndOfFile);
    EXPECT_EQ(scanAll(""), "");
}

// In UTF-8 text a continuation byte that follows no lead byte (or more of them than the lead
// byte announced) is passed over wherever it stands and left out of the token's text; whole
// characters keep all their bytes. In other text every byte is a character of its own.
TEST(TokenizerTest, StrayUtf8BytesArePassedOver)
{
    const std::string bom = "\xEF\xBB\xBF";
    // The literals are split behind a hex escape where a hex digit follows, because an escape
    // takes every hex digit it can: without the split, \x80 and a 2 would be one number. The last
    // row has no mark, so there the byte is a token and cuts the name in two.
    const struct
    {
        std::string input;
        std::string tokens;
    } cases[] = {
        {bom + "IFCWALL\x80X(", "1:IFCWALLX 10:("},
        {bom + "\x80\xBF IFCWALL\xBF (", "1:IFCWALL 10:("},
        {bom + "HEA\x80\x80" "DER; end\x80" "sec", "15:HEADER 14:; 16:endsec"},
        {bom + "ISO\x80-10303-2\xBF" "1; END-ISO-10303\x80-21;",
         "19:ISO-10303-21 14:; 20:END-ISO-10303-21 14:;"},
        {bom + "ISO\x80-10303-2;", "1:ISO 9:- 3:10303 9:- 3:2 14:;"},
        {bom + "#1\x80" "2= #\x80 1", "5:#12 17:= 21:# 3:1"},
        {bom + "1\x80.5E\x80-\x80" "2 7\x80" "E3", "4:1.5E-2 4:7E3"},
        {bom + ".\x80T\x80. .\x80" "5", "6:.T. 4:.5"},
        {bom + "'a\x80" "b' 'it'\x80's'", "2:'ab' 2:'it''s'"},
        {bom + "'\\\x80X\x80\\4\x80" "1' '\\X2\\00E9\\X\x80" "0\\'",
         "2:'\\X\\41' 2:'\\X2\\00E9\\X0\\'"},
        {bom + "'\xC3\xA9\xA9' \xC3\xA9\xA9 '\xF0\x9F\x98\x80'",
         "2:'\xC3\xA9' 21:\xC3\xA9 2:'\xF0\x9F\x98\x80'"},
        {bom + "/\x80* x *\x80/ #1 /\x80/ x\r\x80\n#2 /* /\x80* */ #3 */ #4", "5:#1 5:#2 5:#4"},
        {"IFCWALL\x80X", "1:IFCWALL 21:\x80 1:X"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(scanAll(c.input), c.tokens) << "input: " << c.input;

    // Positions stay those of the bytes in the file.
    const std::string text = bom + "A\x80" "B C";
    // The mark takes bytes 0 to 2, A is at 3, the stray byte at 4, B at 5 and the blank at 6. So C
    // is at 7, although the text of the token before it is just two characters long.
    Tokenizer tokenizer(text.data(), text.size(), Tokenizer::Mode::ExchangeFile);
    EXPECT_EQ(tokensOf(tokenizer, true), (std::vector<std::string>{"1:AB@3", "1:C@7"}));
}

TEST(TokenizerTest, TooLongTokenStopsTheScan)
{
    // The limit's number of letters plus two apostrophes: two characters too many.
    const std::string text = "'" + std::string(Tokenizer::kMaxTokenLength, 'a') + "' #1";
    Tokenizer tokenizer(text.data(), text.size(), Tokenizer::Mode::ExchangeFile);
    tokenizer.scan();
    EXPECT_TRUE(tokenizer.tooLongToken());
    // The #1 is not reached, because a scan that met a token over the limit stays ended.
    EXPECT_EQ(tokenizer.scan().kind, EndOfFile);

    // With its apostrophes this literal has exactly the limit's length, the longest that passes.
    const std::string fits = "'" + std::string(Tokenizer::kMaxTokenLength - 2, 'a') + "'";
    Tokenizer ok(fits.data(), fits.size(), Tokenizer::Mode::ExchangeFile);
    EXPECT_EQ(ok.scan().kind, StringLit);
    EXPECT_FALSE(ok.tooLongToken());
}

// In UTF-8 text the limit counts characters as UTF-16 code units, not bytes: a character of
// three bytes is one, a character beyond U+FFFF two. Read whole and through the buffers alike.
TEST(TokenizerTest, TheTokenLimitCountsUtf8Characters)
{
    const std::string cjk = "\xE4\xB8\xAD";        // U+4E2D, three bytes
    const std::string smiley = "\xF0\x9F\x98\x80"; // U+1F600, four bytes, two units
    // Builds a mark, a string of count characters and a #1 behind it; the #1 shows that the scan
    // goes on at the right place.
    const auto literal = [](const std::string &character, size_t count) {
        std::string text = "\xEF\xBB\xBF'";
        for (size_t i = 0; i < count; ++i)
            text += character;
        return text + "' #1";
    };
    const size_t inner = Tokenizer::kMaxTokenLength - 2; // the apostrophes count as well
    // The limit is tried at its edge: inner characters of one unit fit and one more does not. A
    // smiley costs two units, so half as many fit.
    const struct
    {
        std::string text;
        bool tooLong;
    } cases[] = {
        {literal(cjk, 30000), false},           {literal(cjk, inner), false},
        {literal(cjk, inner + 1), true},        {literal(smiley, inner / 2), false},
        {literal(smiley, inner / 2 + 1), true},
        // Stray bytes count once the token is longer than the bytes looked ahead.
        {"\xEF\xBB\xBF'" + std::string(Tokenizer::kMaxTokenLength, '\x80') + "' #1", false},
        {"\xEF\xBB\xBF'" + std::string(Tokenizer::kMaxUtf8TokenBytes, '\x80') + "' #1", true},
    };
    for (const auto &c : cases) {
        Tokenizer whole(c.text.data(), c.text.size(), Tokenizer::Mode::ExchangeFile);
        size_t offset = 0;
        // Copies the next piece and returns its size, which is 0 once the text is used up and so
        // tells the tokenizer that the input has ended. The function keeps a reference to offset,
        // which therefore has to live as long as the tokenizer.
        Tokenizer streamed(
            [&c, &offset](char *buffer, size_t capacity) {
                const size_t n = std::min(capacity, c.text.size() - offset);
                std::memcpy(buffer, c.text.data() + offset, n);
                offset += n;
                return n;
            },
            Tokenizer::Mode::ExchangeFile);
        for (Tokenizer *tokenizer : {&whole, &streamed}) {
            const Token token = tokenizer->scan();
            EXPECT_EQ(tokenizer->tooLongToken(), c.tooLong) << c.text.size();
            // Kind and next token are checked just for a literal that fits, since the scan ends at
            // one that does not.
            if (!c.tooLong) {
                EXPECT_EQ(token.kind, StringLit) << c.text.size();
                EXPECT_EQ(std::string(tokenizer->scan().text), "#1") << c.text.size();
            }
        }
    }
}

// Every kind of token, blank run and comment falls across the end of a buffer somewhere in a
// text of several buffers; the tokens, their positions and their lines and columns stay the same.
TEST(TokenizerTest, TextReadInPiecesGivesTheSameTokens)
{
    const std::string pieces[] = {
        "IFCWALL",
        "ISO-10303-21;",
        "END-ISO-10303-21;",
        "END-ISO-1;",
        "#12",
        "1.5E+3",
        "1.5E+",
        ".T.",
        "._X1.",
        ".5",
        "'it''s'",
        "'\\X2\\00E9\\X0\\'",
        "/* a /* nested */ one */",
        "// to the end\r\n",
        "$+-(,)*;=",
        "\t\r\n   ",
        "a\rb",
    };
    std::string text;
    // Between 0 and 2 blanks follow a piece. There are 17 pieces, and 17 and 3 share no factor, so
    // over 51 rounds each piece is followed by each number of blanks. With none, neighbours can
    // run together, as IFCWALL and ISO-10303-21 do, which both readings must scan alike.
    for (size_t i = 0; text.size() < 3 * Tokenizer::kStretch; ++i)
        text += pieces[i % std::size(pieces)] + std::string(i % 3, ' ');
    // A comment and a blank run longer than a buffer.
    text += "/*" + std::string(Tokenizer::kStretch + 1000, 'c') + "*/ #1 " +
            std::string(2 * Tokenizer::kStretch, ' ') + "#2 //" + std::string(70000, 'x') +
            "\r\n#3";

    // The text read in one go is the yardstick; its tokens are compared with those of the readings
    // below.
    Tokenizer whole(text.data(), text.size(), Tokenizer::Mode::ExchangeFile);
    const std::vector<SeenToken> expected = seenTokens(whole);
    // Guards the comparison: lists that both stopped early could agree and still prove little.
    ASSERT_GT(expected.size(), 100000u);
    // A read may return less than the buffer has room for. 4099 and 65553 are odd, so their ends
    // shift against a buffer of even size, while 2^20 lets one read bring in a large stretch.
    for (const size_t piece : {size_t(1) << 20, size_t(4099), size_t(65536 + 17)}) {
        size_t given = 0;
        Tokenizer read(
            [&](char *buffer, size_t capacity) {
                const size_t n = std::min({capacity, piece, text.size() - given});
                std::memcpy(buffer, text.data() + given, n);
                given += n;
                return n;
            },
            Tokenizer::Mode::ExchangeFile);
        const std::vector<SeenToken> streamed = seenTokens(read);
        // Given both ends, mismatch stops at the first difference or where the shorter list is
        // over, so the lists are equal just when both iterators reach their ends.
        const auto [mine, theirs] =
            std::mismatch(streamed.begin(), streamed.end(), expected.begin(), expected.end());
        // The message looks at the end of the list before it takes the position, as there is no
        // token to read from when the streamed list is the shorter one.
        EXPECT_TRUE(mine == streamed.end() && theirs == expected.end())
            << "pieces of " << piece << ": token " << (mine - streamed.begin()) << " at "
            << (mine == streamed.end() ? 0u : mine->pos) << " differs";
    }
}

TEST(TokenizerTest, LineAndColumnOfOffsets)
{
    const std::string text = "ab\r\ncd\ref\n\xEF";
    Tokenizer tokenizer(text.data(), text.size(), Tokenizer::Mode::ExchangeFile);
    struct Case
    {
        uint64_t pos;
        int64_t line;
        int64_t col;
    };
    // Offset 11 is the end of the text and still has a column. The last case goes back to offset
    // 1, so lineCol must not depend on being asked in rising order.
    for (const Case &c : {Case{0, 1, 1}, Case{1, 1, 2}, Case{4, 2, 1}, Case{7, 3, 1},
                          Case{10, 4, 1}, Case{11, 4, 2}, Case{1, 1, 2}}) {
        int64_t line = 0;
        int64_t col = 0;
        tokenizer.lineCol(c.pos, line, col);
        EXPECT_EQ(line, c.line) << "pos " << c.pos;
        EXPECT_EQ(col, c.col) << "pos " << c.pos;
    }
    const std::string utf8 = "\xEF\xBB\xBF\xC3\xA9x";
    Tokenizer bom(utf8.data(), utf8.size(), Tokenizer::Mode::ExchangeFile);
    int64_t line = 0;
    int64_t col = 0;
    // The mark takes bytes 0 to 2 and the accented letter 3 and 4, so offset 5 is the x.
    bom.lineCol(5, line, col);
    EXPECT_EQ(col, 2) << "the mark does not count and a UTF-8 character is one column";
}

// An exchange file may pass 4 GiB and a line 2 Gi characters: a token after both keeps its true
// offset, line and column.
TEST(TokenizerTest, PositionsPastFourGibibytesAreExact)
{
    constexpr uint64_t kLine = 4096;
    // 2^31 / 4096 is 524288, so there are 524388 short lines, a little over 2 GiB. The long line
    // adds 2^31 + 2^20 bytes, which takes the token past 2^32 and its column past the range of a
    // signed 32-bit integer.
    constexpr uint64_t kShortLines = ((uint64_t(1) << 31) / kLine) + 100;
    constexpr uint64_t kShortBytes = kShortLines * kLine;
    constexpr uint64_t kLongLine = (uint64_t(1) << 31) + (1 << 20);
    std::string shortLine(kLine - 1, ' ');
    shortLine += '\n';
    const std::string blanks(kLine, ' ');
    const std::string tail = "#7=";
    const uint64_t size = kShortBytes + kLongLine + tail.size();
    uint64_t given = 0;
    // The text is made as it is asked for, from one short line, one run of blanks and the tail, so
    // its more than 4 GiB are never held in memory as a whole.
    Tokenizer tokenizer(
        [&](char *buffer, size_t capacity) {
            size_t n = 0;
            while (n < capacity && given < size) {
                const std::string &source = given < kShortBytes               ? shortLine
                                            : given < kShortBytes + kLongLine ? blanks
                                                                              : tail;
                // The short lines and the long line are both whole multiples of kLine, so one
                // remainder serves for both, and a copied block never runs past the end of its
                // part.
                const size_t at = given < kShortBytes + kLongLine ? given % kLine
                                                                  : given - kShortBytes - kLongLine;
                const size_t length = std::min(capacity - n, source.size() - at);
                std::memcpy(buffer + n, source.data() + at, length);
                n += length;
                given += length;
            }
            return n;
        },
        Tokenizer::Mode::ExchangeFile);
    // The blanks and line ends give no token, so the very first scan has to cross the whole text
    // to reach #7.
    const Token token = tokenizer.scan();
    ASSERT_EQ(token.kind, EntityName);
    EXPECT_EQ(token.pos, kShortBytes + kLongLine);
    EXPECT_GT(token.pos, uint64_t(1) << 32);
    int64_t line = 0;
    int64_t col = 0;
    tokenizer.lineCol(token.pos, line, col);
    // Each short line ends with a line feed, so the token is on the line after them, 524389, and
    // behind all the blanks of the long line.
    EXPECT_EQ(line, int64_t(kShortLines + 1));
    EXPECT_EQ(col, int64_t(kLongLine + 1));
}
