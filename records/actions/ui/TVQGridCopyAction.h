// Copies the rows selected in the view: one whole row goes to the clipboard as records by the
// clipboard rule, any other selection as the cells' text (unless told to copy records always).
#pragma once

#include "TVQClipbrdRuleSource.h"
#include "TVQCopyAction.h"
#include "TVQCopyOperator.h"
#include "TVQGridOperatorAction.h"

#include <memory>

class TVQGridCopyAction : public TVQGridOperatorAction,
                          public TVQClipbrdRuleSource,
                          public ITVQDataSourceCanCopyEvent,
                          public ITVQBeforeCopyToClipbrdEvent,
                          public ITVQQueryClipbrdFmtStrEvent
{
    Q_OBJECT
public:
    explicit TVQGridCopyAction(QObject *parent = nullptr);
    TVQGridCopyAction(const QString &text, QObject *parent = nullptr);
    TVQGridCopyAction(const QIcon &icon, const QString &text, QObject *parent = nullptr);

    TVQDataSourceOperator *editOperator() const override { return m_operator.get(); }
    bool calcEnabled() override;

    bool textCopyUnlessSingleRow = true;

signals:
    void canCopy(TVQCustomRowNodeVector rows, TVQClipbrdRule *rule, bool &can) override;
    void beforeCopyToClipbrd(TVQClipbrdRule *rule, TVQModel clipboardModel) override;
    void queryClipbrdFmtStr(int format, GString &name) override;

public slots:
    void executeTarget() override;

protected:
    TVQRecord currentRecord() const;
    // The selected record rows when a rule for them can be had (built when missing); empty
    // otherwise.
    TVQCustomRowNodeVector rowsWithRule();
    // The action's operator; the cut action makes a cut operator.
    virtual std::unique_ptr<TVQCopyOperator> createOperator();
    // Points the operator's sinks at this action and sets the copy options back to their
    // defaults (no rule yet).
    virtual void initOperator();
    // Puts the operator of createOperator in place and runs initOperator; a subclass calls it
    // once its own part is constructed, so that its overrides answer.
    void replaceOperator();

private:
    std::unique_ptr<TVQCopyOperator> m_operator;
};
