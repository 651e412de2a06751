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
    // An index outside the list, or an absent code, removes nothing.
    void removeAt(int index) const;
    void remove(const QString &code) const;
    // Both indexes must lie in the list.
    void move(int from, int to) const;
    void clear() const;
    TVQExtPropDef findByCode(const QString &code) const;
    // -1 when absent; codes compare with letter case.
    int indexOf(const QString &code) const;
    int count() const;
    TVQExtPropDef item(int index) const;
    TVQExtPropDef itemAt(int index) const;
    // " | " before every definition's text; setText replaces the list by one definition per
    // non-blank part between "|".
    QString text() const;
    void setText(const QString &text) const;
    TVQExtPropDef itemByCode(const QString &code) const;
    // A pointer kept for the caller; the list never reads it.
    void *tag() const;
    void setTag(void *tag) const;
};
