// Where a copy's clipboard rule comes from: a rule file, or a default
// rule built from the schema around the table of the current record: the table, the masters
// it refers to and the details that refer to it, recursively, with their key and link fields.
#pragma once

#include "TVQModel.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <QString>
#include <memory>

class TVQClipbrdRule;

class TVQClipbrdRuleSource
{
public:
    TVQClipbrdRuleSource();
    virtual ~TVQClipbrdRuleSource();

    QString ruleSource() const { return m_ruleSource; }
    // A change (of the source, ignoring case) drops the rule; the next prepare or ensure makes
    // it again. The same value keeps the rule.
    void setRuleSource(const QString &source);
    // Not 0: ruleFileName names the rule file, which must exist; 0: the source itself is the
    // rule file's path, loaded without those checks.
    int ruleIsFile() const { return m_ruleIsFile; }
    void setRuleIsFile(int isFile);
    bool defaultRuleAllowed() const { return m_defaultRuleAllowed; }
    void setDefaultRuleAllowed(bool allowed) { m_defaultRuleAllowed = allowed; }
    virtual QString ruleFileName() const { return m_ruleSource; }

    TVQClipbrdRule *clipbrdRule() const { return m_rule.get(); }
    // Makes the rule anew; a missing file name or file, or a file that does not load, raises.
    virtual void prepareRule(const TVQRecord &currentRecord);
    // Makes a rule only when there is none; a missing rule file leaves none, silently.
    virtual void ensureRule(const TVQRecord &currentRecord);

    // The table with its masters (matched on their key, overridden) and details (appended),
    // each reached once.
    static void buildDefaultRule(TVQClipbrdRule &rule, const TVQTable &table);
    // The recursive step of the default rule: the table's masters and details join the rule,
    // and then their own; a table already expanded (its builder mark is 1) is not again.
    static void addLinkedTables(const TVQTable &table, const TVQModel &model, TVQClipbrdRule &rule);
    // Clears the builder marks and drops repeated names from the master-field lists.
    static void normalizeFieldLists(TVQClipbrdRule &rule);

protected:
    void dropRule() { m_rule.reset(); }

private:
    void buildDefault(const TVQRecord &currentRecord);
    void loadSource(TVQClipbrdRule &rule) const;

    QString m_ruleSource;
    int m_ruleIsFile = 1;
    bool m_defaultRuleAllowed = true;
    std::unique_ptr<TVQClipbrdRule> m_rule;
};
