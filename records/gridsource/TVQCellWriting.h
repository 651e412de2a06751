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
// Which names ask for a look-up field's texts: in the grid also a plain name of a look-up field,
// in the record grid only a "#" name (a plain name writes the typed value, as the cell shows it).
enum class TVQLookupNames { markedOrLookupField, markedOnly };
// "&" writes the raw form, a look-up name a look-up value text (matched in any letter case) or the
// value of a display text (matched exactly); a text not on a look-up list raises "[text] not on
// the list" unless the field is plain data.
bool writeCellFieldValue(const TVQField &field, const QString &name, const QVariant &value,
                         TVQLookupNames lookupNames = TVQLookupNames::markedOrLookupField);

// Null equals null of any type; otherwise the variants' own comparison.
bool sameCellValue(const QVariant &a, const QVariant &b);
// The text a cell's save rule makes of the edited value for the field it writes; a null result
// is the empty text for a text field and null for any other. Raises when the rule fails, so
// nothing is written.
QVariant saveRuleValue(TVQGridSettingSaveRuleParser &parser, TVQQueryGridVarValueEvent &sink,
                       TVQCustomRowNode *node, int column, const TVQRecord &record,
                       const TVQField &field, const QVariant &value);

} // namespace tvq
