// The 3D workspace's view tool bar: standard view, display mode, projection, walking with its
// options and speed, and the walk-path window in a floating dock, which opens over the 3D view's
// top left, inside the main window. Built from a list of item codes.
#pragma once

#include "DLXBusinessManagerBase.h"
#include "DLXCommonUIBase.h"

#include <QToolBar>

#include <memory>
#include <vector>

// A Qt tool bar that is also a listener on the UI event dispatcher: its slots send commands out,
// and handleCommand takes notices in. After construction setupItems creates the controls, so their
// pointers are null before it and stay null for items left out. The flags at the end carry state
// between the slots and handleCommand.
class DLXBtnComboBox;
class DLXCustomDockWidget;
class DLXMenuIconStyle;
class DLXWalkPathCtrlWnd;
class QAction;
class QComboBox;
class QMainWindow;
class QSlider;
class QToolButton;

class DLXViewToolBar : public QToolBar, public DLXCommonUIBase, public DLXBusinessManagerBase
{
    Q_OBJECT
public:
    // The codes setupItems accepts; their order in the list, not their value, sets the order on
    // the bar.
    enum ItemCode : int { StandardViewItem = 1, DisplayItem = 6, ProjectionItem = 7, WalkItem = 8 };
    // Ids the bar receives: the first needs no parameters, the second takes 1 to lock to
    // orthographic and 0 to unlock.
    static constexpr int kRedrawAndReprojectId = 1280;
    static constexpr int kProjectionLockId = 2305;

    DLXViewToolBar(QWidget *parent, DLXUIEventDispatcher *dispatcher);
    ~DLXViewToolBar() override;

    // Builds the items once; an empty list builds 1, 6, 8, 7.
    void setupItems(std::vector<int> itemCodes);
    // Does nothing without a dock or when it is already hidden; otherwise it also enables the walk
    // button again.
    void hideWalkPathWindow();
    void handleCommand(int commandId, std::vector<quint64> *params) override;

    // The accessors hand out the bar's own widgets, which callers must not delete. walkPathWindow
    // can be null even when walkPathDock is not.
    DLXBtnComboBox *viewBox() const { return m_viewBox; }
    QComboBox *displayBox() const { return m_displayBox; }
    QAction *orthoAction() const { return m_orthoAction; }
    QAction *perspectiveAction() const { return m_perspectiveAction; }
    QToolButton *walkButton() const { return m_walkButton; }
    QAction *gravityAction() const { return m_gravityAction; }
    QAction *collisionAction() const { return m_collisionAction; }
    QAction *showModelAction() const { return m_showModelAction; }
    QAction *walkPathAction() const { return m_walkPathAction; }
    QSlider *speedSlider() const { return m_speedSlider; }
    DLXCustomDockWidget *walkPathDock() const { return m_walkPathDock; }
    DLXWalkPathCtrlWnd *walkPathWindow() const { return m_walkPathWindow; }

public slots:
    void SetOrthoProj();
    void SetPersProj();

private slots:
    void DoViewChange(int nIndex);
    void SetSolidWireState(int nIndex);
    void DoWalk(bool bChecked);
    void slotSpeedChanged(int iValue);
    void slotShowModel(bool bShow);
    void slotEnableGravity(bool bEnable);
    void slotEnableCollision(bool bEnable);
    void slotOnWalkPath(bool bEnable);
    void showWalkPathWindow(bool visible);

private:
    void buildStandardViewBox();
    void buildDisplayBox();
    void buildProjectionActions();
    void buildWalkItems();
    void buildWalkPathDock(QMainWindow *mainWindow);
    void setProjection(bool orthographic);
    void placeWalkPathWindow();
    void enterWalkMode();

    DLXBtnComboBox *m_viewBox = nullptr;
    QComboBox *m_displayBox = nullptr;
    QAction *m_orthoAction = nullptr;
    QAction *m_perspectiveAction = nullptr;
    QToolButton *m_walkButton = nullptr;
    QAction *m_gravityAction = nullptr;
    QAction *m_collisionAction = nullptr;
    QAction *m_showModelAction = nullptr;
    QAction *m_walkPathAction = nullptr;
    QSlider *m_speedSlider = nullptr;
    std::vector<int> m_itemCodes;
    DLXCustomDockWidget *m_walkPathDock = nullptr;
    DLXWalkPathCtrlWnd *m_walkPathWindow = nullptr;
    // Set at the first placing and not cleared, so later openings respect where the user left the
    // window.
    bool m_walkPathPlaced = false;
    // Widgets hold this style by plain pointer, so the destructor deletes them first.
    std::unique_ptr<DLXMenuIconStyle> m_menuStyle;
    // The projection last chosen through SetOrthoProj or SetPersProj, untouched by a lock.
    bool m_userOrtho = false;
    bool m_projectionLocked = false;
};
