#pragma once

#include "PlotworkGlobal.h"

#include <CRefPtr.h>
#include <objects/CGeometry.h>

#include <QByteArray>

#include <vector>

// The geometry of an element body stored as a 2D drawing stream: copies of the curves of its
// lines and arcs and of the loops of its polylines, circles and hatches, in item order. Points
// and texts give nothing; a stream the drawing does not read gives nothing and a warning
// naming the record that failed, an item the drawing skips gives nothing and a warning.
PLOTWORK_EXPORT std::vector<vmk::CRefPtr<vmk::CGeometry>>
drawingBodyGeometries(const QByteArray &stream);
