// The project tables the EDO tree reads, and the look-ups along its chains (EDO, floor,
// building; element type, specialty, material, texture). A missing table or record reads as
// an empty record, no rows, an empty text or id 0, so incomplete project data never stops a load.
#pragma once

#include "TVQRecord.h"
#include "TVQTable.h"

#include <QString>

#include <vector>

class DLXProject;

struct DLXEdoTreeMaterial
{
    QString name;
    bool plainColour = false;
    quint32 rgb = 0;      // 0xRRGGBB, for a plain colour
    QString picturePath;  // the texture picture otherwise; empty without one
};

class DLXEdoTreeRecords
{
public:
    DLXEdoTreeRecords() = default;
    explicit DLXEdoTreeRecords(const DLXProject &project);

    const TVQTable &edos() const { return m_edo; }
    const TVQTable &slicedEdos() const { return m_slicedEdo; }

    // By unique id; an empty record when the table or the record is missing.
    static TVQRecord byUniqueId(const TVQTable &table, quint64 uniqueId);
    static QString text(const TVQRecord &record, const QString &field);
    static quint64 id(const TVQRecord &record, const QString &field);
    // The records a filter selects, in table order; none from a missing table.
    static std::vector<TVQRecord> select(const TVQTable &table, const QString &filter);

    TVQRecord edo(quint64 edoId) const { return byUniqueId(m_edo, edoId); }
    TVQRecord slicedEdo(quint64 slicedEdoId) const { return byUniqueId(m_slicedEdo, slicedEdoId); }
    TVQRecord floor(quint64 floorId) const { return byUniqueId(m_floor, floorId); }
    TVQRecord building(quint64 buildingId) const { return byUniqueId(m_building, buildingId); }
    TVQRecord specialty(quint64 specialtyId) const { return byUniqueId(m_specialty, specialtyId); }
    TVQRecord element(quint64 elementId) const { return byUniqueId(m_element, elementId); }
    TVQRecord elementType(quint64 code) const;
    // The EDO's own record for an EDO id, else the EDO of a sliced EDO with that id.
    TVQRecord edoOrEdoOfSlice(quint64 id) const;
    // The material of the EDO's element type.
    DLXEdoTreeMaterial material(const TVQRecord &edo) const;

private:
    TVQTable m_edo;
    TVQTable m_slicedEdo;
    TVQTable m_floor;
    TVQTable m_building;
    TVQTable m_elementType;
    TVQTable m_specialty;
    TVQTable m_element;
    TVQTable m_material;
    TVQTable m_textureMap;
    TVQTable m_texture;
};
