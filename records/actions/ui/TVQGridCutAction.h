// Cuts the records of the rows selected in the view: one copy to the clipboard by the
// clipboard rule, then the delete, through the cut operator.
#pragma once

#include "TVQCutOperator.h"
#include "TVQGridCopyAction.h"

class TVQGridCutAction : public TVQGridCopyAction, public ITVQDataSourceCanCutEvent
{
    Q_OBJECT
public:
    using TVQGridCopyAction::TVQGridCopyAction;

    bool calcEnabled() override;

    bool cascade = true;
    // Asked with Yes and No before anything is copied; empty: no question.
    QString confirmText;

signals:
    void canCut(TVQCustomRowNodeVector rows, TVQClipbrdRule *rule, bool &can) override;

public slots:
    void executeTarget() override;

protected:
    std::unique_ptr<TVQCopyOperator> createOperator() override;
    void initOperator() override;

private:
    TVQCutOperator *makeCutOperator();

    TVQCutOperator *m_cutOperator = makeCutOperator();
};
