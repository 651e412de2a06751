/*
 * Links a rule list to its table setting: each answer is fetched through m_owner when asked, so
 * the owner must outlive the rules.
 */
#include "XKQGridRules.h"

#include "XKQGridSetting.h"
#include "XKQTableSettings.h"

XKQGridRules::XKQGridRules(XKQTableSetting *owner)
    : m_owner(owner)
{}

XKQCustomGridSetting *XKQGridRules::gridSetting() const
{
    return m_owner->owner()->owner();
}

QString XKQGridRules::tableName() const
{
    return m_owner->tableName();
}

bool XKQGridRules::isDesigning() const
{
    return gridSetting()->isUpdating();
}

int XKQGridRules::tableIndex() const
{
    return m_owner->index();
}
