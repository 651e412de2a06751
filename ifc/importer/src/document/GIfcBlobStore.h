// The geometry blobs of one document, written to a temporary file as the engine hands them
// over: a large file's blobs and the engine's document are then not held in memory side by
// side. A blob stays in memory when no temporary file can be made or written.
#pragma once

#include "engine/GIfcBlob.h"

#include <cstdint>
#include <cstdio>
#include <memory>

class GIfcBlobStore : public std::enable_shared_from_this<GIfcBlobStore>
{
public:
    GIfcBlobStore();
    ~GIfcBlobStore();
    GIfcBlobStore(const GIfcBlobStore &) = delete;
    GIfcBlobStore &operator=(const GIfcBlobStore &) = delete;

    std::shared_ptr<const GIfcBlob> add(const uint8_t *bytes, int32_t size);
    // False when the bytes cannot be read back whole.
    bool read(int64_t offset, int32_t size, uint8_t *into) const;

private:
    std::FILE *m_file = nullptr;
    // Cleared when a write fails: the offsets after it would be unknown, so later blobs stay in
    // memory (the earlier ones are still read from the file).
    bool m_writable = true;
    int64_t m_end = 0;
    // Bytes written since the last flush; a read flushes them first.
    mutable bool m_unflushed = false;
};
