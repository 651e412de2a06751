// The one reading of a field rule's source expression, shared by the preparation and the
// transfer so that both see the same form.
#pragma once

#include <QString>

namespace tvq {

struct SourceExpression
{
    enum Form {
        FieldOrExpression,  // a source field's name, or an expression over the source record
        PrecedingMasterKey, // "?": the master made from this source record or the nearest before
        OwnerMasterKey,     // "??": the master made from a nested source record's owner
        ExpressionOfField,  // "&&Name" or "&Name": the expression text of that source field
    };
    Form form = FieldOrExpression;
    QString name; // the field name or expression text the form carries

    static SourceExpression parse(const QString &text);
    bool isAutomaticKey() const { return form == PrecedingMasterKey || form == OwnerMasterKey; }
};

} // namespace tvq
