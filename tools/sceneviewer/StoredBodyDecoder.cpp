#include "StoredBodyDecoder.h"

#include <CTinyPolyhedronBody.h>
#include <GeoStreamReader.h>

#include <vector>

namespace sceneviewer {

namespace {

constexpr std::int32_t kPolyhedron = 0;
constexpr std::int32_t kNativeStream = 5;

std::vector<std::uint16_t> readShorts(vmk::GeoStreamReader &reader)
{
    const std::size_t count = reader.ReadCount(2);
    std::vector<std::uint16_t> values;
    values.reserve(count);
    for (std::size_t i = 0; i < count && reader.Ok(); ++i)
        values.push_back(reader.ReadU16());
    return values;
}

vmk::CRefPtr<vmk::CGeometry> readPolyhedron(vmk::GeoStreamReader &reader)
{
    const std::size_t vertexCount = reader.ReadCount(24);
    if (vertexCount > 0xFFFE)
        return {};
    std::vector<vmk::CVec3> vertices;
    vertices.reserve(vertexCount);
    for (std::size_t i = 0; i < vertexCount && reader.Ok(); ++i)
        vertices.push_back(reader.ReadVec3());
    const std::vector<std::uint16_t> loopVertices = readShorts(reader);
    const std::vector<std::uint16_t> loopSizes = readShorts(reader);
    const std::vector<std::uint16_t> faceLoops = readShorts(reader);
    if (!reader.Ok())
        return {};

    vmk::CRefPtr<vmk::CTinyPolyhedronBody> body(new vmk::CTinyPolyhedronBody);
    for (const vmk::CVec3 &v : vertices)
        body->AddVertex(v);
    // Without a loop-vertex list the loops take the vertices in their stored order.
    std::size_t nextVertex = 0, nextLoop = 0;
    for (std::uint16_t loops : faceLoops) {
        vmk::CTinyPolyhedralFace *face = body->AddFace();
        for (std::uint16_t l = 0; l < loops; ++l) {
            if (nextLoop >= loopSizes.size())
                return {};
            vmk::CTinyPolyhedralLoop *loop = face->AddLoop();
            for (std::uint16_t k = 0; k < loopSizes[nextLoop]; ++k, ++nextVertex) {
                const std::size_t index = loopVertices.empty() ? nextVertex
                                                               : (nextVertex < loopVertices.size()
                                                                      ? loopVertices[nextVertex]
                                                                      : vertexCount);
                if (index >= vertexCount)
                    return {};
                loop->AddVertex(std::uint16_t(index));
            }
            ++nextLoop;
        }
    }
    return vmk::CRefPtr<vmk::CGeometry>(body.get());
}

} // namespace

vmk::CRefPtr<vmk::CGeometry> decodeStoredBody(const std::uint8_t *data, std::size_t size)
{
    vmk::GeoStreamReader reader(data, size);
    const std::int32_t kind = reader.ReadI32();
    if (!reader.Ok())
        return {};
    if (kind == kPolyhedron)
        return readPolyhedron(reader);
    if (kind == kNativeStream) {
        const std::size_t length = reader.ReadCount(1);
        if (!reader.Ok() || length > reader.Remaining())
            return {};
        return vmk::CRefPtr<vmk::CGeometry>(
            vmk::CGeometry::CreateGeometry(data + reader.Position(), length));
    }
    return {};
}

} // namespace sceneviewer
