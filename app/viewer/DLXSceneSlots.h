// The node maps of the 3D views, kept in a pool shared by every view of the process: each view
// takes a slot of its own the first time it needs its maps.
#pragma once

#include <CRefPtr.h>
#include <CSceneNode.h>

#include <QtGlobal>

#include <map>
#include <memory>
#include <vector>

using DLXNodeMap = std::map<quint64, vmk::CRefPtr<vmk::CSceneNode>>;

struct DLXSceneSlot
{
    DLXNodeMap edoNodes;       // EDO id -> the EDO's node
    DLXNodeMap floorNodes;     // floor id -> the floor's group
    DLXNodeMap slicedEdoNodes; // sliced EDO id -> its group

    void clear()
    {
        edoNodes.clear();
        floorNodes.clear();
        slicedEdoNodes.clear();
    }
};

std::vector<std::unique_ptr<DLXSceneSlot>> &sceneSlotPool();
