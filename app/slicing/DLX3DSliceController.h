// The slice side of the advanced-features tool bar: owns the run's slice manager, starts
// "Define3DSlice" in the view, opens the edit window on a generated slice (bus 4608, or 2306 with
// type 129 while a slice waits) and runs the management dialog. The module that shows the tool
// bar creates one, registers it on its dispatcher for 2306 and 4608 (the manager registers
// itself for 325), connects the bar's slice requests to slotDefine3DSlice and
// slotManage3DSlice, and hands it the bar's two actions (followActions) and the edit window;
// the window's Save (sigManageSlice) reaches slotManage3DSlice through the bar.
#pragma once

#include "DLX3DSliceManager.h"
#include "DLXBusinessManagerBase.h"

#include <CImage.h>

#include <QObject>

#include <functional>
#include <memory>

class DLX3DSliceEditWnd;
class DLXUIEventDispatcher;
class QAction;

class DLX3DSliceController : public QObject, public DLXBusinessManagerBase
{
    Q_OBJECT

public:
    enum : int {
        RunCommandWithData = 344,
        CommandState = 2306,
        OpenSliceEdit = 4608,
        DefineSliceType = 129
    };
    // Opens the edit window on the manager's slice (the manager's pieces, corners, directions).
    using EditRunner = std::function<void(DLX3DSliceManager &manager)>;

    // The dispatcher may be null: nothing is then sent or registered.
    explicit DLX3DSliceController(DLXUIEventDispatcher *dispatcher, QObject *parent = nullptr);
    ~DLX3DSliceController() override;

    DLX3DSliceManager *sliceManager() const { return m_manager.get(); }
    // Passes the project on to the manager.
    void setProject(DLXProject *project) override;
    void handleCommand(int commandId, std::vector<quint64> *params) override;

    // Who shows a generated slice; without one, the slice waits in the manager.
    void setEditRunner(EditRunner runner) { m_editRunner = std::move(runner); }
    // Generated slices are shown in the window, run modally (through the dialog seam).
    void useEditWindow(DLX3DSliceEditWnd *window);
    // "Define Slice" is checked while a definition runs, "Manage Slice" only while its dialog is
    // open.
    void followActions(QAction *defineSlice, QAction *manageSlice);

public slots:
    void slotDefine3DSlice();
    void slotEdit3DSlice();
    // Manage mode from the menu; save mode (with the edit window's picture and its unsaved
    // flag) from the edit window's Save. Without a project the dialog's refusal is shown.
    void slotManage3DSlice(bool saveMode = false, vmk::CImage *image = nullptr,
                           bool *unsaved = nullptr);

signals:
    void defineSliceChecked(bool checked);
    void manageSliceChecked(bool checked);

private:
    DLXUIEventDispatcher *m_dispatcher;
    std::unique_ptr<DLX3DSliceManager> m_manager;
    EditRunner m_editRunner;
};
