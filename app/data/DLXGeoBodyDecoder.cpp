#include "DLXGeoBodyDecoder.h"

#include "IDataReader.h"

#include <bodies/CBody.h>
#include <bodies/CTinyPolyhedronBody.h>
#include <ikat/BlobDecoder.h>
#include <streams/GeometryBlobFormat.h>

#include <QByteArray>

#include <climits>
#include <memory>
#include <vector>

namespace {

DLXDrawingBodyDecoder &drawingDecoder()
{
    static DLXDrawingBodyDecoder decoder;
    return decoder;
}

bool readInt32(IDataReader &reader, qint32 *value)
{
    return reader.read(value, sizeof *value) == int(sizeof *value);
}

bool decodeDrawing(IDataReader &reader, DLXDecodedBody &result)
{
    result.m_isDrawing = true;
    qint32 size = 0;
    if (!readInt32(reader, &size) || size < 0 || size > reader.size() - reader.position())
        return false;
    QByteArray bytes(size, Qt::Uninitialized);
    if (reader.read(bytes.data(), quint32(size)) != size)
        return false;
    if (drawingDecoder())
        result.m_geometries = drawingDecoder()(bytes);
    return true;
}

// A native stream keeps whatever the geometry library makes of it: a curve as well as a body,
// and an empty slot when the bytes are not an object, so the body's place in the list holds.
bool decodeNativeStream(IDataReader &reader, DLXDecodedBody &result)
{
    qint32 size = 0;
    if (!readInt32(reader, &size) || size < 0 || size > reader.size() - reader.position())
        return false;
    QByteArray bytes(size, Qt::Uninitialized);
    if (reader.read(bytes.data(), quint32(size)) != size)
        return false;
    result.m_geometries.emplace_back(
        vmk::CGeometry::CreateGeometry(bytes.constData(), std::size_t(size)));
    return result.m_geometries.back().get() != nullptr;
}

// The extrusions the program builds, as the package library does; a sweep is the package
// library's own.
bool isSharedBlobKind(qint32 kind)
{
    using namespace vmk::blob;
    return kind == kFaceExtrusion || kind == kProfileExtrusion;
}

qint64 bytesLeft(const IDataReader &reader)
{
    return reader.size() - reader.position();
}

// A count of items of 'width' values each, at most 'maximum' of them, and the items: all within
// the rest of the body's file.
template<class T>
bool readList(IDataReader &reader, std::size_t width, qint32 maximum, std::vector<T> &values)
{
    qint32 count = 0;
    const auto itemSize = qint64(width * sizeof(T));
    if (!readInt32(reader, &count) || count < 0 || count > maximum ||
        count > bytesLeft(reader) / itemSize || itemSize * count > INT_MAX)
        return false;
    values.resize(std::size_t(count) * width);
    const auto bytes = int(itemSize * count);
    return count == 0 || reader.read(values.data(), quint32(bytes)) == bytes;
}

// A polyhedron as a tiny body, its stored loops as they are: vertices are shared only where they
// coincide exactly. Null when a count, a loop entry or a loop size lies beyond what is stored,
// and for a polyhedron of no face, which no writer stores: its bytes were zeroed.
vmk::CTinyPolyhedronBody *decodeTinyPolyhedron(IDataReader &reader)
{
    std::vector<double> points; // x, y, z of each vertex
    std::vector<quint16> loopVertices, loopSizes, faceLoops;
    if (!readList(reader, 3, kMaxPolyhedronVertices, points) ||
        !readList(reader, 1, INT32_MAX, loopVertices) ||
        !readList(reader, 1, INT32_MAX, loopSizes) || !readList(reader, 1, INT32_MAX, faceLoops) ||
        faceLoops.empty())
        return nullptr;
    std::unique_ptr<vmk::CTinyPolyhedronBody, void (*)(vmk::CTinyPolyhedronBody *)> body(
        new vmk::CTinyPolyhedronBody, [](vmk::CTinyPolyhedronBody *b) { b->Free(); });
    body->BuildVertexKDTree(0.0);
    std::vector<quint16> vertexOf;
    vertexOf.reserve(points.size() / 3);
    for (std::size_t i = 0; i < points.size(); i += 3)
        vertexOf.push_back(body->AddVertex({points[i], points[i + 1], points[i + 2]}));
    std::size_t position = 0; // in the loop-vertex list
    std::size_t cursor = 0;   // in the loop sizes
    for (const quint16 loops : faceLoops) {
        if (loops > loopSizes.size() - cursor)
            return nullptr;
        vmk::CTinyPolyhedralFace *face = body->AddFace();
        for (std::size_t j = 0; j < loops; ++j) {
            vmk::CTinyPolyhedralLoop *loop = face->AddLoop();
            const std::size_t size = loopSizes[cursor + j];
            for (std::size_t b = 0; b < size; ++b) {
                const std::size_t entry = position + b;
                if (!loopVertices.empty() && entry >= loopVertices.size())
                    return nullptr;
                const std::size_t fileVertex = loopVertices.empty() ? entry : loopVertices[entry];
                if (fileVertex >= vertexOf.size())
                    return nullptr;
                loop->AddVertex(vertexOf[fileVertex]);
            }
            position += size;
        }
        cursor += loops;
    }
    body->FreeVertexKDTree();
    return body.release();
}

} // namespace

void setDrawingBodyDecoder(DLXDrawingBodyDecoder decoder)
{
    drawingDecoder() = std::move(decoder);
}

bool decodeGeoBody(const DLXBodyKey &key, IDataReader &reader, DLXDecodedBody &result)
{
    if (key.offset < 0 || key.offset >= reader.size())
        return false;
    reader.seek(key.offset);
    qint32 kind = -1;
    if (!readInt32(reader, &kind))
        return false;
    if (kind == kDrawingBodyKind)
        return decodeDrawing(reader, result);
    if (kind == vmk::blob::kPolyhedron) {
        // A body beyond what is stored stays empty; the others load.
        vmk::CTinyPolyhedronBody *body = decodeTinyPolyhedron(reader);
        if (body)
            result.m_geometries.emplace_back(body);
        return body != nullptr;
    }
    if (kind == vmk::blob::kNativeStream)
        return decodeNativeStream(reader, result);
    // A sweep is stored whole though nothing is built of it; no other kind is ever stored.
    if (kind == vmk::blob::kSweep)
        return true;
    if (!isSharedBlobKind(kind))
        return false;
    reader.seek(key.offset);
    try {
        const ikat::DecodedBody decoded = ikat::decodeBlobBody(reader);
        result.m_geometries.emplace_back(decoded.body);
    } catch (const ikat::BlobError &) {
        // Counts or indexes beyond the data: this body stays empty, the others load.
        return false;
    }
    return true;
}
