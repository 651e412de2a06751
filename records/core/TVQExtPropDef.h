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
    // "Code=Value"; setText splits at the first "=" and, without one, empties both.
    QString text() const;
    void setText(const QString &text) const;
    // A pointer kept for the caller; the definition never reads it.
    void *tag() const;
    void setTag(void *tag) const;
};
