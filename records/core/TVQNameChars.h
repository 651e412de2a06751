// The character tests that name validation rests on: no leading digit, and only letters,
// digits, "_" and Chinese characters.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

namespace tvq {

// "0" to "9" only; full-width digits are no digits here.
bool isDigitChar(QChar c);
// Every character is an ASCII letter or digit, "_" or a two-byte GBK character from 0xA1A1 up
// (lead byte above 0xA0, trail byte from 0xA1), the symbol rows included. Empty is true.
bool isNameWithChinese(const QString &text);
// The same test on a text's GBK bytes; a lead byte without its trail byte fails.
bool isNameWithChineseBytes(const QByteArray &gbk);

} // namespace tvq
