// Copies the rows selected in the view: one whole row goes to the clipboard as records by the
// clipboard rule, any other selection as the cells' text (unless told to copy records always).
#pragma once

#include "TVQClipbrdRuleSource.h"
#include "TVQCopyAction.h"
#include "TVQCopyOperator.h"
#include "TVQGridOperatorAction.h"

class TVQGridCopyAction : public TVQGridOperatorAction,
                          public TVQClipbrdRuleSource,
                          public ITVQDataSourceCanCopyEvent,
                          public ITVQBeforeCopyToClipbrdEvent,
                          public ITVQQueryClipbrdFmtStrEvent
{
    Q_OBJECT
public:
    using TVQGridOperatorAction::TVQGridOperatorAction;

    TVQDataSourceOperator *editOperator() const override { return m_operator.get(); }
    bool calcEnabled() override;

    bool textCopyUnlessSingleRow = true;

signals:
    void canCopy(TVQCustomRowNodeVector rows, TVQClipbrdRule *rule, bool &can) override;
    void beforeCopyToClipbrd(TVQClipbrdRule *rule, TVQModel clipboardModel) override;
    void queryClipbrdFmtStr(int format, QString &name) override;

public slots:
    void executeTarget() override;

protected:
    TVQRecord currentRecord() const;
    // The selected record rows when a rule for them can be had (built when missing); empty
    // otherwise.
    TVQCustomRowNodeVector rowsWithRule();
    // Puts another copy operator (the cut action's) in place, with the copy sinks connected.
    template<class Operator>
    Operator *replaceOperator()
    {
        auto op = makeOperator<Operator>();
        Operator *raw = op.get();
        m_operator = std::move(op);
        return raw;
    }

private:
    template<class Operator>
    std::unique_ptr<Operator> makeOperator()
    {
        auto op = std::make_unique<Operator>();
        TVQCopyAction::connectCopySinks(*op, this);
        return op;
    }

    std::unique_ptr<TVQCopyOperator> m_operator = makeOperator<TVQCopyOperator>();
};
