// Converter of Tekla structural files: assemblies and their parts, with the Tekla property
// tables, EDO names from profile and material, parts lying in a storey attached to their
// assembly by position after the walk, and EDOs grouped into package elements.
#pragma once

#include "converters/IntakerConverter.h"
#include "converters/IntakerElementRecord.h"
#include "text/IntakerText.h"

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class GIfcPropertySet;
class GIfcPropertySingleValue;
struct GIfcTypeNode;

class GTeklaConverter_1 : public IntakerConverter
{
public:
    GTeklaConverter_1(_IW_STRUCT *const *model, const IntakerConversionParameters *parameters,
                      const IntakerProgress &progress);

    bool leave(GIfcObject &object) override;

    struct TableEntry
    {
        const char *displayName;
        int32_t order;
        bool quantity;
    };
    using PropertyTable = std::map<std::string, TableEntry, IntakerText::AsciiNoCaseLess>;

protected:
    bool enterElement(GIfcElement &element) override;

private:
    struct EdoEntry
    {
        _IW_STRUCT *edo = nullptr;
        int32_t elementTypeId = 0;
    };

    // A property of a set that the table names, with its row.
    struct TableMatch
    {
        const GIfcPropertySingleValue *property;
        const TableEntry *row;
    };

    int32_t elementType(const GIfcElement &element);
    std::string edoName(const GIfcElement &element) const;
    void writeProperties(_IW_STRUCT *edo, const GIfcElement &element, bool finalPass);
    // The set's properties that the table names, in the set's order; looked up once per set
    // and table, as a set is shared by many elements.
    const std::vector<TableMatch> &tableMatches(const GIfcPropertySet &set,
                                                const PropertyTable &table);
    void addToElement(IntakerElementRecord *record, _IW_STRUCT *edo, int32_t elementTypeId,
                      _IW_STRUCT *floor);
    void convertDeferred(GIfcElement &part);

    IntakerElementCache m_cache;
    std::unordered_map<int32_t, EdoEntry> m_edoEntries;
    std::unordered_map<std::string, EdoEntry> m_assemblies;
    std::vector<GIfcElement *> m_deferred;
    std::unordered_map<const IntakerElementRecord *, _IW_STRUCT *> m_elements;
    std::map<const GIfcTypeNode *, const PropertyTable *> m_tables;
    // The document holds its sets for the whole conversion, so their addresses are stable keys.
    std::map<std::pair<const GIfcPropertySet *, const PropertyTable *>, std::vector<TableMatch>>
        m_matches;
};
