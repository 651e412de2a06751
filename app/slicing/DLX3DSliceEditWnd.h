// "3DSliceEdit": one slice in a viewer of its own, seen orthographically from the six sides of
// its box, with zoom and turning about the view axis, a wireframe switch and "Save image", which
// hands the picture to the management dialog (sigManageSlice). Mark-up nodes are filed per view:
// only the current view's show. The window is hidden, never closed, by each way out.
#pragma once

#include "DLXSliceViewCamera.h"
#include "DLXSlicedElement.h"

#include <CImage.h>
#include <IObserver.h>

#include <QDialog>
#include <QSize>

#include <map>
#include <vector>

class DLX3DSliceViewer;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolBar;
class QRadioButton;
class QToolButton;

namespace vmk {
class CSceneNode;
}

class DLX3DSliceEditWnd : public QDialog, public vmk::IObserver
{
    Q_OBJECT

public:
    explicit DLX3DSliceEditWnd(QWidget *parent = nullptr);
    ~DLX3DSliceEditWnd() override;

    // Shows the pieces; the corners and view directions come from the slice manager.
    void loadSlice(const std::vector<DLXSlicedElement> &elements,
                   const std::array<vmk::CVec3f, 8> &corners,
                   const std::array<vmk::CVec3f, 6> &directions);

    DLX3DSliceViewer *viewer() const { return m_viewer; }
    QComboBox *viewCombo() const { return m_viewCombo; }
    QAction *saveAction() const { return m_saveAction; }
    QPushButton *okButton() const { return m_okButton; }
    QAction *wireframeAction() const { return m_wireframeAction; }
    const DLXSliceViewCamera &viewCamera(int index) const { return m_cameras[index]; }
    bool unsaved() const { return m_unsaved; }
    // The tool of a slice command (DLXSliceTool), null for another number.
    QAction *toolAction(int kind) const;
    QRadioButton *upperHeightRadio() const { return m_upperHeightRadio; }
    QRadioButton *lowerHeightRadio() const { return m_lowerHeightRadio; }
    QString description() const;

    // Which height "SliceMeasureHeight" takes: the element's top (true) or bottom.
    static bool s_measureUpperHeight;
    // The window's size when it was last left, given to it at every later show of the run.
    static QSize s_lastSize;
    // Where slice images are kept (<data folder>/ScreenShot/3DSlice), made when missing.
    static QString screenshotFolder();

    // Mark-up of the current view; adding or removing marks makes the slice unsaved.
    void addMarkNode(vmk::CSceneNode *node);
    void removeMarkNode(vmk::CSceneNode *node);
    // Removes the marks of one view.
    void removeMarksOfView(int view);
    int markCount() const { return int(m_markNodes.size()); }
    bool hasMarkNode(const vmk::CSceneNode *node) const;
    // A slice command's tool button (DLXSliceTool); other numbers are ignored.
    void setToolChecked(int kind, bool state);

    void Update(unsigned code, void *data) override;

signals:
    // The receiver holds a reference on the picture while it uses it.
    void sigManageSlice(bool bAdd, vmk::CImage *pImage, bool *pNeedSave);

public slots:
    void slotDrawPolyLine();
    void slotDrawRectangle();
    void slotDrawLabel();
    void slotMeasureDist();
    void slotMeasureAngle();
    void slotDelete();
    void slotSave();
    // Leaves without asking, whatever is unsaved (the button is hidden).
    void slotOK();
    void slotCancel();
    void slotVPChanged(int iindex);
    void slotChangeDesc(const QString &szDesc);
    void slotPan();
    void slotRotate();
    void slotRotateClockwise();
    void slotRotateCounterClockwise();
    void slotZoomIn();
    void slotZoomOut();
    void slotMeasureHeight();
    void slotUpperHeightToggled(bool bChecked);
    void slotLowerHeightToggled(bool bChecked);
    void slotWireframeMode(bool on);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createTools();
    void createLayout();
    void fillToolBar(QToolBar *toolBar);
    // Starts the tool's command with this window as its data and checks only its tool.
    void runTool(int kind);
    void switchMeasuredHeight(bool upper);
    void fitCameras();
    void storeViewCamera();
    void zoomBy(double factor);
    void turnAboutViewAxis(double degrees);
    // Hides the window after asking about unsaved work; false when the user stays.
    bool leave();
    void clearAndHide();
    void clearViewer();
    void takeRememberedSize();

    DLX3DSliceViewer *m_viewer = nullptr;
    QComboBox *m_viewCombo;
    QLabel *m_descLabel;
    std::array<QAction *, 9> m_toolActions{};
    QAction *m_zoomInAction;
    QAction *m_zoomOutAction;
    QAction *m_rotateClockwiseAction;
    QAction *m_rotateCounterClockwiseAction;
    QAction *m_saveAction;
    QAction *m_wireframeAction;
    QToolButton *m_measureHeightButton;
    QMenu *m_heightMenu;
    QRadioButton *m_upperHeightRadio;
    QRadioButton *m_lowerHeightRadio;
    QPushButton *m_okButton = nullptr;
    DLXSliceViewCameras m_cameras;
    std::array<vmk::CVec3f, 8> m_corners{};
    std::array<vmk::CVec3f, 6> m_directions{};
    // The marks' view; the viewer's scene holds them, the map is emptied whenever it is cleared.
    std::multimap<int, vmk::CRefPtr<vmk::CSceneNode>> m_markNodes;
    bool m_tracking = true;
    bool m_unsaved = false;
    bool m_camerasFitted = false;
};
