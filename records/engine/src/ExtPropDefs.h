// Ordered code/value definitions kept on models, table schemas and field schemas.
#pragma once

#include "EngineObject.h"

#include <QVector>

namespace tvqe {

// One definition. Its text is built from code and value on each call, so it can't go stale when
// either is set.
class ExtPropDef : public EngineObject<ITVQExtPropDef, iidITVQExtPropDef>
{
public:
    QString code() override { return m_code; }
    void setCode(const QString &code) override { m_code = code; }
    QString value() override { return m_value; }
    void setValue(const QString &value) override { m_value = value; }
    QString text() override { return m_code + QLatin1Char('=') + m_value; }
    void setText(const QString &text) override;
    void *tag() override { return m_tag; }
    void setTag(void *tag) override { m_tag = tag; }

private:
    QString m_code;
    QString m_value;
    // The pointer is only stored and handed back; this class neither reads nor frees it.
    void *m_tag = nullptr;
};

class ExtPropDefs : public EngineObject<ITVQExtPropDefs, iidITVQExtPropDefs>
{
public:
    ITVQExtPropDef *add() override { return insert(-1); }
    ITVQExtPropDef *insert(int index) override;
    // An index outside the list removes nothing.
    void removeAt(int index) override;
    // Removes the first definition with this code. An unknown code makes indexOf return -1, which
    // removeAt ignores.
    void remove(const QString &code) override { removeAt(indexOf(code)); }
    void move(int from, int to) override;
    void clear() override { m_items.clear(); }
    ITVQExtPropDef *findByCode(const QString &code) override;
    int indexOf(const QString &code) override;
    int count() override { return m_items.size(); }
    ITVQExtPropDef *item(int index) override;
    QString text() override;
    // Replaces the list by one definition per non-blank part between "|".
    void setText(const QString &text) override;
    ITVQExtPropDef *itemByCode(const QString &code) override { return findByCode(code); }
    void *tag() override { return m_tag; }
    void setTag(void *tag) override { m_tag = tag; }

    // Replaces the content with new definition objects holding the same codes and values. Tags are
    // not carried over, neither the list's nor those of its entries.
    void assign(ExtPropDefs &other);
    // Adds at the end without looking for an existing entry of the same code.
    void append(const QString &code, const QString &value);

private:
    // List order is what index, text and first-match lookup depend on.
    QVector<Ref<ExtPropDef>> m_items;
    void *m_tag = nullptr;
};

} // namespace tvqe
