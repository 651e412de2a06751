#pragma once

#include "GObjectList.h"
#include "XKQGridRule.h"

#include <QString>

#include <array>
#include <vector>

class QIODevice;
class XKQCustomGridSetting;

// The rules of one table: all of them in order, and beside that, per rule type, the enabled
// rules of that type in the same order (the record framework takes the first whose conditions
// hold).
class XKQCustomGridRules
{
public:
    XKQCustomGridRules();
    virtual ~XKQCustomGridRules();
    XKQCustomGridRules(const XKQCustomGridRules &) = delete;
    XKQCustomGridRules &operator=(const XKQCustomGridRules &) = delete;

    virtual XKQCustomGridSetting *gridSetting() const = 0;
    virtual QString tableName() const = 0;
    virtual bool isDesigning() const { return false; }
    virtual int tableIndex() const { return -1; }

    virtual XKQGridRule *createFontRule();
    virtual XKQGridRule *createBackColorRule();
    virtual XKQGridRule *createEditStyleRule();
    virtual XKQGridRule *createBoundLineRule();
    virtual XKQGridRule *createAlignRule();
    virtual XKQGridRule *createMarginRule();
    virtual XKQGridRule *createReadonlyRule();
    virtual XKQGridRule *createCanFocusRule();
    virtual XKQGridRule *createHandleSymbolRule();
    virtual XKQGridRule *createImageRule();
    virtual XKQGridRule *createCommentRule();
    virtual XKQGridRule *createVisibleRule();
    virtual XKQGridRule *createMergeRule();
    virtual XKQGridRule *createRejectDeleteRule();
    virtual XKQGridRule *createRejectInsertRule();
    virtual XKQGridRule *createRejectInsertChildRule();
    virtual XKQGridRule *createRejectMoveRule();
    virtual XKQGridRule *createRejectLevelRule();
    virtual XKQGridRule *createEditFormRule();
    virtual XKQGridRule *createClearCellRule();

    int count() const { return m_rules.count(); }
    XKQGridRule *item(int index) const { return m_rules.at(index); }
    const std::vector<XKQGridRule *> &enabledRules(XKQGridRuleType type) const;

    // A new rule of the type at the position (appended for a negative one); null and no change
    // for a type outside the known range.
    XKQGridRule *insertRule(int index, int type);
    void removeRule(int index);
    void moveRule(int from, int to);
    void clear();
    bool hasRules(XKQGridRuleType type) const { return !enabledRules(type).empty(); }
    void rebuildTypeList(XKQGridRuleType type);
    // The first enabled rule of the type whose name matches ignoring case.
    XKQGridRule *findRule(XKQGridRuleType type, const QString &name) const;

    void saveToStream(QIODevice *device) const;
    // Reads the whole list first and replaces the rules only when all of it was read, so a bad
    // stream raises and leaves the list as it was.
    void loadFromStream(QIODevice *device);
    void assign(const XKQCustomGridRules &source);

    void prepareRules();
    void beginUpdateRules();

private:
    XKQGridRule *createRule(int type);
    void rebuildTypeLists();

    GObjectList<XKQGridRule *> m_rules;
    std::array<std::vector<XKQGridRule *>, gridRuleTypeCount> m_enabled;
};
