#include "TVQGridPasteAction.h"

#include "TVQDataSource.h"
#include "TVQTableView.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

bool clipboardHasText()
{
    return !QGuiApplication::clipboard()->text().isEmpty();
}

} // namespace

std::unique_ptr<TVQPasteOperator> TVQGridPasteAction::makeOperator()
{
    auto op = std::make_unique<TVQPasteOperator>();
    op->setCanPasteEvent(this);
    op->setLogCommandEvent(this);
    TVQClipbrdExecuter &executer = op->executer();
    executer.setAfterBuildDataTransferRuleHandler(this);
    executer.setBeforePasteFromClipbrdHandler(this);
    executer.setClipbrdAfterInsertHandler(this);
    executer.setClipbrdBeforeInsertHandler(this);
    executer.setMatchRecordHandler(this);
    return op;
}

TVQCustomRowNode *TVQGridPasteAction::currentRow() const
{
    const TVQDataSource *source = gridDataSource();
    return source ? source->currentRowNode() : nullptr;
}

void TVQGridPasteAction::executeTarget()
{
    prepareOperator();
    if (!gridView())
        return;
    if (clipboardHasText()) {
        gridView()->paste();
        return;
    }
    runOperatorEdit([this] { m_operator->paste(currentRow(), pasteBefore); });
}

bool TVQGridPasteAction::calcEnabled()
{
    if (!TVQGridOperatorAction::calcEnabled())
        return false;
    return clipboardHasText() || m_operator->canPaste(currentRow());
}
