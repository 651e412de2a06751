// The geo file reader calls. They report by their result only and never set the last error.

#include "CEdge.h"
#include "GeoFileReader.h"
#include "LiveSet.h"

using namespace ikat;

namespace {

// Looks the handle up by address before anything dereferences it, so a null, closed or foreign
// handle gives null.
GeoFileReader *liveReader(IRGeoFile *handle)
{
    auto *reader = reinterpret_cast<GeoFileReader *>(handle);
    return LiveSet<GeoFileReader>::contains(reader) ? reader : nullptr;
}

// A null path, a path that filePath gives no result for and a failed open all end as a null
// handle. The reader enters the live set before its handle is returned; without that entry
// liveReader would refuse it in each later call.
IRGeoFile *openReader(const char16_t *path, bool readOnly)
{
    return guarded<IRGeoFile *>(nullptr, [&]() -> IRGeoFile * {
        if (!path)
            return nullptr;
        const std::optional<std::string> file = filePath(path);
        if (!file)
            return nullptr;
        GeoFileReader *reader = GeoFileReader::open(*file, readOnly);
        if (reader)
            LiveSet<GeoFileReader>::add(reader);
        return reinterpret_cast<IRGeoFile *>(reader);
    });
}

// Lets a caller pass null for a result it does not want. T is deduced from both arguments, so
// their types must agree exactly, which is why sizes and positions are cast at the calls.
template<class T>
void put(T *out, T value)
{
    if (out)
        *out = value;
}

} // namespace

extern "C" {

// Opened for writing, so floors mapped through this handle can be written back when it is closed.
IKAT_API IRGeoFile *irGeoOpenFile(const char16_t *path)
{
    return openReader(path, false);
}

IKAT_API IRGeoFile *irGeoOpenFileRO(const char16_t *path)
{
    return openReader(path, true);
}

IKAT_API bool irGeoCloseFile(IRGeoFile *handle)
{
    return guarded(false, [&] {
        GeoFileReader *reader = liveReader(handle);
        if (!reader)
            return false;
        // The reader goes even when writing the floor table back failed: its file is closed
        // either way, and a reader kept alive could never be closed again.
        const bool closed = reader->close();
        // Out of the set before the memory is freed: the other way round, a reader opened on
        // another thread could get the same address, and this removal would strike out its entry.
        // A second close of the handle finds no entry and returns false.
        LiveSet<GeoFileReader>::remove(reader);
        delete reader;
        return closed;
    });
}

// Results are written only once the handle is accepted; on false the caller's variables keep their
// values.
IKAT_API bool irGeoGetSummaryInfo(IRGeoFile *handle, int32_t *version, int32_t *edoCount,
                                  int64_t *edoSectionSize, int32_t *bodyCount,
                                  int64_t *geometryDataSize, int32_t *floorCount,
                                  int64_t *edoSectionStart, int64_t *geometryDataStart)
{
    return guarded(false, [&] {
        const GeoFileReader *reader = liveReader(handle);
        if (!reader)
            return false;
        const GeoFileHeader &header = reader->header();
        put(version, header.version);
        put(edoCount, header.edoCount);
        put(edoSectionSize, header.sectionSize);
        put(bodyCount, header.bodyCount);
        put(geometryDataSize, header.dataSize);
        put(floorCount, static_cast<int32_t>(header.floors.size()));
        put(edoSectionStart, header.sectionStart);
        put(geometryDataStart, header.dataStart);
        return true;
    });
}

IKAT_API bool irGeoGetFloorCount(IRGeoFile *handle, int32_t *count)
{
    return guarded(false, [&] {
        const GeoFileReader *reader = liveReader(handle);
        if (!reader)
            return false;
        put(count, static_cast<int32_t>(reader->header().floors.size()));
        return true;
    });
}

IKAT_API bool irGeoGetFloor(IRGeoFile *handle, uint32_t index, uint64_t *floorId, uint64_t *offset,
                            int32_t *edoCount)
{
    return guarded(false, [&] {
        const GeoFileReader *reader = liveReader(handle);
        // The index counts from 0 and is checked before the table is read: with 3 floors, 2 is the
        // last accepted and 3 returns false.
        if (!reader || index >= reader->header().floors.size())
            return false;
        const GeoFloorEntry &floor = reader->header().floors[index];
        put(floorId, floor.floorId);
        put(offset, floor.offset);
        put(edoCount, floor.edoCount);
        return true;
    });
}

IKAT_API bool irGeoSeekToReadEDOByFloorIndex(IRGeoFile *handle, uint32_t index)
{
    return guarded(false, [&] {
        GeoFileReader *reader = liveReader(handle);
        return reader && reader->seekToFloor(index);
    });
}

IKAT_API bool irGeoSeekToReadEDO(IRGeoFile *handle)
{
    return irGeoSeekToReadEDOByFloorIndex(handle, 0);
}

// False stands for the end of the records as well as for a refused handle or a failed read. The
// record is read into locals first, so the caller's variables then stay as they were. A live
// reader remains in the set after false, so irGeoCloseFile is still needed to release it.
IKAT_API bool irGeoReadEDO(IRGeoFile *handle, uint64_t *edoId, uint64_t *parentId,
                           int32_t *elementType, uint64_t *floorId, uint32_t *instanceCount,
                           uint64_t *instancePosition)
{
    return guarded(false, [&] {
        GeoFileReader *reader = liveReader(handle);
        GeoEdoRecord record;
        uint64_t floor = 0;
        if (!reader || !reader->readEdo(record, floor))
            return false;
        put(edoId, record.edoId);
        put(parentId, record.parentId);
        put(elementType, record.elementType);
        put(floorId, floor);
        put(instanceCount, record.instanceCount);
        put(instancePosition, static_cast<uint64_t>(record.instancePosition));
        return true;
    });
}

IKAT_API bool irGeoSetMapFileFloor2ProjectFloor(IRGeoFile *handle, uint64_t fileFloorId,
                                                uint64_t projectFloorId)
{
    return guarded(false, [&] {
        GeoFileReader *reader = liveReader(handle);
        return reader && reader->mapFloor(fileFloorId, projectFloorId);
    });
}

} // extern "C"
