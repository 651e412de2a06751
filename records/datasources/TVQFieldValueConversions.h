// Moving values between engine fields, expression values and QVariant, as the data sources,
// grids and the clipboard share them.
#pragma once

#include "JXPData.h"
#include "TVQField.h"
#include "TVQLookupItems.h"
#include "TVQRecord.h"

#include <QVariant>

// QVariant type of a field data type (dt* code); Invalid for dtTable and unknown codes.
QVariant::Type dataTypeToVariantType(int dataType);
// Expression provider type (edt*Provider) of a field data type; 12 for dtTable, 0 when none.
int dataTypeToProviderType(int dataType);
// Index of the first item whose value text equals the text ignoring case; -1 if none.
int lookupIndexOfValueText(const TVQLookupItems &items, const QString &text);
// Index of the first item whose display text equals the text, letter case included; -1 if none.
int lookupIndexOfDisplayText(const TVQLookupItems &items, const QString &text);
// An empty text for no, invalid or null values.
QVariant dataToVariant(const JXPData &data);
// Invalid for an invalid field, a null of the field's own type for a null one.
QVariant recordValueToVariant(const TVQRecord &record, int fieldIndex);
QVariant fieldToVariant(const TVQField &field);
// Copies the source's value into the target by the target's value type; negating a date-time
// throws TVQException "Data type of expression result invalid" (13).
void copyFieldValue(const TVQField &source, const TVQField &target, bool negate,
                    bool copyExpression);
void copyFieldBlob(const TVQField &source, const TVQField &target);
