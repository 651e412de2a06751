/*
 * Hands pasting to the paste operator and checks the named field values before each insert. The
 * operator calls the nested receiver, which runs the check and then emits the action's signal.
 */
#include "TVQPasteAction.h"

#include "TVQDataSource.h"
#include "TVQException.h"
#include "TVQTable.h"
#include "XKQTr.h"

void TVQPasteAction::executeTarget()
{
    runOperatorEdit(
        [this] { m_operator->paste(dataSource()->currentRowNode(), pasteBefore, orderFieldName); });
}

bool TVQPasteAction::calcEnabled()
{
    return TVQDataSourceOperatorAction::calcEnabled() &&
           m_operator->canPaste(dataSource()->currentRowNode());
}

// Only checks: the values are not assigned here.
void TVQPasteAction::checkFieldValues(const TVQRecord &record) const
{
    for (const auto &pair : fieldValues) {
        // A name the record does not know yields an empty field, which stops the paste with an
        // error.
        if (record.findField(pair.first).isEmpty())
            raiseTVQException(TVQ::tr("The field name [%1] is invalid").arg(pair.first));
        // Text made only of spaces trims to nothing and is refused like an empty value.
        if (pair.second.trimmed().isEmpty())
            raiseTVQException(TVQ::tr("[%1.FieldValues] Field name [%2] is null value.")
                                  .arg(record.table().tableName(), pair.first));
    }
}

void TVQPasteAction::BeforeInsertCheck::clipbrdBeforeInsert(TVQClipbrdRule *rule, TVQRecord record,
                                                            TVQDataTransferContext *context,
                                                            int &insertIndex, bool &insert)
{
    // Checked first, so slots never see a record that fails and cannot change its index or insert
    // flag.
    m_action->checkFieldValues(record);
    emit m_action->clipbrdBeforeInsert(rule, record, context, insertIndex, insert);
}
