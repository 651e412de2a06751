// Grouping records of the Tekla converter: EDOs whose grouping key is equal share one package
// element, described by the named values of the first object that made the key.
#pragma once

#include "engine/GIfcValue.h"

#include <intaker/Intaker.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GIfcObject;

struct IntakerElementRecord
{
    std::string name;
    std::vector<std::pair<std::string, GIfcValue>> values;
    // Replaces the value under a known name in place, appends a new name.
    void set(const std::string &valueName, const GIfcValue &value);
    const GIfcValue *find(const std::string &valueName) const;
};

// The records of one conversion, by key (ordered byte by byte).
class IntakerElementCache
{
public:
    explicit IntakerElementCache(const IntakerConversionParameters *parameters)
        : m_parameters(parameters)
    {}

    // The record of an assembly of that element type; null when the type has no element rule.
    IntakerElementRecord *assemblyElementRecord(const GIfcObject &object, int32_t elementTypeId);
    // The record of a part of an assembly; null for type 0 or without element rule.
    IntakerElementRecord *partElementRecord(const GIfcObject &object, int32_t elementTypeId,
                                            int32_t parentElementTypeId);
    const std::map<std::string, std::unique_ptr<IntakerElementRecord>> &records() const
    {
        return m_records;
    }

private:
    IntakerElementRecord *record(const GIfcObject &object, int32_t elementTypeId,
                                 const std::string &keyStart);

    const IntakerConversionParameters *m_parameters;
    std::map<std::string, std::unique_ptr<IntakerElementRecord>> m_records;
};
