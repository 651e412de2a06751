/*
 * Copies a quantity's value when it is kept, so that value() and the sharing key then work from
 * the copy.
 */
#include "properties/GIfcPhysicalQuantity.h"

GIFC_DEFINE_NODE(IfcPhysicalQuantity, 20043, GIfcEntity)
GIFC_DEFINE_NODE(IfcQuantityLength, 20044, GIfcPhysicalQuantity)
GIFC_DEFINE_NODE(IfcQuantityArea, 20045, GIfcPhysicalQuantity)
GIFC_DEFINE_NODE(IfcQuantityVolume, 20046, GIfcPhysicalQuantity)
GIFC_DEFINE_NODE(IfcQuantityCount, 20047, GIfcPhysicalQuantity)
GIFC_DEFINE_NODE(IfcQuantityWeight, 20048, GIfcPhysicalQuantity)
GIFC_DEFINE_NODE(IfcQuantityTime, 20049, GIfcPhysicalQuantity)

void GIfcPhysicalQuantity::keepAndRelease()
{
    if (isKept())
        return;
    // Read while value() still goes to the attribute; once kept, value() returns this copy.
    m_keptValue = readValue();
    GIfcEntity::keepAndRelease();
}

std::string GIfcPhysicalQuantity::sharingKey() const
{
    // Empty until kept, since the key is built from kept data.
    if (!isKept())
        return std::string();
    std::string key = keptTypeAndName();
    appendBytes(key, m_keptValue);
    return key;
}
