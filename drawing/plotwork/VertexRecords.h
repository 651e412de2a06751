#pragma once

#include <curves/CLoop.h>

class PlotStreamReader;
class PlotStreamWriter;

// The vertex records of polylines and hatches: a kind byte (0 straight, 1 to 4 an arc of that
// arc type to the next vertex), the vertex, and the arc's radius where one follows.
namespace VertexRecords {

// An open chain: n records give n - 1 pieces.
void readChain(PlotStreamReader &reader, vmk::CLoop &loop);
void writeChain(PlotStreamWriter &writer, const vmk::CLoop &loop);
// A closed boundary: n records give n pieces, the last one back to the first vertex.
void readBoundary(PlotStreamReader &reader, vmk::CLoop &loop);
void writeBoundary(PlotStreamWriter &writer, const vmk::CLoop &loop);

} // namespace VertexRecords
