/*
 * Ties record tables to the rules of a record grid layout. A rules object holds no table data
 * itself: it asks its record setting for the table name and climbs through setting and list to
 * reach the grid. Insertion builds the setting first, then its rules, and only then puts it in the
 * list.
 */
#include "XKQRecordSettings.h"

#include "XKQOwnedRows.h"
#include "XKQRecordGridSetting.h"

XKQRecordGridRules::XKQRecordGridRules(XKQRecordSetting *owner)
    : m_owner(owner)
{}

XKQCustomGridSetting *XKQRecordGridRules::gridSetting() const
{
    return m_owner->owner()->owner();
}

QString XKQRecordGridRules::tableName() const
{
    return m_owner->tableName();
}

bool XKQRecordGridRules::isDesigning() const
{
    return gridSetting()->isUpdating();
}

XKQRecordSetting::XKQRecordSetting(XKQRecordSettings *owner)
    : m_owner(owner)
{}

XKQRecordSetting::~XKQRecordSetting()
{
    delete m_rules;
}

XKQRecordGridRules *XKQRecordSetting::createRules()
{
    return new XKQRecordGridRules(this);
}

// Takes ownership. The old object is deleted first, so never pass the one already held.
void XKQRecordSetting::setRules(XKQRecordGridRules *rules)
{
    delete m_rules;
    m_rules = rules;
}

QString XKQRecordSetting::tableName() const
{
    if (m_refDatabaseName.isEmpty())
        return m_refTableName;
    return m_refDatabaseName + QLatin1Char('.') + m_refTableName;
}

XKQRecordSettings::XKQRecordSettings(XKQRecordGridSetting *owner)
    : m_owner(owner)
{}

XKQRecordSettings::~XKQRecordSettings() = default;

XKQRecordSetting *XKQRecordSettings::createRecordSetting()
{
    return new XKQRecordSetting(this);
}

XKQRecordSetting *XKQRecordSettings::insertRecordSetting(int index)
{
    XKQRecordSetting *setting = createRecordSetting();
    setting->setRules(setting->createRules());
    return insertOwned(m_items, index, setting);
}
