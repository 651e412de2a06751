// The file's units as the interpreter needs them: metres per length unit and radians per
// plane-angle unit, read from the project's IfcUnitAssignment.
#pragma once

#include "../schema/NoCase.h"

#include <map>
#include <string>

namespace Stepweave {

class IfcEntity;

class QvUnitTable
{
public:
    QvUnitTable();

    // Reads the project's UnitsInContext; the last length (and plane-angle) unit whose factor
    // can be determined wins.
    void readUnits(IfcEntity *project);
    // The factor of a unit in metres (or radians) per unit; false when it cannot be determined.
    bool unitFactor(IfcEntity *unit, double &factor, int depth = 0) const;
    bool siUnitFactor(IfcEntity *unit, double &factor) const;
    bool conversionBasedUnitFactor(IfcEntity *unit, double &factor, int depth) const;

    double lengthFactor() const { return m_lengthFactor; }
    // Radians per plane-angle unit (1 without a declared unit).
    double planeAngleFactor() const { return m_planeAngleFactor; }

private:
    std::map<std::string, double, NoCaseLess> m_prefixFactors;
    double m_lengthFactor = 1.0;
    double m_planeAngleFactor = 1.0;
};

} // namespace Stepweave
