// Converter of MagiCAD building-services files: element types by the element's system group,
// every single-value property with MagiCAD's names shown in Chinese, quantities from the
// project's IFC code table and duct connection sizes, and a count on every EDO.
#pragma once

#include "converters/IntakerConverter.h"
#include "text/IntakerText.h"

#include <map>
#include <string>

class GMagiCADConverter_1 : public IntakerConverter
{
public:
    GMagiCADConverter_1(_IW_STRUCT *const *model, const IntakerConversionParameters *parameters,
                        const IntakerProgress &progress);

protected:
    bool enterElement(GIfcElement &element) override;

private:
    std::string displayName(const std::string &propertyName) const;
    void addCodeQuantities(_IW_STRUCT *edo, const std::string &key, const GIfcValue &value) const;

    std::map<std::string, std::string, IntakerText::AsciiNoCaseLess> m_displayNames;
};
