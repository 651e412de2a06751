// A QObject that is also a reference-counted IUnknown: it deletes itself in the Release that
// brings its count to zero.
#pragma once

#include "XKQCom.h"

#include <QObject>

class QInterfaceObject : public QObject, public IUnknown
{
    Q_OBJECT

public:
    explicit QInterfaceObject(QObject *parent = nullptr);
    ~QInterfaceObject() override;

    HRESULT QueryInterface(const IID &iid, void **out) override;
    ULONG AddRef() override;
    ULONG Release() override;

private:
    int m_refs = 0;
};
