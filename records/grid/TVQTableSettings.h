// Table settings of a record-framework grid setting, bound to the engine views they show.
#pragma once

#include "TVQTable.h"
#include "TVQView.h"
#include "XKQTableSettings.h"

class TVQTableSetting : public XKQTableSetting
{
public:
    explicit TVQTableSetting(XKQTableSettings *owner);

    // The model's parts, with extended property definitions of the framework's kind.
    void createParts() override;
    XKQTableSetting *createTableSetting(XKQTableSettings *owner) const override;
    XKQHeaderRowFieldSettings *createHeaderRow() override;
    XKQTotalRowFieldSettings *createTotalRow() override;
    XKQGridRules *createRules() override;
    XKQFieldSettings *createFieldSettings() override;
    // Only once a data table is bound.
    void prepare() override;

    // Holds the view and its table (a null view clears both).
    void setDataView(const TVQView &view);
    void setAlternateView(const TVQView &view);
    TVQView dataView() const { return m_dataView; }
    TVQTable dataTable() const { return m_dataTable; }
    TVQView alternateView() const { return m_alternateView; }
    TVQTable alternateTable() const { return m_alternateTable; }

private:
    TVQView m_dataView;
    TVQTable m_dataTable;
    TVQView m_alternateView;
    TVQTable m_alternateTable;
};

class TVQTableSettings : public XKQTableSettings
{
public:
    using XKQTableSettings::XKQTableSettings;

    XKQTableSetting *createTableSetting() override;
};
