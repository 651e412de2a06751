#include "TVQCutAction.h"

#include "TVQDataSource.h"
#include "XKQMessageBox.h"

std::unique_ptr<TVQCopyOperator> TVQCutAction::createOperator()
{
    return std::make_unique<TVQCutOperator>();
}

// Runs once the cut action's part is constructed, so createOperator makes a cut operator.
TVQCutOperator *TVQCutAction::makeCutOperator()
{
    auto *op = static_cast<TVQCutOperator *>(replaceOperator());
    op->setCanCutEvent(this);
    return op;
}

// The cut operator copies and deletes in one run, so the record is copied once and a failed
// copy stops the cut; a No to the question leaves the clipboard as it was too.
void TVQCutAction::executeTarget()
{
    if (!dataSource())
        return;
    if (!confirmText.isEmpty() && showConfirm(confirmText, false) != QMessageBox::Yes)
        return;
    runOperatorEdit(
        [this] { m_cutOperator->cutRow(dataSource()->currentRowNode(), clipbrdRule(), cascade); });
}

bool TVQCutAction::calcEnabled()
{
    return TVQCopyAction::calcEnabled() &&
           m_cutOperator->canCutRow(dataSource()->currentRowNode(), clipbrdRule());
}
