/*
 * Writes each geo file front to back with placeholders, then fills them in: zeroed counts and
 * floor table, the EDO records, the real table and counts by seeking back, and last the model's
 * geometry data. All but the geometry data passes through a buffer that is flushed before every
 * seek, so bytes land at the position they were meant for. Failures inside travel as an exception
 * with the error code, which the entry function turns into the last error and a false result.
 */
#include "GeoFileWriter.h"

#include "GeoFileFormat.h"
#include "LastError.h"
#include "Model.h"
#include "TempPaths.h"
#include "iKAT.h"

#include <cstring>
#include <vector>

namespace ikat {
namespace {

// Raised inside the writer with the error code that ends it.
struct GeoWriteFailure
{
    int32_t code;
};

// Collects bytes and hands them to the file in large writes.
class GeoOutput
{
public:
    explicit GeoOutput(RawFile &file)
        : m_file(file)
    {
        m_buffer.reserve(kChunk);
    }

    // Writes the value's raw memory, so the argument's type fixes the width in the file; callers
    // cast counts and sizes for that reason.
    template<class T>
    void put(const T &value)
    {
        putBytes(&value, sizeof value);
    }
    void putBytes(const void *data, std::size_t length)
    {
        const auto *bytes = static_cast<const char *>(data);
        m_buffer.insert(m_buffer.end(), bytes, bytes + length);
        // A piece is never split, so the buffer may pass kChunk by the length of the last piece
        // before it is flushed.
        if (m_buffer.size() >= kChunk)
            flush();
    }
    void flush()
    {
        if (!m_buffer.empty() && !m_file.writeAll(m_buffer.data(), m_buffer.size()))
            throw GeoWriteFailure{IKAT_ERR_GEO_WRITE};
        m_buffer.clear();
    }
    void seek(int64_t position)
    {
        // Buffered bytes belong at the old position, so they go out before the file moves.
        flush();
        if (!m_file.seek(position))
            throw GeoWriteFailure{IKAT_ERR_GEO_SEEK};
    }
    void seekToEnd()
    {
        flush();
        if (!m_file.seekToEnd())
            throw GeoWriteFailure{IKAT_ERR_GEO_SEEK};
    }

private:
    static constexpr std::size_t kChunk = 1 << 20;
    RawFile &m_file;
    std::vector<char> m_buffer;
};

// Written field by field, 8 + 8 + 4 = 20 bytes, because the struct in memory may carry padding
// after edoCount.
struct FloorEntry
{
    uint64_t floorId;
    uint64_t offset;
    int32_t edoCount;
};

void putEdoRecord(GeoOutput &out, const EDO &edo)
{
    out.put(edo.id);
    out.put(idOf(edo.parent));
    out.put(edo.elementType);
    out.put(static_cast<int32_t>(edo.instances.size()));
    for (const BodyInstance &instance : edo.instances) {
        out.put(instance.offset);
        out.put(instance.length);
        out.putBytes(instance.matrix.data(), sizeof(double) * 16);
    }
}

// Appends the whole geometry data file; pread leaves its position at its end for later bodies.
void copyGeometryData(const Model &model, RawFile &target)
{
    if (!model.geometryData.isOpen())
        throw GeoWriteFailure{IKAT_ERR_MODEL_NOT_INITIALIZED};
    std::vector<char> buffer(1 << 20);
    int64_t offset = 0;
    while (offset < model.geometryDataSize) {
        const int64_t got = model.geometryData.readAt(buffer.data(), buffer.size(), offset);
        if (got <= 0)
            throw GeoWriteFailure{IKAT_ERR_COPY_READ};
        if (!target.writeAll(buffer.data(), static_cast<std::size_t>(got)))
            throw GeoWriteFailure{IKAT_ERR_COPY_WRITE};
        offset += got;
    }
}

void writeGeoFile(const Model &model,
                  const std::map<uint64_t, std::map<int32_t, std::vector<const EDO *>>> &floors,
                  RawFile &file)
{
    GeoOutput out(file);
    out.putBytes(geo::kMagic, sizeof geo::kMagic);
    out.put(geo::kVersion);
    // Zeros hold the place of the counts (4 + 8 + 4 + 8 bytes as written below) and then of the
    // floor table, whose offsets are known only once the records are out.
    out.putBytes(std::vector<char>(geo::kFloorCountOffset - geo::kCountsOffset).data(),
                 geo::kFloorCountOffset - geo::kCountsOffset);
    out.put(static_cast<int32_t>(floors.size()));
    out.putBytes(std::vector<char>(geo::kFloorEntrySize * floors.size()).data(),
                 geo::kFloorEntrySize * floors.size());

    std::vector<FloorEntry> table;
    uint64_t sectionSize = 0;
    int32_t edoCount = 0;
    for (const auto &byFloor : floors) {
        // A floor's offset is the section size so far: after a first floor with one EDO of 2
        // instances, the second starts at kEdoRecordHeaderSize + 2 * kInstanceSize.
        FloorEntry entry{byFloor.first, sectionSize, 0};
        for (const auto &byTrade : byFloor.second) {
            for (const EDO *edo : byTrade.second) {
                putEdoRecord(out, *edo);
                // Must add exactly what putEdoRecord writes, or the offsets of later floors miss
                // their records.
                sectionSize +=
                    geo::kEdoRecordHeaderSize + geo::kInstanceSize * edo->instances.size();
                ++entry.edoCount;
            }
        }
        edoCount += entry.edoCount;
        table.push_back(entry);
    }

    out.seek(geo::kHeaderSize);
    for (const FloorEntry &entry : table) {
        out.put(entry.floorId);
        out.put(entry.offset);
        out.put(entry.edoCount);
    }
    out.seek(geo::kCountsOffset);
    out.put(edoCount);
    out.put(static_cast<int64_t>(sectionSize));
    out.put(static_cast<int32_t>(model.storedBodies.size()));
    out.put(model.geometryDataSize);
    // Flushes the counts and moves to the end; the copy below bypasses the buffer and relies on
    // both.
    out.seekToEnd();
    copyGeometryData(model, file);
}

} // namespace

bool writeGeoFiles(Model &model, const EdoGroupIndex &index,
                   std::map<uint64_t, std::string> &geoFiles)
{
    for (const auto &byFile : index) {
        std::string path;
        RawFile file = createTempFile(path);
        if (!path.empty())
            geoFiles[byFile.first] = path;
        if (!file.isOpen()) {
            setLastSystemError(IKAT_ERR_TEMP_FILE, errno);
            return false;
        }
        try {
            writeGeoFile(model, byFile.second, file);
        } catch (const GeoWriteFailure &failure) {
            setLastError(failure.code);
            return false;
        }
        // Closed explicitly so that a failure reported only at close still fails the call.
        if (!file.close()) {
            setLastError(IKAT_ERR_GEO_WRITE);
            return false;
        }
    }
    return true;
}

} // namespace ikat
