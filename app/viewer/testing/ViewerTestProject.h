// Projects made in code for the viewer's tests and benchmarks: buildings, floors, element types
// with colours and EDOs whose bodies are boxes, written into a geometry chunk file with the
// chunk writer and opened as the program opens a project.
#pragma once

#include "ChunkBuilder.h"
#include "TVQRecord.h"

#include <values/CVec3.h>

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGui/qrgb.h>

#include <memory>

class DLXProject;

namespace vmk {
class CGeometry;
} // namespace vmk

namespace viewertest {

// A stored body: any geometry object in the geometry library's own stream.
QByteArray geometryBlob(const vmk::CGeometry &geometry);
// A stored body: an axis-aligned box, as the geometry library writes it.
QByteArray boxBlob(const vmk::CVec3 &min, const vmk::CVec3 &max);
// A stored body of a 2D drawing (a line-only element); its geometry comes from the drawing
// decoder that useLineDrawings installs.
QByteArray drawingBlob();
// A stored drawing body of no bytes, which the drawing decoder reads as nothing.
QByteArray emptyDrawingBlob();
// Reads every drawing body with bytes as one straight line from (0, 0) to (1000, 0).
void useLineDrawings();

class ViewerTestProject
{
public:
    using Body = datatest::ChunkBuilder::Body;
    // The chunk (revision) every EDO is written into.
    static constexpr quint64 kChunkId = 9001;

    explicit ViewerTestProject(quint64 projectId);
    ~ViewerTestProject();

    DLXProject *project() const { return m_project.get(); }
    // Gives the project up, for a caller that takes it over.
    DLXProject *release() { return m_project.release(); }
    // Saves, closes and opens the project again as the program does; records taken before are
    // the closed project's.
    void reopen();
    quint64 projectId() const { return m_projectId; }

    void addBuilding(quint64 buildingId, const QString &transformation = QString());
    void addFloor(quint64 floorId, quint64 buildingId);
    // Colours as 0xRRGGBB; elements of the type are drawn in its solid colour, opaque.
    void addElementType(int elementTypeId, QRgb solid, QRgb wireframe);
    // An axis grid (or, with auxiliary, an auxiliary axis) with its stored text, specialty 1.
    void addAxisEdo(quint64 edoId, quint64 floorId, quint64 buildingId, const QString &content,
                    qint64 rawId = 0, bool auxiliary = false);
    // Elevations in metres.
    void setFloorElevation(quint64 floorId, double elevation);
    // Offset of a stored body in the chunk's pool.
    qint64 addBody(const QByteArray &blob) { return m_chunk.addBody(blob); }
    TVQRecord addEdo(quint64 edoId, quint64 floorId, int elementTypeId, const QVector<Body> &bodies,
                     quint64 parentId = 0);
    // A piece cut from an EDO, as a box; answers its id.
    quint64 addSlicedEdo(quint64 edoId, const vmk::CVec3 &min, const vmk::CVec3 &max);
    void setEdoColour(quint64 edoId, QRgb argb);
    // Writes the chunk file and links every floor to it.
    void writeChunk();

private:
    quint64 m_projectId;
    std::unique_ptr<DLXProject> m_project;
    std::unique_ptr<datatest::ProjectRecords> m_records;
    datatest::ChunkBuilder m_chunk;
    QVector<quint64> m_floors;
    quint64 m_nextId = 1;
};

} // namespace viewertest
