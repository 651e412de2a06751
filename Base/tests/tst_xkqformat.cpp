/*
 * Checks the helpers that build text from a template and values. Three groups of plain tests cover
 * single substitutions and non-finite numbers, while tables of cases drive the directive
 * formatter, its failures and the numeric patterns. Each table row becomes a separate test whose
 * body calls one function and compares the whole result, so a new rule usually needs just a new
 * row.
 */
#include "PrintQt.h"
#include "XKQException.h"
#include "XKQFormat.h"

#include <gtest/gtest.h>

#include <limits>

TEST(FormatArg, ReplacesFirstPlaceholderOrFillsLowestMarker)
{
    EXPECT_EQ(formatArg("%s and %s", "x", "%s"), "x and %s");
    // With no "%s" in the template, the lowest numbered marker is filled instead, wherever it
    // stands: %1 goes before %2.
    EXPECT_EQ(formatArg("%2 %1", "x", "%s"), "%2 x");
    // An empty placeholder matches at position 0, so the value lands in front of the text.
    EXPECT_EQ(formatArg("abc", "X", ""), "Xabc");
    EXPECT_EQ(formatArg("", "X", ""), "X");
    EXPECT_EQ(formatInt("List index out of bounds (%d)", -3), "List index out of bounds (-3)");
    EXPECT_EQ(formatInt64("%ld rows", 9000000000LL), "9000000000 rows");
    // The value is 2^64-1; it must print unsigned although the placeholder is "%ld".
    EXPECT_EQ(formatUInt64("%ld", 18446744073709551615ull), "18446744073709551615");
    // The sum is 0.30000000000000004 as a double, so the output has to be shortened to reach 0.3.
    EXPECT_EQ(formatDouble("%lf m", 0.1 + 0.2), "0.3 m");
    EXPECT_EQ(formatArgChar("[%c]", 'q', "%c"), "[q]");
}

struct FormatCase
{
    const char *format;
    QList<QVariant> arguments;
    const char *expected;
};

class Format : public testing::TestWithParam<FormatCase>
{};

TEST_P(Format, BuildsText)
{
    const FormatCase &c = GetParam();
    EXPECT_EQ(format(c.format, c.arguments), c.expected);
}

// A digit after the percent sign is a marker, not a width: "%5d" with 7 replaces "%5" and keeps
// the d. Hex output is a sign plus upper-case magnitude, while %u wraps -1 to 2^32-1.
INSTANTIATE_TEST_SUITE_P(
    Table, Format,
    testing::Values(FormatCase{"%d items", {5}, "5 items"}, FormatCase{"100%%", {}, "100%"},
                    FormatCase{"%5d", {7}, "7d"}, FormatCase{"%f", {2}, "2.00"},
                    FormatCase{"%F", {2.345}, "2.35"}, FormatCase{"%x", {255}, "FF"},
                    FormatCase{"%x", {-255}, "-FF"}, FormatCase{"%u", {-1}, "4294967295"},
                    FormatCase{"%s=%g", {QString("a"), 1.5}, "a=1.5"},
                    FormatCase{"%1", {QString("any")}, "any"}, FormatCase{"end%", {}, "end"}));

struct FormatFailure
{
    const char *format;
    QList<QVariant> arguments;
    const char *message;
};

class FormatFails : public testing::TestWithParam<FormatFailure>
{};

TEST_P(FormatFails, WithDirectiveMessage)
{
    const FormatFailure &c = GetParam();
    try {
        format(c.format, c.arguments);
        // Reached only if the call above returned normally.
        FAIL() << "no exception";
    } catch (const XKQException &e) {
        EXPECT_EQ(e.message(), c.message);
        EXPECT_EQ(e.code(), -1);
    }
}

// The message names the directive in lower case, so %D reports '%d'. An unknown letter or a
// missing argument leaves a bare '%'.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatFails,
    testing::Values(
        FormatFailure{"%s", {5}, "format '%s' invalid or incompatible with argument."},
        FormatFailure{"%d %d", {1}, "format '%' invalid or incompatible with argument."},
        FormatFailure{"%D", {1.5}, "format '%d' invalid or incompatible with argument."},
        FormatFailure{"%x", {1.5}, "format '%x' invalid or incompatible with argument."},
        FormatFailure{"%f", {QString("1")}, "format '%f' invalid or incompatible with argument."},
        FormatFailure{"%q", {1}, "format '%' invalid or incompatible with argument."}));

struct FloatCase
{
    const char *pattern;
    double value;
    const char *expected;
};

class FormatFloat : public testing::TestWithParam<FloatCase>
{};

TEST_P(FormatFloat, RendersPattern)
{
    const FloatCase &c = GetParam();
    EXPECT_EQ(formatFloat(QString::fromUtf8(c.pattern), c.value), c.expected)
        << "pattern " << c.pattern << " value " << c.value;
}

// Sections run positive;negative;zero, so -3.456 takes the second and gives (3.46). Empty sections
// fall back to the first, and unquoted trailing text is dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatFloat,
    testing::Values(
        FloatCase{"#,##0.00", 1234567.891, "1,234,567.89"}, FloatCase{"0.00", 0.05, "0.05"},
        FloatCase{"0.##", 2.5, "2.5"}, FloatCase{"0.00", -0.001, "0.00"},
        FloatCase{"0.00;'('0.00')';'zero'", -3.456, "(3.46)"},
        FloatCase{"0.00;'('0.00')';'zero'", 0, "zero"},
        FloatCase{"0.00;'('0.00')';'zero'", 3.456, "3.46"}, FloatCase{"0.00;;", 0, "0.00"},
        FloatCase{"0.00 m", 1.5, "1.50"}, FloatCase{"0.00' m'", 1.5, "1.50 m"},
        FloatCase{"0.00E+00", 12345, "1.23E+04"}, FloatCase{"0.00E-00", 12345, "1.23E04"},
        FloatCase{"0.00E+00", 0.0012345, "1.23E-03"}, FloatCase{"0.00", -1e-20, "-0.00"},
        FloatCase{"", 1.5, "1.5"}, FloatCase{";0", 1.5, "1.5"}, FloatCase{"0.00", -2.5, "-2.50"},
        FloatCase{"0", 0.5, "1"}, FloatCase{"0.0", 9.96, "10.0"},
        FloatCase{"#,##0", 999999.6, "1,000,000"}, FloatCase{"#.##", 0.5, ".5"},
        FloatCase{"000", 7, "007"}, FloatCase{"0.00", 1e20, "1e+20"},
        FloatCase{"\"[\"0\"]\"", 42, "[42]"}));

TEST(FormatFloat, NonFiniteValuesFallBackToPlainText)
{
    // The pattern is ignored here: there are no digits to lay out.
    EXPECT_EQ(formatFloat("0.00", std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(formatFloat("0.00", std::numeric_limits<double>::quiet_NaN()), "nan");
}
