/*
 * Refuses an editor for column 0 of "Specialty" rows and leaves all other cells to the base
 * delegate.
 */
#include "DLXSystemSettingDelegate.h"

#include "DLXRowTable.h"

CorvaneDefaultItemDelegate::GDataType
DLXSystemSettingDelegate::editorKind(TVQCustomRowNode *node, int column, bool &readOnly) const
{
    if (column == 0 && rowTableName(node) == QLatin1String("Specialty")) {
        readOnly = true;
        return gdtNone;
    }
    return TVQDefaultItemDelegate::editorKind(node, column, readOnly);
}
