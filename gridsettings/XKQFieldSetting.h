#pragma once

#include "GObjectList.h"
#include "XKQCustomFieldSetting.h"

class XKQFieldSettings;
class XKQGridSetting;
class XKQTableSetting;

// The field setting of one column in a table setting.
class XKQFieldSetting : public virtual XKQCustomFieldSetting
{
public:
    explicit XKQFieldSetting(XKQFieldSettings *owner);

    int index() const override;
    QString cellIdentity() const override;
    void checkRunState() const override;
    bool isDesigning() const override;
    int tableIndex() const override;
    QString tableName() const override;
    XKQCustomGridSetting *gridSetting() const override;

    XKQFieldSettings *owner() const { return m_owner; }
    XKQGridSetting *document() const;
    bool isInFixedColumn() const;
    bool isDefaultCellIdentity() const;
    // No value of its own and EditTextIsDisplayText false, the identity and the format (for
    // alignment 0, in a fixed column as well) at their defaults.
    bool isDefault() const;

private:
    XKQFieldSettings *m_owner;
};

// The field settings of a table setting, one per column.
class XKQFieldSettings
{
public:
    explicit XKQFieldSettings(XKQTableSetting *owner);
    virtual ~XKQFieldSettings();
    XKQFieldSettings(const XKQFieldSettings &) = delete;
    XKQFieldSettings &operator=(const XKQFieldSettings &) = delete;

    virtual XKQFieldSetting *createFieldSetting();

    XKQTableSetting *owner() const { return m_owner; }
    int count() const { return m_items.count(); }
    XKQFieldSetting *item(int index) const { return m_items.at(index); }
    int indexOf(const XKQFieldSetting *item) const { return m_items.indexOf(item); }
    void setCellCount(int n);
    void insertCell(int index, XKQFieldSetting *cell) { m_items.insert(index, cell); }
    void deleteCell(int index) { m_items.erase(index); }
    void moveCell(int from, int to) { m_items.insert(to, m_items.take(from)); }

private:
    XKQTableSetting *m_owner;
    GObjectList<XKQFieldSetting *> m_items;
};
