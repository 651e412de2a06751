/*
 * Gives geometry bytes back from one of two places: a blob made with a store reads its range from
 * there at each call, while one made from a vector returns a copy of the bytes it holds.
 */
#include "engine/GIfcBlob.h"

#include "document/GIfcBlobStore.h"

#include <stdexcept>

GIfcBlob::GIfcBlob(std::shared_ptr<const GIfcBlobStore> store, int64_t offset, int32_t size)
    : m_store(std::move(store))
    , m_offset(offset)
    , m_size(size)
{}

GIfcBlob::GIfcBlob(std::vector<uint8_t> bytes)
    : m_size(static_cast<int32_t>(bytes.size()))
    , m_held(std::move(bytes))
{}

std::vector<uint8_t> GIfcBlob::bytes() const
{
    if (!m_store)
        return m_held;
    std::vector<uint8_t> bytes(static_cast<size_t>(m_size));
    if (!m_store->read(m_offset, m_size, bytes.data()))
        throw std::runtime_error("a geometry blob cannot be read back from its temporary file");
    return bytes;
}
