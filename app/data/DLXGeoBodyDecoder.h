// Turns a stored body of a project geometry chunk file into geometry objects: a polyhedron into
// a tiny polyhedron body (16-bit vertex indexes, vertices shared only where they coincide, the
// stored loops as they are), face and profile extrusions and native streams through the blob
// decoder the package library uses, and 2D drawings through the drawing library's decoder once
// that is registered. A sweep decodes to nothing. A malformed body decodes to nothing; it never
// ends the load.
#pragma once

#include "DLXDecodedBody.h"

#include <QtGlobal>

#include <functional>

class IDataReader;

// A stored body's key: the chunk and the body's absolute position in the chunk file.
struct DLXBodyKey
{
    quint64 chunkId;
    qint64 offset;
};

// Decodes the bytes of a 2D drawing stream into curves and loops.
using DLXDrawingBodyDecoder = std::function<std::vector<DLXGeometryRef>(const QByteArray &)>;
void setDrawingBodyDecoder(DLXDrawingBodyDecoder decoder);

// The body at key.offset; the reader is left after the body. False when the stored bytes are
// no body (cut short, a count or index beyond them, a kind that is never stored): what could be
// built of them is kept all the same.
bool decodeGeoBody(const DLXBodyKey &key, IDataReader &reader, DLXDecodedBody &result);

// Store kind of a body that is a 2D drawing (a byte count, then the drawing stream).
constexpr qint32 kDrawingBodyKind = 6;
// A polyhedron's vertices are numbered with 16 bits in the stored loops.
constexpr qint32 kMaxPolyhedronVertices = 65535;
