// The two markers of a clipboard field name.
// "&": a name whose first character is "&" binds to the schema field named by the rest after
// its first two characters ("&Code" binds to "ode"); a name whose second character is "&" is
// copied and pasted under the rest after its first two characters ("X&Code" as "Code"). So
// "&&Code" binds, copies and pastes as "Code", while "&Code" copies and pastes under its full
// name and "X&Code" binds under its full name.
// "*" or "* - [A, B]" stands for all fields but the listed ones.
#pragma once

#include <QString>
#include <QStringList>

namespace tvq {

QString clipbrdFieldBoundName(const QString &fieldName);
QString clipbrdFieldTargetName(const QString &fieldName);
bool isAllFieldsMarker(const QString &fieldName);
// The excluded names of an all-fields marker (";" counts as ","), trimmed; none for any
// other form.
QStringList allFieldsExclusions(const QString &fieldName);
bool containsIgnoringCase(const QStringList &names, const QString &name);

} // namespace tvq
