/*
 * Keeps an ordered list of code/value definitions and turns it into text and back. One definition
 * reads and writes "code=value", and the list joins those texts with "|" and splits on it again.
 * Lookup by code is a linear scan from the front, so codes may repeat and the earliest entry wins.
 * A position outside the list throws on insert, move and item access.
 */
#include "ExtPropDefs.h"

#include "EngineErrors.h"

namespace tvqe {

ITVQExtPropDef *ExtPropDefs::insert(int index)
{
    if (index < -1 || index > m_items.size())
        throwIndexError(index, m_items.size());
    Ref<ExtPropDef> def(new ExtPropDef);
    // Index -1 means the end, and an index equal to the size also appends.
    m_items.insert(index < 0 ? m_items.size() : index, def);
    return def.give();
}

void ExtPropDef::setText(const QString &text)
{
    // The first "=" splits the text, so "a=b=c" gives code "a" and value "b=c".
    const int separator = text.indexOf(QLatin1Char('='));
    m_code = separator < 0 ? QString() : text.left(separator);
    m_value = separator < 0 ? QString() : text.mid(separator + 1);
}

void ExtPropDefs::removeAt(int index)
{
    if (index >= 0 && index < m_items.size())
        m_items.removeAt(index);
}

void ExtPropDefs::move(int from, int to)
{
    for (int index : {from, to}) {
        if (index < 0 || index >= m_items.size())
            throwIndexError(index, m_items.size());
    }
    m_items.move(from, to);
}

ITVQExtPropDef *ExtPropDefs::findByCode(const QString &code)
{
    const int index = indexOf(code);
    return index < 0 ? nullptr : m_items[index].give();
}

int ExtPropDefs::indexOf(const QString &code)
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->code() == code)
            return i;
    }
    return -1;
}

QString ExtPropDefs::text()
{
    QString result;
    // The separator also precedes the first entry, giving " | a=1 | b=2"; setText skips the blank
    // part this leaves in front.
    for (const Ref<ExtPropDef> &def : qAsConst(m_items))
        result += QStringLiteral(" | ") + def->text();
    return result;
}

void ExtPropDefs::setText(const QString &text)
{
    m_items.clear();
    for (const QString &part : text.split(QLatin1Char('|'))) {
        const QString trimmed = part.trimmed();
        if (trimmed.isEmpty())
            continue;
        Ref<ExtPropDef> def(new ExtPropDef);
        def->setText(trimmed);
        m_items.append(def);
    }
}

ITVQExtPropDef *ExtPropDefs::item(int index)
{
    if (index < 0 || index >= m_items.size())
        throwIndexError(index, m_items.size());
    return m_items[index].give();
}

void ExtPropDefs::assign(ExtPropDefs &other)
{
    // Without this check, clearing the list would also empty the source.
    if (&other == this)
        return;
    m_items.clear();
    for (const Ref<ExtPropDef> &def : qAsConst(other.m_items))
        append(def->code(), def->value());
}

void ExtPropDefs::append(const QString &code, const QString &value)
{
    Ref<ExtPropDef> def(new ExtPropDef);
    def->setCode(code);
    def->setValue(value);
    m_items.append(def);
}

} // namespace tvqe
