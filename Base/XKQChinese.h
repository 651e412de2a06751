// Chinese numerals, upper-case Chinese amounts and pinyin initials.
#pragma once

#include <QString>

// 1 to 99 as tens and ones words ("二十三"); any other number gives an empty text.
QString chineseSmallNumber(int n);
// The numeral of a value whose 15-digit text has no exponent ("一百零一", "二十点五");
// other values come back as their plain number text.
QString chineseNumber(double value);
// The amount as written on invoices ("壹仟零壹元零壹分"); amounts of 10^16 and more, and
// values that are not finite, give an empty text.
QString chineseCurrency(double value);
// Each GB2312 level-1 character replaced by its capital pinyin initial; ASCII kept, every
// other character dropped.
QString pinyinInitials(const QString &text);
// The initial of a level-1 code (first byte - 160) * 100 + (second byte - 160), or "".
QString pinyinInitialOfCode(int code);
