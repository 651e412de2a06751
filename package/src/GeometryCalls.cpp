// The geometry calls: blobs with same-body analysis (at the call or queued), bodies stored as
// given, rebar geometry and texture registration.

#include "BodyIntakeQueue.h"
#include "CEdge.h"
#include "GeometryIntake.h"
#include "Model.h"

#include <algorithm>
#include <limits>

using namespace ikat;

namespace {

bool readMatrix(const double *matrix, Matrix4 &out)
{
    if (!matrix) {
        setLastError(IKAT_ERR_INVALID_ARGUMENT);
        return false;
    }
    std::copy(matrix, matrix + 16, out.begin());
    return true;
}

// The EDO of a geometry call with its placement; null (the last error set) when the arguments
// are invalid.
EDO *geometryEdo(_IW_STRUCT *handle, const double *matrix, Matrix4 &placement)
{
    EDO *edo = required<EDO>(handle);
    return edo && readMatrix(matrix, placement) ? edo : nullptr;
}

// As geometryEdo, its model's queued blobs taken in first.
EDO *geometryTarget(_IW_STRUCT *handle, const double *matrix, Matrix4 &placement)
{
    EDO *edo = geometryEdo(handle, matrix, placement);
    // A queued body that could not be stored fails the save, not this call.
    if (edo)
        edo->model->settleGeometry();
    return edo;
}

bool validBlob(const uint8_t *blob, int32_t length)
{
    if (length < 0 || (length > 0 && !blob)) {
        setLastError(IKAT_ERR_INVALID_ARGUMENT);
        return false;
    }
    return true;
}

} // namespace

extern "C" {

IKAT_API bool iwEDOSetGeometry(_IW_STRUCT *handle, const uint8_t *blob, int32_t length,
                               const double matrix[16])
{
    return guarded(false, [&] {
        Matrix4 placement;
        EDO *edo = geometryTarget(handle, matrix, placement);
        return edo && validBlob(blob, length) && addBlobGeometry(*edo, blob, length, placement);
    });
}

IKAT_API bool iwEDOQueueGeometry(_IW_STRUCT *handle, const uint8_t *blob, int32_t length,
                                 const double matrix[16])
{
    return guarded(false, [&] {
        Matrix4 placement;
        EDO *edo = geometryEdo(handle, matrix, placement);
        if (!edo || !validBlob(blob, length))
            return false;
        edo->model->bodyIntake().add(*edo, blob, length, placement);
        return true;
    });
}

IKAT_API uint32_t iwEDOSetGeometryWithOutAnalyseSameBody(_IW_STRUCT *handle, const uint8_t *data,
                                                         int32_t length, const double matrix[16])
{
    return guarded<uint32_t>(0, [&]() -> uint32_t {
        Matrix4 placement;
        EDO *edo = geometryTarget(handle, matrix, placement);
        if (!edo)
            return 0;
        Model &model = *edo->model;
        // The id is used up only by a body that was stored: a failed call leaves no gap.
        const auto bodyId = static_cast<uint64_t>(model.nextBodyId);
        const auto offset = static_cast<uint64_t>(model.geometryDataSize);
        if (!model.storeBody(bodyId, placement, data, length))
            return 0;
        ++model.nextBodyId;
        edo->instances.push_back(BodyInstance{offset, length, placement});
        return static_cast<uint32_t>(bodyId);
    });
}

IKAT_API int32_t iwEDOSetGeometryRef(_IW_STRUCT *handle, uint32_t bodyId, const double matrix[16])
{
    return guarded<int32_t>(0, [&]() -> int32_t {
        Matrix4 placement;
        EDO *edo = geometryTarget(handle, matrix, placement);
        if (!edo)
            return 0;
        const auto it = edo->model->storedBodies.find(bodyId);
        if (it == edo->model->storedBodies.end())
            return 0;
        edo->instances.push_back(BodyInstance{it->second.offset, it->second.length, placement});
        return it->second.length;
    });
}

} // extern "C"

IKAT_API void iwEDOSetBarGeometry(_IW_STRUCT *handle, const unsigned char *data, uint32_t length)
{
    guardedVoid([&] {
        EDO *edo = required<EDO>(handle);
        if (!edo)
            return;
        const int64_t offset = edo->model->appendRebarGeometry(edo->sourceFile, data, length);
        // A failed append is recorded as the all-ones offset, which no record can have.
        const uint64_t recorded =
            offset < 0 ? std::numeric_limits<uint64_t>::max() : static_cast<uint64_t>(offset);
        iwSetExtensionData(handle, u"__BarGeo", decimal(recorded).c_str());
    });
}

IKAT_API uint64_t iwAddTextureFileName(_IW_STRUCT *handle, const char16_t *path)
{
    return guarded<uint64_t>(0, [&]() -> uint64_t {
        Entity *entity = findEntity(handle);
        if (!entity || !entity->model) {
            setLastError(IKAT_ERR_INVALID_ARGUMENT);
            return 0;
        }
        return entity->model->textureId(fromC(path));
    });
}
