// The enumeration entries of a field: display text and stored value text, in list order.
#pragma once

#include "EngineObject.h"

#include <QVector>

namespace tvqe {

class LookupItem : public EngineObject<ITVQLookupItem, iidITVQLookupItem>
{
public:
    QString displayText() override { return m_displayText; }
    void setDisplayText(const QString &text) override { m_displayText = text; }
    QString valueText() override { return m_valueText; }
    void setValueText(const QString &text) override { m_valueText = text; }

private:
    QString m_displayText;
    QString m_valueText;
};

class LookupItems : public EngineObject<ITVQLookupItems, iidITVQLookupItems>
{
public:
    ITVQLookupItem *add(const QString &displayText, const QString &valueText) override;
    void clear() override { m_items.clear(); }
    int count() override { return m_items.size(); }
    ITVQLookupItem *item(int index) override;

    void assign(LookupItems &other);
    // The first item whose value text is the text in any letter case, or null.
    LookupItem *itemWithValueText(const QString &text) const;
    // The first item shown with exactly that display text, or null.
    LookupItem *itemWithDisplayText(const QString &text) const;

private:
    QVector<Ref<LookupItem>> m_items;
};

} // namespace tvqe
