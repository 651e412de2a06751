#include "TVQGridCutAction.h"

TVQCutOperator *TVQGridCutAction::makeCutOperator()
{
    TVQCutOperator *op = replaceOperator<TVQCutOperator>();
    op->setCanCutEvent(this);
    return op;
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
        m_cutOperator->cutRows(nodes, rule(), cascade);
    });
}

bool TVQGridCutAction::calcEnabled()
{
    if (!TVQGridCopyAction::calcEnabled())
        return false;
    const TVQCustomRowNodeVector nodes = rowsWithRule();
    return !nodes.isEmpty() && m_cutOperator->canCutRows(nodes, rule());
}
