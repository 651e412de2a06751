#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ikat {

struct CatalogueElementType;

struct CatalogueTrade
{
    int32_t id = 0;
    std::u16string name;
    std::u16string displayName;
    std::vector<CatalogueElementType *> elementTypes; // in registration order
};

struct CatalogueElementType
{
    int32_t id = 0;
    std::u16string name;
    std::u16string displayName;
    std::u16string category;
    CatalogueTrade *trade = nullptr;
};

// The trades and element types of one model, keyed by ascending id. Texts are stored trimmed;
// registering an id again leaves the earlier record.
class Catalogue
{
public:
    CatalogueTrade *addTrade(int32_t id, const std::u16string &name,
                             const std::u16string &displayName);
    CatalogueElementType *addElementType(int32_t id, const std::u16string &name,
                                         const std::u16string &displayName,
                                         const std::u16string &category, CatalogueTrade *trade);
    void addBuiltIns();

    CatalogueTrade *trade(int32_t id) const;
    CatalogueElementType *elementType(int32_t id) const;
    // The trade an EDO of this element type is filed under: 100 for types not catalogued.
    int32_t tradeOfElementType(int32_t elementTypeId) const;

    const std::map<int32_t, std::unique_ptr<CatalogueTrade>> &trades() const { return m_trades; }
    const std::map<int32_t, std::unique_ptr<CatalogueElementType>> &elementTypes() const
    {
        return m_elementTypes;
    }

private:
    std::map<int32_t, std::unique_ptr<CatalogueTrade>> m_trades;
    std::map<int32_t, std::unique_ptr<CatalogueElementType>> m_elementTypes;
};

} // namespace ikat
