// Builds project geometry chunk files and the records that point into them, for tests and
// benchmarks: a header that gives the sizes of what follows, the EDOs' body records, then the
// body pool.
#pragma once

#include "TVQModel.h"
#include "TVQRecord.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <array>
#include <limits>

namespace datatest {

using Matrix = std::array<double, 16>;
Matrix translation(double x, double y, double z);
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Stored bodies in the blob form.
QByteArray triangleBody(double size);
QByteArray polyhedronBody(int vertexCount, const QVector<quint16> &loopVertices,
                          const QVector<quint16> &loopSizes, const QVector<quint16> &faceLoops);

class ChunkBuilder
{
public:
    struct Body
    {
        qint64 poolOffset; // -1: a record without body (length 0)
        Matrix matrix;
    };

    // Appends a body to the pool; answers its offset in the pool.
    qint64 addBody(const QByteArray &blob);
    // Appends body records, each with the length of the body added at its offset (1 for an
    // offset no body starts at); answers the absolute position of the first.
    qint64 addRecords(const QVector<Body> &bodies);

    qint64 poolOffset() const { return kHeaderSize + m_records.size(); }
    QByteArray bytes() const;
    void write(const QString &path) const;

private:
    static constexpr qint64 kHeaderSize = 36;
    QByteArray m_records;
    QByteArray m_pool;
    QHash<qint64, qint32> m_bodyLengths; // by offset in the pool
};

// Records of a project model: a building, floors, a revision with its body pool, model-file
// floors and EDOs.
class ProjectRecords
{
public:
    explicit ProjectRecords(const TVQModel &model);
    TVQRecord addRevision(quint64 revisionId, qint64 bodyPoolOffset);
    TVQRecord addFloor(quint64 floorId, quint64 buildingId);
    TVQRecord addBuilding(quint64 buildingId, const QString &transformation);
    TVQRecord addModelFileFloor(quint64 id, quint64 revisionId, quint64 floorId);
    TVQRecord addEdo(quint64 edoId, quint64 floorId, quint64 chunkId, qint64 bodyInfoOffset,
                     int bodyNum, quint64 parentId = 0);

private:
    TVQRecord append(const char *table, const char *idField, quint64 id);
    TVQModel m_model;
};

} // namespace datatest
