#pragma once

#include "GVectorPolyline.h"

// The border of a viewport: a polyline in every respect. No factory makes it, so it is stored
// as a polyline and reads back as one; its copies made by clone are polylines as well.
class PLOTWORK_EXPORT GVectorVPBorder : public GVectorPolyline
{
public:
    using GVectorPolyline::GVectorPolyline;
    ~GVectorVPBorder() override;
};
