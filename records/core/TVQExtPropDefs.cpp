/*
 * Edits and searches an ordered list of definitions by passing each call to the list object and
 * wrapping returned definitions in handles. A new definition is filled through the handle that add
 * or insert returns.
 */
#include "TVQExtPropDefs.h"

#include "TVQExtPropDef.h"

TVQExtPropDef TVQExtPropDefs::add() const
{
    return TVQExtPropDef(m_intf->add());
}

TVQExtPropDef TVQExtPropDefs::insert(int index) const
{
    return TVQExtPropDef(m_intf->insert(index));
}

void TVQExtPropDefs::removeAt(int index) const
{
    m_intf->removeAt(index);
}

void TVQExtPropDefs::remove(const QString &code) const
{
    m_intf->remove(code);
}

void TVQExtPropDefs::move(int from, int to) const
{
    m_intf->move(from, to);
}

void TVQExtPropDefs::clear() const
{
    m_intf->clear();
}

TVQExtPropDef TVQExtPropDefs::findByCode(const QString &code) const
{
    return TVQExtPropDef(m_intf->findByCode(code));
}

// The -1 for an absent code may go straight to removeAt, which then removes nothing, but not to
// move.
int TVQExtPropDefs::indexOf(const QString &code) const
{
    return m_intf->indexOf(code);
}

int TVQExtPropDefs::count() const
{
    return m_intf->count();
}

TVQExtPropDef TVQExtPropDefs::item(int index) const
{
    return TVQExtPropDef(m_intf->item(index));
}

TVQExtPropDef TVQExtPropDefs::itemAt(int index) const
{
    return item(index);
}

QString TVQExtPropDefs::text() const
{
    return m_intf->text();
}

// text() of two definitions reads " | A=1 | B=2"; the part before the first "|" is blank and
// skipped, so two definitions come back.
void TVQExtPropDefs::setText(const QString &text) const
{
    m_intf->setText(text);
}

TVQExtPropDef TVQExtPropDefs::itemByCode(const QString &code) const
{
    return TVQExtPropDef(m_intf->itemByCode(code));
}

void *TVQExtPropDefs::tag() const
{
    return m_intf->tag();
}

void TVQExtPropDefs::setTag(void *tag) const
{
    m_intf->setTag(tag);
}
