// Cuts the current row's record: one copy to the clipboard, then the delete, through the cut
// operator; a failed copy deletes nothing.
#pragma once

#include "TVQCopyAction.h"
#include "TVQCutOperator.h"

class TVQCutAction : public TVQCopyAction, public ITVQDataSourceCanCutEvent
{
    Q_OBJECT
public:
    using TVQCopyAction::TVQCopyAction;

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

private:
    TVQCutOperator *makeCutOperator();

    TVQCutOperator *m_cutOperator = makeCutOperator();
};
