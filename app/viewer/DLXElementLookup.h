// How the view's visitors get from a scene node to its element.
#pragma once

#include <QtGlobal>

class DLXEdoData;
class DLXModelDataManager;

namespace vmk {
class CSceneNode;
}

// The EDO of an id: the EDO with that id, else the EDO a sliced EDO of that id was cut from.
DLXEdoData *edoOfId(const DLXModelDataManager *data, quint64 id);
// Whether the node has a transform of its own that mirrors (negative determinant).
bool isMirroring(const vmk::CSceneNode &node);
