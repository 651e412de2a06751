/*
 * Translates between the stored date text and the date value a grid cell works with. For display,
 * the text is parsed into a QDate; when an editor closes, its result is formatted back and written
 * to the field. Both handlers leave cells of other fields unhandled, so the grid treats those in
 * its own way.
 */
#include "DLXProjectDateSourceEvent.h"

#include "TVQField.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <QDate>
#include <QDateTime>

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

bool isDateField(const TVQField &field)
{
    if (field.isEmpty())
        return false;
    const QString name = field.fieldName();
    return name == QLatin1String("StartDate") || name == QLatin1String("EndDate");
}

QString dateText(const QVariant &value)
{
    if (value.userType() == QMetaType::QDate)
        return value.toDate().toString(kDateFormat);
    if (value.userType() == QMetaType::QDateTime)
        return value.toDateTime().date().toString(kDateFormat);
    return value.toString();
}

} // namespace

void DLXProjectDateSourceEvent::queryCellValue(TVQCustomRowNode *node, int, TVQField field,
                                               TVQRecord record, QVariant &value, bool &handled)
{
    if (!node || !isDateField(field) || record.isEmpty() ||
        record.table().name() != QLatin1String("ProjectInfo"))
        return;
    // Text in another form, such as "2024/5/1", gives an invalid QDate, and the cell still counts
    // as handled.
    value = QDate::fromString(record.asString(field.fieldName()), kDateFormat);
    handled = true;
}

// The grid writes nothing itself for a handled edit: the text is stored here.
void DLXProjectDateSourceEvent::queryEditHide(TVQCustomRowNode *, int, TVQField field, TVQRecord,
                                              QVariant &value, bool &result, bool &handled)
{
    if (!isDateField(field))
        return;
    value = dateText(value);
    field.setAsString(value.toString());
    result = true;
    handled = true;
}
