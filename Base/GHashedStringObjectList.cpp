/*
 * Answers lookups from two hashes that map a string, or the name before the separator, to its
 * position. The base list calls changed() after its edits, which marks both hashes stale, and the
 * next lookup rebuilds the one it needs. Keys are upper-cased unless the list is case sensitive.
 */
#include "GHashedStringObjectList.h"

GHashedStringObjectList::~GHashedStringObjectList() = default;

void GHashedStringObjectList::changed()
{
    m_stringIndexValid = false;
    m_nameIndexValid = false;
}

QString GHashedStringObjectList::keyOf(const QString &text) const
{
    return caseSensitive() ? text : text.toUpper();
}

int GHashedStringObjectList::indexOf(const QString &s) const
{
    if (!m_stringIndexValid) {
        m_stringIndex.clear();
        for (int i = 0; i < count(); ++i)
            m_stringIndex.insert(keyOf(strings(i)), i);
        m_stringIndexValid = true;
    }
    return m_stringIndex.value(keyOf(s), -1);
}

int GHashedStringObjectList::indexOfName(const QString &name) const
{
    if (!m_nameIndexValid) {
        m_nameIndex.clear();
        const QChar separator = QLatin1Char(nameValueSeparator());
        for (int i = 0; i < count(); ++i) {
            const int at = strings(i).indexOf(separator);
            // Items without a separator have no name and stay out of the index.
            if (at >= 0)
                m_nameIndex.insert(keyOf(strings(i).left(at)), i);
        }
        m_nameIndexValid = true;
    }
    return m_nameIndex.value(keyOf(name), -1);
}
