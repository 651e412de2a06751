// The text forms of GStringObjectList: line text, delimited text, name/value pairs and files.
#include "GStringObjectList.h"

#include "XKQEncoding.h"
#include "XKQException.h"
#include "XKQStreamHelpers.h"
#include "XKQTr.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <QTextCodec>

#include <algorithm>

namespace {

// NUL does not count here: skipping stops at it, and the callers test for it separately.
bool isControlOrSpace(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 0x20;
}

int skipControlsAndSpaces(const QString &text, int pos)
{
    while (pos < text.size() && isControlOrSpace(text.at(pos)))
        ++pos;
    return pos;
}

// NUL counts as a line end here, unlike in the test for blanks above.
bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0;
}

} // namespace

// The flag records that a property was set explicitly, even to the value it already had. Only a
// repeat of an explicit setting returns early, so a first call with the current value still marks
// the property as set.
template<typename T>
void GStringObjectList::setTextProperty(T TextProperties::*field, TextProperty flag, const T &value)
{
    if ((m_text.setFlags & flag) && m_text.*field == value)
        return;
    m_text.setFlags |= flag;
    m_text.*field = value;
}

char GStringObjectList::delimiter() const
{
    return m_text.delimiter;
}

void GStringObjectList::setDelimiter(char delimiter)
{
    setTextProperty(&TextProperties::delimiter, DelimiterSet, delimiter);
}

char GStringObjectList::quoteChar() const
{
    return m_text.quoteChar;
}

void GStringObjectList::setQuoteChar(char quoteChar)
{
    setTextProperty(&TextProperties::quoteChar, QuoteCharSet, quoteChar);
}

char GStringObjectList::nameValueSeparator() const
{
    return m_text.nameValueSeparator;
}

void GStringObjectList::setNameValueSeparator(char separator)
{
    setTextProperty(&TextProperties::nameValueSeparator, NameValueSeparatorSet, separator);
}

QString GStringObjectList::lineBreak() const
{
    return m_text.lineBreak;
}

void GStringObjectList::setLineBreak(const QString &lineBreak)
{
    setTextProperty(&TextProperties::lineBreak, LineBreakSet, lineBreak);
}

bool GStringObjectList::strictDelimiter() const
{
    return m_text.strictDelimiter;
}

void GStringObjectList::setStrictDelimiter(bool strict)
{
    setTextProperty(&TextProperties::strictDelimiter, StrictDelimiterSet, strict);
}

// The last item gets a line break too, so an empty list gives empty text and a list of one empty
// item gives a single line break. With CR, LF or CR LF as the line break, setText tells the two
// apart again.
QString GStringObjectList::text() const
{
    QString result;
    for (const GStringObjectListItem *item : m_items)
        result += item->string + m_text.lineBreak;
    return result;
}

// CR, LF and CR LF each end one line; a NUL ends a line as well and is stepped over.
void GStringObjectList::setText(const QString &text)
{
    updating([&] {
        clear();
        // A line end at the very end of the text starts no further item: a, LF gives one item,
        // while a, LF, LF, b gives three with an empty one in the middle.
        int pos = 0;
        while (pos < text.size()) {
            int end = pos;
            while (end < text.size() && !isLineEnd(text.at(end)))
                ++end;
            add(text.mid(pos, end - pos));
            pos = end;
            // The continue keeps a CR or LF after the NUL from being taken as part of the same
            // line end: a, NUL, LF, b gives a, an empty item and b.
            if (pos < text.size() && text.at(pos).unicode() == 0) {
                ++pos;
                continue;
            }
            // CR is tested before LF, so CR LF is consumed as one line end while LF CR makes two.
            if (pos < text.size() && text.at(pos) == QLatin1Char('\r'))
                ++pos;
            if (pos < text.size() && text.at(pos) == QLatin1Char('\n'))
                ++pos;
        }
    });
}

QString GStringObjectList::delimitedText() const
{
    const QChar quote = QLatin1Char(m_text.quoteChar);
    const QChar delimiter = QLatin1Char(m_text.delimiter);
    // A single empty item would otherwise give empty text, the same as an empty list; the pair of
    // quotes reads back as one empty item.
    if (count() == 1 && m_items.front()->string.isEmpty())
        return QString(2, quote);
    QString result;
    for (const GStringObjectListItem *item : m_items) {
        const QString &s = item->string;
        // A field is quoted when the reader could split, cut or misread it bare. The text a b
        // needs quotes only without strict delimiters, where the space would end the field.
        const bool quoted = std::any_of(s.begin(), s.end(), [&](QChar c) {
            return c.unicode() == 0 || c == quote || c == delimiter ||
                   (!m_text.strictDelimiter && isControlOrSpace(c));
        });
        // Quotes inside the field are doubled, so a"b is written as "a""b" and readDelimitedField
        // turns each pair back into one.
        if (quoted)
            result += quote + QString(s).replace(quote, QString(2, quote)) + quote;
        else
            result += s;
        result += delimiter;
    }
    // Every item added one delimiter, so exactly the last one goes; for an empty list there is
    // nothing to chop.
    result.chop(1);
    return result;
}

// Reads one field at `pos`, adds it and returns the position after it.
int GStringObjectList::readDelimitedField(const QString &text, int pos)
{
    const QChar quote = QLatin1Char(m_text.quoteChar);
    const QChar delimiter = QLatin1Char(m_text.delimiter);
    QString field;
    // The position must lie inside the text, as its character is read without a check. Only a
    // quote in this first place starts a quoted field; a later one is plain content.
    if (text.at(pos) == quote) {
        ++pos;
        while (pos < text.size()) {
            // Two quotes in a row stand for one in the content. A single one closes the field and
            // is stepped over; if none comes, the field runs to the end of the text.
            if (text.at(pos) == quote) {
                if (pos + 1 < text.size() && text.at(pos + 1) == quote) {
                    field += quote;
                    pos += 2;
                    continue;
                }
                ++pos;
                break;
            }
            field += text.at(pos++);
        }
    } else {
        const int start = pos;
        // At a delimiter the field is empty and the position does not move; setDelimitedText then
        // steps over the delimiter, so a,,b yields an empty middle item.
        while (pos < text.size() && text.at(pos) != delimiter &&
               (m_text.strictDelimiter || text.at(pos).unicode() > 0x20))
            ++pos;
        field = text.mid(start, pos - start);
    }
    add(field);
    return pos;
}

void GStringObjectList::setDelimitedText(const QString &input)
{
    // Without strict delimiters a NUL ends the text, so reading always comes to an end.
    const QString text = m_text.strictDelimiter ? input : input.left(input.indexOf(QChar(0)));
    const QChar delimiter = QLatin1Char(m_text.delimiter);
    // Strict reading keeps blanks as content: a, b gives a second item with a leading space, which
    // is skipped otherwise.
    const auto skip = [&](int pos) {
        return m_text.strictDelimiter ? pos : skipControlsAndSpaces(text, pos);
    };
    updating([&] {
        clear();
        int pos = skip(0);
        while (pos < text.size()) {
            // A field need not be followed by a delimiter: without strict delimiters, a b gives
            // two items.
            pos = skip(readDelimitedField(text, pos));
            if (pos < text.size() && text.at(pos) == delimiter) {
                // A delimiter in last place has no text after it for the loop to read, so the
                // empty item it announces is added here: a, with its comma gives a and an empty
                // item.
                if (pos == text.size() - 1)
                    add(QString());
                pos = skip(pos + 1);
            }
        }
    });
}

QString GStringObjectList::commaText()
{
    // Puts back all text properties, set flags included, when the function is left, also by an
    // exception. The result is built before that happens, so it still uses the comma and the
    // double quote.
    struct Restore
    {
        GStringObjectList *list;
        TextProperties saved;
        ~Restore() { list->m_text = saved; }
    } restore{this, m_text};
    m_text.delimiter = ',';
    m_text.quoteChar = '"';
    return delimitedText();
}

void GStringObjectList::setCommaText(const QString &text)
{
    // Unlike commaText, this leaves the comma and the double quote in place as the list's
    // settings.
    setDelimiter(',');
    setQuoteChar('"');
    setDelimitedText(text);
}

QString GStringObjectList::extractName(const QString &s) const
{
    // An empty result means either no separator or a separator in first place; indexOfName tells
    // these apart by the position.
    const int at = s.indexOf(QLatin1Char(m_text.nameValueSeparator));
    return at < 0 ? QString() : s.left(at);
}

QString GStringObjectList::names(int index) const
{
    return extractName(m_items.at(size_t(index))->string);
}

int GStringObjectList::indexOfName(const QString &name) const
{
    const QChar separator = QLatin1Char(m_text.nameValueSeparator);
    // The first match wins. A string without a separator is passed over, even when the name sought
    // is empty.
    for (int i = 0; i < count(); ++i) {
        const QString &s = m_items[size_t(i)]->string;
        const int at = s.indexOf(separator);
        if (at >= 0 && compareStrings(s.left(at), name) == 0)
            return i;
    }
    return -1;
}

QString GStringObjectList::valueAfter(const QString &s, int nameLength) const
{
    // The extra one steps over the separator: for a=b the name length is 1 and the value starts at
    // position 2.
    return s.mid(nameLength + 1);
}

QString GStringObjectList::values(const QString &name) const
{
    const int index = indexOfName(name);
    return index < 0 ? QString() : valueAfter(m_items[size_t(index)]->string, name.size());
}

QString GStringObjectList::valueFromIndex(int index) const
{
    // A negative index, such as the -1 of a failed indexOfName, gives an empty value instead of an
    // access to the items.
    if (index < 0)
        return QString();
    return valueAfter(m_items.at(size_t(index))->string, names(index).size());
}

void GStringObjectList::setValue(const QString &name, const QString &value)
{
    int index = indexOfName(name);
    // An empty value removes the pair, and does nothing if the name is not there. Otherwise the
    // pair is replaced, or a blank item is added first and then filled in.
    if (!value.isEmpty()) {
        if (index < 0)
            index = add(QString());
        setString(index, name + QLatin1Char(m_text.nameValueSeparator) + value);
    } else if (index >= 0) {
        removePair(index);
    }
}

void GStringObjectList::setValueFromIndex(int index, const QString &value)
{
    // A negative index appends a new item. That item is still empty when its name is read, so the
    // value x is stored as =x.
    if (!value.isEmpty()) {
        if (index < 0)
            index = add(QString());
        setString(index, names(index) + QLatin1Char(m_text.nameValueSeparator) + value);
    } else if (index >= 0) {
        removePair(index);
    }
}

// One change for the hooks, unlike remove, which wraps erase's own pair in a second one.
void GStringObjectList::removePair(int index)
{
    changing();
    removeAt(index);
    changed();
}

void GStringObjectList::loadFromStream(QIODevice *device)
{
    // The bytes are read and decoded before setText clears the list.
    updating([&] { setText(gbkCodec()->toUnicode(readExactly(device, remainingBytes(device)))); });
}

void GStringObjectList::loadFromFile(const QString &fileName)
{
    QFile file(fileName);
    // If the file cannot be opened, the list keeps its present items.
    if (!file.open(QIODevice::ReadOnly))
        return;
    loadFromStream(&file);
}

// The file form is GBK; text that GBK cannot hold is refused rather than saved with losses.
void GStringObjectList::saveToStream(QIODevice *device)
{
    // The whole text is built and checked before the first byte is written, so a refusal leaves
    // the device untouched.
    const QString content = text();
    if (!fitsGbk(content))
        raiseXKQException(XKQ::tr("The list holds text that cannot be saved in GBK"));
    writeExactly(device, stringToGbk(content));
}

void GStringObjectList::saveToFile(const QString &fileName)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so an exception
    // from saveToStream leaves the old file as it was.
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly)) {
        saveToStream(&file);
        file.commit();
        return;
    }
    // A folder that takes no new file may still hold a file the user may write: it is written
    // in place, its new content made whole before the old is cut.
    QBuffer content;
    content.open(QIODevice::WriteOnly);
    saveToStream(&content);
    QFile inPlace(fileName);
    if (inPlace.open(QIODevice::WriteOnly | QIODevice::Truncate))
        writeExactly(&inPlace, content.data());
}
