// One field's stored value and states, and the conversions of the typed accessors.
#pragma once

#include "EngineObject.h"

#include <QByteArray>
#include <QUuid>

namespace tvqe {

class Table;

enum FieldStatus : quint8 {
    fsNull = 0x01,
    fsDataNull = 0x02,
    fsInvalid = 0x04,
    fsExtStatus = 0x08,
    fsAllStates = 0x0F
};

struct FieldValue
{
    // The value in the storage type of the field's data type; invalid QVariant when null.
    QVariant data;
    QString expression;
    Ref<Table> nested;
    quint8 status = fsNull | fsDataNull;
};

namespace values {

// The value converted into the storage type of the data type; throws TVQFieldException when
// it does not fit.
QVariant toStorage(int dataType, const QVariant &value, const QString &fieldName);

QString toText(int dataType, const QVariant &stored);
double toDouble(const QVariant &stored);
qint64 toInt64(const QVariant &stored);
quint64 toUInt64(const QVariant &stored);
bool toBoolean(const QVariant &stored);
QUuid toGuid(const QVariant &stored);
// The QVariant the field answers: the stored value, a date-time as QDateTime.
QVariant toVariant(int dataType, const QVariant &stored);

GUID guidOf(const QUuid &uuid);
QUuid uuidOf(const GUID &guid);

// Date-times are held as days since 1899-12-30.
QDateTime dateTimeOfDays(double days);
double daysOfDateTime(const QDateTime &dateTime);

} // namespace values
} // namespace tvqe
