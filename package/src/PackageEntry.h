#pragma once

#include <cstdint>
#include <string>

namespace ikat {

// What an archive entry of a package is, from its name. Files are later named from the parsed
// id (and a checked extension), never from the entry name itself.
struct PackageEntry
{
    enum Kind { Ignored, ModelDb, InfoDb, BarPicture, Geo, BarGeo, Texture };
    Kind kind = Ignored;
    uint64_t id = 0;
    std::string extension; // textures only, may be empty
};

// False for names that could reach outside a folder: absolute, drive-letter or ".." names.
bool isSafeEntryName(const std::string &name);

PackageEntry classifyEntry(const std::string &name);

// A whole decimal number of at most 20 digits that fits 64 bits.
bool parseDecimalId(const std::string &text, uint64_t &id);

} // namespace ikat
