// Reads an EDO's body records from a chunk file and has each stored body decoded once: records
// and bodies are bounded by the file, a body already in the chunk's cache is shared.
#pragma once

#include "DLXDecodedBody.h"
#include "DLXEdoBody.h"

#include <unordered_map>
#include <vector>

class IDataReader;

// A chunk's decoded bodies by their absolute position in the file.
using DLXChunkBodies = std::unordered_map<qint64, DLXDecodedBody>;

class DLXChunkBodyReader
{
public:
    DLXChunkBodyReader(IDataReader &reader, quint64 chunkId, qint64 poolOffset,
                       DLXChunkBodies &cache);

    // Appends a body for each of the count records at the position that carries one; isDrawing
    // becomes the drawing flag of the last such body. Records beyond the file are not read, nor
    // bodies outside it. False when the file did not hold everything the records announce
    // (records or bodies beyond it, stored bytes that are no body): the file is damaged, and
    // what it did hold is read all the same.
    bool readBodies(quint64 position, qint64 count, std::vector<DLXEdoBody> &bodies,
                    bool &isDrawing);
    // Whether the count records at the position and the bodies they place lie in the file,
    // without decoding the bodies.
    bool recordsLieInFile(quint64 position, qint64 count);

    static constexpr qint64 kRecordSize = 140;

private:
    // Calls body(record, absolute body offset) for each record that carries a body inside the
    // file; false when a record or a body lies beyond it, or when body answers false.
    template<class Body>
    bool forEachBody(quint64 position, qint64 count, Body body);

    IDataReader &m_reader;
    quint64 m_chunkId;
    qint64 m_poolOffset;
    DLXChunkBodies &m_cache;
};
