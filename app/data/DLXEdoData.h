// One EDO of the open project in memory: its record, its decoded bodies and its child EDOs.
// What places the EDO (its id, parent, floor, element, element type and chunk) is read once,
// when it is loaded: the 3D view asks for it of every element at every visibility pass, and a
// loaded EDO keeps its place (a new revision loads new EDOs). The other accessors read the
// record at every call.
#pragma once

#include "DLXEdoBody.h"
#include "TVQRecord.h"

#include <vector>

class DLXEdoData
{
public:
    explicit DLXEdoData(const TVQRecord &record);

    quint64 edoId() const { return m_edoId; }
    quint64 parentId() const { return m_parentId; } // 0 for a top-level EDO
    quint64 elementTypeId() const { return m_elementTypeId; }
    quint64 elementId() const { return m_elementId; }
    quint64 floorId() const { return m_floorId; }
    quint64 chunkId() const { return m_chunkId; }
    quint64 bodyInfoOffset() const;
    int bodyNum() const;

    const TVQRecord &record() const { return m_record; }

    DLXMatrix m_transform = identityMatrix();
    std::vector<DLXEdoBody> m_bodies;
    std::vector<DLXEdoData *> m_children; // not owned
    bool m_isDrawing = false;             // the bodies hold 2D curves of a drawing

private:
    TVQRecord m_record;
    quint64 m_edoId;
    quint64 m_parentId;
    quint64 m_elementTypeId;
    quint64 m_elementId;
    quint64 m_floorId;
    quint64 m_chunkId;
};
