// Conversions between numbers, booleans and their texts. The strTo... converters throw
// XKQException (code -1) on bad input; the ...Def forms fall back to a default instead.
#pragma once

#include <QString>

QString intToStr(int value);
QString int64ToStr(qint64 value);
QString uint64ToStr(quint64 value);
// 15 significant digits, the form every stored text uses.
QString floatToStr(double value);
// Upper-case hexadecimal, padded with '0's to digits; a negative value gives its 64-bit two's
// complement ("FFFFFFFFFFFFFF01" for -255).
QString intToHex(qint64 value, int digits);

bool isInteger(const QString &text);
bool isInt64(const QString &text);
bool isUInt64(const QString &text);
bool isFloat(const QString &text);
bool isDigitChar(QChar ch);

int strToInteger(const QString &text);
qint64 strToInt64(const QString &text);
quint64 strToUInt64(const QString &text);
double strToFloat(const QString &text);
int strToIntDef(const QString &text, int defaultValue);
qint64 strToInt64Def(const QString &text, qint64 defaultValue);
quint64 strToUInt64Def(const QString &text, quint64 defaultValue);
double strToFloatDef(const QString &text, double defaultValue);

QString boolToStr(bool value, bool useBoolStrs = true);
QString boolToText(bool value);
bool strToBool(const QString &text);
bool strToBoolDef(const QString &text, bool defaultValue);
bool textToBool(const QString &text);
