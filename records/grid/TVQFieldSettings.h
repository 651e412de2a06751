// The field settings of a record-framework table setting: each cell reads its table setting's
// data table, or its alternate table when its column is marked for the alternate binding.
#pragma once

#include "TVQCustomFieldSetting.h"
#include "TVQSortField.h"
#include "XKQFieldSetting.h"

class TVQTableSetting;

class TVQFieldSetting : public TVQCustomFieldSetting, public XKQFieldSetting
{
public:
    explicit TVQFieldSetting(XKQFieldSettings *owner);

    TVQTable table() const override;
    TVQTableSchema tableSchema() const override;
    TVQTableSetting *tableSetting() const;

    // The cell's part in the grid's last sort (first table only).
    const TVQSortField &sortField() const { return m_sortField; }
    void setSortField(const TVQSortField &field) { m_sortField = field; }

protected:
    QString notRunningMessage() const override;

private:
    TVQSortField m_sortField;
};

// Its cells come from the column list's factory, which makes TVQFieldSetting cells.
class TVQFieldSettings : public XKQFieldSettings
{
public:
    using XKQFieldSettings::XKQFieldSettings;
};
