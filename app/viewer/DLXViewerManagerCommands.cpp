// The viewer manager's commands, by concern: what each bus id does with its parameters.
#include "DLXViewerManager.h"

#include "DLXBasicVisibleFilter.h"
#include "DLXBusParameters.h"
#include "DLXCameraParameter.h"
#include "DLXClipPlaneManager.h"
#include "DLXCustomUIEvent.h"
#include "DLXDisplayStyleManager.h"
#include "DLXEdoData.h"
#include "DLXElementLookup.h"
#include "DLXElementStateVisitors.h"
#include "DLXModelViewerUI.h"
#include "DLXProject.h"
#include "DLXSelectionSet.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <CCameraHelper.h>
#include <CCommandManager.h>
#include <CScene.h>
#include <CViewer.h>

#include <QCoreApplication>

#include <unordered_set>

namespace {

// Keys into m_currentIds for the viewpoint and the collision result in use; kNone under a key
// means there is none.
const std::wstring kCurrentViewpoint = L"CurViewPointID";
const std::wstring kCurrentCollision = L"CurCollisionID";

// Clip-plane types of command 338: 1 and 3 a horizontal plane, 2 and 4 a vertical one.
constexpr int kHorizontalPlane = 5, kVerticalPlane = 1;

} // namespace

// Either a current collision or a current viewpoint is enough. The message is written only when
// both are missing, so on true the caller's text is unchanged.
bool DLXViewerManager::hasSavedTarget(QString *message) const
{
    if (currentId(kCurrentCollision) != kNone || currentId(kCurrentViewpoint) != kNone)
        return true;
    if (message)
        *message = QCoreApplication::translate("DLXViewerManager",
                                               "Need the saved viewpoint or collision result.");
    return false;
}

// Registers handlers by bus id. A parameter is either a plain value in p or the address of an
// object owned by the caller, read through pointerAt; handlers test that pointer where the caller
// may leave it out.
void DLXViewerManager::addViewCommands()
{
    addCommand(265, [this](std::vector<quint64> &p) {
        // The floor ids are appended, and what the list already holds stays in it.
        if (auto *out = pointerAt<std::vector<quint64>>(p, 0)) {
            for (const auto &[floorId, node] : m_view->floorNodes())
                out->push_back(floorId);
        }
    });
    addCommand(266, [this](std::vector<quint64> &) { m_view->refreshScene(false); });
    addCommand(267, [this](std::vector<quint64> &) { m_view->refreshScene(true); });
    addCommand(268, [this](std::vector<quint64> &) { setDirty(); });
    // From the processing unit's restyle: one parameter, the element types. The older form of
    // three values (type, line flag, projection) also switches lines and the projection.
    addCommand(269, [this](std::vector<quint64> &p) {
        // With a single parameter, slot 0 is the address of the type list; otherwise p itself is
        // handed to the visitor.
        const std::vector<quint64> *types = &p;
        if (p.size() == 1) {
            types = pointerAt<std::vector<quint64>>(p, 0);
            if (!types)
                return;
        }
        DLXBasicVisibleFilter *filter = m_view->visibleFilter();
        // Elements are restyled only when textures or solid meshes are shown; the last argument
        // tells the visitor whether it is textures.
        if (filter->flags() &
            (DLXBasicVisibleFilter::Textures | DLXBasicVisibleFilter::SolidMeshes)) {
            DLXETStateVisitor visitor(types, m_view->modelDataManager(),
                                      filter->flags() & DLXBasicVisibleFilter::Textures);
            m_view->scene()->GetRootOcttreeNode()->Accept(visitor);
        }
        if (p.size() == 3) {
            // Sets or clears the line bit alone and keeps the other flags. It comes before the
            // refresh so that the refresh already works with the new value.
            filter->setFlags(p[1] == 1 ? filter->flags() | DLXBasicVisibleFilter::LineMeshes
                                       : filter->flags() & ~DLXBasicVisibleFilter::LineMeshes);
        }
        m_view->refreshScene(true);
        if (p.size() == 3)
            m_view->setOrthographic(p[2] == 1);
        // The axes take their colours, text size and x-ray setting from the display style, so a
        // restyle has to reach them as well.
        refreshAxisAppearance();
    });
    addCommand(272, [this](std::vector<quint64> &p) {
        // Textures take precedence: with both flags set, only the texture visitor runs. The scene
        // is refreshed even when neither flag is set.
        const int flags = m_view->visibleFilter()->flags();
        if (flags & DLXBasicVisibleFilter::Textures) {
            DLXEDOTextureStateVisitor visitor(p, m_view->modelDataManager());
            m_view->visitEdoNodes(p, visitor);
        } else if (flags & DLXBasicVisibleFilter::SolidMeshes) {
            DLXEDOSolidStateVisitor visitor(p, m_view->modelDataManager());
            m_view->visitEdoNodes(p, visitor);
        }
        m_view->refreshScene(true);
    });
    addCommand(273, [this](std::vector<quint64> &) { m_view->scene()->SetTempDirty(true); });
    // The handler reads p[0] without a check of its own; the trailing 1 is the number of
    // parameters it relies on.
    addCommand(
        325, [this](std::vector<quint64> &p) { setDisplayFlags(int(p[0])); }, 1);
}

// Two families that run in parallel: commands 279 to 283 load and remove by floor and element
// type, 284 to 288 by model file. Commands 280 and 285 switch the loader between them.
void DLXViewerManager::addFilterCommands()
{
    // The three ids share one handler. The list replaces the earlier one as a whole, so an empty
    // parameter list leaves no segment ids before the filter is rebuilt.
    for (const int id : {274, 275, 276}) {
        addCommand(id, [this](std::vector<quint64> &p) {
            m_segmentIds = p;
            m_segmentIdsCopy = p;
            rebuildElementFilter();
        });
    }
    addCommand(278, [this](std::vector<quint64> &p) {
        // Replaces the schedule ids and leaves the segment ids as they are; both lists are kept
        // side by side for the rebuild.
        m_scheduleIds = p;
        rebuildElementFilter();
    });
    addCommand(
        279, [this](std::vector<quint64> &) { m_view->visibleFilter()->clearFloorElementTypes(); });
    addCommand(280, [this](std::vector<quint64> &) {
        m_view->visibleFilter()->setLoaderMode(DLXBasicVisibleFilter::ByFloorElementType);
    });
    // A second parameter names the chunk (a model file's revision) the rows belong to.
    addCommand(281, [this](std::vector<quint64> &p) {
        if (auto *floors = pointerAt<QHash<quint64, QVector<quint64>>>(p, 0))
            loadFloors(*floors, valueAt(p, 1));
    });
    addCommand(282, [this](std::vector<quint64> &p) {
        if (auto *floors = pointerAt<QVector<quint64>>(p, 0))
            m_view->visibleFilter()->removeFloors(*floors, valueAt(p, 1));
    });
    addCommand(283, [this](std::vector<quint64> &p) {
        if (auto *floors = pointerAt<QHash<quint64, QVector<quint64>>>(p, 0)) {
            // The hash leads from a floor to its element types, the shape command 281 loads, and
            // is taken apart one floor at a time.
            for (auto it = floors->constBegin(); it != floors->constEnd(); ++it)
                m_view->visibleFilter()->removeFloorElementTypes(it.key(), it.value(),
                                                                 valueAt(p, 1));
        }
    });
    addCommand(284, [this](std::vector<quint64> &) { m_view->visibleFilter()->clearModelFiles(); });
    addCommand(285, [this](std::vector<quint64> &) {
        m_view->visibleFilter()->setLoaderMode(DLXBasicVisibleFilter::ByModelFileElement);
    });
    addCommand(286, [this](std::vector<quint64> &p) {
        auto *floors = pointerAt<QHash<quint64, quint64>>(p, 0);
        auto *elements = pointerAt<QHash<quint64, QVector<quint64>>>(p, 1);
        // The floors and the elements belong together, so nothing is loaded when either address is
        // missing.
        if (floors && elements)
            loadModelFiles(*floors, *elements);
    });
    // A second parameter names the model file whose floors go.
    addCommand(287, [this](std::vector<quint64> &p) {
        if (auto *floors = pointerAt<QVector<quint64>>(p, 0))
            m_view->visibleFilter()->removeModelFileFloors(*floors, valueAt(p, 1));
    });
    addCommand(288, [this](std::vector<quint64> &p) {
        if (auto *files = pointerAt<QHash<quint64, QVector<quint64>>>(p, 0)) {
            for (auto it = files->constBegin(); it != files->constEnd(); ++it)
                m_view->visibleFilter()->removeModelFileElements(it.key(), it.value());
        }
    });
}

// Handlers that change many nodes do so between LockAll and UnlockAll. None of them returns in
// between, and a new exit there would leave the viewer locked.
void DLXViewerManager::addSceneCommands()
{
    // Ids selected already are left out: selecting them again would keep a second selection
    // look to be taken back.
    addCommand(290, [this](std::vector<quint64> &p) {
        DLXSelectionSet *selection = m_view->selectionSet();
        std::vector<quint64> added;
        std::unordered_set<quint64> seen;
        for (const quint64 id : p) {
            // Zero ids, selected ids and repeats within the list are dropped, and the order is
            // kept. With 7 already selected, {5, 0, 5, 7} adds only 5.
            if (id != 0 && !selection->contains(id) && seen.insert(id).second)
                added.push_back(id);
        }
        if (!added.empty())
            selection->addIds(added);
    });
    addCommand(291, [this](std::vector<quint64> &p) { m_view->selectionSet()->removeIds(p); });
    addCommand(292, [this](std::vector<quint64> &) { m_view->selectionSet()->clear(); });
    addCommand(293, [this](std::vector<quint64> &p) {
        m_view->viewer()->LockAll();
        for (const quint64 id : p)
            m_view->addEdoNode(id);
        setDirty();
        m_view->viewer()->UnlockAll();
    });
    addCommand(294, [this](std::vector<quint64> &p) {
        auto *edos = pointerAt<std::vector<quint64>>(p, 0);
        m_view->viewer()->LockAll();
        // The conditional yields a copy, or an empty list when the address is missing. The loop
        // therefore does not depend on the caller's vector staying unchanged, and axes in the
        // second slot are still removed.
        for (const quint64 id : edos ? *edos : std::vector<quint64>())
            m_view->removeEdoNode(id);
        if (const auto *axes = pointerAt<std::vector<quint64>>(p, 1)) {
            for (const quint64 id : *axes)
                removeAxisRecord(id);
            // Without groups refreshAxisAppearance returns at once, so the remaining axes keep
            // their look until groupAxisNodesByFloor runs again.
            m_axisGroups.clear();
        }
        setDirty();
        m_view->viewer()->UnlockAll();
    });
    addCommand(295, [this](std::vector<quint64> &p) { m_view->setTransparency(p); });
    // Ids and two state-set lists of one length each, and a state kind.
    addCommand(
        297,
        [this](std::vector<quint64> &p) {
            auto *ids = pointerAt<std::vector<quint64>>(p, 0);
            auto *solids = pointerAt<std::vector<vmk::CStateSet *>>(p, 1);
            auto *lines = pointerAt<std::vector<vmk::CStateSet *>>(p, 2);
            // Entry i of the three lists describes one element, so lists of unequal length are
            // refused as a whole before any state is set.
            if (!ids || !solids || !lines || solids->size() != ids->size() ||
                lines->size() != ids->size())
                return;
            for (std::size_t i = 0; i < ids->size(); ++i)
                m_view->setTmpState((*ids)[i], (*solids)[i], (*lines)[i], int(p[3]));
        },
        4);
    addCommand(298, [this](std::vector<quint64> &) {
        DLXDisplayStyleManager *styles = DLXDisplayStyleManager::instance();
        // Collects the ids of whole and sliced elements first, so neither node map is being walked
        // while states are set.
        std::vector<quint64> ids;
        for (const auto &[id, node] : m_view->edoNodes())
            ids.push_back(id);
        for (const auto &[id, node] : m_view->slicedEdoNodes())
            ids.push_back(id);
        for (const quint64 id : ids) {
            const DLXEdoData *edo = edoOfId(m_view->modelDataManager(), id);
            // An element without model data still gets a look, chosen by its id alone. The counted
            // pointer keeps the state set alive through the call below.
            const vmk::CRefPtr<vmk::CStateSet> look =
                edo ? styles->solidStateSet(*edo, true) : styles->solidStateSet(id, true);
            m_view->setTmpState(id, nullptr, look.get(), DLXModelViewerUI::TmpLines);
        }
    });
    addCommand(343, [this](std::vector<quint64> &p) {
        // Removal runs before creation, so an id in both lists ends with a newly made sliced node.
        // Each of the three lists may be left out.
        if (auto *removed = pointerAt<std::vector<quint64>>(p, 0))
            for (const quint64 id : *removed)
                m_view->removeSlicedEdoNode(id);
        if (auto *added = pointerAt<std::vector<quint64>>(p, 1))
            for (const quint64 id : *added)
                m_view->createSlicedEdoNode(id);
        if (auto *unmarked = pointerAt<std::vector<quint64>>(p, 2))
            for (const quint64 id : *unmarked)
                m_view->clearSlicedMark(id);
        m_view->refreshScene(false);
    });
    addCommand(
        304,
        [this](std::vector<quint64> &p) {
            if (auto *ids = pointerAt<std::vector<quint64>>(p, 0))
                for (const quint64 id : *ids)
                    m_view->clearTmpState(id);
        },
        1);
    addCommand(305, [this](std::vector<quint64> &) { m_view->resetTmpStates(true); });
    addCommand(308, [this](std::vector<quint64> &p) {
        m_view->viewer()->LockAll();
        // Here each parameter is the address of a scene node itself, while command 310 takes the
        // ids of scene objects.
        for (const quint64 node : p)
            m_view->addSceneObject(busObject<vmk::CSceneNode>(node));
        setDirty();
        m_view->viewer()->UnlockAll();
    });
    addCommand(309, [this](std::vector<quint64> &p) {
        auto *ids = pointerAt<std::vector<quint64>>(p, 0);
        // Needs both the list and the flag in p[1]; with either one missing the loop runs over an
        // empty list.
        for (const quint64 id : ids &&p.size() > 1 ? *ids : std::vector<quint64>())
            m_view->setObjectVisible(p[1] != 0, id);
    });
    addCommand(310, [this](std::vector<quint64> &p) {
        m_view->viewer()->LockAll();
        for (const quint64 id : p)
            m_view->removeSceneObject(m_view->sceneObject(id));
        setDirty();
        m_view->viewer()->UnlockAll();
    });
    addCommand(362, [this](std::vector<quint64> &p) {
        vmk::CSceneNode *node = p.empty() ? nullptr : m_view->nodeById(p[0]);
        if (!node)
            return;
        // The node is made visible before it is framed, or the camera could move to something that
        // is not drawn.
        if (!node->IsVisible()) {
            node->SetVisible(true);
            m_view->invalidateVisibility();
            setDirty();
        }
        vmk::CBox3f box = node->GetBoundingBox(true);
        // The parent's world transform brings the box into world coordinates, which the camera
        // works in. A node without a parent needs no such step.
        if (const vmk::CGroupNodeBase *parent = node->GetParent())
            box = box.Transformed(parent->GetWorldTransform());
        // There is nothing to frame, so the camera stays where it is; a node made visible above
        // remains visible.
        if (box.IsEmpty())
            return;
        vmk::CViewer *viewer = m_view->viewer();
        vmk::CCameraHelper::ZoomToBox(*viewer->ActiveCamera(), vmk::CBox3(box),
                                      viewer->ActiveViewport()->Width(),
                                      viewer->ActiveViewport()->Height());
        viewer->SetDirty();
    });
    addCommand(363, [this](std::vector<quint64> &p) {
        auto *out = pointerAt<bool>(p, 1);
        // The result slot is tested first: if p holds a second parameter it also holds p[0], which
        // is read without a further check.
        if (!out)
            return;
        vmk::CSceneNode *node = m_view->nodeById(p[0]);
        // Follows first children down to a node that is not a group and judges the whole by that
        // one. An empty group ends in null, and the answer is then false.
        while (auto *group = dynamic_cast<vmk::CGroupNodeBase *>(node))
            node = group->NumChildren() > 0 ? group->GetChild(0) : nullptr;
        *out = node && m_view->visibleFilter()->isNodeVisible(node);
    });
    addCommand(364, [](std::vector<quint64> &) {});
}

void DLXViewerManager::addCameraCommands()
{
    addCommand(
        323,
        [this](std::vector<quint64> &p) {
            // Compared as an unsigned 64-bit value before the cast, so a huge number cannot shrink
            // into a valid view; 0 to 9 pass.
            if (p[0] < 10)
                m_view->setStandardView(int(p[0]));
        },
        1);
    addCommand(324, [this](std::vector<quint64> &) { m_view->lookDownAtFocus(); });
    addCommand(328, [this](std::vector<quint64> &) { m_view->zoomAll(); });
    // Without a parameter the orthographic projection is switched off.
    addCommand(
        329, [this](std::vector<quint64> &p) { m_view->setOrthographic(!p.empty() && p[0] != 0); });
    addCommand(
        330,
        [this](std::vector<quint64> &p) {
            // The same guard as for the standard views; 0 to 3 pass.
            if (p[0] < 4)
                m_view->zoom(int(p[0]));
        },
        1);
    addCommand(
        336,
        [this](std::vector<quint64> &p) {
            m_view->setCameraParameter(pointerAt<DLXCameraParameter>(p, 0));
        },
        1);
    addCommand(
        337,
        [this](std::vector<quint64> &p) {
            m_view->cameraParameter(pointerAt<DLXCameraParameter>(p, 0));
        },
        1);
    addCommand(338, [this](std::vector<quint64> &p) {
        // An empty parameter list counts as mode 0, which matches no branch and does nothing.
        // Modes 1 and 2 add the horizontal and vertical plane, 3 and 4 remove them.
        const quint64 mode = p.empty() ? 0 : p[0];
        if (mode == 1 || mode == 2)
            m_view->addClipPlane(mode == 1 ? kHorizontalPlane : kVerticalPlane);
        else if (mode == 3 || mode == 4)
            m_view->removeClipPlane(mode == 3 ? kHorizontalPlane : kVerticalPlane);
    });
    addCommand(
        339,
        [this](std::vector<quint64> &p) {
            m_view->clipPlaneManager()->setPlanesVisible(p[0] == 1);
            setDirty();
        },
        1);
    addCommand(
        361,
        [this](std::vector<quint64> &p) {
            // Width and height are outputs: the caller's values are overwritten with the view's
            // size, and the image is saved at that size.
            auto *width = pointerAt<int>(p, 0);
            auto *height = pointerAt<int>(p, 1);
            auto *file = pointerAt<QString>(p, 2);
            if (!width || !height || !file)
                return;
            *width = m_view->width();
            *height = m_view->height();
            m_view->saveScreenshot(*width, *height, *file);
        },
        3);
    addCommand(365, [this](std::vector<quint64> &p) {
        if (!p.empty())
            m_view->snapFlags = p[0];
    });
    // The view tool bar hands its walk speed as a float.
    addCommand(367, [this](std::vector<quint64> &p) {
        if (const float *speed = pointerAt<const float>(p, 0))
            m_view->walkSpeed = *speed;
    });
    addCommand(368, [this](std::vector<quint64> &p) {
        if (p.size() < 2)
            return;
        const bool on = p[1] == 1;
        // The first parameter picks the switch, the second turns it on with 1 and off with another
        // value. Gravity needs collision, so collision off also ends gravity and gravity on also
        // starts collision: after {3, 1} and then {2, 0} both are off.
        if (p[0] == 1) {
            m_view->showModelWhileWalking = on;
            setDirty();
        } else if (p[0] == 2) {
            m_view->collision = on;
            if (!on)
                m_view->gravity = false;
        } else if (p[0] == 3) {
            m_view->gravity = on;
            if (on)
                m_view->collision = true;
        }
    });
}

// These commands take the name from the first parameter as wide text and differ in the object they
// hand on: the view, none, this manager, or for 344 one supplied by the caller.
void DLXViewerManager::addCommandStarts()
{
    addCommand(
        331,
        [this](std::vector<quint64> &p) {
            startCommand(pointerAt<const wchar_t>(p, 0), m_view.data());
        },
        1);
    for (const int id : {332, 333})
        addCommand(id, [this](std::vector<quint64> &p) {
            startCommand(pointerAt<const wchar_t>(p, 0), nullptr);
        });
    for (const int id : {341, 357})
        addCommand(
            id,
            [this](std::vector<quint64> &p) { startCommand(pointerAt<const wchar_t>(p, 0), this); },
            1);
    addCommand(
        344,
        [this](std::vector<quint64> &p) {
            startCommand(pointerAt<const wchar_t>(p, 0), pointerAt<void>(p, 1));
        },
        2);
    // Removes whichever command is active, while 335 finishes a command only if the one named is
    // running.
    addCommand(334, [this](std::vector<quint64> &) { m_view->removeActiveCommand(); });
    addCommand(335, [this](std::vector<quint64> &p) {
        const wchar_t *name = pointerAt<const wchar_t>(p, 0);
        vmk::CCommandManager *commands = m_view->viewer()->CommandManager();
        if (name && commands->IsCommandActive(name))
            commands->RemoveActiveCommand(vmk::eCmdFinish);
    });
}

void DLXViewerManager::addViewpointCommands()
{
    // Commands 320 and 366 store the loaded content for the same kind of id and differ only in the
    // flag.
    addCommand(320, [this](std::vector<quint64> &p) {
        if (!p.empty())
            storeLoadedContent(p[0], false);
    });
    addCommand(366, [this](std::vector<quint64> &p) {
        if (!p.empty())
            storeLoadedContent(p[0], true);
    });
    addCommand(
        321,
        [this](std::vector<quint64> &p) {
            // The running red-line command is ended while the old ids are still current; the
            // red-lines are shown only after the new ids are in place.
            removeActiveRedlineCommand();
            m_currentIds[kCurrentViewpoint] = p[0];
            // Taking a viewpoint gives up the current collision. With p[0] equal to kNone neither
            // is left, and hasSavedTarget then returns false.
            m_currentIds[kCurrentCollision] = kNone;
            showCurrentRedlines();
            m_view->viewer()->LockAll();
            m_view->applyVisibility();
            setDirty();
            m_view->viewer()->UnlockAll();
            // Raised only for a real viewpoint; clearing the viewpoint does not lower it here.
            if (p[0] != kNone)
                m_viewpointApplied = true;
        },
        1);
    addCommand(322, [this](std::vector<quint64> &p) {
        removeActiveRedlineCommand();
        for (const quint64 id : p) {
            // A deleted viewpoint must not stay current, or hasSavedTarget and command 360 would
            // still count on it.
            if (currentId(kCurrentViewpoint) == id)
                m_currentIds[kCurrentViewpoint] = kNone;
            deleteViewpointRedlines(id);
        }
        m_view->viewer()->SetDirty();
    });
    addCommand(358, [this](std::vector<quint64> &) {
        // The measurement is finished first, so none is still running when the results are cleared
        // here or converted by command 359.
        finishActiveMeasurement();
        clearMarkupResults();
    });
    addCommand(359, [this](std::vector<quint64> &) {
        finishActiveMeasurement();
        convertMarkupResults();
    });
    addCommand(
        340,
        [this](std::vector<quint64> &p) {
            auto *result = pointerAt<int>(p, 0);
            auto *message = pointerAt<QString>(p, 1);
            if (!result || !message)
                return;
            *result = hasSavedTarget(message) ? 1 : 0;
        },
        2);
    // Whether mark-up results wait to be turned into red-lines of a moved view.
    addCommand(360, [this](std::vector<quint64> &p) {
        auto *out = pointerAt<bool>(p, 0);
        if (!out)
            return;
        // Without results the answer is false; with results but no current viewpoint it is true,
        // since there is no saved view to compare with. A viewpoint whose row is missing gives
        // false.
        const quint64 viewpoint = currentId(kCurrentViewpoint);
        if (m_markupResults.empty()) {
            *out = false;
            return;
        }
        if (viewpoint == kNone) {
            *out = true;
            return;
        }
        const TVQTable viewpoints = project()->table(QStringLiteral("ViewPoint"));
        const TVQRecord record =
            viewpoints.isEmpty()
                ? TVQRecord()
                : viewpoints.locate(QStringLiteral("ViewPointID"), QVariant(viewpoint));
        if (record.isEmpty()) {
            *out = false;
            return;
        }
        // The live camera is written as text and compared with the stored text, so the view counts
        // as moved as soon as the two texts differ at all.
        DLXCameraParameter camera;
        m_view->cameraParameter(&camera);
        *out = camera.toText() != record.asString(QStringLiteral("CameraParameter"));
    });
}
