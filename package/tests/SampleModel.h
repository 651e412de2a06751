#pragma once

// A model that touches every table of a package: two source files, two floors, three trades,
// element and EDO properties, quantities, costs, a bar with a picture, rebar geometry,
// textures and extension data. Some ids are fixed to known values (top bit set included).

#include "PackageTestSupport.h"

namespace ikattest {

extern const double kIdentity[16];

struct SampleModel
{
    void build(_IW_STRUCT *model, const fs::path &work);

    _IW_STRUCT *file1, *file2, *group, *floor1, *floor2, *element;
    _IW_STRUCT *wall, *beam, *odd, *extra, *loose;
    _IW_STRUCT *parentCost, *cost, *bar;
    uint64_t texture = 0;
    std::string wallQrCode; // the QR code keeps the id the EDO was created with
};

} // namespace ikattest
