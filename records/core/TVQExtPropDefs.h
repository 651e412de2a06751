// Ordered code/value definitions.
#pragma once

#include "TVQValue.h"

class TVQExtPropDef;

class TVQExtPropDefs : public TVQValue<ITVQExtPropDefs>
{
public:
    using TVQValue::TVQValue;

    TVQExtPropDef add() const;
    TVQExtPropDef insert(int index) const;
    void clear() const;
    TVQExtPropDef findByCode(const QString &code) const;
    int count() const;
    TVQExtPropDef item(int index) const;
    TVQExtPropDef itemAt(int index) const;
};
