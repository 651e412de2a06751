/*
 * Checks the free text and number helpers: version numbers, identifier rules, rounding, qualified
 * names, bracket groups, and the scanner that splits text into tokens. The helpers are plain
 * functions without shared state, so there is no fixture and the tests can run in any order.
 * Several results come back through pointer arguments, and the scanner's position is moved on by
 * each call, so the order of calls within a test matters. Refusals arrive as TVQException, where
 * the code and the text in the message are part of what is checked.
 */
#include "TVQException.h"
#include "TVQTextScan.h"
#include "TVQUtils.h"

#include <gtest/gtest.h>

using namespace tvq;

TEST(VersionToNumber, PartsFromTheRight)
{
    // Each part takes 8 bits, the last one lowest: 65536 + 2816 + 21 = 68373. Missing parts are
    // zero on the left, so "1.2" is 256 + 2 = 258.
    EXPECT_EQ(versionToNumber(QStringLiteral("1.11.21")), (1 << 16) | (11 << 8) | 21);
    EXPECT_EQ(versionToNumber(QStringLiteral(" 1.2 ")), versionToNumber(QStringLiteral("0.1.2")));
    EXPECT_EQ(versionToNumber(QString()), 0);
}

TEST(VersionToNumber, BadVersionsThrowNamingTheCulprit)
{
    struct Case
    {
        const char *version;
        const char *named;
    };
    // 256 no longer fits the 8 bits of a part, and four parts are one too many; both messages
    // quote the whole version. A part that is no number is quoted by itself.
    const Case cases[] = {{"1.256.0", "[1.256.0]"}, {"1.2.3.4", "[1.2.3.4]"}, {"a.1.0", "[a]"}};
    for (const Case &c : cases) {
        try {
            versionToNumber(QLatin1String(c.version));
            // Reached only if no exception came; without it a version wrongly accepted would pass
            // unnoticed.
            ADD_FAILURE() << c.version;
        } catch (const TVQException &e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.named))) << qPrintable(e.message());
            EXPECT_EQ(e.code(), -1);
        }
    }
}

TEST(CheckIdentifier, CodesOfRefusedNames)
{
    struct Case
    {
        QString name;
        // The code tells which rule was broken: 1 for an empty name, 27 for 256 characters, 2 for
        // a blank inside, 4 for a digit in front, 7 for the word "true". Letters outside ASCII are
        // accepted.
        int code; // 0: accepted
    };
    const Case cases[] = {{QStringLiteral("Name_1"), 0},
                          {QStringLiteral("\u697c\u5c42"), 0},
                          {QString(), 1},
                          {QString(256, QLatin1Char('a')), 27},
                          {QStringLiteral("has blank"), 2},
                          {QStringLiteral("1st"), 4},
                          {QStringLiteral("true"), 7}};
    for (const Case &c : cases) {
        // Reset for each case, since an accepted name throws nothing and has to leave 0 here.
        int code = 0;
        try {
            checkIdentifier(c.name, QStringLiteral("Field"));
        } catch (const TVQException &e) {
            code = e.code();
        }
        // Cut to 20 characters so that the name of 256 doesn't flood the output.
        EXPECT_EQ(code, c.code) << qPrintable(c.name.left(20));
    }
    QString message;
    int code = 0;
    EXPECT_FALSE(
        validateIdentifier(QStringLiteral("has blank"), QStringLiteral("Field"), &message, &code));
    // The same name gives 3 here but 2 from checkIdentifier: the two functions number this refusal
    // differently, so their codes can't be compared. This one returns false instead of throwing.
    EXPECT_EQ(code, 3);
    EXPECT_TRUE(validateIdentifier(QStringLiteral("ok"), QString(), &message, &code));
}

TEST(Utils, LengthsAndRounding)
{
    EXPECT_EQ(checkedTextLength(QStringLiteral("abc")), 3);
    EXPECT_THROW(checkedTextLength(QString(256, QLatin1Char('x'))), TVQException);
    // Even an empty text has a stored size of 4.
    EXPECT_EQ(storedTextSize(QString()), 4);
    // The double nearest to 2.675 lies slightly below it, so rounding its exact value would give
    // 2.67. The helper has to round as the decimal text reads.
    EXPECT_DOUBLE_EQ(roundToDigits(2.675, 2), 2.68);
    // A large value keeps its last digits: rounding never moves it past the half.
    EXPECT_EQ(roundToDigits(1e11, 2), 1e11);
    EXPECT_EQ(roundToDigits(123456789012.345, 2), 123456789012.35);
    // Only too many digits are refused; fewer than none leave the value as it is.
    EXPECT_EQ(roundToDigits(2.675, -1), 2.675);
    try {
        roundToDigits(1.0, 9);
        ADD_FAILURE();
    } catch (const TVQException &e) {
        // Nine digits are over the limit of 8 that the message quotes.
        EXPECT_EQ(e.code(), 14);
        EXPECT_TRUE(e.message().contains(QLatin1String("[0, 8]")));
    }
}

TEST(Utils, QualifiedNamesAndGroups)
{
    QString prefix, name;
    // The last argument picks the dot to split at. With true it is the second-last one, so
    // "DB.Floor.Name" keeps "Floor.Name" together as the name. Blanks around both parts are
    // dropped.
    splitQualifiedName(QStringLiteral(" DB . Floor "), &prefix, &name, false);
    EXPECT_EQ(prefix, QStringLiteral("DB"));
    EXPECT_EQ(name, QStringLiteral("Floor"));
    splitQualifiedName(QStringLiteral("DB.Floor.Name"), &prefix, &name, true);
    EXPECT_EQ(prefix, QStringLiteral("DB"));
    EXPECT_EQ(name, QStringLiteral("Floor.Name"));
    // A leading dot is the only dot: no second-last dot, so the whole text is the name.
    splitQualifiedName(QStringLiteral(" .a "), &prefix, &name, true);
    EXPECT_EQ(prefix, QString());
    EXPECT_EQ(name, QStringLiteral(".a"));
    splitQualifiedName(QStringLiteral(".a.b"), &prefix, &name, true);
    EXPECT_EQ(prefix, QString());
    EXPECT_EQ(name, QStringLiteral("a.b"));
    // A blank prefix counts as none, so no dot is put in front of the name.
    EXPECT_EQ(joinQualifiedName(QStringLiteral(" "), QStringLiteral(" X ")), QStringLiteral("X"));
    EXPECT_TRUE(isBracketed(QStringLiteral(" [a ']' b] ")));
    // The text begins and ends with a bracket, but the first group closes after "a". Being
    // bracketed means that one group spans the whole text; the parentheses below follow the same
    // rule.
    EXPECT_FALSE(isBracketed(QStringLiteral("[a] [b]")));
    // Stripping goes on while one group spans the text and trims blanks at each level.
    EXPECT_EQ(stripBrackets(QStringLiteral("[[ x ]]")), QStringLiteral("x"));
    EXPECT_TRUE(isParenthesized(QStringLiteral("((a) + b)")));
    EXPECT_FALSE(isParenthesized(QStringLiteral("(a) + (b)")));
    EXPECT_EQ(stripParentheses(QStringLiteral("((a))")), QStringLiteral("a"));
    QString field = QStringLiteral("Elevation desc");
    // Returns true for ascending and false for descending, and removes the direction word from the
    // text. A field without a direction counts as ascending and stays as it is.
    EXPECT_FALSE(takeSortDirection(&field));
    EXPECT_EQ(field, QStringLiteral("Elevation"));
    field = QStringLiteral("Name");
    EXPECT_TRUE(takeSortDirection(&field));
    EXPECT_EQ(field, QStringLiteral("Name"));
}

// One bracket group is read as the tokenizer reads a group token: a "]" inside either kind of
// quoted string does not close it, and a group left open runs to the text's end.
TEST(Utils, BracketGroupsReadAsTheTokenizerReadsThem)
{
    struct Case
    {
        const char *text;
        bool bracketed;
        // What is left after stripping every spanning level. "[[a] [b]]" loses one level and then
        // stops, because "[a] [b]" is two groups. Text that isn't bracketed comes back unchanged.
        const char *stripped;
    };
    const Case cases[] = {
        {"[a \"]\" b]", true, "a \"]\" b"},
        {"[a[b]", true, "a[b"},
        {"[a ']' b]", true, "a ']' b"},
        {" [a] ", true, "a"},
        {"[ [ x ] ]", true, "x"},
        {"[[a] [b]]", true, "[a] [b]"},
        {"[a] [b]", false, "[a] [b]"},
        {"[a \"]\"] b]", false, "[a \"]\"] b]"},
        {"[]", true, ""},
        {"[a", false, "[a"},
        {"[", false, "["},
        {"", false, ""},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(isBracketed(text), c.bracketed) << c.text;
        EXPECT_EQ(stripBrackets(text), QString::fromUtf8(c.stripped)) << c.text;
    }
}

TEST(TextScan, SplitOutsideGroupsKeepsGroupsWhole)
{
    // The commas inside quotes, parentheses and brackets don't split, which leaves four parts, and
    // the blanks around each are trimmed.
    const QStringList parts =
        splitOutsideGroups(QStringLiteral("Name, 'a, b', f(x, y), [p, q]"), QStringLiteral(","));
    EXPECT_EQ(parts, (QStringList{QStringLiteral("Name"), QStringLiteral("'a, b'"),
                                  QStringLiteral("f(x, y)"), QStringLiteral("[p, q]")}));
    // A separator at the end opens one more, empty part, while an empty text has no parts at all.
    EXPECT_EQ(splitOutsideGroups(QStringLiteral("a,"), QStringLiteral(",")),
              (QStringList{QStringLiteral("a"), QString()}));
    EXPECT_TRUE(splitOutsideGroups(QString(), QStringLiteral(",")).isEmpty());
}

TEST(TextScan, ExceptLists)
{
    QStringList list;
    // The result tells whether the text has the "*" form; the names after the minus sign go into
    // the list. A bare "*" is valid and excludes nothing, whereas a plain list or an empty text is
    // refused.
    EXPECT_TRUE(parseExceptList(QStringLiteral("* - [A, B]"), &list));
    EXPECT_EQ(list, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // Emptied by hand so that the next check doesn't depend on names left from the call before.
    list.clear();
    EXPECT_TRUE(parseExceptList(QStringLiteral("*"), &list));
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(parseExceptList(QStringLiteral("A, B"), &list));
    EXPECT_FALSE(parseExceptList(QString(), &list));
    // The group is unbracketed as stripBrackets does it, double-quoted brackets and all.
    list.clear();
    EXPECT_TRUE(parseExceptList(QStringLiteral("* - [[a \"]\" \"[\" b]]"), &list));
    // Both bracket levels are gone, and the quoted brackets inside were not taken for the group's
    // ends. Without a comma it is a single name.
    EXPECT_EQ(list, (QStringList{QStringLiteral("a \"]\" \"[\" b")}));
}

TEST(TextScan, TokensForwardAndBackward)
{
    const QString text = QStringLiteral("  Sum([Floor Area]) >= 'it''s' // note\r\n+ x");
    // Moved past each token by tokenAt, so these calls must stay in text order. A group counts as
    // one token, ">=" comes as two, and the comment up to the line's end is skipped before "+".
    int position = 0;
    EXPECT_EQ(tokenAt(text, &position, true, true), QStringLiteral("Sum"));
    EXPECT_EQ(tokenAt(text, &position, true, true), QStringLiteral("([Floor Area])"));
    EXPECT_EQ(tokenAt(text, &position, true, true), QStringLiteral(">"));
    EXPECT_EQ(tokenAt(text, &position, true, true), QStringLiteral("="));
    EXPECT_EQ(tokenAt(text, &position, true, true), QStringLiteral("'it''s'"));
    EXPECT_EQ(tokenAt(text, &position, true, true), QStringLiteral("+"));
    EXPECT_EQ(nextToken(text, position), QStringLiteral("x"));
    int start = 0, end = 0;
    // Reads backward: the token is the one that ends at the given position. Position 18 is the
    // closing parenthesis, so the whole group comes back; position 3 is the "u" of "Sum", which
    // gives "Su" starting at 2.
    EXPECT_EQ(extractToken(text, 18, &start, &end, {true, false}),
              QStringLiteral("([Floor Area])"));
    EXPECT_EQ(extractToken(text, 3, &start, &end, {true, false}), QStringLiteral("Su"));
    EXPECT_EQ(start, 2);
    // Counts the five characters between the outer quotes, with the doubled quote as two.
    EXPECT_EQ(quotedLength(QStringLiteral("'it''s'"), 0, true), 5);
    // The count includes the line break: "ab" plus "\r\n" makes 4.
    EXPECT_EQ(lineCommentLength(QStringLiteral("ab\r\ncd"), 0), 4);
    EXPECT_EQ(blockCommentLength(QStringLiteral(" x */y"), 0), 3);
    EXPECT_EQ(blockCommentLength(QStringLiteral(" x *"), 0), 4);
    // The tokens step over a whole block comment, its "*/" included, and an unclosed one ends
    // the text.
    EXPECT_EQ(nextToken(QStringLiteral("/* a */ x"), 0), QStringLiteral("x"));
    EXPECT_EQ(nextToken(QStringLiteral("/* a */"), 0), QString());
    EXPECT_EQ(nextToken(QStringLiteral("/* a"), 0), QString());
    // With false as the last argument a comment is returned as a token instead of being skipped.
    EXPECT_EQ(nextToken(QStringLiteral("/* a */x"), 0, false), QStringLiteral("/* a */"));
    EXPECT_EQ(nextToken(QStringLiteral("/* a"), 0, false), QStringLiteral("/* a"));
    // A start beyond the end gives an empty token, not an error.
    EXPECT_EQ(nextToken(text, 999), QString());
}

// Characters from 0x80 up are skipped like blanks before a token; inside a word, a group or a
// quoted string they stay.
TEST(TextScan, CharactersAbove7FAreBlanksBetweenTokens)
{
    const QString text = QStringLiteral("\u697c\u5c42 + a\u00e9b ['\u697c']");
    int position = 0;
    EXPECT_EQ(tokenAt(text, &position, true, true), QStringLiteral("+"));
    EXPECT_EQ(tokenAt(text, &position, true, true), QStringLiteral("a\u00e9b"));
    EXPECT_EQ(tokenAt(text, &position, true, true), QStringLiteral("['\u697c']"));
    int start = 0, end = 0;
    // Going backward, the character above 0x7F and the blank are both stepped over to reach "a".
    EXPECT_EQ(extractToken(QStringLiteral("a \u697c"), 2, &start, &end, {true, false}),
              QStringLiteral("a"));
    EXPECT_EQ(nextToken(QStringLiteral("\u00e9\u697c"), 0), QString());
}

TEST(TextScan, OperatorNeededBetweenTokens)
{
    // The "+" before position 3 already joins the two sides. In "a b" nothing does, so an operator
    // is needed.
    EXPECT_FALSE(needsOperatorBetween(QStringLiteral("a + b"), 3, 3));
    EXPECT_TRUE(needsOperatorBetween(QStringLiteral("a b"), 1, 1));
    // The minus sign after the blank serves as the operator. A slash that starts a comment
    // doesn't, so "a //c" still needs one, and so does text with only blanks after "a".
    EXPECT_FALSE(needsOperatorBetween(QStringLiteral("a -1"), 1, 1));
    EXPECT_TRUE(needsOperatorBetween(QStringLiteral("a //c"), 1, 1));
    EXPECT_TRUE(needsOperatorBetween(QStringLiteral("a   "), 1, 1));
}
