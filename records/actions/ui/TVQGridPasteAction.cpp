/*
 * Pastes text through the view and anything else through the paste operator, at the current row.
 * calcEnabled follows the same order, so text alone enables the action once the base check has
 * passed.
 */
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
    auto op = TVQPasteAction::makePasteOperator(this, this);
    op->setLogCommandEvent(this);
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
    // Text wins when the clipboard holds records as well; pasteBefore and orderFieldName then play
    // no part.
    if (clipboardHasText()) {
        gridView()->paste();
        return;
    }
    runOperatorEdit([this] { m_operator->paste(currentRow(), pasteBefore, orderFieldName); });
}

bool TVQGridPasteAction::calcEnabled()
{
    if (!TVQGridOperatorAction::calcEnabled())
        return false;
    return clipboardHasText() || m_operator->canPaste(currentRow());
}
