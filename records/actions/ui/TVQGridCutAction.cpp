#include "TVQGridCutAction.h"

std::unique_ptr<TVQCopyOperator> TVQGridCutAction::createOperator()
{
    return std::make_unique<TVQCutOperator>();
}

void TVQGridCutAction::initOperator()
{
    TVQGridCopyAction::initOperator();
    static_cast<TVQCutOperator *>(editOperator())->setCanCutEvent(this);
    cascade = true;
}

// Runs once the cut action's part is constructed, so its createOperator and initOperator
// answer.
TVQCutOperator *TVQGridCutAction::makeCutOperator()
{
    replaceOperator();
    return static_cast<TVQCutOperator *>(editOperator());
}

// Records only: a cut of cell text would delete whole records for part of a row. The cut
// operator copies once and deletes; a failed copy deletes nothing.
void TVQGridCutAction::executeTarget()
{
    const TVQCustomRowNodeVector nodes = confirmedRows(confirmText);
    if (nodes.isEmpty())
        return;
    runOperatorEdit([&] {
        prepareRule(currentRecord());
        m_cutOperator->cutRows(nodes, clipbrdRule(), cascade);
    });
}

bool TVQGridCutAction::calcEnabled()
{
    if (!TVQGridCopyAction::calcEnabled())
        return false;
    const TVQCustomRowNodeVector nodes = rowsWithRule();
    return !nodes.isEmpty() && m_cutOperator->canCutRows(nodes, clipbrdRule());
}
