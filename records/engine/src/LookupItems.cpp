#include "LookupItems.h"

#include "EngineErrors.h"

namespace tvqe {

ITVQLookupItem *LookupItems::add(const QString &displayText, const QString &valueText)
{
    Ref<LookupItem> item(new LookupItem);
    item->setDisplayText(displayText);
    item->setValueText(valueText);
    m_items.append(item);
    return item.give();
}

ITVQLookupItem *LookupItems::item(int index)
{
    if (index < 0 || index >= m_items.size())
        throwIndexError(index, m_items.size());
    return m_items[index].give();
}

void LookupItems::assign(LookupItems &other)
{
    if (&other == this)
        return;
    m_items.clear();
    for (const Ref<LookupItem> &item : qAsConst(other.m_items))
        add(item->displayText(), item->valueText())->Release();
}

} // namespace tvqe
