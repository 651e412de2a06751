/*
 * Fills a project's tables row by row while a chunk builder collects the bodies and their
 * placements, until writeChunk puts them on disk. A blob goes in through addBody, and the offset
 * it answers is what the bodies given to addEdo refer to. Element types come before the EDOs that
 * use them, because addEdo copies the type's colour. writeChunk comes last, since it writes and
 * links just what has been added by then.
 */
#include "ViewerTestProject.h"

#include "DLXGeoBodyDecoder.h"
#include "DLXModelDataManager.h"
#include "DLXProject.h"
#include "IDLXDataProxy.h"
#include "ProjectLifecycle.h"
#include "TVQTable.h"

#include <bodies/CCuboidBody.h>
#include <curves/CLine2d.h>
#include <streams/GeometryBlobFormat.h>

#include <QDataStream>
#include <QDir>

namespace viewertest {

namespace {

QByteArray littleEndianInts(std::initializer_list<qint32> values)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // QDataStream writes big-endian unless told otherwise; with this set, 4 becomes the bytes 04
    // 00 00 00 on any host.
    out.setByteOrder(QDataStream::LittleEndian);
    for (const qint32 value : values)
        out << value;
    return bytes;
}

} // namespace

QByteArray geometryBlob(const vmk::CGeometry &geometry)
{
    const std::vector<std::uint8_t> stream = geometry.ToBytes();
    // Two ints, the kind and the byte count, precede the stream, so a stream of 100 bytes makes a
    // blob of 108.
    return littleEndianInts({vmk::blob::kNativeStream, qint32(stream.size())}) +
           QByteArray(reinterpret_cast<const char *>(stream.data()), int(stream.size()));
}

QByteArray boxBlob(const vmk::CVec3 &min, const vmk::CVec3 &max)
{
    const vmk::CRefPtr<vmk::CCuboidBody> box(new vmk::CCuboidBody(vmk::CBox3(min, max)));
    return geometryBlob(*box);
}

QByteArray drawingBlob()
{
    // The kind, a length of 4 and then four zero bytes as the content, 12 bytes in all.
    return littleEndianInts({kDrawingBodyKind, 4, 0});
}

QByteArray emptyDrawingBlob()
{
    // A length of 0 and nothing after it, so the blob ends with its 8-byte header.
    return littleEndianInts({kDrawingBodyKind, 0});
}

void useLineDrawings()
{
    // Only whether there are bytes counts, not what they hold: drawingBlob yields one line and
    // emptyDrawingBlob none.
    setDrawingBodyDecoder([](const QByteArray &bytes) {
        std::vector<vmk::CRefPtr<vmk::CGeometry>> lines;
        if (!bytes.isEmpty())
            lines.emplace_back(new vmk::CLine2d({0, 0}, {1000, 0}));
        return lines;
    });
}

ViewerTestProject::ViewerTestProject(quint64 projectId)
    : m_projectId(projectId)
{
    m_project = businesstest::createProject(projectId, QStringLiteral("Viewer"));
    m_records = std::make_unique<datatest::ProjectRecords>(m_project->model());
    // Leaves just the types a test adds itself through addElementType.
    m_project->table(QStringLiteral("ElementType")).clear();
}

ViewerTestProject::~ViewerTestProject() = default;

void ViewerTestProject::reopen()
{
    businesstest::reopenProject(m_project);
    // The old records worked on the closed project's model, so they are made anew; the collected
    // chunk bodies and floor ids carry over.
    m_records = std::make_unique<datatest::ProjectRecords>(m_project->model());
}

void ViewerTestProject::addBuilding(quint64 buildingId, const QString &transformation)
{
    m_records->addBuilding(buildingId, transformation);
}

void ViewerTestProject::addFloor(quint64 floorId, quint64 buildingId)
{
    m_records->addFloor(floorId, buildingId);
    // Remembered for writeChunk, which links each of these floors to the chunk.
    m_floors.append(floorId);
}

void ViewerTestProject::addAxisEdo(quint64 edoId, quint64 floorId, quint64 buildingId,
                                   const QString &content, qint64 rawId, bool auxiliary)
{
    TVQRecord axis = m_project->table(QStringLiteral("AxisEdo")).newRecord();
    axis.setAsUInt64(QStringLiteral("EDOID"), edoId);
    axis.setAsUInt64(QStringLiteral("FloorID"), floorId);
    axis.setAsUInt64(QStringLiteral("BuildingID"), buildingId);
    axis.setAsUInt64(QStringLiteral("SpecialtyID"), 1);
    axis.setAsInteger(QStringLiteral("ElementTypeID"), auxiliary ? 1075 : 1074);
    axis.setAsString(QStringLiteral("Name"), QStringLiteral("Axis %1").arg(edoId));
    axis.setAsInt64(QStringLiteral("AxisRawID"), rawId);
    axis.setAsString(QStringLiteral("Content"), content);
    m_project->table(QStringLiteral("AxisEdo")).appendRecord(axis);
}

void ViewerTestProject::setFloorElevation(quint64 floorId, double elevation)
{
    const TVQRecord floor =
        m_project->table(QStringLiteral("Floor")).locate(QStringLiteral("FloorID"), floorId);
    // The record acts as a handle to its row, so setting through it changes the table although it
    // is const.
    floor.setAsFloat(QStringLiteral("BuildingElevation"), elevation);
    floor.setAsFloat(QStringLiteral("StructureElevation"), elevation);
}

void ViewerTestProject::addElementType(int elementTypeId, QRgb solid, QRgb wireframe)
{
    const TVQTable types = m_project->table(QStringLiteral("ElementType"));
    TVQRecord type = types.newRecord();
    // Ten times the type id, so type 101 gets row id 1010 and the two keys differ for any type but
    // 0.
    type.setAsUInt64(QStringLiteral("ID"), quint64(elementTypeId) * 10);
    type.setAsInteger(QStringLiteral("ElementTypeID"), elementTypeId);
    // The mask drops the alpha byte: 0xffc83232 is stored as 0xc83232.
    type.setAsInteger(QStringLiteral("SolidColor"), int(solid & 0xffffff));
    type.setAsInteger(QStringLiteral("WireframeColor"), int(wireframe & 0xffffff));
    type.setAsInteger(QStringLiteral("Transparency"), 100);
    type.setAsInteger(QStringLiteral("PolygonOffset"), 0);
    type.setAsInteger(QStringLiteral("Priority"), 0);
    types.appendRecord(type);
}

TVQRecord ViewerTestProject::addEdo(quint64 edoId, quint64 floorId, int elementTypeId,
                                    const QVector<Body> &bodies, quint64 parentId)
{
    // An EDO without bodies adds nothing to the chunk and is stored with position 0 and count 0.
    const qint64 position = bodies.isEmpty() ? 0 : m_chunk.addRecords(bodies);
    TVQRecord edo = m_records->addEdo(edoId, floorId, kChunkId, position, bodies.size(), parentId);
    edo.setAsInteger(QStringLiteral("ElementTypeID"), elementTypeId);
    // Kept apart from the EDO id: EDO 12 gets element id 1000012.
    edo.setAsUInt64(QStringLiteral("ElementID"), edoId + 1000000);
    const TVQRecord type = m_project->table(QStringLiteral("ElementType"))
                               .locate(QStringLiteral("ElementTypeID"), QVariant(elementTypeId));
    // A type not in the table, such as type 0, falls back to mid grey.
    const quint32 colour =
        type.isEmpty() ? 0x808080u : quint32(type.asInteger(QStringLiteral("SolidColor")));
    // Alpha is forced to opaque: 0xc83232 becomes 0xffc83232, which is negative as an int but
    // keeps its bits.
    edo.setAsInteger(QStringLiteral("SolidColor"), int(0xff000000u | colour));
    return edo;
}

quint64 ViewerTestProject::addSlicedEdo(quint64 edoId, const vmk::CVec3 &min, const vmk::CVec3 &max)
{
    const TVQTable sliced = m_project->table(QStringLiteral("SlicedEDO"));
    TVQRecord record = sliced.newRecord();
    record.setAsUInt64(QStringLiteral("EDOID"), edoId);
    sliced.appendRecord(record);
    const vmk::CRefPtr<vmk::CCuboidBody> box(new vmk::CCuboidBody(vmk::CBox3(min, max)));
    const TVQTable bodies = m_project->table(QStringLiteral("SlicedBody"));
    TVQRecord body = bodies.newRecord();
    // Ties the body to the piece's own row, not to the EDO it was cut from.
    body.setAsUInt64(QStringLiteral("SlicedEDOID"), record.uniqueId());
    body.setAsInteger(QStringLiteral("OriginBodyIndex"), 0);
    // Stored as text in the table, unlike the binary blobs of the chunk, so pieces need no
    // writeChunk of their own.
    body.setAsString(QStringLiteral("BodyShape"), QString::fromStdString(box->AsString()));
    bodies.appendRecord(body);
    return record.uniqueId();
}

void ViewerTestProject::setEdoColour(quint64 edoId, QRgb argb)
{
    // The value is stored whole, alpha included, and replaces the colour addEdo copied from the
    // type.
    m_project->table(QStringLiteral("EDO"))
        .recordByUniqueId(edoId)
        .setAsInteger(QStringLiteral("SolidColor"), int(argb));
}

void ViewerTestProject::writeChunk()
{
    const QString folder = IDLXDataProxy::instance()->geoFolderPath(m_projectId);
    QDir().mkpath(folder);
    // The file is named after the chunk id, here 9001.geo.
    m_chunk.write(QDir(folder).filePath(QString::number(kChunkId) + QStringLiteral(".geo")));
    m_records->addRevision(kChunkId, m_chunk.poolOffset());
    // Floors without EDOs are linked too. The link ids count up from 1 and continue over repeated
    // calls, so they stay distinct.
    for (const quint64 floor : qAsConst(m_floors))
        m_records->addModelFileFloor(m_nextId++, kChunkId, floor);
}

} // namespace viewertest
