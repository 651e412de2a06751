#pragma once

#include <values/CMatrix4.h>

#include <CReferenced.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vmk {

class GeoStreamReader;
class GeoStreamWriter;

// Base of every geometry object: reference counted, typed, movable by a matrix, copyable, and
// stored as a versioned little-endian byte stream or as text (the stream in base64 behind a
// "VMKG" prefix). Objects are made on the heap; their maker releases them with Free.
class CGeometry : public CReferenced
{
public:
    virtual int Type() const = 0;
    virtual CGeometry *Clone() const = 0;
    virtual void Transform(const CMatrix4 &matrix) = 0;

    // Deletes an object nobody holds, or drops the caller's reference.
    void Free() const;

    // Byte length of the object's stream.
    std::size_t StreamSize() const;
    // Writes exactly StreamSize() bytes at the address; answers that count.
    std::size_t WriteToStream(void *address) const;
    std::vector<std::uint8_t> ToBytes() const;
    std::string AsString() const;

    // A new object from its stream, or null when the bytes are not one whole valid object.
    static CGeometry *CreateGeometry(const void *data, std::size_t size);
    static CGeometry *LoadFromStr(const std::string &text);

    // Writes the object's type-specific content; the header is written by the caller.
    virtual void WriteContent(GeoStreamWriter &writer) const = 0;

protected:
    ~CGeometry() override;
};

// Reads an object's content after its header; fails the reader and answers null on bad data.
// Used for objects nested in others (curves in loops, polygons in bodies).
CGeometry *ReadGeometryContent(int type, GeoStreamReader &reader);
void WriteNestedGeometry(const CGeometry &geometry, GeoStreamWriter &writer);
CGeometry *ReadNestedGeometry(GeoStreamReader &reader);

} // namespace vmk
