#include "StoredBodyDecoder.h"

#include <bodies/CBody.h>
#include <ikat/BlobDecoder.h>

#include <cstring>
#include <exception>

namespace sceneviewer {

vmk::CRefPtr<vmk::CGeometry> decodeStoredBody(const std::uint8_t *data, std::size_t size)
{
    // The viewer shows polyhedra and native geometry streams; other kinds are left out.
    std::int32_t kind = -1;
    if (size < sizeof(kind))
        return {};
    std::memcpy(&kind, data, sizeof(kind));
    if (kind != vmk::blob::kPolyhedron && kind != vmk::blob::kNativeStream)
        return {};
    try {
        ikat::MemoryDataReader reader(data, std::int64_t(size));
        vmk::CGeometry *body = ikat::decodeBlobBody(reader).body;
        return vmk::CRefPtr<vmk::CGeometry>(body);
    } catch (const std::exception &) { // a malformed body
        return {};
    }
}

} // namespace sceneviewer
