// Lists of 8-bit strings: join, split, tokenize, look-up.
#pragma once

#include "vtString.h"

#include <vector>

namespace vtutil {

using vtStringList = std::vector<vtString>;

vtString join(const vtStringList &strings, char separator);
// Empty fields between separators are kept; none is added after a final separator.
void split(const char *text, char separator, vtStringList &out);
// Runs of delimiters give no empty fields. Re-entrant; NULs are written into the text where
// the fields end, as strtok does.
void tokenize(char *text, const char *delimiters, vtStringList &out);
int indexIn(const vtStringList &strings, const char *text);

} // namespace vtutil
