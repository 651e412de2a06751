// The 3D view of the building model: a widget hosting the viewer (which renders with OpenGL into
// it), forwarding mouse, wheel and key input to the viewer or its active command, and owning
// the scene's element nodes, the visibility filter, the temporary element looks, the selection,
// the clip planes, walk-path animations and pictures of the view. The viewer manager drives it
// with the commands of the module's bus; it reports status texts, command states and selection
// changes on that bus.
#pragma once

#include "DLXCommonUIBase.h"
#include "DLXEdoBody.h"
#include "DLXSWNode.h"
#include "DLXSceneSlots.h"

#include <CHawkeyeMap.h>
#include <CRefPtr.h>
#include <CStateSet.h>
#include <IObserver.h>
#include <values/CVec3.h>

#include <QSet>
#include <QString>
#include <QWidget>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class DLXBasicVisibleFilter;
class DLXBusinessManagerBase;
class DLXClipPlaneManager;
class DLXEdoData;
class DLXHawkEyeMapNodeFilter;
class DLXModelDataManager;
class DLXSelectionSet;
class DLXDefaultCommandKeeper;
class DLXUICommandObserver;
struct DLXCameraParameter;

namespace vmk {
class CGeometry;
class CGroupNode;
class CNodeVisitor;
class COverlayElement;
class CScene;
class CSceneNode;
class CViewer;
} // namespace vmk

// One point of a walk path: where the walker is and the way it looks.
struct DLXWalkPoint
{
    vmk::CVec3f position;
    vmk::CVec3f direction;
    float reserved = 0.0f;
};

// Attached to the viewer for its notices; the view acts on none of them.
class GViewerUIObserver : public vmk::IObserver
{
public:
    void Update(unsigned, void *) override {}
};

class DLXModelViewerUI : public QWidget, public DLXCommonUIBase, public vmk::IObserver
{
    Q_OBJECT
public:
    // Kinds of temporary look (setTmpState): 0 hidden, 1 the element's own look, 2 its lines,
    // 3 and 4 the given solid or line look, 5 both.
    enum TmpStateKind { TmpHidden = 0, TmpOwnLook, TmpOwnLines, TmpSolid, TmpLines, TmpSolidLines };
    // Walk-path actions.
    enum WalkAction { WalkStop = 0, WalkPause = 1, WalkPlay = 2 };

    DLXModelViewerUI(QWidget *parent, DLXUIEventDispatcher *dispatcher);
    ~DLXModelViewerUI() override;

    // Applies the visibility filter; keeps the camera, or zooms to the whole model.
    virtual void refreshScene(bool keepCamera);

    vmk::CViewer *viewer() const { return m_viewer; }
    // Whether the view or the viewer inside it holds the keyboard focus.
    bool hasViewFocus() const;
    vmk::CScene *scene() const;
    DLXBasicVisibleFilter *visibleFilter() const { return m_filter.get(); }
    DLXSelectionSet *selectionSet() const { return m_selection.get(); }
    DLXClipPlaneManager *clipPlaneManager() const { return m_clipPlanes.get(); }
    DLXModelDataManager *modelDataManager() const { return m_data; }
    void setModelDataManager(DLXModelDataManager *data);
    // Whether the model data knows an EDO or a sliced EDO of the id.
    bool isModelObject(quint64 id) const;
    // The object under a point (a child EDO answers its parent, a piece cut from an EDO its
    // own id), or 0; elementsOnly picks element meshes, otherwise everything but them.
    quint64 pickObjectId(int x, int y, bool elementsOnly);
    // Elements in a rectangle: dragged left to right, those wholly inside (a parent EDO when
    // all its children are, each child counted once); right to left, those touching it. Cut
    // pieces as themselves: the selection and its highlight know them by their own ids.
    // Always false.
    bool pickObjectsInRect(int x1, int y1, int x2, int y2, std::set<quint64> &out);
    // Moves the point (x, y in model units) to an axis crossing (5), a midpoint between
    // crossings (6) or onto an axis line (4) near the cursor, else snaps it to the element
    // under the cursor; 0 leaves it unchanged.
    int snapPoint(int x, int y, vmk::CVec3f &point, vmk::CVec3f *reference, vmk::CVec3f *direction);
    // Makes the manager a receiver of every viewer command id (257 to 516) of the dispatcher.
    void registerManager(DLXBusinessManagerBase *manager);

    // Written by the module while it shows the view full screen.
    bool fullScreen = false;
    // Snap targets of the measuring commands (bits 1 axis crossings, 4 midpoints between them,
    // 16 nearest point on an axis line; the others element geometry).
    quint64 snapFlags = 25;
    bool elementSnapOption = false;
    // Walk settings, read by the walk commands.
    bool collision = false;
    bool gravity = false;
    bool showModelWhileWalking = true;
    float walkSpeed = 1.0f;

    // Bus messages.
    void showStatusMessage(QString *text);
    void showSectorMessage(int sector, QString *text);
    // Sector 3 clears all three sectors.
    void clearSectorMessage(int sector);
    void notifyCommandState(int button, bool active);
    // The capture-flag tool bar shows while a measuring command runs.
    void showCaptureFlagBar(bool shown);
    void setCursorShape(int kind);
    void onCommandStep(int step) { Q_UNUSED(step) }

    // Commands and the camera.
    void removeActiveCommand();
    // Starts the named command; a program command gets the tool action (param) and the data.
    bool executeCommand(const wchar_t *name, void *data, quint64 param);
    // 0 the "Zoom" command, 1 "ZoomWin", 2 closer by 1.2, 3 farther by 0.8.
    void zoom(int kind);
    // Standard views 0 to 9: top, bottom, left, right, back, front and the four corners.
    void setStandardView(int view);
    void zoomAll();
    void setOrthographic(bool ortho);
    // A parameter the camera cannot take is ignored.
    void setCameraParameter(const DLXCameraParameter *parameter);
    void cameraParameter(DLXCameraParameter *parameter) const;
    // Looks straight down on the point of the view line nearest to the model's centre.
    void lookDownAtFocus();
    void addClipPlane(int type);
    void removeClipPlane(int type);
    void addOverlay(vmk::COverlayElement *overlay);

    // Element nodes. Floor groups hang under the scene's octree node, element nodes under
    // their floor group, each tagged with the element's id.
    void buildScene(const std::vector<quint64> &floorIds, vmk::CStateSet *solidSet,
                    vmk::CStateSet *lineSet);
    vmk::CRefPtr<vmk::CSceneNode> createEdoNode(DLXEdoData *edo, int kind);
    vmk::CRefPtr<DLXSWNode> createBodyNode(vmk::CGeometry *geometry, quint64 edoId,
                                           quint64 elementTypeId, const DLXMatrix *matrix,
                                           int kind);
    vmk::CRefPtr<vmk::CGroupNode> createEdoLineNode(DLXEdoData *edo);
    // Without effect for an EDO that has a node already.
    void addEdoNode(quint64 edoId);
    void removeEdoNode(quint64 id);
    vmk::CGroupNode *createSlicedEdoNode(quint64 slicedEdoId);
    void removeSlicedEdoNode(quint64 slicedEdoId);
    void clearSlicedMark(quint64 edoId);
    vmk::CSceneNode *nodeById(quint64 id) const;
    const DLXElementNodeMap &edoNodes() { return slot().edoNodes; }
    DLXNodeMap &floorNodes() { return slot().floorNodes; }
    const DLXElementNodeMap &slicedEdoNodes() { return slot().slicedEdoNodes; }
    const DLXElementNodeIndex &nodeIndex() { return slot().nodeIndex; }
    // Runs a visitor over the nodes of the EDOs (children under them too) and their sliced
    // pieces, each node of an EDO met once for each time the EDO is listed.
    void visitEdoNodes(const std::vector<quint64> &edoIds, vmk::CNodeVisitor &visitor);
    // Over the nodes of the EDOs and sliced EDOs whose shown-or-not follows these element types.
    void visitTypeNodes(const QSet<quint64> &elementTypeIds, vmk::CNodeVisitor &visitor);
    int useSceneSlot(int request);
    void activateSceneSlot(int unused, bool refresh);

    // Other scene objects (red-lines, walk-path lines, measure results) under the scene's root.
    void addSceneObject(vmk::CSceneNode *node);
    void removeSceneObject(vmk::CSceneNode *node);
    vmk::CSceneNode *sceneObject(quint64 id) const;
    void hideObject(quint64 id) { m_hiddenIds.insert(id); }
    void unhideObject(quint64 id) { m_hiddenIds.remove(id); }
    // Stays in force across applyVisibility and clearScene until switched back.
    void setObjectVisible(bool visible, quint64 id);
    // Runs the visibility filter over the element nodes: over those of the element types whose
    // loading alone changed since its last run, else over all.
    void applyVisibility();
    // A node was shown or hidden apart from the filter: the next applyVisibility runs over all.
    void invalidateVisibility() { m_visibilityCurrent = false; }
    void clearScene();
    void reset() { clearScene(); }

    // Temporary looks of elements.
    void applyTmpState(vmk::CSceneNode *node, vmk::CStateSet *mirroredSolidSet,
                       vmk::CStateSet *solidSet, vmk::CStateSet *lineSet, int displayMode);
    void applyTmpStateById(quint64 id, vmk::CSceneNode *node, int kind);
    void setTmpState(quint64 id, vmk::CStateSet *solidSet, vmk::CStateSet *lineSet, int kind);
    void clearTmpState(quint64 id);
    void resetTmpStates(bool forget);
    const std::map<quint64, int> &tmpStateKinds() const { return m_tmpStateKinds; }
    // 1: the element's solid or textured look, 2: its solid look; null otherwise.
    vmk::CRefPtr<vmk::CStateSet> elementStateSet(const DLXEdoData &edo, int kind, bool twoSided);
    // The first value's low byte is the alpha; the EDO ids follow (none: every element).
    void setTransparency(const std::vector<quint64> &alphaAndIds);

    // Walk paths and pictures.
    vmk::CSceneNode *walkMarker();
    // The floor a hawk-eye map of this view would frame: empty, as no map is handed it yet.
    vmk::CHawkeyeMap::CFloorInfo *hawkEyeFloor() const { return m_hawkEyeFloor.get(); }
    const GViewerUIObserver *viewerObserver() const { return &m_viewerObserver; }
    // Builds the path's animation; answers the time of its last key frame.
    float createWalkPath(quint64 walkPathId, vmk::CSceneNode *marker,
                         const std::vector<DLXWalkPoint> &points);
    void playWalkPath(quint64 walkPathId, int action, vmk::CSceneNode *marker,
                      const QString &videoFile);
    void removeWalkPath(quint64 walkPathId);
    // Sent with the path id when a recorded walk has written its last frame: the video holds
    // the walk time at 20 frames a second however slowly the view draws.
    static constexpr int kWalkRecordedCommand = 2309;
    bool hasWalkPath(quint64 walkPathId) const { return m_walkPaths.count(walkPathId) != 0; }
    // A w x h picture of the middle of the view, without the in-view tool bars; the screenshoter
    // keeps what lies in the view and writes nothing for an empty part.
    void saveScreenshot(int width, int height, const QString &file);
    // A 300 x 190 picture of the whole model from above a corner, rendered apart from the view.
    // A picture that cannot be written leaves no file and a warning in the log; the caller is
    // told nothing.
    void saveThumbnail(const QString &file);

public slots:
    void DoUpdateCmdPrompt(const QString &prompt) { Q_UNUSED(prompt) }

protected:
    QPaintEngine *paintEngine() const override { return nullptr; }
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

    // Selection changes of the view's selection set.
    void Update(unsigned code, void *data) override;

private:
    void announceWalkRecorded();
    // A command other than the default one runs (a measure, a clip plane, a walk...).
    bool toolRunning() const;

    // A walk path's animation: named by the path id; the marker moves on one track and the
    // camera follows on another.
    struct WalkPath
    {
        std::string name;
        vmk::CRefPtr<vmk::CSceneNode> marker;
        quint16 markerTrack = 0;
        quint16 cameraTrack = 0;
        float walkTime = 0.0f; // of the last key frame
    };

    DLXSceneSlot &slot();
    void showSelected(const std::vector<quint64> &ids, bool selected);
    void sendSelection();
    void setOverlaysFocused(bool focused);
    vmk::CRefPtr<DLXSWNode> createLineBodyNode(const DLXEdoData &edo, const DLXEdoBody &body);
    vmk::CGroupNode *floorGroup(quint64 floorId, bool withBuildingTransform);
    // How the line meshes of child elements get their look back: as solid looks of their own
    // (when every temporary look is reset) or as their type's line look.
    enum class ChildLines { Solid, OwnType };
    void restoreOwnLook(quint64 id, vmk::CSceneNode *node, const DLXEdoData &edo,
                        ChildLines childLines);
    void mapEdoNode(const DLXEdoData &edo, vmk::CSceneNode *node);

    DLXModelDataManager *m_data = nullptr;
    std::map<quint64, vmk::CRefPtr<vmk::CSceneNode>> m_sceneObjects;
    QSet<quint64> m_hiddenIds;
    QSet<quint64> m_switchedOffIds;
    vmk::CRefPtr<DLXHawkEyeMapNodeFilter> m_hawkEyeFilter;
    std::map<quint64, int> m_tmpStateKinds;
    std::map<quint64, vmk::CRefPtr<vmk::CStateSet>> m_mirroredSolidSets;
    std::map<quint64, vmk::CRefPtr<vmk::CStateSet>> m_solidSets;
    std::map<quint64, vmk::CRefPtr<vmk::CStateSet>> m_lineSets;
    vmk::CViewer *m_viewer = nullptr; // a child widget
    GViewerUIObserver m_viewerObserver;
    std::unique_ptr<DLXUICommandObserver> m_commandObserver;
    std::unique_ptr<DLXDefaultCommandKeeper> m_defaultCommand;
    int m_sceneSlot = -2;
    // Whether every element node shows as the filter decided when it last ran over all: false
    // after nodes were added, re-kinded or shown apart from it.
    bool m_visibilityCurrent = false;
    std::unique_ptr<DLXBasicVisibleFilter> m_filter;
    std::unique_ptr<DLXClipPlaneManager> m_clipPlanes;
    std::unique_ptr<DLXSelectionSet> m_selection;
    std::map<quint64, WalkPath> m_walkPaths;
    // The path whose video is being written, and whether its recording waits out a pause.
    quint64 m_recordedWalk = 0;
    bool m_recordingPaused = false;
    vmk::CRefPtr<vmk::CSceneNode> m_walkMarker;
    bool m_sectorCleared[3] = {false, false, false};
    vmk::CRefPtr<vmk::CHawkeyeMap::CFloorInfo> m_hawkEyeFloor;
    std::vector<vmk::CRefPtr<vmk::COverlayElement>> m_overlays;
};
