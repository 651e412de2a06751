/*
 * Turns an element met in the walk into an EDO and hangs attributes and quantities on it.
 * enterElement creates the EDO and then passes one Orders value through the write steps, so
 * attribute numbers run on from step to step. The class of the element's type object decides
 * whether sizes are read as those of a segment or the dimension set is copied as it stands.
 * writeSystem has to run first, because it moves the starting numbers of the later steps.
 */
#include "converters/GRevitMEPConverter_1.h"

#include "objects/GIfcElement.h"
#include "objects/GIfcTypeObjectClasses.h"
#include "properties/GIfcProperty.h"
#include "properties/GIfcPropertySetDefinition.h"
#include "properties/IntakerPropertyPaths.h"
#include "rules/IntakerRules.h"
#include "text/IntakerText.h"

namespace {

const char *const kMaterial = "机械.材质";
const char *const kSize = "尺寸标注.尺寸";
const char *const kLength = "尺寸标注.长度";
const char *const kDimensionSet = "尺寸标注";
const char *const kIdentitySet = "标识数据";

// One property of a segment and the quantity that follows it.
void writeSizeValue(_IW_STRUCT *edo, const char *name, const char *shown, const char *code,
                    const GIfcValue &value, int32_t &order)
{
    // The attribute keeps the value as it came, while the quantity needs a number and is labelled
    // mm without any conversion here.
    IntakerPackageWriter::addEdoAttribute(edo, name, shown, value, order++);
    IntakerPackageWriter::addEdoQuantity(edo, shown, code, value.toReal(), "mm");
}

// A size of two parts: both properties as texts, then both quantities.
bool writeSizePair(_IW_STRUCT *edo, const std::string &size, const char *separator,
                   const char *const names[4], const char *const codes[2], int32_t &order)
{
    // The count is checked before anything is written, so a refused size leaves the EDO and the
    // order untouched and the caller can try another separator. "400x200" gives Width 400 and
    // Height 200, then the quantities KD 400 and GD 200; "400" alone is refused.
    const auto parts = IntakerText::split(size, separator);
    if (parts.size() != 2)
        return false;
    // names holds pairs, the attribute name at 2 * i and the shown text at 2 * i + 1; the shown
    // text also names the quantity below.
    for (int i = 0; i < 2; ++i)
        IntakerPackageWriter::addEdoAttribute(edo, names[2 * i], names[2 * i + 1],
                                              GIfcValue::fromText(parts[i]), order++);
    for (int i = 0; i < 2; ++i)
        IntakerPackageWriter::addEdoQuantity(edo, names[2 * i + 1], codes[i],
                                             IntakerText::toReal(parts[i]), "mm");
    return true;
}

} // namespace

void GRevitMEPConverter_1::writeSystem(_IW_STRUCT *edo, const GIfcElement &element, Orders &orders)
{
    // The paths are tried in this order and the first property present wins, even if its text is
    // empty.
    for (const char *path : {IntakerPropertyPaths::kSystemType, IntakerPropertyPaths::kSystemName,
                             IntakerPropertyPaths::kComment}) {
        if (const auto property = element.findProperty(path)) {
            IntakerPackageWriter::addEdoAttribute(edo, "System", "系统", property->value(), 100);
            // The system has taken number 100, so the next attribute starts at 101. Without a
            // system both counters stay at 100.
            orders.segment = orders.dimension = 101;
            return;
        }
    }
}

void GRevitMEPConverter_1::writeSegment(_IW_STRUCT *edo, const GIfcElement &element, Orders &orders,
                                        bool splitSizes, bool ellipticSizes)
{
    static const char *const rectangular[4] = {"Width", "宽度", "Height", "高度"};
    static const char *const rectangularCodes[2] = {"KD", "GD"};
    static const char *const elliptic[4] = {"Elliptic Width", "椭圆宽度", "Elliptic Height",
                                            "椭圆高度"};
    static const char *const ellipticCodes[2] = {"TYKD", "TYGD"};
    if (!splitSizes) {
        if (const auto material = element.findProperty(kMaterial))
            IntakerPackageWriter::addEdoAttribute(edo, "Material", "材质", material->value(),
                                                  orders.segment++);
    }
    if (const auto size = element.findProperty(kSize)) {
        const std::string &text = size->valueText();
        // The && and || stop early: "/" is tried only after "x" has failed, and only for ducts. A
        // pipe size is never split.
        const bool paired =
            splitSizes &&
            (writeSizePair(edo, text, "x", rectangular, rectangularCodes, orders.segment) ||
             (ellipticSizes &&
              writeSizePair(edo, text, "/", elliptic, ellipticCodes, orders.segment)));
        // A size that is no pair is kept whole as a diameter. This also takes in a "/" size on a
        // cable carrier, where ellipticSizes is false.
        if (!paired)
            writeSizeValue(edo, "Diameter", "直径", "ZJ", size->value(), orders.segment);
    }
    // With a system and a size of 400x200, width and height take 101 and 102 and the length gets
    // 103.
    if (const auto length = element.findProperty(kLength))
        writeSizeValue(edo, "Lenght", "长度", "CD", length->value(), orders.segment);
}

void GRevitMEPConverter_1::writeSet(_IW_STRUCT *edo, const GIfcElement &element,
                                    const char *setName, int32_t &order)
{
    const auto write = [&](const GIfcPropertySet &, const GIfcPropertySingleValue &property) {
        const std::string &name = property.propertyName();
        IntakerPackageWriter::addEdoAttribute(edo, name, name, property.value(), order++);
    };
    // The element's own set comes first and the type's set of the same name continues the
    // numbering. A property present in both is written twice, under different numbers.
    IntakerProperties::forEach(element, setName, write);
    if (const auto &typeObject = element.typeObject())
        IntakerProperties::forEach(*typeObject, setName, write);
}

bool GRevitMEPConverter_1::enterElement(GIfcElement &element)
{
    // A rule result of 0 makes createChildEdo fall back to the class-based type, which is also
    // what happens without parameters.
    _IW_STRUCT *edo = createChildEdo(
        element, parameters() ? IntakerRules::ruleBySystemText(*parameters(), element) : 0);
    Orders orders;
    writeSystem(edo, element, orders);
    const GIfcTypeObject *typeObject = element.typeObject().get();
    if (isA<GIfcPipeSegmentType>(typeObject)) {
        writeSegment(edo, element, orders, false, false);
    } else if (isA<GIfcDuctSegmentType>(typeObject)) {
        writeSegment(edo, element, orders, true, true);
    } else if (isA<GIfcCableCarrierSegmentType>(typeObject)) {
        writeSegment(edo, element, orders, true, false);
    } else {
        writeSet(edo, element, kDimensionSet, orders.dimension);
        IntakerPackageWriter::addEdoQuantity(edo, "数量", "SL", 1.0, "个");
    }
    // Identity attributes count from 200 on their own counter, which writeSystem leaves alone.
    writeSet(edo, element, kIdentitySet, orders.identity);
    return true;
}
