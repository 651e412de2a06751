// The node maps of the 3D views, kept in a pool shared by every view of the process: each view
// takes a slot of its own the first time it needs its maps.
#pragma once

#include "DLXElementNodeIndex.h"

#include <CRefPtr.h>
#include <CSceneNode.h>
#include <PointerTable.h>

#include <QtGlobal>

#include <map>
#include <memory>
#include <vector>

using DLXNodeMap = std::map<quint64, vmk::CRefPtr<vmk::CSceneNode>>;
// Open-addressed: the look commands and a large selection look up every element's node.
using DLXElementNodeMap = vmk::IdPointerTable<vmk::CRefPtr<vmk::CSceneNode>>;

struct DLXSceneSlot
{
    DLXElementNodeMap edoNodes;       // EDO id -> the EDO's node
    DLXNodeMap floorNodes;            // floor id -> the floor's group
    DLXElementNodeMap slicedEdoNodes; // sliced EDO id -> its group
    // The ids of both maps by element type; the sliced ones by their EDO too.
    DLXElementNodeIndex nodeIndex;

    void clear()
    {
        edoNodes.clear();
        floorNodes.clear();
        slicedEdoNodes.clear();
        nodeIndex.clear();
    }
};

std::vector<std::unique_ptr<DLXSceneSlot>> &sceneSlotPool();
