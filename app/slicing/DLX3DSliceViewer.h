// The viewer of the slice edit window: the slice's pieces as solid and edge-line element nodes
// in a scene of its own, the mark-up nodes of the window, wireframe switching, snapping of
// screen points onto the pieces for the slice commands, and a picture of the whole view.
// "SliceNavigate" runs whenever no other command does (at construction and at a middle press).
#pragma once

#include "DLXSlicedElement.h"
#include "G3DSliceViewerUIObserver.h"

#include <CRefPtr.h>
#include <CStateSet.h>
#include <IObserver.h>
#include <values/CVec3.h>

#include <QWidget>

namespace vmk {
class CGeometry;
class CImage;
class CSceneNode;
class CViewer;
} // namespace vmk

class QAction;

class DLX3DSliceViewer : public QWidget, private vmk::IObserver
{
    Q_OBJECT

public:
    explicit DLX3DSliceViewer(QWidget *parent = nullptr);
    ~DLX3DSliceViewer() override;

    vmk::CViewer *viewer() const { return m_viewer; }
    // Removes every command and clears the scene.
    void clear();
    // The piece's solid node and its edge-line node (shown in wireframe mode), both tagged with
    // the object id; nothing for a null geometry.
    void addElement(quint64 objectId, vmk::CGeometry *geometry, vmk::CStateSet *solidStateSet,
                    vmk::CStateSet *edgeStateSet, int priority);
    void addElement(const DLXSlicedElement &element);
    void setWireframeMode(bool show);
    bool wireframeMode() const { return m_wireframeMode; }
    bool addNode(vmk::CSceneNode *node);
    bool removeNode(vmk::CSceneNode *node);
    // A picture of the whole view; null when the view has no size.
    vmk::CRefPtr<vmk::CImage> screenshot();
    // Starts a slice command by name; the tool action is checked while it runs and the data
    // (the edit window) handed to it. False when the command is unknown or refuses to start.
    bool executeCommand(const std::wstring &name, void *data, QAction *toolAction);
    // The piece point under a screen point, snapped to a vertex, edge or face (edge lines only
    // in wireframe mode); answers the snap kind, 0 (point unchanged) over no piece.
    int snapPick(int x, int y, vmk::CVec3f &point);
    void setCursorShape(int kind);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    // A slice command becoming active learns its viewer.
    void Update(unsigned code, void *data) override;

    G3DSliceViewerUIObserver m_cursorObserver;
    vmk::CViewer *m_viewer;
    bool m_wireframeMode = false;
};
