// The two markers of a clipboard field name: "&&Name" names the field Name (any other name,
// "&Code" included, is taken literally), and "*" or "* - [A, B]" stands for all fields but
// the listed ones.
#pragma once

#include <QString>
#include <QStringList>

namespace tvq {

QString clipbrdFieldTargetName(const QString &fieldName);
bool isAllFieldsMarker(const QString &fieldName);
// The excluded names of an all-fields marker (";" counts as ","), trimmed; none for any
// other form.
QStringList allFieldsExclusions(const QString &fieldName);
bool containsIgnoringCase(const QStringList &names, const QString &name);

} // namespace tvq
