// The file's units as the interpreter needs them: metres per length unit and radians per
// plane-angle unit, read from the project's IfcUnitAssignment.
#pragma once

#include <string_view>

namespace Stepweave {

class IfcEntity;

// The factor of an SI prefix (".MILLI." 1e-3, compared ignoring case); false for any other text.
bool siPrefixFactor(std::string_view prefix, double &factor);

class QvUnitTable
{
public:
    // Reads the project's UnitsInContext; the last length (and plane-angle) unit whose factor
    // can be determined wins.
    void readUnits(IfcEntity *project);
    // The factor of a unit in metres (or radians) per unit; false when it cannot be determined.
    bool unitFactor(IfcEntity *unit, double &factor, int depth = 0) const;
    bool siUnitFactor(IfcEntity *unit, double &factor) const;
    bool conversionBasedUnitFactor(IfcEntity *unit, double &factor, int depth = 0) const;

    double lengthFactor() const { return m_lengthFactor; }
    // Radians per plane-angle unit (1 without a declared unit).
    double planeAngleFactor() const { return m_planeAngleFactor; }

private:
    double m_lengthFactor = 1.0;
    double m_planeAngleFactor = 1.0;
};

} // namespace Stepweave
