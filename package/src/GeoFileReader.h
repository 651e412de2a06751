#pragma once

#include "RawFile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ikat {

struct GeoFloorEntry
{
    uint64_t floorId = 0;
    uint64_t offset = 0; // from the start of the EDO section
    int32_t edoCount = 0;
};

// The header and floor table of a package geo file, checked against the file's size.
struct GeoFileHeader
{
    int32_t version = 0;
    int32_t edoCount = 0;
    int64_t sectionSize = 0;
    int32_t bodyCount = 0;
    int64_t dataSize = 0;
    std::vector<GeoFloorEntry> floors;
    int64_t sectionStart = 0;
    int64_t dataStart = 0;

    // Reads and checks the header; false for a wrong magic, too many floors, or sizes, counts
    // and offsets that do not fit the file.
    bool read(const RawFile &file);
};

// One EDO record as the reader delivers it.
struct GeoEdoRecord
{
    uint64_t edoId = 0;
    uint64_t parentId = 0;
    int32_t elementType = 0;
    uint32_t instanceCount = 0;
    int64_t instancePosition = 0;
};

// The reader behind the irGeo* calls: walks the EDO records floor by floor and can write a
// remapped floor table back.
class GeoFileReader
{
public:
    static GeoFileReader *open(const std::string &path, bool readOnly);

    const GeoFileHeader &header() const { return m_header; }
    bool seekToFloor(uint32_t index);
    // Reads the next record; false once every floor's records are read, which leaves the
    // reader as it was. A record that cannot be read closes the file.
    bool readEdo(GeoEdoRecord &record, uint64_t &floorId);
    bool mapFloor(uint64_t fileFloorId, uint64_t projectFloorId);
    // Closes the file, first writing a remapped floor table back when the reader may write.
    bool close();

private:
    GeoFileReader() = default;
    // Whether the floors from the current one on hold a record not read yet.
    bool recordsLeft() const;

    RawFile m_file;
    std::string m_path;
    GeoFileHeader m_header;
    bool m_readOnly = true;
    bool m_remapped = false;
    int64_t m_currentFloor = -1;
    int32_t m_readInFloor = 0;
    int64_t m_position = -1;
};

// Checks a whole geo file: header, floor table, every EDO record and every instance's body
// range. Used before an extracted package replaces anything.
// checked (when set) hears the records checked of all the header announces, every few thousand.
bool validateGeoFile(const std::string &path,
                     const std::function<void(int64_t checked, int64_t total)> &checked = {});

// Checks a rebar geometry file: records {int32 length, bytes} that end exactly at its end.
bool validateRebarGeoFile(const std::string &path);

} // namespace ikat
