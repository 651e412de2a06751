// A small 3D view of one component: an EDO with its child EDOs, drawn as lit, textured faces
// with edge lines, in a viewer of its own (scene, camera and command manager). EDOs, bodies and
// meshes come from the project's model data manager, whose mesh caches the main 3D view shares.
// The viewer follows its own selection set: a selected EDO is drawn in the selection look and,
// when shown, the camera zooms to it; the selection callback hears every id added or removed.
#pragma once

#include "DLXEdoBody.h"

#include <CRefPtr.h>
#include <IObserver.h>

#include <QWidget>

#include <map>
#include <memory>
#include <string>

class DLXModelDataManager;
class DLXSelectionSet;
class DLXSimpleUICommandObserver;
class DLXSWNode;
class GSimpleViewerUIObserver;
class QAction;

namespace vmk {
class CGeometry;
class CGroupNode;
class CSceneNode;
class CViewer;
} // namespace vmk

class DLXSimpleViewer : public QWidget, public vmk::IObserver
{
    Q_OBJECT
public:
    using SelectionCallback = void (*)(quint64 edoId, bool selected);

    explicit DLXSimpleViewer(QWidget *parent = nullptr);
    ~DLXSimpleViewer() override;

    vmk::CViewer *viewer() const { return m_viewer; }
    DLXSelectionSet *selectionSet() const { return m_selection.get(); }
    void setModelDataManager(DLXModelDataManager *data) { m_data = data; }
    void setSelectionCallback(SelectionCallback callback) { m_callback = callback; }

    // Replaces what is shown by the EDO and its children and fits the view to them; shows
    // nothing for an EDO that is not loaded or has no child.
    void showComponent(quint64 edoId);
    // Shows or hides an EDO of the component; the camera stays where it is.
    void setEdoVisible(quint64 edoId, bool visible);
    // The shown component's node, or null.
    vmk::CGroupNode *componentNode() const { return m_component.get(); }
    // The node of an EDO of the shown component, or null.
    vmk::CSceneNode *edoNode(quint64 edoId) const;

    // "Rotate", "SimpleSelect" and "Pan"; each answers whether the command started.
    bool startNavigate();
    bool startSelect();
    bool startPan();
    // Starts a command by name; a started simple-viewer command gets the action.
    bool executeCommand(const std::wstring &name, void *context, QAction *action);
    // The EDO drawn at a widget point, 0 over empty space.
    quint64 pickObjectId(int x, int y) const;

    // The program's cursor of the kind, when the program's context exists.
    static void setCursorShape(QWidget *widget, int kind);

    void Update(unsigned code, void *data) override;

protected:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    vmk::CRefPtr<vmk::CSceneNode> buildEdoNode(quint64 edoId);
    vmk::CRefPtr<DLXSWNode> createBodyNode(quint64 edoId, vmk::CGeometry *geometry,
                                           int elementTypeId, const DLXMatrix &transform);
    void showSelected(quint64 edoId);
    void showDeselected(quint64 edoId);
    void zoomTo(const vmk::CSceneNode &node);

    std::unique_ptr<DLXSimpleUICommandObserver> m_commandObserver;
    std::unique_ptr<DLXSelectionSet> m_selection;
    std::unique_ptr<GSimpleViewerUIObserver> m_uiObserver;
    vmk::CViewer *m_viewer = nullptr; // a child widget
    DLXModelDataManager *m_data = nullptr;
    vmk::CRefPtr<vmk::CGroupNode> m_component;
    std::map<quint64, vmk::CRefPtr<vmk::CSceneNode>> m_nodes;
    SelectionCallback m_callback = nullptr;
};
