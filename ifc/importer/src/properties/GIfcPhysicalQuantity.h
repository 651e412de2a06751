// Element quantities; each kind reads its own value attribute.
#pragma once

#include "objects/GIfcEntity.h"

// Holds what the quantity kinds share: when the value is read, kept and made part of the key. A
// kind supplies only readValue(), which value() calls each time until the quantity is kept.
class GIfcPhysicalQuantity : public GIfcEntity
{
    GIFC_DECLARE_NODE
public:
    using GIfcEntity::GIfcEntity;

    // Keeps its value.
    void keepAndRelease() override;
    // Name and value.
    std::string sharingKey() const override;
    // The quantity as the file states it, no unit applied; 0.0 when unset.
    double value() const { return isKept() ? m_keptValue : readValue(); }

protected:
    // The base class knows no value attribute, so a quantity of no particular kind reads 0.0.
    virtual double readValue() const { return 0.0; }

private:
    // Meaningful only once isKept() is true; until then value() does not look at it.
    double m_keptValue = 0.0;
};

#define GIFC_QUANTITY_CLASS(Name, Attribute)                                                       \
    class G##Name : public GIfcPhysicalQuantity                                                    \
    {                                                                                              \
        GIFC_DECLARE_NODE                                                                          \
    public:                                                                                        \
        using GIfcPhysicalQuantity::GIfcPhysicalQuantity;                                          \
                                                                                                   \
    protected:                                                                                     \
        double readValue() const override { return attributeReal(Attribute); }                     \
    };

// A further kind also needs a GIFC_DEFINE_NODE line and an entry in the registry's node list;
// without the entry its entities become plain GIfcEntity objects that have no value().
GIFC_QUANTITY_CLASS(IfcQuantityLength, "LengthValue")
GIFC_QUANTITY_CLASS(IfcQuantityArea, "AreaValue")
GIFC_QUANTITY_CLASS(IfcQuantityVolume, "VolumeValue")
GIFC_QUANTITY_CLASS(IfcQuantityCount, "CountValue")
GIFC_QUANTITY_CLASS(IfcQuantityWeight, "WeightValue")
GIFC_QUANTITY_CLASS(IfcQuantityTime, "TimeValue")

#undef GIFC_QUANTITY_CLASS
