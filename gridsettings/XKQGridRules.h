#pragma once

#include "XKQCustomGridRules.h"

class XKQTableSetting;

// The rules of a table setting of a grid layout.
class XKQGridRules : public virtual XKQCustomGridRules
{
public:
    explicit XKQGridRules(XKQTableSetting *owner);

    XKQCustomGridSetting *gridSetting() const override;
    QString tableName() const override;
    bool isDesigning() const override;
    int tableIndex() const override;

    XKQTableSetting *owner() const { return m_owner; }

private:
    XKQTableSetting *m_owner;
};
