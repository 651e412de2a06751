/*
 * Deletes the current row through a delete operator and shows failures itself. calcEnabled puts
 * the same row and cascade flag to the operator beforehand.
 */
#include "TVQDeleteAction.h"

#include "TVQDataSource.h"
#include "XKQException.h"
#include "XKQMessageBox.h"

std::unique_ptr<TVQDeleteOperator> TVQDeleteAction::makeOperator()
{
    auto op = std::make_unique<TVQDeleteOperator>();
    op->setCanDeleteEvent(this);
    op->setBeforeDeleteEvent(this);
    op->setAfterDeleteEvent(this);
    op->setQueryForeignKeyValEvent(this);
    // This runs while m_operator is being initialised; the base part already exists, so its flag
    // can be set.
    setEnabledByRecordRows(true);
    return op;
}

void TVQDeleteAction::executeTarget()
{
    if (!dataSource())
        return;
    if (!confirmText.isEmpty() && showConfirm(confirmText, false) != QMessageBox::Yes)
        return;
    try {
        prepareOperator();
        m_operator->deleteRow(dataSource()->currentRowNode(), cascade);
    } catch (const XKQException &error) {
        // With code 6005 and a referencedText that text is shown; 6005 without one, or another
        // code, shows the engine's message.
        const bool referenced = error.code() == referencedCode && !referencedText.isEmpty();
        showPrompt(referenced ? referencedText : error.message());
    }
}

// The data source need not be active.
bool TVQDeleteAction::calcEnabled()
{
    if (!handlerEnabled() || !dataSource() || dataSource()->currentRecord().isEmpty())
        return false;
    prepareOperator();
    return m_operator->canDeleteRow(dataSource()->currentRowNode(), cascade);
}
