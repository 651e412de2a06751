/*
 * Makes rows of the Specialty and ElementType tables read-only and without an editor; other rows
 * get the base class's editor choice.
 */
#include "DLXImportRuleSetDelegate.h"

#include "DLXRowTable.h"

CorvaneDefaultItemDelegate::GDataType
DLXImportRuleSetDelegate::editorKind(TVQCustomRowNode *node, int column, bool &readOnly) const
{
    const QString table = rowTableName(node);
    if (table == QLatin1String("Specialty") || table == QLatin1String("ElementType")) {
        readOnly = true;
        return gdtNone;
    }
    return TVQDefaultItemDelegate::editorKind(node, column, readOnly);
}
