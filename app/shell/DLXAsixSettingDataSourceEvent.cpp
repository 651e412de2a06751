/*
 * Translates the level colour fields between their stored integers and the colours the grid shows
 * and edits. Both handlers leave other fields alone, with `handled` unchanged, so the grid treats
 * those itself.
 */
#include "DLXAsixSettingDataSourceEvent.h"

#include "DLXCellColor.h"
#include "TVQField.h"

namespace {

bool isLevelColorField(const TVQField &field)
{
    // An empty field is ruled out before its name is asked for.
    if (field.isEmpty())
        return false;
    const QString name = field.fieldName();
    return name == QLatin1String("upperColor") || name == QLatin1String("lowerColor") ||
           name == QLatin1String("otherColor");
}

} // namespace

void DLXAsixSettingDataSourceEvent::queryCellValue(TVQCustomRowNode *, int, TVQField field,
                                                   TVQRecord, QVariant &value, bool &handled)
{
    if (!isLevelColorField(field))
        return;
    // The integer holds the bits of 0xAARRGGBB, so opaque red, 0xFFFF0000, is stored as -65536 and
    // the cast turns it back.
    value = QColor(QRgb(field.asInteger()));
    handled = true;
}

void DLXAsixSettingDataSourceEvent::queryEditHide(TVQCustomRowNode *, int, TVQField field,
                                                  TVQRecord, QVariant &value, bool &result,
                                                  bool &handled)
{
    if (!isLevelColorField(field))
        return;
    // A handler that handles the edit writes it: the grid then writes nothing itself.
    field.setAsInteger(int(editedCellColor(value).rgba()));
    result = true;
    handled = true;
}
