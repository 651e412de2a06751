// The texts of the transfer and override modes, and the amount texts numeric fields accept.
#pragma once

#include <QString>
#include <QVariant>

namespace tvq {

enum TransferMode { tmAppend = 0, tmInsertOff = 1, tmAppendOverride = 2 };
enum OverrideMode { omOnlyFirst = 0, omAllowMulti = 1 };

QString transferModeText(int mode);
// Exact comparison; an unknown text gives tmAppend.
int transferModeFromText(const QString &text);
QString overrideModeText(int mode);
// Ignores case; an unknown text gives omAllowMulti.
int overrideModeFromText(const QString &text);

// Blank gives 0; ",", "$" and the fullwidth yuan sign are dropped; converted in double
// precision. A text that is no number throws "Data type does not match" (code 17).
double amountFromText(const QString &text);

// A key value converted to the type the engine compares for a field of that data type and
// decimal digits: integers, 64-bit integers and GUIDs by their category, decimals rounded.
QVariant keyValueForField(const QVariant &value, int dataType, int decimalDigits);

} // namespace tvq
