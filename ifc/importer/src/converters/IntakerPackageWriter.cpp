#include "converters/IntakerPackageWriter.h"

#include "engine/GIfcValue.h"
#include "text/IntakerText.h"

using IntakerText::toWide;

_IW_STRUCT *IntakerPackageWriter::createSourceFile(const std::string &fileName) const
{
    _IW_STRUCT *file = iwCreateSourceFile(model());
    if (file)
        iwSourceFileSet(file, toWide(fileName).c_str());
    return file;
}

_IW_STRUCT *IntakerPackageWriter::createFloorGroup(const std::string &name) const
{
    _IW_STRUCT *group = iwCreateFloorGroup(model());
    if (group)
        iwFloorGroupSet(group, toWide(name).c_str(), nullptr);
    return group;
}

_IW_STRUCT *IntakerPackageWriter::createFloor(const std::string &name, double structuralElevation,
                                              double architecturalElevation, double height,
                                              bool firstFloor, _IW_STRUCT *floorGroup) const
{
    _IW_STRUCT *floor = iwCreateFloor(model());
    if (floor)
        iwFloorSet(floor, toWide(name).c_str(), 0, structuralElevation, architecturalElevation,
                   height, firstFloor, floorGroup);
    return floor;
}

_IW_STRUCT *IntakerPackageWriter::createEdo(const std::string &name, const std::string &modelKey,
                                            int32_t elementTypeId, _IW_STRUCT *floor,
                                            _IW_STRUCT *parentEdo, _IW_STRUCT *sourceFile) const
{
    _IW_STRUCT *edo = iwCreateEDO(model());
    if (!edo)
        return nullptr;
    const std::u16string wideName = toWide(name);
    iwEDOSet(edo, wideName.c_str(), toWide(modelKey).c_str(), elementTypeId, floor, parentEdo,
             sourceFile);
    iwEDOSetAttribute(edo, u"Name", u"名称", u"", 0, wideName.c_str(), wideName.c_str(), true, 0);
    return edo;
}

_IW_STRUCT *IntakerPackageWriter::createElement(const std::string &name, int32_t elementTypeId,
                                                _IW_STRUCT *floor, _IW_STRUCT *sourceFile) const
{
    _IW_STRUCT *element = iwCreateElement(model());
    if (element)
        iwElementSet(element, toWide(name).c_str(), u"", elementTypeId, floor, sourceFile);
    return element;
}

bool IntakerPackageWriter::registerNonstandardTrade() const
{
    return iwRegisterElementTrade(model(), kTrade, u"Nonstandard", u"非标准");
}

bool IntakerPackageWriter::registerElementType(int32_t elementTypeId, const std::string &name,
                                               const std::string &displayName) const
{
    return iwRegisterElementType(model(), elementTypeId, toWide(name).c_str(),
                                 toWide(displayName).c_str(), u"", kTrade);
}

void IntakerPackageWriter::addEdoAttribute(_IW_STRUCT *edo, const std::string &name,
                                           const std::string &displayName, const GIfcValue &value,
                                           int32_t orderNumber)
{
    if (!edo)
        return;
    const std::u16string text = toWide(value.toText());
    iwEDOSetAttribute(edo, toWide(name).c_str(), toWide(displayName).c_str(), u"",
                      value.packageValueType(), text.c_str(), text.c_str(), true, orderNumber);
}

void IntakerPackageWriter::addEdoQuantity(_IW_STRUCT *edo, const std::string &description,
                                          const std::string &code, double quantity,
                                          const std::string &unit)
{
    if (!edo)
        return;
    iwEDOSetQuantity(edo, toWide(code).c_str(), toWide(description).c_str(), quantity,
                     toWide(unit).c_str(), 0, u"", true);
}

void IntakerPackageWriter::addEdoQuantityMm(_IW_STRUCT *edo, const std::u16string &description,
                                            const std::u16string &code, double quantity)
{
    if (!edo)
        return;
    iwEDOSetQuantity(edo, code.c_str(), description.c_str(), quantity, u"mm", 0, u"", true);
}

void IntakerPackageWriter::addElementAttribute(_IW_STRUCT *element, const std::string &name,
                                               const GIfcValue &value)
{
    if (!element)
        return;
    const std::u16string wideName = toWide(name);
    iwElementSetAttribute(element, wideName.c_str(), wideName.c_str(), u"",
                          value.packageValueType(), toWide(value.toText()).c_str(), true, 0);
}
