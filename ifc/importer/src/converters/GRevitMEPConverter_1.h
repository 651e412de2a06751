// Converter of Revit building-services files: element types by the system text of the
// element's properties, sizes and lengths of pipe, duct and cable-tray segments as properties
// and quantities, the dimension and identity property sets of every element.
#pragma once

#include "converters/IntakerConverter.h"

class GIfcPropertySingleValue;

class GRevitMEPConverter_1 : public IntakerConverter
{
public:
    using IntakerConverter::IntakerConverter;

protected:
    bool enterElement(GIfcElement &element) override;

private:
    struct Orders
    {
        int32_t segment = 100;
        int32_t dimension = 100;
        int32_t identity = 200;
    };

    static void writeSystem(_IW_STRUCT *edo, const GIfcElement &element, Orders &orders);
    static void writeSegment(_IW_STRUCT *edo, const GIfcElement &element, Orders &orders,
                             bool splitSizes, bool ellipticSizes);
    static void writeSet(_IW_STRUCT *edo, const GIfcElement &element, const char *setName,
                         int32_t &order);
};
