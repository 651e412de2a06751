/*
 * Takes the project's tables once at construction and follows the references between their
 * records. The static helpers pass emptiness along: an empty record yields id 0, and id 0 yields
 * an empty record again, so look-ups can be nested without a check between the steps. material()
 * and edoOrEdoOfSlice() are built from such nested calls.
 */
#include "DLXEdoTreeRecords.h"

#include "DLXAppPaths.h"
#include "DLXProject.h"
#include "TVQRecordList.h"

DLXEdoTreeRecords::DLXEdoTreeRecords(const DLXProject &project)
    : m_edo(project.table(QStringLiteral("EDO")))
    , m_slicedEdo(project.table(QStringLiteral("SlicedEDO")))
    , m_floor(project.table(QStringLiteral("Floor")))
    , m_building(project.table(QStringLiteral("Building")))
    , m_elementType(project.table(QStringLiteral("ElementType")))
    , m_specialty(project.table(QStringLiteral("Specialty")))
    , m_element(project.table(QStringLiteral("Element")))
    , m_material(project.table(QStringLiteral("Material")))
    , m_textureMap(project.table(QStringLiteral("TextureMap")))
    , m_texture(project.table(QStringLiteral("Texture")))
{}

TVQRecord DLXEdoTreeRecords::byUniqueId(const TVQTable &table, quint64 uniqueId)
{
    // Id 0 means no reference here, so the table is not asked for it.
    return table.isEmpty() || uniqueId == 0 ? TVQRecord() : table.recordByUniqueId(uniqueId);
}

QString DLXEdoTreeRecords::text(const TVQRecord &record, const QString &field)
{
    return record.isEmpty() ? QString() : record.asString(field);
}

quint64 DLXEdoTreeRecords::id(const TVQRecord &record, const QString &field)
{
    return record.isEmpty() ? 0 : record.asUInt64(field);
}

std::vector<TVQRecord> DLXEdoTreeRecords::select(const TVQTable &table, const QString &filter)
{
    std::vector<TVQRecord> records;
    if (table.isEmpty())
        return records;
    const TVQRecordList list = table.selectRecords(filter);
    const int count = list.count();
    records.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        records.push_back(list.recordAt(i));
    return records;
}

TVQRecord DLXEdoTreeRecords::elementType(quint64 code) const
{
    if (m_elementType.isEmpty())
        return TVQRecord();
    // The code is matched against the ElementTypeID field, not against the record's unique id as
    // in the other look-ups.
    return m_elementType.locate(QStringLiteral("ElementTypeID"), QVariant(qint64(code)));
}

TVQRecord DLXEdoTreeRecords::edoOrEdoOfSlice(quint64 id) const
{
    const TVQRecord own = edo(id);
    if (!own.isEmpty())
        return own;
    // If sliced EDO 12 has EDOID 5, id 12 gives EDO 5. An id found in neither table becomes id 0
    // and so an empty record. The parameter hides the id() method, hence this->.
    return edo(this->id(slicedEdo(id), QStringLiteral("EDOID")));
}

DLXEdoTreeMaterial DLXEdoTreeRecords::material(const TVQRecord &edo) const
{
    DLXEdoTreeMaterial shown;
    const TVQRecord type = elementType(id(edo, QStringLiteral("ElementTypeID")));
    const TVQRecord material = byUniqueId(m_material, id(type, QStringLiteral("TextureMaterialID")));
    if (material.isEmpty())
        return shown;
    shown.name = material.asString(QStringLiteral("Name"));
    if (material.asInteger(QStringLiteral("MaterialType")) == 1) {
        shown.plainColour = true;
        // Only the low 24 bits are kept: 0xFF102030 becomes 0x102030.
        shown.rgb = quint32(material.asInt64(QStringLiteral("DiffuseColor")) & 0xFFFFFF);
        return shown;
    }
    if (m_textureMap.isEmpty())
        return shown;
    // An empty map record gives texture id 0, then an empty image name, and the picture path stays
    // empty while the name is still returned.
    const TVQRecord map =
        m_textureMap.locate(QStringLiteral("MaterialID"), QVariant(qint64(material.uniqueId())));
    const QString image = text(byUniqueId(m_texture, id(map, QStringLiteral("TextureID"))),
                               QStringLiteral("ImageName"));
    if (!image.isEmpty())
        shown.picturePath = materialFilePath(image);
    return shown;
}
