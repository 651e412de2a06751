// A grid rule of the record framework: its record condition (over the row's fields and the
// grid's pseudo-variables) and field condition (over the cell's field and field setting) are
// compiled against the data table of the list that owns it, and decide which cells it applies to.
#pragma once

#include "TVQField.h"
#include "TVQGridSettingFieldParser.h"
#include "TVQGridSettingParser.h"
#include "XKQGridRule.h"

#include <memory>

class TVQCustomGridRules;
class TVQQueryGridVarValueEvent;
class XKQCustomGridSetting;

class TVQGridRule : public virtual XKQGridRule
{
public:
    explicit TVQGridRule(XKQCustomGridRules *owner);
    ~TVQGridRule() override;

    // Compiles both conditions when the list has a data table schema. A record condition that
    // does not compile raises the engine's error; one that is not boolean is dropped. A field
    // condition that does not compile or is not boolean raises.
    void prepare() override;
    // Drops both parsers.
    void beginUpdate() override;
    // The variables the record condition recorded; 0 without one.
    int conditionVarCount() const override;

    // Enabled, and both conditions hold for the cell (a missing condition holds); the sink
    // answers the row's values. The column number is shifted by the grid's frozen columns as
    // they are now. Any error: no match. A kind of rule may decide otherwise.
    virtual bool matches(TVQQueryGridVarValueEvent *sink, XKQCustomFieldSetting *fieldSetting,
                         void *row, int colNo, const TVQField &field);

    // The framework's list that owns the rule; null in a list of the model's kind.
    TVQCustomGridRules *rules() const { return m_rules; }
    TVQGridSettingParser *recordConditionParser() const { return m_recordConditionParser.get(); }
    TVQGridSettingFieldParser *fieldConditionParser() const { return m_fieldConditionParser.get(); }

private:
    void compileRecordCondition();
    void compileFieldCondition();
    int frozenColumns() const;

    TVQCustomGridRules *m_rules;
    // Kept: the frozen column count is read from it on every decision.
    const XKQCustomGridSetting *m_gridSetting;
    std::unique_ptr<TVQGridSettingFieldParser> m_fieldConditionParser;
    std::unique_ptr<TVQGridSettingParser> m_recordConditionParser;
};
