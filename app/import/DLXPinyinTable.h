// The syllable table of the Chinese rows of GB2312 (generated into DLXPinyinTable.cpp).
#pragma once

namespace dlxpinyin {

constexpr int kFirstRow = 16;
constexpr int kLastRow = 87;
constexpr int kRowCount = kLastRow - kFirstRow + 1;
constexpr int kCellCount = 94;
constexpr int kSyllableCount = 400;

// kSyllables[0] is "?", the answer for a code that no character has.
extern const char *const kSyllables[kSyllableCount];
// Indexed by (row - kFirstRow) * kCellCount + cell - 1.
extern const unsigned short kSyllableOfCode[kRowCount * kCellCount];

} // namespace dlxpinyin
