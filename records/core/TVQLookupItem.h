// One enumeration entry: display text and stored value text.
#pragma once

#include "TVQValue.h"

class TVQLookupItem : public TVQValue<ITVQLookupItem>
{
public:
    using TVQValue::TVQValue;

    QString displayText() const;
    void setDisplayText(const QString &text) const;
    QString valueText() const;
    void setValueText(const QString &text) const;
};
