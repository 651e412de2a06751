// What a transfer has at hand when it calls a handler: tables, records, field rule and value.
#pragma once

#include "TVQField.h"
#include "TVQRecord.h"

#include <QString>
#include <QVariant>

struct TVQDataTransferContext
{
    QString sourceTableName;
    QString targetTableName;
    TVQRecord sourceRecord;
    TVQRecord targetRecord;
    QString sourceExpression;
    QString targetFieldName;
    TVQField sourceField;
    QVariant value;
    TVQField targetField;
    QString sourceFieldAlias;
};
