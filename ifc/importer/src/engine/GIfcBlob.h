// One geometry blob of the engine; the importer passes it on unread. Its bytes wait in the
// document's blob store (a temporary file), or in memory where the store could not take them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class GIfcBlobStore;

class GIfcBlob
{
public:
    GIfcBlob(std::shared_ptr<const GIfcBlobStore> store, int64_t offset, int32_t size);
    explicit GIfcBlob(std::vector<uint8_t> bytes);

    int32_t size() const { return m_size; }
    // Throws std::runtime_error when the store cannot give them back: a package must not
    // silently lose an element's geometry.
    std::vector<uint8_t> bytes() const;

private:
    std::shared_ptr<const GIfcBlobStore> m_store;
    int64_t m_offset = 0;
    int32_t m_size = 0;
    std::vector<uint8_t> m_held;
};
