// Copies the current row's record to the clipboard through the copy operator and the action's
// clipboard rule.
#pragma once

#include "TVQClipbrdRule.h"
#include "TVQCopyOperator.h"
#include "TVQDataSourceOperatorAction.h"

class TVQCopyAction : public TVQDataSourceOperatorAction,
                      public ITVQDataSourceCanCopyEvent,
                      public ITVQBeforeCopyToClipbrdEvent,
                      public ITVQQueryClipbrdFmtStrEvent
{
    Q_OBJECT
public:
    using TVQDataSourceOperatorAction::TVQDataSourceOperatorAction;

    TVQDataSourceOperator *editOperator() const override { return m_operator.get(); }
    bool calcEnabled() override;

    // Not 0: the rule source names a rule file; 0: it is the rule's XML text.
    int ruleIsFile = 1;
    QString ruleSource() const { return m_ruleSource; }
    // The rule file's path; a subclass may map the source to one.
    virtual QString ruleFileName() const { return m_ruleSource; }
    TVQClipbrdRule *clipbrdRule() { return &m_rule; }
    // Reads the rule from the file the text names or from the text itself. A missing file name
    // or file, or XML text that does not parse, raises; an empty text keeps the rule.
    void setClipbrdRule(const QString &text);

signals:
    void canCopy(TVQCustomRowNodeVector rows, TVQClipbrdRule *rule, bool &can) override;
    void beforeCopyToClipbrd(TVQClipbrdRule *rule, TVQModel clipboardModel) override;
    void queryClipbrdFmtStr(int format, GString &name) override;

public slots:
    void executeTarget() override;

public:
    // Points a copy operator's sinks at an owner that answers the copy events and logs.
    template<class Owner>
    static void connectCopySinks(TVQCopyOperator &op, Owner *owner)
    {
        op.setLogCommandEvent(owner);
        op.setCanCopyEvent(owner);
        op.setBeforeCopyToClipbrdEvent(owner);
        op.setQueryClipbrdFmtStrEvent(owner);
    }

protected:
    // The action's operator; the cut action makes a cut operator.
    virtual std::unique_ptr<TVQCopyOperator> createOperator();
    // Puts the operator createOperator makes in place of the one the constructor made, with
    // the copy sinks connected: a subclass calls it once its own part is constructed.
    TVQCopyOperator *replaceOperator();

private:
    std::unique_ptr<TVQCopyOperator> connectedOperator();

    std::unique_ptr<TVQCopyOperator> m_operator = connectedOperator();
    TVQClipbrdRule m_rule;
    QString m_ruleSource;
};
