// A sub-model definition of the engine, filled from the XML text of a sub-model description.
#pragma once

#include "TVQValue.h"

class TVQSubModelDef : public TVQValue<ITVQSubModelInfo>
{
public:
    using TVQValue::TVQValue;
    QString id() const { return m_intf->id(); }
    void loadFromText(const QString &text) const { m_intf->setXMLText(text); }
    void setXMLText(const QString &text) const { m_intf->setXMLText(text); }
    QString xmlText() const { return m_intf->xmlText(); }
};

using TVQSubModelInfo = TVQSubModelDef;
