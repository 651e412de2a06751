#pragma once

#include "GInterfaceObject.h"

#include <QPair>
#include <QString>

class CXKQExtPropDefs;
class QIODevice;

// One extended property definition: a code and a value that a holder attaches to a layout part.
class CXKQExtPropDef : public GInterfaceObject
{
public:
    explicit CXKQExtPropDef(CXKQExtPropDefs *owner);
    ~CXKQExtPropDef() override;

    virtual QString code() const { return m_code; }
    // Stores the code trimmed; the owner's code index is dropped.
    virtual void setCode(const QString &code);
    virtual QString value() const { return m_value; }
    virtual void setValue(const QString &value);
    // "Code=Value".
    virtual QString text() const;
    // Splits at the first "=": code and value as they stand; a text without "=" empties both.
    virtual void setText(const QString &text);
    virtual void *tag() const { return m_tag; }
    virtual void setTag(void *tag) { m_tag = tag; }

    CXKQExtPropDefs *owner() const { return m_owner; }

    // The code as a short text, the value as a long text.
    void saveToStream(QIODevice *device) const;
    // Reads the pair, then stores it through setCode and setValue; a short stream raises and
    // changes nothing.
    void loadFromStream(QIODevice *device);
    // The code and value of one definition in the stream form, read without a definition.
    static QPair<QString, QString> readFromStream(QIODevice *device);

private:
    CXKQExtPropDefs *m_owner;
    QString m_code;
    QString m_value;
    void *m_tag = nullptr;
};
