// Pinyin of Chinese text: the syllables or initials of a name's characters, used as the codes of
// buildings ("1号楼" gives "1HL").
#pragma once

#include <QString>

#include <string>

struct PinyinOptions
{
    bool initialsOnly = true;
    // The first letter stays upper case; otherwise it is lowered.
    bool upperFirst = true;
    // The other letters stay upper case; otherwise they are lowered.
    bool upperRest = true;
    // A '/' after every converted character and every copied byte.
    bool slashAfterEach = false;
};

// Upper-case initials without separators: what every building code uses.
const PinyinOptions &defaultPinyinOptions();

// The upper-case syllable of a GB2312 row-cell code (row * 100 + cell); "?" for a code that
// holds no Chinese character.
std::string pinyinSyllable(unsigned code);

// Chinese characters become their syllables (or initials), ASCII stays as it is, any other
// character becomes "?".
QString toPinyin(const PinyinOptions &options, const QString &text);
