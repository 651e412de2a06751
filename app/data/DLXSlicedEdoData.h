// A sliced EDO in memory: its record and the bodies cut from its EDO, by the index of the EDO
// body they were cut from.
#pragma once

#include "DLXDecodedBody.h"
#include "TVQRecord.h"

#include <map>

class DLXSlicedEdoData
{
public:
    explicit DLXSlicedEdoData(const TVQRecord &record);

    quint64 id() const;
    quint64 edoId() const;
    quint64 edoElementTypeId() const;
    quint64 edoFloorId() const;
    // The parent EDO's when the EDO is a child, else the EDO's own.
    quint64 elementTypeId() const;
    quint64 floorId() const;
    // The chunk of the EDO it was cut from.
    quint64 chunkId() const;

    const TVQRecord &record() const { return m_record; }

    std::map<int, DLXGeometryRef> m_bodies;

private:
    void loadBodies();
    TVQRecord edoRecord() const;
    TVQRecord ownerRecord() const;

    TVQRecord m_record;
};
