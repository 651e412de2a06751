// The importer's write calls into a model package: each converts the 8-bit texts to UTF-16 and
// makes one fixed sequence of package calls with the importer's constants (trade 13, empty
// categories, shown properties, the first quantity list). A create call whose model is missing
// yields null and makes no set call.
#pragma once

#include <iKAT.h>

#include <cstdint>
#include <string>

class GIfcValue;

class IntakerPackageWriter
{
public:
    // model: the variable holding the model handle, read at each call.
    explicit IntakerPackageWriter(_IW_STRUCT *const *model)
        : m_model(model)
    {}

    static const int32_t kTrade = 13;

    _IW_STRUCT *createSourceFile(const std::string &fileName) const;
    _IW_STRUCT *createFloorGroup(const std::string &name) const;
    _IW_STRUCT *createFloor(const std::string &name, double structuralElevation,
                            double architecturalElevation, double height, bool firstFloor,
                            _IW_STRUCT *floorGroup) const;
    _IW_STRUCT *createEdo(const std::string &name, const std::string &modelKey,
                          int32_t elementTypeId, _IW_STRUCT *floor, _IW_STRUCT *parentEdo,
                          _IW_STRUCT *sourceFile) const;
    _IW_STRUCT *createElement(const std::string &name, int32_t elementTypeId, _IW_STRUCT *floor,
                              _IW_STRUCT *sourceFile) const;
    bool registerNonstandardTrade() const;
    bool registerElementType(int32_t elementTypeId, const std::string &name,
                             const std::string &displayName) const;

    static void addEdoAttribute(_IW_STRUCT *edo, const std::string &name,
                                const std::string &displayName, const GIfcValue &value,
                                int32_t orderNumber);
    static void addEdoQuantity(_IW_STRUCT *edo, const std::string &description,
                               const std::string &code, double quantity, const std::string &unit);
    static void addEdoQuantityMm(_IW_STRUCT *edo, const std::u16string &description,
                                 const std::u16string &code, double quantity);
    static void addElementAttribute(_IW_STRUCT *element, const std::string &name,
                                    const GIfcValue &value);

private:
    _IW_STRUCT *model() const { return m_model ? *m_model : nullptr; }

    _IW_STRUCT *const *m_model;
};
