// Rule lists of the record framework: they make the framework's rule kinds, name the data
// table the rules compile against and find the first rule of a type that applies to a cell.
#pragma once

#include "TVQGridRule.h"
#include "TVQTable.h"
#include "TVQTableSchema.h"
#include "XKQGridRules.h"
#include "XKQRecordSettings.h"

#include <QHash>

class TVQRecordSetting;
class TVQTableSetting;

class TVQCustomGridRules : public virtual XKQCustomGridRules
{
public:
    virtual TVQTable dataTable() const = 0;
    virtual TVQTableSchema dataTableSchema() const;

    using XKQCustomGridRules::findRule;
    // The first rule of the type, in file order, that matches the cell; null when none does.
    TVQGridRule *findRule(XKQGridRuleType type, TVQQueryGridVarValueEvent *sink,
                          XKQCustomFieldSetting *fieldSetting, void *row, int colNo,
                          const TVQField &field) const;
    // Called by every rule made for the list, whichever factory made it.
    void noteMade(TVQGridRule *rule) { m_made.insert(rule, rule); }

    XKQGridRule *createFontRule() override;
    XKQGridRule *createBackColorRule() override;
    XKQGridRule *createEditStyleRule() override;
    XKQGridRule *createBoundLineRule() override;
    XKQGridRule *createAlignRule() override;
    XKQGridRule *createMarginRule() override;
    XKQGridRule *createReadonlyRule() override;
    XKQGridRule *createCanFocusRule() override;
    XKQGridRule *createHandleSymbolRule() override;
    XKQGridRule *createImageRule() override;
    XKQGridRule *createCommentRule() override;
    XKQGridRule *createVisibleRule() override;
    XKQGridRule *createMergeRule() override;
    XKQGridRule *createRejectDeleteRule() override;
    XKQGridRule *createRejectInsertRule() override;
    XKQGridRule *createRejectInsertChildRule() override;
    XKQGridRule *createRejectMoveRule() override;
    XKQGridRule *createRejectLevelRule() override;
    XKQGridRule *createEditFormRule() override;
    XKQGridRule *createClearCellRule() override;

private:
    // Every rule made for the list, by its model pointer: a look-up is much cheaper than a
    // cast from the virtual base for each rule of each cell. A rule of the list always comes
    // from a factory, so the entry of a live rule is its own.
    QHash<const XKQGridRule *, TVQGridRule *> m_made;
};

// The rules of a table setting: they compile against its data table.
class TVQGridRules : public TVQCustomGridRules, public XKQGridRules
{
public:
    explicit TVQGridRules(XKQTableSetting *owner);

    TVQTable dataTable() const override;
};

// The rules of a record setting: they compile against its record's table.
class TVQRecordGridRules : public TVQCustomGridRules, public XKQRecordGridRules
{
public:
    explicit TVQRecordGridRules(XKQRecordSetting *owner);

    TVQTable dataTable() const override;
};
