// A view over a project made in code, with its bus listened to: one building, two floors,
// walls, slabs, a line-only element, an element with parts and an element cut into pieces.
#pragma once

#include "DLXModelViewerUI.h"
#include "DLXViewerManager.h"
#include "DLXUIEventDispatcher.h"
#include "ViewerTestModule.h"
#include "ViewerTestProject.h"

#include <gtest/gtest.h>

#include <memory>

class DLXSWBatchNode;

namespace viewertest {

enum : quint64 {
    kBuilding = 1,
    kFloor = 10,
    kUpperFloor = 11,
    kWallType = 101,
    kSlabType = 102,
    kPartType = 5001,
    kLineType = 201,
    kTypeless = 11,     // element type 0: no node
    kWall = 12,         // one body
    kTwoBodies = 13,    // a wall of two bodies
    kParent = 14,       // a slab with parts
    kPart = 15,         // its part of a part type
    kOtherChild = 16,   // its part of a wall type
    kLines = 17,        // lines only
    kNearIdentity = 18, // a wall placed by a matrix within 1e-12 of the identity
    kCut = 19,          // a wall cut into two pieces
    kUpper = 20         // a wall on the upper floor
};

class ViewerSceneFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // More content of a test's own, written into the project before its chunk.
    virtual void addContent(ViewerTestProject &project) { Q_UNUSED(project) }
    // Loads the lower floor with every element type into the view.
    void buildLowerFloor();
    std::vector<HeardCommand> heard(int commandId) const;
    DLXSWBatchNode *meshOf(quint64 id, int body = 0) const;

    std::unique_ptr<ViewerTestProject> m_project;
    DLXUIEventDispatcher m_dispatcher;
    BusListener m_listener;
    std::unique_ptr<DLXModelViewerUI> m_view;
    quint64 m_pieces[2] = {0, 0};
};

// The fixture's view with a manager bound to it and the project, and the bus to reach it.
class ViewerManagerFixture : public ViewerSceneFixture
{
protected:
    void SetUp() override;
    void TearDown() override;
    void send(int commandId, std::vector<quint64> params);

    std::unique_ptr<DLXViewerManager> m_manager;
};

} // namespace viewertest
