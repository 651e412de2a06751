// Extended property definitions behind the record engine's interfaces, for the parts of the
// program that hand such lists to the engine. The interfaces are the engine's; the operations
// they do not carry are members of the classes.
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
    void clear() override { CXKQExtPropDefs::clear(); }
    ITVQExtPropDef *findByCode(const QString &code) override;
    int count() override { return CXKQExtPropDefs::count(); }
    ITVQExtPropDef *item(int index) override;
    ITVQExtPropDef *itemByCode(const QString &code) { return findByCode(code); }

    // The same definitions without a reference for the caller.
    CTVQExtPropDef *addDefinition();
    CTVQExtPropDef *insertDefinition(int index);
    CTVQExtPropDef *definitionAt(int index) const;
    CTVQExtPropDef *definitionByCode(const QString &code) const;

protected:
    HRESULT DoQueryInterface(const IID &iid, void **out) override;
    CXKQExtPropDef *createExtPropDef() override;
};
