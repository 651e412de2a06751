// What the automatic floor creation of a building is asked for.
#pragma once

struct FloorAutoCreateSettings
{
    double FirstFloorHeight = 0.0;          // Height of the first floor (metres)
    double FirstBuildingHeight = 0.0;       // BuildingElevation of the first floor
    double FirstFloorStructureHeight = 0.0; // StructureElevation of the first floor
    double OverGroundHeight = 0.0;          // Height of every floor made above the first floor
    int OverGroundStart = 0;                // lowest floor number made above ground
    int OverGroundEnd = 0;                  // highest floor number made above ground
    double UnderGroundHeight = 0.0;         // Height of every basement made and of the base floor
    int UnderGroundStart = 0;               // first basement number made
    int UnderGroundEnd = 0;                 // last basement number made
};
