// Writing a value into a field as a grid cell's field name asks for it.
#pragma once

#include "TVQField.h"
#include "TVQRecord.h"

#include <QString>
#include <QVariant>

class TVQCustomRowNode;
class TVQGridSettingSaveRuleParser;
class TVQQueryGridVarValueEvent;

namespace tvq {

// Stores the value by the field's value type; a text of another type is evaluated on the
// field's record first. False for a value type the field cannot take.
bool assignFieldValue(const TVQField &field, const QVariant &value);
// "&" writes the raw form, "#" (or a look-up field) a look-up text or value; a text not on a
// look-up list raises "[text] not on the list" unless the field is plain data.
bool writeCellFieldValue(const TVQField &field, const QString &name, const QVariant &value);

// Null equals null of any type; otherwise the variants' own comparison.
bool sameCellValue(const QVariant &a, const QVariant &b);
// The text a cell's save rule makes of the edited value (empty for a null result); raises when
// the rule fails, so nothing is written.
QVariant saveRuleValue(TVQGridSettingSaveRuleParser &parser, TVQQueryGridVarValueEvent &sink,
                       TVQCustomRowNode *node, int column, const TVQRecord &record,
                       const QVariant &value);

} // namespace tvq
