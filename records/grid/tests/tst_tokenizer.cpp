/*
 * Runs the text parser over small inputs and checks the tokens it cuts, their kinds and where its
 * cursor stands afterwards. A parser is created with a text and an options value that decides
 * which groups are read as one token; nextToken() then moves the cursor and sets the kind, start
 * and end that the other calls report. Peeking and matching put the position back, while setting
 * the position or the text changes where the next read begins. Further tests cover block bodies,
 * rewriting tokens through a visitor and the reference count behind the interface.
 */
#include "COstrelTextParser.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Parser = IOstrelTextParser;

// Every token up to the end of the text as "kind:text".
QStringList tokens(const QString &text, int options)
{
    const std::unique_ptr<COstrelTextParser> parser(createTextParser(text, options));
    QStringList result;
    for (;;) {
        const QString token = parser->nextToken();
        // The kind belongs to the token just read, so it is tested after nextToken(). It marks the
        // end of the text, and an empty text gives an empty list.
        if (parser->tokenKind() == Parser::tkEnd)
            return result;
        result << QStringLiteral("%1:%2").arg(parser->tokenKind()).arg(token);
    }
}

TEST(Tokenizer, Tokens)
{
    struct Case
    {
        const char *text;
        int options;
        QStringList tokens;
    };
    // Options 2 reads a bracket group as one token, 1 a parenthesised one and 8 a Begin or Try
    // block; 4 turns a braced note from kind 3 into kind 7, and 16 drops comments. Brackets nest,
    // and those inside quotes do not count: in "[a[b] c" the single "]" closes the inner level, so
    // the group runs to the end of the text. A bracket directly after a word joins the word under
    // options 2. The point, not the exponent, makes a number kind 9: "12E3" stays kind 8.
    const Case cases[] = {
        {"[a]+[b]", 2, {"13:[a]", "14:+", "13:[b]"}},
        {"[a [b] c]", 2, {"13:[a [b] c]"}},
        {"[a ']' b]", 2, {"13:[a ']' b]"}},
        {"[a \"]\" b] c", 2, {"13:[a \"]\" b]", "15:c"}},
        {"[a[b] c", 2, {"13:[a[b] c"}},
        {"x[1]", 2, {"15:x[1]"}},
        {"x[1]", 0, {"15:x", "14:[", "8:1", "14:]"}},
        {"{note} word", 0, {"3:{note}", "15:word"}},
        {"{note} word", 4, {"7:{note}", "15:word"}},
        {"f{a}g", 4, {"15:f{a}g"}},
        {"(a (b)) c", 1, {"6:(a (b))", "15:c"}},
        {"(a)", 0, {"14:(", "15:a", "14:)"}},
        {"TRUE false False Trues", 0, {"10:TRUE", "10:false", "10:False", "15:Trues"}},
        {"'it''s' x", 0, {"11:'it''s'", "15:x"}},
        {"\"a\"b\" 'open", 0, {"12:\"a\"", "15:b", "12:\" 'open"}},
        {"12.5E3 12E3 .5 1.2.3 7", 0, {"9:12.5E3", "8:12E3", "9:.5", "9:1.2.3", "8:7"}},
        {"a+b<=c", 0, {"15:a", "14:+", "15:b", "14:<", "14:=", "15:c"}},
        {"Floor.Name", 0, {"15:Floor.Name"}},
        // Every character above 0x7F is a blank, letters of any script included; inside a
        // group or a quoted string it stays part of the token.
        {"\u697c\u5c42 \u540d\u79f0", 0, {}},
        {"a\u697c\u5c42b \u00e9t\u00e9", 0, {"15:a", "15:b", "15:t"}},
        {"a\uff0cb\u3000c", 0, {"15:a", "15:b", "15:c"}},
        {"[\u697c\u5c42]", 2, {"13:[\u697c\u5c42]"}},
        {"x[\u697c]", 2, {"15:x[\u697c]"}},
        {"'\u697c'", 0, {"11:'\u697c'"}},
        // A line comment ends at "\r" or "\r\n"; after a lone "\n" it runs on.
        {"// c\nx", 0, {"2:// c\nx"}},
        {"// c\nx\r\ny", 0, {"2:// c\nx\r\n", "15:y"}},
        {"// c\r\nx", 0, {"2:// c\r\n", "15:x"}},
        {"// c\rx", 0, {"2:// c\r", "15:x"}},
        {"// c", 0, {"2:// c"}},
        {"/* c */x /* open", 0, {"3:/* c */", "15:x", "3:/* open"}},
        {"a // c\r\n b /* d */ e", 16, {"15:a", "15:b", "15:e"}},
        {"Begin a; Begin b End End x", 8, {"4:Begin a; Begin b End End", "15:x"}},
        {"try x end", 8, {"5:try x end"}},
        {"Begin x y", 8, {"4:Begin x y"}},
        {"Begin x End", 0, {"15:Begin", "15:x", "15:End"}},
    };
    // The texts are read as UTF-8 because a Latin-1 reading would split a letter above 0x7F into
    // several characters.
    for (const Case &c : cases)
        EXPECT_EQ(tokens(QString::fromUtf8(c.text), c.options), c.tokens) << c.text;
}

// How the grid data sources test for one bracket group: one token, then the position.
TEST(Tokenizer, OneBracketGroupEndsAtTheTextsEnd)
{
    const std::pair<const char *, bool> cases[] = {
        {"[a]", true},        {"[a]+[b]", false},        {"[a [b] c]", true},
        {"[a ']' b]", true},  {"[a \"]\" b]", true},     {"[a[b]", true}};
    for (const auto &[text, one] : cases) {
        const std::unique_ptr<COstrelTextParser> parser(createTextParser(QLatin1String(text), 2));
        parser->nextToken();
        // The text is a single group exactly when the first token uses it up: "[a]+[b]" stops at 3
        // of 7 characters. An unclosed group such as "[a[b]" also reaches the end and so counts as
        // one.
        EXPECT_EQ(parser->position() == int(strlen(text)), one) << text;
    }
    const std::unique_ptr<COstrelTextParser> parser(createTextParser(QStringLiteral("[a]+[b]"), 2));
    parser->nextToken();
    EXPECT_EQ(parser->position(), 3);
}

TEST(Tokenizer, BlockBodies)
{
    // The body is what lies between the outer words, with blanks and line breaks trimmed at both
    // ends. An inner block keeps its own Begin and End.
    const std::pair<const char *, const char *> cases[] = {
        {"Begin a; b End", "a; b"},
        {"Begin End", ""},
        {"BEGIN\n  x := 1;\nEND", "x := 1;"},
        {"Begin Begin y End End", "Begin y End"},
        // Unterminated: the text to the end.
        {"Begin x y", "x y"},
        {"Begin x End y", "x"},
    };
    for (const auto &[text, body] : cases) {
        const std::unique_ptr<COstrelTextParser> parser(createTextParser(QLatin1String(text), 8));
        parser->nextToken();
        ASSERT_EQ(parser->tokenKind(), Parser::tkBeginBlock) << text;
        // Reading the body must not disturb the scan, so position and kind are compared before and
        // after.
        const int position = parser->position();
        EXPECT_EQ(parser->blockBody(), QLatin1String(body)) << text;
        EXPECT_EQ(parser->position(), position);
        EXPECT_EQ(parser->tokenKind(), Parser::tkBeginBlock);
    }
    const std::unique_ptr<COstrelTextParser> parser(
        createTextParser(QStringLiteral("Try x End"), 8));
    parser->nextToken();
    // A Try block has a kind of its own and yields no body, even though it holds text.
    EXPECT_EQ(parser->blockBody(), QString());
}

// A block ends where its last token ends: the "End" word's last character, or, unterminated,
// the end of the text (its length, as the end-of-text token has it).
TEST(Tokenizer, ABlockEndsWithItsLastToken)
{
    const struct
    {
        const char *text;
        int end;
    } cases[] = {{"Begin x End y", 10}, {"Begin x y", 9}, {"Try x y ", 8}};
    for (const auto &c : cases) {
        const std::unique_ptr<COstrelTextParser> parser(createTextParser(QLatin1String(c.text), 8));
        parser->nextToken();
        EXPECT_EQ(parser->tokenStart(), 0) << c.text;
        EXPECT_EQ(parser->tokenEnd(), c.end) << c.text;
    }
}

TEST(Tokenizer, CursorOperations)
{
    const std::unique_ptr<COstrelTextParser> parser(createTextParser(QStringLiteral("abc def"), 0));
    EXPECT_EQ(parser->peekChar(), 'a');
    // Peeking returns the coming token but leaves both position and kind as they were.
    EXPECT_EQ(parser->peekToken(), QStringLiteral("abc"));
    EXPECT_EQ(parser->position(), 0);
    EXPECT_EQ(parser->tokenKind(), Parser::tkNone);
    EXPECT_EQ(parser->nextToken(), QStringLiteral("abc"));
    EXPECT_EQ(parser->currentTokenText(), QStringLiteral("abc"));
    // The blank after "abc" is passed over, so the answer is the next visible character.
    EXPECT_EQ(parser->peekChar(), 'd');
    // The offset is added to the reported token bounds, 0 and 2 becoming 10 and 12. It does not
    // shift position(), which still counts from the start of the text.
    parser->setPositionOffset(10);
    EXPECT_EQ(parser->tokenStart(), 10);
    EXPECT_EQ(parser->tokenEnd(), 12);

    // A position inside a word is accepted: index 5 is the "e" of "def", so the next token is just
    // "ef". The kind of the previous token is forgotten.
    parser->setPosition(5);
    EXPECT_EQ(parser->tokenKind(), Parser::tkNone);
    EXPECT_EQ(parser->nextToken(), QStringLiteral("ef"));
    // Positions are clamped to the text, here to its length 7, which also sets the end kind; -3
    // below becomes 0.
    parser->setPosition(99);
    EXPECT_EQ(parser->tokenKind(), Parser::tkEnd);
    EXPECT_EQ(parser->position(), 7);
    EXPECT_EQ(parser->peekChar(), 0);
    // False skips backwards and stops on the last character that is not blank, the "f" at index 6.
    parser->skipBlanks(false);
    EXPECT_EQ(parser->position(), 6);
    parser->setPosition(-3);
    EXPECT_EQ(parser->position(), 0);
    EXPECT_EQ(parser->tokenStart(), 10);

    parser->setText(QStringLiteral("   "));
    parser->setPosition(2);
    parser->skipBlanks(false);
    // With nothing but blanks, the backward skip runs off the front to -1. Callers must allow for
    // that before using it as an index; nextToken() copes with it.
    EXPECT_EQ(parser->position(), -1);
    EXPECT_EQ(parser->tokenKind(), Parser::tkNone);
    EXPECT_EQ(parser->nextToken(), QString());
    parser->skipBlanks(true);
    EXPECT_EQ(parser->tokenKind(), Parser::tkEnd);
    EXPECT_EQ(parser->position(), 3);
    EXPECT_EQ(parser->tokenText(), QString());
}

TEST(Tokenizer, MatchTokensLeavesTheCursor)
{
    const std::unique_ptr<COstrelTextParser> parser(createTextParser(QStringLiteral("a c"), 0));
    EXPECT_FALSE(parser->matchTokens({QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(parser->position(), 0);
    // Words match in any case and the blanks between them are ignored.
    EXPECT_TRUE(parser->matchTokens({QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(parser->position(), 0);
    EXPECT_FALSE(
        parser->matchTokens({QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("d")}));
    // Only the position is restored: the kind is that of the end reached by the scan.
    EXPECT_EQ(parser->position(), 0);
    EXPECT_EQ(parser->tokenKind(), Parser::tkEnd);
}

TEST(Tokenizer, StopCharacterSkipsToMarkedWords)
{
    const std::unique_ptr<COstrelTextParser> parser(
        createTextParser(QStringLiteral("@first x + @second y"), 0));
    // Tokens that do not start with the stop character are passed over, so "x", "+" and "y" do not
    // appear. The mark stays part of the returned word.
    parser->setStopChar('@');
    EXPECT_EQ(parser->nextToken(), QStringLiteral("@first"));
    EXPECT_EQ(parser->nextToken(), QStringLiteral("@second"));
    EXPECT_EQ(parser->nextToken(), QString());
    EXPECT_EQ(parser->tokenKind(), Parser::tkEnd);
}

// Changes a token by assigning to the reference it is given, and counts its calls through the
// caller's argument, which must point to an int.
class Upcaser : public IOstrelTokenVisitor
{
public:
    void visitToken(QString &token, int kind, void *argument) override
    {
        ++*static_cast<int *>(argument);
        if (kind == IOstrelTextParser::tkWord)
            token = token == QLatin1String("x") ? QStringLiteral("longer") : token.toUpper();
    }
};

TEST(Tokenizer, ReplaceTokensRewritesTheText)
{
    const std::unique_ptr<COstrelTextParser> parser(
        createTextParser(QStringLiteral("x + ab * 'q' + x"), 0));
    Upcaser visitor;
    int visited = 0;
    parser->replaceTokens(&visitor, &visited);
    // Replacing "x" with "longer" moves the text behind it. The scan has to go on after the new
    // text: visiting "longer" again would turn it into capitals and raise the count above the
    // seven original tokens.
    EXPECT_EQ(parser->text(), QStringLiteral("longer + AB * 'q' + longer"));
    EXPECT_EQ(visited, 7);
    // A null visitor is accepted and visits nothing.
    parser->replaceTokens(nullptr, &visited);
    EXPECT_EQ(visited, 7);
}

TEST(Tokenizer, AnswersItsInterface)
{
    // Held by a plain pointer, since the object deletes itself on its last release and an owning
    // pointer would delete it twice.
    auto *parser = createTextParser(QStringLiteral("a"), 0);
    void *out = nullptr;
    ASSERT_EQ(parser->QueryInterface(iidIOstrelTextParser(), &out), S_OK);
    // The cast gives the address of the interface part, which is what a caller gets back and need
    // not equal the object's own address.
    EXPECT_EQ(out, static_cast<IOstrelTextParser *>(parser));
    EXPECT_NE(parser->QueryInterface(iidIUnknown(), &out), E_NOINTERFACE);
    void *none = nullptr;
    // A refused request adds no reference, so it needs no release.
    EXPECT_EQ(parser->QueryInterface(iidIStream(), &none), E_NOINTERFACE);
    // The two answers hold the parser; their release deletes it.
    parser->Release();
    parser->Release();
}

} // namespace
