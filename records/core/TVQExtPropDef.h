// One code/value definition.
#pragma once

#include "TVQValue.h"

class TVQExtPropDef : public TVQValue<ITVQExtPropDef>
{
public:
    using TVQValue::TVQValue;

    QString code() const;
    void setCode(const QString &code) const;
    QString value() const;
    void setValue(const QString &value) const;
};
