/*
 * Works out how many metres one length unit of the file stands for. metresPerUnit() goes from the
 * first project through its unit assignment to the first length unit, and unitFactor() resolves
 * that one, following conversion-based units down until an SI unit ends the chain.
 */
#include "document/IntakerLengthUnit.h"

#include "document/GIfcDocument.h"
#include "engine/GIfcEntities.h"
#include "engine/GIfcList.h"
#include "engine/GIfcValueHandle.h"

#include <cstring>

namespace IntakerLengthUnit {

namespace {

// Conversion-based units that refer to each other deeper than this are taken as a loop.
const int kMaxDepth = 16;

struct Prefix
{
    const char *name;
    double factor;
};

const Prefix kPrefixes[] = {
    {".EXA.", 1e18},  {".PETA.", 1e15},  {".TERA.", 1e12},   {".GIGA.", 1e9},
    {".MEGA.", 1e6},  {".KILO.", 1e3},   {".HECTO.", 1e2},   {".DECA.", 1e1},
    {".DECI.", 1e-1}, {".CENTI.", 1e-2}, {".MILLI.", 1e-3},  {".MICRO.", 1e-6},
    {".NANO.", 1e-9}, {".PICO.", 1e-12}, {".FEMTO.", 1e-15}, {".ATTO.", 1e-18}};

std::shared_ptr<GIfcEntity> referenced(const GIfcEntity &entity, const char *name)
{
    return entity.attribute(name)->asObject();
}

// The factor counts only when the result is true: the last step may store a zero or negative
// number before it returns false.
bool unitFactor(const GIfcEntity &unit, double &factor, int depth)
{
    // The first unit has depth 0, so an SI unit is still reached below 16 conversion-based ones; a
    // loop ends here instead of exhausting the stack.
    if (depth > kMaxDepth)
        return false;
    if (unit.instanceOf("IfcSIUnit")) {
        const std::string prefix = unit.attribute("Prefix")->enumerationText();
        if (prefix.empty()) {
            factor = 1.0;
            return true;
        }
        for (const Prefix &known : kPrefixes)
            if (prefix == known.name) {
                factor = known.factor;
                return true;
            }
        // An unknown prefix fails rather than passing for the plain unit, which would give a wrong
        // scale unnoticed.
        return false;
    }
    if (!unit.instanceOf("IfcConversionBasedUnit"))
        return false;
    const auto conversion = referenced(unit, "ConversionFactor");
    const auto component = conversion ? referenced(*conversion, "UnitComponent") : nullptr;
    double base = 1.0;
    if (!component || !unitFactor(*component, base, depth + 1))
        return false;
    // A foot given as 304.8 of a ".MILLI." unit becomes 304.8 * 0.001 = 0.3048. A missing or
    // non-numeric value reads as 0.0 and fails the test below.
    factor = conversion->attributeReal("ValueComponent") * base;
    return factor > 0.0;
}

} // namespace

double metresPerUnit(const GIfcDocument &document)
{
    const auto projects = document.findEntities("IfcProject");
    // As the engine scales geometry: millimetres without project, metres unless it says else.
    if (projects->count() < 1)
        return 0.001;
    const auto project = projects->at(0);
    const auto assignment = project ? referenced(*project, "UnitsInContext") : nullptr;
    const auto units = assignment ? assignment->attribute("Units")->asList() : nullptr;
    const int total = units ? units->count() : 0;
    for (int i = 0; i < total; ++i) {
        const auto unit = units->item(i)->asObject();
        if (!unit || unit->attribute("UnitType")->enumerationText() != ".LENGTHUNIT.")
            continue;
        double factor = 1.0;
        // The first length unit decides: when it cannot be resolved the answer is metres, and
        // later units are not tried.
        return unitFactor(*unit, factor, 0) ? factor : 1.0;
    }
    return 1.0;
}

} // namespace IntakerLengthUnit
