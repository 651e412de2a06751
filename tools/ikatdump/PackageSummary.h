#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What ikatdump reports about a package, gathered through the package library's read calls.
struct PackageSummary
{
    struct Floor
    {
        uint64_t id = 0;
        std::string name;
        int32_t index = 0;
        double elevation = 0;
    };
    struct SourceFile
    {
        uint64_t id = 0;
        std::string name;
        int32_t geoEdos = 0;
        std::map<int32_t, int> bodiesByKind; // distinct bodies its EDOs use, by body kind
    };

    std::vector<Floor> floors;
    std::vector<SourceFile> files;
    int elements = 0;
    int edos = 0;

    // Opens the package into extractFolder; false with a reason on failure.
    bool read(const std::u16string &package, const std::u16string &extractFolder,
              std::string &error);
    std::string text() const;
};

// A text of the package interface in UTF-8; a null text is the empty text.
std::string toUtf8(const char16_t *text);
