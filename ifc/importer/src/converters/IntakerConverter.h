// The skeleton shared by the three converters: a visitor of the document's tree that writes a
// source file for the document, a floor group per building, a floor per storey and an EDO per
// element, each element converted once however many parents list it.
#pragma once

#include "converters/IntakerPackageWriter.h"
#include "document/GIfcObjectVisitor.h"

#include <intaker/Intaker.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class GIfcElement;
class GIfcObject;
class GIfcPropertySet;
class GIfcPropertySingleValue;
class GIfcTypeObject;

class IntakerConverter : public GIfcObjectVisitor
{
public:
    IntakerConverter(_IW_STRUCT *const *model, const IntakerConversionParameters *parameters,
                     const IntakerProgress &progress);

    void setProgressMaximum(int maximum) { m_progressMaximum = maximum; }

    bool enter(GIfcObject &object) override;
    bool leave(GIfcObject &object) override;

protected:
    // Converts an element entered for the first time; the result lets the walk go into it.
    virtual bool enterElement(GIfcElement &element) = 0;

    void report(int position, int maximum, int step) const;
    _IW_STRUCT *floorOf(const GIfcObject &object) const;
    // The element type made from the element's IFC class, registered under trade 13 once.
    int32_t classElementType(const GIfcObject &object, bool assemblyType = false);
    // A new EDO with the element's key, name and geometry; the element's blob is let go once
    // the package holds it.
    _IW_STRUCT *createEdo(GIfcElement &element, const std::string &name, int32_t elementTypeId,
                          _IW_STRUCT *floor, _IW_STRUCT *parentEdo) const;
    // The EDO of an element under its tree parent's EDO, of the ruled element type or, for 0,
    // the class-based one; remembered for the element's parts.
    _IW_STRUCT *createChildEdo(GIfcElement &element, int32_t ruledElementTypeId);
    // The EDO of a converted object, null when none.
    _IW_STRUCT *edoOf(const GIfcObject *object) const;
    void rememberEdo(const GIfcObject &object, _IW_STRUCT *edo);

    const IntakerConversionParameters *parameters() const { return m_parameters; }
    const IntakerPackageWriter &writer() const { return m_writer; }
    _IW_STRUCT *sourceFile() const { return m_sourceFile; }

private:
    void registerType(int32_t elementTypeId, const std::string &name);

    IntakerPackageWriter m_writer;
    const IntakerConversionParameters *m_parameters;
    IntakerProgress m_progress;
    int m_progressCounter = 0;
    int m_progressMaximum = 0;
    _IW_STRUCT *m_sourceFile = nullptr;
    _IW_STRUCT *m_floorGroup = nullptr;
    std::map<int32_t, _IW_STRUCT *> m_floors;
    std::unordered_map<int32_t, _IW_STRUCT *> m_edos;
    std::unordered_set<int32_t> m_converted;
    std::set<int32_t> m_registeredTypes;
    bool m_tradeRegistered = false;
    // Storey elevations are in the file's length unit; floors take metres.
    double m_metresPerLengthUnit = 0.001;
};

// Single-value properties of property sets (never element quantities), in order; setName null
// takes every set.
namespace IntakerProperties {

using PropertyVisit = std::function<void(const GIfcPropertySet &, const GIfcPropertySingleValue &)>;
using SetVisit = std::function<void(const GIfcPropertySet &)>;

// The object's property sets themselves, in order.
void forEachSet(const GIfcObject &object, const char *setName, const SetVisit &visit);

void forEach(const GIfcObject &object, const char *setName, const PropertyVisit &visit);
// The same over a type object's own property sets.
void forEach(const GIfcTypeObject &typeObject, const char *setName, const PropertyVisit &visit);

} // namespace IntakerProperties
