/*
 * Reads geo files record by record, can replace floor ids in their floor table, and checks whole
 * files. GeoFileHeader::read comes first everywhere and establishes the bounds that the later
 * reads rely on. A reader is then positioned with seekToFloor, after which readEdo walks through
 * that floor and on into the following ones. Ids changed by mapFloor stay in memory until close()
 * writes the table back. The two validate functions open the file themselves and need no reader.
 */
#include "GeoFileReader.h"

#include "GeoFileFormat.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ikat {
namespace {

// Copies through memcpy because the fields are packed and may be unaligned. The caller must have
// made sure that enough bytes remain.
template<class T>
T take(const char *&cursor)
{
    T value;
    std::memcpy(&value, cursor, sizeof value);
    cursor += sizeof value;
    return value;
}

// Reads exactly length bytes at offset.
bool readExactly(const RawFile &file, void *data, std::size_t length, int64_t offset)
{
    return file.readAt(data, length, offset) == static_cast<int64_t>(length);
}

// Parses an EDO record header and checks that the record lies inside [start, end).
bool readRecord(const RawFile &file, int64_t position, int64_t end, GeoEdoRecord &record)
{
    char bytes[geo::kEdoRecordHeaderSize];
    if (position < 0 || end - position < geo::kEdoRecordHeaderSize ||
        !readExactly(file, bytes, sizeof bytes, position))
        return false;
    const char *cursor = bytes;
    record.edoId = take<uint64_t>(cursor);
    record.parentId = take<uint64_t>(cursor);
    record.elementType = take<int32_t>(cursor);
    const int32_t count = take<int32_t>(cursor);
    record.instancePosition = position + geo::kEdoRecordHeaderSize;
    // Dividing the space left avoids a product that could overflow: with 300 bytes left, 300 / 140
    // = 2, so a count of 3 is refused.
    if (count < 0 || (end - record.instancePosition) / geo::kInstanceSize < count)
        return false;
    record.instanceCount = static_cast<uint32_t>(count);
    return true;
}

} // namespace

// On false some fields may already be set, so the header is usable only after true.
bool GeoFileHeader::read(const RawFile &file)
{
    const int64_t fileSize = file.size();
    char bytes[geo::kHeaderSize];
    if (fileSize < geo::kHeaderSize || !readExactly(file, bytes, sizeof bytes, 0) ||
        std::memcmp(bytes, geo::kMagic, sizeof geo::kMagic) != 0)
        return false;
    // Skips the magic. The order of the calls is the file layout: 4 + 4 + 4 + 8 + 4 + 8 + 4 = 36
    // bytes, the header size.
    const char *cursor = bytes + 4;
    version = take<int32_t>(cursor);
    edoCount = take<int32_t>(cursor);
    sectionSize = take<int64_t>(cursor);
    bodyCount = take<int32_t>(cursor);
    dataSize = take<int64_t>(cursor);
    const int32_t floorCount = take<int32_t>(cursor);
    if (floorCount < 0 || static_cast<uint32_t>(floorCount) > geo::kMaxFloors || edoCount < 0 ||
        sectionSize < 0 || dataSize < 0)
        return false;
    // With 2 floors the EDO section starts at 36 + 2 * 20 = 76.
    sectionStart = geo::kHeaderSize + geo::kFloorEntrySize * floorCount;
    // The data must fit in the file; bytes after it are not read.
    if (sectionStart > fileSize || sectionSize > fileSize - sectionStart ||
        dataSize > fileSize - sectionStart - sectionSize)
        return false;
    dataStart = sectionStart + sectionSize;

    std::vector<char> table(static_cast<std::size_t>(geo::kFloorEntrySize * floorCount));
    if (!table.empty() && !readExactly(file, table.data(), table.size(), geo::kHeaderSize))
        return false;
    floors.resize(static_cast<std::size_t>(floorCount));
    cursor = table.data();
    for (GeoFloorEntry &floor : floors) {
        floor.floorId = take<uint64_t>(cursor);
        floor.offset = take<uint64_t>(cursor);
        floor.edoCount = take<int32_t>(cursor);
        // An offset equal to the section size is accepted, which suits a floor without records;
        // readRecord refuses a record starting there.
        if (floor.edoCount < 0 || floor.offset > static_cast<uint64_t>(sectionSize))
            return false;
    }
    return true;
}

// Returns a new reader that the caller owns, or null when the file cannot be opened or its header
// is refused.
GeoFileReader *GeoFileReader::open(const std::string &path, bool readOnly)
{
    RawFile file = RawFile::open(path, readOnly ? RawFile::Mode::Read : RawFile::Mode::ReadWrite);
    if (!file.isOpen() && !readOnly && errno == EACCES) {
        // A read-only file is made writable once, as the floor table must be written back.
        struct stat info
        {};
        if (::stat(path.c_str(), &info) == 0 && ::chmod(path.c_str(), info.st_mode | S_IWUSR) == 0)
            file = RawFile::open(path, RawFile::Mode::ReadWrite);
    }
    GeoFileHeader header;
    if (!file.isOpen() || !header.read(file))
        return nullptr;
    auto *reader = new GeoFileReader;
    reader->m_file = std::move(file);
    reader->m_path = path;
    reader->m_header = std::move(header);
    reader->m_readOnly = readOnly;
    return reader;
}

bool GeoFileReader::seekToFloor(uint32_t index)
{
    if (index >= m_header.floors.size() || !m_file.isOpen())
        return false;
    // Floor offsets count from the start of the EDO section, not of the file.
    m_position = m_header.sectionStart + static_cast<int64_t>(m_header.floors[index].offset);
    m_currentFloor = index;
    m_readInFloor = 0;
    return true;
}

// Reads the next record and reports its floor. The position simply runs on, so the floors' records
// must follow each other in table order.
bool GeoFileReader::readEdo(GeoEdoRecord &record, uint64_t &floorId)
{
    if (m_currentFloor < 0 || !m_file.isOpen() || !recordsLeft())
        return false;
    if (!readRecord(m_file, m_position, m_header.dataStart, record)) {
        // Closing makes each further readEdo fail instead of continuing at an unknown position.
        m_file.close();
        return false;
    }
    m_position = record.instancePosition + geo::kInstanceSize * record.instanceCount;
    ++m_readInFloor;
    const auto floorCount = static_cast<int64_t>(m_header.floors.size());
    // Moves on when the record just read exceeds its floor's count, passing empty floors. With
    // counts 2, 0, 3 the third record gives 3 > 2, then 1 > 0, and stops at the third floor.
    // recordsLeft() has ensured that such a floor exists.
    while (m_currentFloor < floorCount &&
           m_readInFloor > m_header.floors[static_cast<std::size_t>(m_currentFloor)].edoCount) {
        ++m_currentFloor;
        m_readInFloor = 1;
    }
    floorId = m_header.floors[static_cast<std::size_t>(m_currentFloor)].floorId;
    return true;
}

bool GeoFileReader::recordsLeft() const
{
    // Indexes the table directly, so readEdo tests for a negative floor first.
    const auto current = static_cast<std::size_t>(m_currentFloor);
    const std::vector<GeoFloorEntry> &floors = m_header.floors;
    return m_readInFloor < floors[current].edoCount ||
           std::any_of(floors.begin() + static_cast<std::ptrdiff_t>(current) + 1, floors.end(),
                       [](const GeoFloorEntry &floor) { return floor.edoCount > 0; });
}

// Changes the first matching floor only; readEdo reports the new id from then on.
bool GeoFileReader::mapFloor(uint64_t fileFloorId, uint64_t projectFloorId)
{
    for (GeoFloorEntry &floor : m_header.floors) {
        if (floor.floorId == fileFloorId) {
            floor.floorId = projectFloorId;
            m_remapped = true;
            return true;
        }
    }
    return false;
}

bool GeoFileReader::close()
{
    if (m_readOnly || !m_remapped || m_header.floors.empty())
        return m_file.close();
    if (!m_file.isOpen())
        return false;
    // The table is overwritten in place, so its entry count in the file must still equal the one
    // in memory.
    int32_t stored = 0;
    if (!readExactly(m_file, &stored, sizeof stored, geo::kFloorCountOffset) ||
        stored != static_cast<int32_t>(m_header.floors.size()))
        return false;
    std::vector<char> table;
    for (const GeoFloorEntry &floor : m_header.floors) {
        // Fields are copied one by one to give 8 + 8 + 4 = 20 bytes per entry, without any padding
        // of the struct.
        const char *parts[] = {reinterpret_cast<const char *>(&floor.floorId),
                               reinterpret_cast<const char *>(&floor.offset),
                               reinterpret_cast<const char *>(&floor.edoCount)};
        table.insert(table.end(), parts[0], parts[0] + 8);
        table.insert(table.end(), parts[1], parts[1] + 8);
        table.insert(table.end(), parts[2], parts[2] + 4);
    }
    return m_file.seek(geo::kHeaderSize) && m_file.writeAll(table.data(), table.size()) &&
           m_file.close();
}

bool validateGeoFile(const std::string &path,
                     const std::function<void(int64_t checked, int64_t total)> &checked)
{
    RawFile file = RawFile::open(path, RawFile::Mode::Read);
    GeoFileHeader header;
    if (!file.isOpen() || !header.read(file))
        return false;
    int64_t records = 0;
    std::vector<char> instances;
    for (const GeoFloorEntry &floor : header.floors) {
        int64_t position = header.sectionStart + static_cast<int64_t>(floor.offset);
        for (int32_t i = 0; i < floor.edoCount; ++i) {
            GeoEdoRecord record;
            if (!readRecord(file, position, header.dataStart, record))
                return false;
            instances.resize(static_cast<std::size_t>(geo::kInstanceSize) * record.instanceCount);
            if (!readExactly(file, instances.data(), instances.size(), record.instancePosition))
                return false;
            for (uint32_t k = 0; k < record.instanceCount; ++k) {
                const char *cursor = instances.data() + geo::kInstanceSize * k;
                const auto offset = take<uint64_t>(cursor);
                const auto length = take<int32_t>(cursor);
                // The offset is tested first so that the unsigned subtraction cannot wrap. With
                // 100 data bytes, offset 90 and length 20 fail, as only 10 remain.
                if (length < 0 || offset > static_cast<uint64_t>(header.dataSize) ||
                    static_cast<uint64_t>(length) > static_cast<uint64_t>(header.dataSize) - offset)
                    return false;
            }
            position = record.instancePosition + static_cast<int64_t>(instances.size());
            // Reports after each 4096 records, so a smaller file gives no call.
            if (++records % 4096 == 0 && checked)
                checked(records, header.edoCount);
        }
    }
    return records == header.edoCount;
}

// Walks blocks of a 4-byte length and that many bytes, which must end exactly at the file's end:
// lengths 6 and 6 fill 20 bytes. An empty file passes.
bool validateRebarGeoFile(const std::string &path)
{
    RawFile file = RawFile::open(path, RawFile::Mode::Read);
    const int64_t size = file.isOpen() ? file.size() : -1;
    if (size < 0)
        return false;
    int64_t position = 0;
    while (position < size) {
        int32_t length = 0;
        if (size - position < 4 || !readExactly(file, &length, sizeof length, position) ||
            length < 0 || length > size - position - 4)
            return false;
        position += 4 + length;
    }
    return true;
}

} // namespace ikat
