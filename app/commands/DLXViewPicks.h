// The element picks of the 3D view that the selection gestures use: the element under a point
// and the elements in a screen rectangle, each reported as the EDO the user means (a child
// EDO as its parent, a cut piece as the EDO it was cut from).
#pragma once

#include <QtGlobal>

#include <set>

class DLXModelViewerUI;

// The EDO under (x, y), or 0. With elementsOnly, picking sees element meshes only.
quint64 pickObjectId(DLXModelViewerUI *view, int x, int y, bool elementsOnly);

// Inserts the EDOs in the rectangle into ids. Left to right (x1 < x2) takes what lies wholly
// inside and a parent only when all its children were taken; right to left also takes what
// crosses the rectangle and a parent when any of its children was.
void pickObjectsInRect(DLXModelViewerUI *view, int x1, int y1, int x2, int y2,
                       std::set<quint64> &ids);
