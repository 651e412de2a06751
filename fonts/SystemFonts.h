#pragma once

#include "GlyphelGlobal.h"

#include <string>
#include <vector>

namespace vmk {

// What the system knows of its fonts, asked of fontconfig.
class GLYPHEL_EXPORT SystemFonts
{
public:
    // Every folder fontconfig reads fonts from, sub-folders included (UTF-8 paths).
    static std::vector<std::string> folders();
    // The file of the best match for each pattern (fontconfig's pattern syntax), in order,
    // keeping only TrueType and TrueType-collection files.
    static std::vector<std::string> matchFiles(const std::vector<std::string> &patterns);
};

} // namespace vmk
