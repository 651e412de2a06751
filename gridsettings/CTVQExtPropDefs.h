// Extended property definitions behind the record engine's interfaces, for the parts of the
// program that hand such lists to the engine. Every operation answers alike through the
// interface and through the list's own base.
#pragma once

#include "CXKQExtPropDefs.h"
#include "GUnknownDispatch.h"
#include "TVQEngineInterfaces.h"

class CTVQExtPropDef : public ITVQExtPropDef, public CXKQExtPropDef
{
public:
    explicit CTVQExtPropDef(CXKQExtPropDefs *owner);
    ~CTVQExtPropDef() override;

    XKQ_FORWARD_IUNKNOWN(CXKQExtPropDef)

    QString code() override { return CXKQExtPropDef::code(); }
    // A code longer than 255 characters after trimming raises TVQException (code 27).
    void setCode(const QString &code) override;
    QString value() override { return CXKQExtPropDef::value(); }
    void setValue(const QString &value) override { CXKQExtPropDef::setValue(value); }
    QString text() override { return CXKQExtPropDef::text(); }
    void setText(const QString &text) override { CXKQExtPropDef::setText(text); }
    void *tag() override { return CXKQExtPropDef::tag(); }
    void setTag(void *tag) override { CXKQExtPropDef::setTag(tag); }

protected:
    HRESULT DoQueryInterface(const IID &iid, void **out) override;
};

class CTVQExtPropDefs : public ITVQExtPropDefs, public CXKQExtPropDefs
{
public:
    CTVQExtPropDefs();
    ~CTVQExtPropDefs() override;

    XKQ_FORWARD_IUNKNOWN(CXKQExtPropDefs)

    // The engine's operations: each returned definition carries a reference for the caller.
    ITVQExtPropDef *add() override;
    ITVQExtPropDef *insert(int index) override;
    void removeAt(int index) override { CXKQExtPropDefs::removeAt(index); }
    void remove(const QString &code) override { CXKQExtPropDefs::remove(code); }
    void move(int from, int to) override { CXKQExtPropDefs::move(from, to); }
    void clear() override { CXKQExtPropDefs::clear(); }
    ITVQExtPropDef *findByCode(const QString &code) override;
    int indexOf(const QString &code) override { return CXKQExtPropDefs::indexOf(code); }
    int count() override { return CXKQExtPropDefs::count(); }
    ITVQExtPropDef *item(int index) override;
    QString text() override { return CXKQExtPropDefs::text(); }
    void setText(const QString &text) override { CXKQExtPropDefs::setText(text); }
    ITVQExtPropDef *itemByCode(const QString &code) override { return findByCode(code); }
    void *tag() override { return CXKQExtPropDefs::tag(); }
    void setTag(void *tag) override { CXKQExtPropDefs::setTag(tag); }

    // The same definitions without a reference for the caller.
    CTVQExtPropDef *addDefinition();
    CTVQExtPropDef *insertDefinition(int index);
    CTVQExtPropDef *definitionAt(int index) const;
    CTVQExtPropDef *definitionByCode(const QString &code) const;
    // Makes a CTVQExtPropDef, so that every definition of this list answers ITVQExtPropDef.
    CXKQExtPropDef *createExtPropDef() override;

protected:
    HRESULT DoQueryInterface(const IID &iid, void **out) override;
};
