// The building selected for moving: its id and the box around its loaded floors.
#pragma once

#include <CReferenced.h>

#include <QtGlobal>

#include <array>
#include <limits>

class DLXBuildingCache : public vmk::CReferenced
{
public:
    explicit DLXBuildingCache(quint64 id = 0)
        : buildingId(id)
    {}

    quint64 buildingId;
    // Minimum X, Y, Z, then maximum X, Y, Z; empty until grown.
    std::array<float, 6> box{
        std::numeric_limits<float>::infinity(),  std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::infinity(),  -std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};

protected:
    ~DLXBuildingCache() override = default;
};
