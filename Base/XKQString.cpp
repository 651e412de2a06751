/*
 * Searches, edits, compares and quotes text, mostly as thin wrappers that settle edge cases before
 * handing over to Qt. No state is kept between calls. Several searches answer -1 for an empty
 * needle, where QString would report a match. Field extraction builds on indexOfNthText, and
 * quoting and dequoting share one template each for QString and QByteArray.
 */
#include "XKQString.h"

#include <QRegExp>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

int sign(int value)
{
    return (value > 0) - (value < 0);
}

// The n-th hit searching backwards; hits of a longer needle may overlap.
template<typename Needle>
int lastIndexOfNth(const Needle &needle, const QString &text, int n)
{
    if (n < 1)
        return 0;
    int from = -1;
    int hit = -1;
    for (int found = 0; found < n; ++found) {
        if (from < -text.size())
            return -1;
        hit = text.lastIndexOf(needle, from);
        if (hit < 0)
            return -1;
        // Stepping back a single position is what allows overlap: "aa" in "aaaa" is found at 2, 1
        // and 0.
        from = hit - 1;
        // After a hit at 0, from is -1, which lastIndexOf takes as the end of the text; without
        // this return the search would wrap round and count hits twice.
        if (hit == 0 && found + 1 < n)
            return -1;
    }
    return hit;
}

// With a single quote as the quote character, it's becomes 'it''s', and an empty text becomes ''.
template<typename Bytes>
Bytes quoted(const Bytes &text, typename Bytes::value_type quote)
{
    Bytes doubled(2, quote);
    Bytes result(1, quote);
    for (const auto ch : text) {
        if (ch == quote)
            result += doubled;
        else
            result += ch;
    }
    result += quote;
    return result;
}

// Each end loses one quote only if it has one, then doubled quotes collapse: 'it''s' becomes it''s
// and then it's. Text without outer quotes still has its doubled quotes halved.
template<typename Bytes>
Bytes dequoted(Bytes text, typename Bytes::value_type quote)
{
    if (text.isEmpty())
        return text;
    if (text.front() == quote)
        text.remove(0, 1);
    // A text of one lone quote is empty by now, and back() needs at least one character.
    if (!text.isEmpty() && text.back() == quote)
        text.chop(1);
    return text.replace(Bytes(2, quote), Bytes(1, quote));
}

} // namespace

int strLength(const QString &text)
{
    return text.size();
}

QString trim(const QString &text)
{
    return text.trimmed();
}

// Strips units up to 32, thus control characters as well as spaces. trim follows Unicode instead:
// it removes a no-break space (U+00A0), which stays here.
QString trimLeft(const QString &text)
{
    int start = 0;
    while (start < text.size() && text.at(start).unicode() <= 32)
        ++start;
    return text.mid(start);
}

QString trimRight(const QString &text)
{
    int end = text.size();
    while (end > 0 && text.at(end - 1).unicode() <= 32)
        --end;
    return text.left(end);
}

QString subString(const QString &text, int start, int count)
{
    // A negative start is moved to 0 without shortening count: start -2 with count 3 on "abcdef"
    // gives "abc", where mid alone would give "a". INT_MAX stands for the rest of the text, which
    // mid expects as -1.
    return text.mid(std::max(start, 0), count == INT_MAX ? -1 : count);
}

QString leftString(const QString &text, int n)
{
    return text.left(n);
}

QString rightString(const QString &text, int n)
{
    return text.right(n);
}

int indexOfText(const QString &subText, const QString &text)
{
    return indexOfTextFrom(subText, text, 0);
}

int indexOfTextFrom(const QString &subText, const QString &text, int from)
{
    if (subText.isEmpty() || text.isEmpty())
        return -1;
    return text.indexOf(subText, from);
}

int indexOfChar(QChar ch, const QString &text)
{
    return text.isEmpty() ? -1 : text.indexOf(ch);
}

int lastIndexOfText(const QString &subText, const QString &text, int n)
{
    if (subText.isEmpty() || text.isEmpty())
        return -1;
    return lastIndexOfNth(subText, text, n);
}

int lastIndexOfChar(QChar ch, const QString &text, int n)
{
    if (text.isEmpty())
        return -1;
    return lastIndexOfNth(ch, text, n);
}

int lastIndexOfCharFrom(QChar ch, const QString &text, int from)
{
    return text.isEmpty() ? -1 : text.lastIndexOf(ch, from);
}

int indexOfNthText(const QString &subText, const QString &text, int n)
{
    if (n < 1)
        return -1;
    // QString::indexOf finds an empty subText where it starts looking: every step hits index 0.
    if (subText.isEmpty())
        return text.indexOf(subText);
    int hit = -1;
    int from = 0;
    for (int found = 0; found < n; ++found) {
        hit = text.indexOf(subText, from);
        if (hit < 0)
            return -1;
        // Continuing after the whole needle keeps hits apart: "aa" in "aaaa" is found at 0 and 2,
        // unlike in the backward search.
        from = hit + subText.size();
    }
    return hit;
}

int indexOfNthChar(char ch, const QString &text, int n)
{
    if (n < 1)
        return -1;
    const QChar wanted = QChar::fromLatin1(ch);
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == wanted && --n == 0)
            return i;
    }
    return -1;
}

bool containsText(const QString &text, const QString &subText)
{
    if (text.isEmpty() || subText.isEmpty())
        return false;
    return text.toUpper().contains(subText.toUpper());
}

int countChar(char ch, const QString &text)
{
    return text.count(QChar::fromLatin1(ch));
}

QString replaceText(const QString &text, const QString &before, const QString &after)
{
    return QString(text).replace(before, after);
}

QString regexReplace(const QString &text, const QString &pattern, const QString &after)
{
    QRegExp expression(pattern, Qt::CaseSensitive);
    // Minimal matching stops quantifiers at the shortest match: replacing a.*b by x in "abab"
    // gives "xx", not "x".
    expression.setMinimal(true);
    return QString(text).replace(expression, after);
}

QString stuffString(const QString &text, int start, int length, const QString &subText)
{
    // start is 1-based here: start 2 and length 3 on "abcdef" with "X" keep "a" and continue at
    // index 4, giving "aXef". A length of 0 inserts without removing.
    return text.mid(0, start - 1) + subText + text.mid(std::max(start + length - 1, 0));
}

QString reverseString(const QString &text)
{
    QString result = text;
    std::reverse(result.begin(), result.end());
    return result;
}

QString repeatChar(QChar ch, int count)
{
    return count > 0 ? QString(count, ch) : QString();
}

QStringList splitText(const QString &text, const QString &separator)
{
    // QString::split would return one empty string for an empty text; here the list is empty.
    if (text.isEmpty())
        return {};
    return text.split(separator, Qt::KeepEmptyParts);
}

QStringList splitByChar(const QString &text, QChar ch)
{
    if (text.isEmpty())
        return {};
    return text.split(ch, Qt::KeepEmptyParts);
}

QString extractDelimitedField(const QString &text, char separator, int n)
{
    return extractDelimitedFieldStr(text, QString(QChar::fromLatin1(separator)), n);
}

// n counts fields from 1, so field n starts after separator n - 1. In "a; b;c" field 2 starts at
// index 2, ends before index 4 and is trimmed to "b". A missing field and an empty one both give
// an empty result.
QString extractDelimitedFieldStr(const QString &text, const QString &separator, int n)
{
    if (separator.isEmpty() || n < 1 || text.isEmpty())
        return {};
    int start = 0;
    if (n > 1) {
        const int before = indexOfNthText(separator, text, n - 1);
        if (before < 0)
            return {};
        start = before + separator.size();
    }
    const int end = text.indexOf(separator, start);
    return text.mid(start, end < 0 ? -1 : end - start).trimmed();
}

QString lineBreak()
{
    return QStringLiteral("\r\n");
}

QString copyString(const QString &text)
{
    return text;
}

QString upperCase(const QString &text)
{
    return text.toUpper();
}

QString lowerCase(const QString &text)
{
    return text.toLower();
}

char upperChar(char ch)
{
    const ushort mapped = QChar::fromLatin1(ch).toUpper().unicode();
    // Some letters leave Latin-1 when upper-cased: 0xFF maps to U+0178, which does not fit a char
    // and yields NUL.
    return mapped < 256 ? char(mapped) : '\0';
}

char lowerChar(char ch)
{
    const ushort mapped = QChar::fromLatin1(ch).toLower().unicode();
    return mapped < 256 ? char(mapped) : '\0';
}

ushort upperWideChar(ushort ch)
{
    // The cast to uchar matters where char is signed: 0xE9 maps to 0xC9, which would otherwise
    // widen to 0xFFC9.
    return ch > 256 ? ch : uchar(upperChar(char(ch)));
}

ushort lowerWideChar(ushort ch)
{
    return ch > 256 ? ch : uchar(lowerChar(char(ch)));
}

bool sameString(const QString &a, const QString &b)
{
    return a == b;
}

bool sameText(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

int localeCompare(const QString &a, const QString &b)
{
    return QString::localeAwareCompare(a, b);
}

int localeCompareNoCase(const QString &a, const QString &b)
{
    return QString::localeAwareCompare(a.toUpper(), b.toUpper());
}

int compareStrRef(const QStringRef &a, const QStringRef &b)
{
    return a.compare(b, Qt::CaseSensitive);
}

int compareStrRef(const QStringRef &a, const QString &b)
{
    return a.compare(b, Qt::CaseSensitive);
}

int compareStrRefNoCase(const QStringRef &a, const QStringRef &b)
{
    return a.compare(b, Qt::CaseInsensitive);
}

int compareStrRefNoCase(const QStringRef &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive);
}

int compareBytes(const QByteArray &a, const QByteArray &b)
{
    // strcmp compares as unsigned char and stops at the first NUL.
    return sign(std::strcmp(a.constData(), b.constData()));
}

// As the C library compares in its "C" locale: only ASCII letters fold, to lower case, so '_'
// sorts before 'A' and bytes above 127 (pieces of UTF-8 or GBK characters) never fold.
int compareBytesNoCase(const QByteArray &a, const QByteArray &b)
{
    const auto lower = [](char c) { return uchar(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    const char *x = a.constData();
    const char *y = b.constData();
    // Checking only x for NUL is enough, because the end of y differs from a nonzero byte in x.
    // "ab" against "abc" stops at 0 and 'c' and gives -1.
    for (; *x && lower(*x) == lower(*y); ++x, ++y) {
    }
    return sign(int(lower(*x)) - int(lower(*y)));
}

bool bytesEqual(const QByteArray &a, const QByteArray &b)
{
    // Compares full lengths, so bytes after an embedded NUL count, unlike in compareBytes.
    return a == b;
}

bool bytesDiffer(const QByteArray &a, const QByteArray &b)
{
    return a != b;
}

bool wideCharAtLeast(ushort a, ushort b)
{
    return b >= a;
}

QString quotedStr(const QString &text, char quote)
{
    return quoted(text, QChar::fromLatin1(quote));
}

QByteArray quotedBytes(const QByteArray &bytes, char quote)
{
    return quoted(bytes, quote);
}

QString dequotedStr(const QString &text, char quote)
{
    return dequoted(text, QChar::fromLatin1(quote));
}

QByteArray dequotedBytes(const QByteArray &bytes, char quote)
{
    return dequoted(bytes, quote);
}

QString dequoteInPlace(QString &text, char quote)
{
    text = dequotedStr(text, quote);
    return text;
}

bool bytesEqualInConstantTime(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    // There is no early exit, and OR keeps each difference: 0x41 against 0x43 sets 0x02, which
    // later equal bytes cannot clear.
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}
