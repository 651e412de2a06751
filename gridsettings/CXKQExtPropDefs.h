#pragma once

#include "CXKQExtPropDef.h"
#include "GInterfaceObject.h"
#include "GInterfaceObjectList.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>

class QIODevice;

// The ordered extended property definitions of a layout part, shared by reference count. Lookups
// by code walk the list ignoring case until validate() builds an exact index; every change of
// the list or of a code drops that index again.
class CXKQExtPropDefs : public GInterfaceObject
{
public:
    CXKQExtPropDefs();
    ~CXKQExtPropDefs() override;

    virtual void removeAt(int index);
    virtual void remove(const QString &code);
    virtual void move(int from, int to);
    virtual void clear();
    virtual int indexOf(const QString &code) const;
    virtual int count() const { return m_items.count(); }
    // " | " before every "Code=Value".
    virtual QString text() const;
    virtual void setText(const QString &text);
    virtual void *tag() const { return m_tag; }
    virtual void setTag(void *tag) { m_tag = tag; }
    virtual void beforeChange() {}
    virtual void afterChange() {}
    // A new definition with this list as owner, not placed in it: its reference count is 0 and the
    // caller frees it by taking a reference and giving it back. It must not outlive the list.
    virtual CXKQExtPropDef *createExtPropDef();

    // A new definition at the position (appended when the position is outside the list); the
    // list holds its reference.
    CXKQExtPropDef *insert(int index);
    CXKQExtPropDef *add() { return insert(-1); }
    CXKQExtPropDef *item(int index) const;
    CXKQExtPropDef *findByCode(const QString &code) const;
    // The same with one reference taken for the caller, who releases it: the definition outlives
    // its removal from the list until then.
    CXKQExtPropDef *insertReferenced(int index);
    CXKQExtPropDef *addReferenced() { return insertReferenced(-1); }
    CXKQExtPropDef *itemReferenced(int index) const;
    CXKQExtPropDef *findByCodeReferenced(const QString &code) const;

    // Builds the exact code index; an empty or repeated code raises XKQException and leaves the
    // index empty.
    void validate();
    void dropIndex() { m_index.clear(); }

    // Replaces the definitions by new ones with these codes and values; when a code is refused
    // the list stays as it was.
    void setDefinitions(const QVector<QPair<QString, QString>> &definitions);

    void saveToStream(QIODevice *device) const;
    // Reads into this list; on a bad stream raises and leaves the list as it was.
    void loadFromStream(QIODevice *device);
    void assign(const CXKQExtPropDefs &source);

private:
    struct HeldDefinition;

    void place(CXKQExtPropDef *definition, int index);

    QHash<QString, int> m_index;
    GInterfaceObjectList<CXKQExtPropDef *> m_items;
    void *m_tag = nullptr;
};

// Holds one reference to a definition list for a layout part and gives it back at the end.
class XKQExtPropDefsRef
{
public:
    explicit XKQExtPropDefsRef(CXKQExtPropDefs *defs = new CXKQExtPropDefs);
    ~XKQExtPropDefsRef();
    XKQExtPropDefsRef(const XKQExtPropDefsRef &) = delete;
    XKQExtPropDefsRef &operator=(const XKQExtPropDefsRef &) = delete;

    CXKQExtPropDefs *get() const { return m_defs; }
    CXKQExtPropDefs *operator->() const { return m_defs; }
    CXKQExtPropDefs &operator*() const { return *m_defs; }
    void reset(CXKQExtPropDefs *defs);

private:
    CXKQExtPropDefs *m_defs;
};
