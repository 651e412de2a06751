// The project's length unit, so that storey elevations become metres whatever unit the file
// measures in (the geometry the engine delivers is scaled the same way).
#pragma once

class GIfcDocument;

namespace IntakerLengthUnit {

// Metres per length unit of the file's project: 0.001 for millimetres, 1 for metres, 0.3048
// for feet; 1 for a project that states no length unit, 0.001 for a file without project.
double metresPerUnit(const GIfcDocument &document);

} // namespace IntakerLengthUnit
