/*
 * Runs the viewer's walk with the settings of the view that started it and marks the nodes the
 * person touches. The base class drives the walk and asks the overrides here for collision,
 * gravity, person model and speed. onColliding swaps the look of touched nodes and keeps their own
 * in m_highlightedNodes, which OnDeactivate empties again.
 */
#include "DLXWalkExCmd.h"

#include "DLXCommandRegistration.h"
#include "DLXDisplayStyleManager.h"
#include "DLXModelViewerUI.h"
#include "DLXSWBatchNode.h"

#include <CKeyEventArgs.h>
#include <CMouseEventArgs.h>
#include <CViewer.h>
#include <VirtualKeys.h>

#include <QCoreApplication>

#include <algorithm>

DLX_REGISTER_COMMAND(DLXWalkExCmd, L"WalkEx", 2);

namespace {

constexpr int kWalkPromptSector = 2;

} // namespace

bool DLXWalkExCmd::Initial(int type, void *data)
{
    // The cast is unchecked, so data must be a DLXModelViewerUI. With null the walk has no prompt
    // and uses the fallback settings.
    view = static_cast<DLXModelViewerUI *>(data);
    return vmk::CWalkCmdEx::Initial(type, data);
}

void DLXWalkExCmd::OnActivate(bool first)
{
    vmk::CWalkCmdEx::OnActivate(first);
    // OnDeactivate switches this back on, whatever it was before the walk.
    Viewer()->Options().SetMiddleButtonNavEnabled(false);
    if (!view)
        return;
    QString prompt = QCoreApplication::translate(
        "DLXWalkExCmd",
        "Press Ctrl + left button to relocate,Ctrl + mid button to rotate,click right button to exit");
    view->showSectorMessage(kWalkPromptSector, &prompt);
    showWalkCursor();
}

vmk::EnCommandResult DLXWalkExCmd::OnDeactivate(bool ending)
{
    if (view) {
        view->clearSectorMessage(kWalkPromptSector);
        leaveWalk();
    }
    restoreHighlighted();
    Viewer()->Options().SetMiddleButtonNavEnabled(true);
    return vmk::CWalkCmdEx::OnDeactivate(ending);
}

vmk::EnCommandResult DLXWalkExCmd::OnMouseEvent(const vmk::CMouseEventArgs &args)
{
    if (args.EventType() == vmk::eMouseRelease && (args.Buttons() & vmk::eRightButton))
        return vmk::eCmdFinish;
    return vmk::CWalkCmdEx::OnMouseEvent(args);
}

vmk::EnCommandResult DLXWalkExCmd::OnKeyEvent(const vmk::CKeyEventArgs &args)
{
    if (args.Key() == vmk::VK_ESCAPE_KEY)
        return vmk::eCmdFinish;
    return vmk::CWalkCmdEx::OnKeyEvent(args);
}

// Takes the full set of nodes touched now: nodes that left it get their look back first, then new
// ones turn red.
int DLXWalkExCmd::onColliding(const std::vector<vmk::CSceneNode *> &nodes)
{
    for (auto entry = m_highlightedNodes.begin(); entry != m_highlightedNodes.end();) {
        if (std::find(nodes.begin(), nodes.end(), entry->first) != nodes.end()) {
            ++entry;
            continue;
        }
        entry->first->SetNodeStateSet(entry->second.saved.get());
        entry = m_highlightedNodes.erase(entry);
    }
    for (vmk::CSceneNode *node : nodes) {
        // A node still touched already wears the red look; saving again would store red as its
        // own.
        if (m_highlightedNodes.count(node))
            continue;
        const auto *mesh = dynamic_cast<const DLXSWBatchNode *>(node);
        // Line batches keep their look but still count in the returned number.
        if (mesh && mesh->kind() == DLXSWBatchNode::Lines)
            continue;
        m_highlightedNodes.emplace(node, Highlight{node, node->GetNodeStateSet()});
        node->SetNodeStateSet(DLXDisplayStyleManager::highlightStateSet().get());
    }
    return int(nodes.size());
}

// Every node gets its own look back; a later walk starts with none shown red.
void DLXWalkExCmd::restoreHighlighted()
{
    for (const auto &entry : m_highlightedNodes)
        entry.first->SetNodeStateSet(entry.second.saved.get());
    m_highlightedNodes.clear();
    // The restored looks need a redraw to show.
    if (Viewer())
        Viewer()->SetDirty();
}

bool DLXWalkExCmd::IsCollisionEnabled() const
{
    return view && view->collision;
}

bool DLXWalkExCmd::IsGravityEnabled() const
{
    return view && view->gravity;
}

bool DLXWalkExCmd::IsShowPersonModel() const
{
    return view && view->showModelWhileWalking;
}

// The header's TurnSpeedFactor returns this too, so one setting scales both walking and turning.
double DLXWalkExCmd::WalkSpeedFactor() const
{
    return view ? view->walkSpeed : 1.0;
}
