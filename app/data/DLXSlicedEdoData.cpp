/*
 * Reads a sliced EDO's ids from the records at each call, while the cut bodies are decoded just
 * once, in the constructor, into m_bodies. edoRecord() follows the EDOID field to the EDO, and
 * ownerRecord() goes on from there to the parent EDO if it finds one. When the EDO's record is
 * empty, the ids read through these two are 0.
 */
#include "DLXSlicedEdoData.h"

#include "TVQDatabase.h"
#include "TVQField.h"
#include "TVQRecordList.h"
#include "TVQTable.h"

DLXSlicedEdoData::DLXSlicedEdoData(const TVQRecord &record)
    : m_record(record)
{
    loadBodies();
}

quint64 DLXSlicedEdoData::id() const
{
    return m_record.uniqueId();
}

quint64 DLXSlicedEdoData::edoId() const
{
    return m_record.asUInt64(QStringLiteral("EDOID"));
}

TVQRecord DLXSlicedEdoData::edoRecord() const
{
    return m_record.fieldByName(QStringLiteral("EDOID")).masterRecord();
}

TVQRecord DLXSlicedEdoData::ownerRecord() const
{
    const TVQRecord edo = edoRecord();
    if (edo.isEmpty())
        return edo;
    const TVQField parent = edo.fieldByName(QStringLiteral("ParentID"));
    // A ParentID that is missing, null or 0 means the EDO has no parent and is its own owner.
    if (parent.isEmpty() || parent.isNull() || parent.asUInt64() == 0)
        return edo;
    const TVQRecord owner = parent.masterRecord();
    // A parent id that leads to no record falls back to the EDO too.
    return owner.isEmpty() ? edo : owner;
}

quint64 DLXSlicedEdoData::edoElementTypeId() const
{
    const TVQRecord edo = edoRecord();
    return edo.isEmpty() ? 0 : edo.asUInt64(QStringLiteral("ElementTypeID"));
}

quint64 DLXSlicedEdoData::edoFloorId() const
{
    const TVQRecord edo = edoRecord();
    return edo.isEmpty() ? 0 : edo.asUInt64(QStringLiteral("FloorID"));
}

quint64 DLXSlicedEdoData::elementTypeId() const
{
    const TVQRecord owner = ownerRecord();
    return owner.isEmpty() ? 0 : owner.asUInt64(QStringLiteral("ElementTypeID"));
}

quint64 DLXSlicedEdoData::floorId() const
{
    const TVQRecord owner = ownerRecord();
    return owner.isEmpty() ? 0 : owner.asUInt64(QStringLiteral("FloorID"));
}

quint64 DLXSlicedEdoData::chunkId() const
{
    const TVQRecord edo = edoRecord();
    return edo.isEmpty() ? 0 : edo.asUInt64(QStringLiteral("ChunkID"));
}

void DLXSlicedEdoData::loadBodies()
{
    const TVQTable bodies = m_record.table().database().tableByName(QStringLiteral("SlicedBody"));
    if (bodies.isEmpty())
        return;
    // Bodies are matched by this record's own unique id, not by edoId().
    const TVQRecordList records = bodies.selectRecords(
        QStringLiteral("%1 = %2").arg(QStringLiteral("SlicedEDOID")).arg(id()));
    for (int i = 0; i < records.count(); ++i) {
        const TVQRecord body = records.record(i);
        const int index = body.asInteger(QStringLiteral("OriginBodyIndex"));
        // Tested before the shape is decoded, so a repeated index costs no LoadFromStr: of records
        // with indexes 0, 1, 1 the third is skipped.
        if (m_bodies.count(index))
            continue; // the first cut body of an index stays
        m_bodies.emplace(index, DLXGeometryRef(vmk::CGeometry::LoadFromStr(
                                    body.asString(QStringLiteral("BodyShape")).toStdString())));
    }
}
