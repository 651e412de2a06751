// The viewer of the slice edit window: the slice's pieces as solid and edge-line element nodes
// in a scene of its own, the mark-up nodes of the window, wireframe switching and a picture of
// the whole view.
#pragma once

#include "DLXSlicedElement.h"

#include <CRefPtr.h>
#include <CStateSet.h>

#include <QImage>
#include <QWidget>

namespace vmk {
class CGeometry;
class CSceneNode;
class CViewer;
} // namespace vmk

class DLX3DSliceViewer : public QWidget
{
    Q_OBJECT

public:
    explicit DLX3DSliceViewer(QWidget *parent = nullptr);
    ~DLX3DSliceViewer() override;

    vmk::CViewer *viewer() const { return m_viewer; }
    // Removes every command and clears the scene.
    void clear();
    // The piece's solid node and its edge-line node (shown in wireframe mode).
    void addElement(const DLXSlicedElement &element);
    void setWireframeMode(bool show);
    bool wireframeMode() const { return m_wireframeMode; }
    bool addNode(vmk::CSceneNode *node);
    bool removeNode(vmk::CSceneNode *node);
    QImage screenshot();

private:
    vmk::CViewer *m_viewer;
    bool m_wireframeMode = false;
};
