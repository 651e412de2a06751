// Checks of identifiers, lengths and ranges, rounding, version numbers and qualified names.
#pragma once

#include <QString>

namespace tvq {

// Throws TVQException when the name is no valid identifier (letters, digits, "_" and GBK
// two-byte characters, not starting with a digit, not "True" or "False").
void checkIdentifier(const QString &name, const QString &caption);
// The same checks without throwing: false with the message and code.
bool validateIdentifier(const QString &name, const QString &caption, QString *message, int *code);
void checkIdentifierText(const QString &name, const QString &caption);
// The text's length when below 256; longer texts throw (code 27).
int checkedTextLength(const QString &text);
int storedTextSize(const QString &text);
// Rounds to 0..8 decimals (fewer than none leave the value); more digits throw (code 14).
double roundToDigits(double value, int digits);
[[noreturn]] void raiseTVQExceptionNumber(const QString &format, int value, int code);
// "major.minor.patch" (each 0..255) as (major << 16) | (minor << 8) | patch.
int versionToNumber(const QString &version);

void splitQualifiedName(const QString &text, QString *prefix, QString *name, bool twoLevels);
QString joinQualifiedName(const QString &prefix, const QString &name);
QString bracketText(const QString &text);
QString parenthesize(const QString &text);
bool isBracketed(const QString &text);
QString stripBrackets(const QString &text);
bool isParenthesized(const QString &text);
QString stripParentheses(const QString &text);
// True for " ASC" or no suffix, false for " DESC"; the suffix is removed.
bool takeSortDirection(QString *text);
// A value as a quoted text literal of the expression language, for pasting into filters.
QString quotedValue(const QString &value);

} // namespace tvq
