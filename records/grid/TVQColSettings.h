// The column list of a record-framework grid setting: one compiled visibility condition per
// group of columns that share its text (ignoring case), and the TVQ forms of every cell.
#pragma once

#include "TVQGridSettingParser.h"
#include "XKQColSettings.h"

#include <memory>
#include <vector>

class TVQColSettings;

class TVQColSetting : public XKQColSetting
{
public:
    explicit TVQColSetting(TVQColSettings *owner);

    // Sets the condition visibility from the condition evaluated for the column number; -1 or
    // no condition leaves it. While the setting is being updated a temporary parser is used.
    void refreshVisible(int number);
    // The parser of the group holding the column; null when none does.
    TVQGridSettingParser *conditionParser() const;

    // The column's cells read the alternate binding of their table setting.
    bool usesAlternateBinding() const { return m_usesAlternateBinding; }
    void setUsesAlternateBinding(bool on) { m_usesAlternateBinding = on; }

private:
    void applyCondition(TVQGridSettingParser &parser, int number);

    bool m_usesAlternateBinding = false;
};

class TVQColSettings : public XKQColSettings
{
public:
    explicit TVQColSettings(XKQGridSetting *owner);
    ~TVQColSettings() override;

    // Drops the condition parsers.
    void beginUpdate() override;
    // Groups the columns and compiles one parser per group; compile errors propagate. Without a
    // visible and shown column beyond the fixed ones it raises a TVQException.
    void endUpdate() override;
    XKQColSetting *createColSetting() override;
    XKQFieldSetting *createFieldSetting(XKQFieldSettings *owner) override;
    XKQExpandRowFieldSetting *
    createHeaderRowFieldSetting(XKQExpandRowFieldSettings *owner) override;
    XKQExpandRowFieldSetting *createTotalRowFieldSetting(XKQExpandRowFieldSettings *owner) override;
    XKQTitleCell *createTitleCell(XKQTitleRow *owner) override;
    XKQFilterCell *createFilterCell(XKQFilterRow *owner) override;
    // Lower-cased texts compared from the last group to the first.
    int indexOfVisibleGroup(const QString &condition) const override;

    int conditionParserCount() const { return int(m_conditionParsers.size()); }
    TVQGridSettingParser *conditionParser(int group) const
    {
        return m_conditionParsers.at(size_t(group)).get();
    }

private:
    std::vector<std::unique_ptr<TVQGridSettingParser>> m_conditionParsers;
};
