// Conditions of a transfer (match expressions, level, import and override conditions).
#pragma once

#include <QString>

class TVQRecord;

namespace tvq {

// An empty condition holds; one that cannot be evaluated (TVQException) does not.
bool conditionHolds(const TVQRecord &record, const QString &condition);

} // namespace tvq
