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

void TVQExtPropDefs::clear() const
{
    m_intf->clear();
}

TVQExtPropDef TVQExtPropDefs::findByCode(const QString &code) const
{
    return TVQExtPropDef(m_intf->findByCode(code));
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
