// The axis tool bar: switches the axis grids of the 3D view on and off and picks which are
// shown (the grids just above and below the camera, one of them, all floors' or the floors
// picked in the filter dialog). It keeps no axis data: the viewer manager does, over the bus.
#pragma once

#include "DLXCommonUIBase.h"

#include <QToolBar>

#include <functional>
#include <memory>
#include <set>

class DLXMenuIconStyle;
class DLXProject;
class QAction;
class QActionGroup;
class QToolButton;
class ShowAxisFilterDlg;

class DLXAxisToolBar : public QToolBar, public DLXCommonUIBase
{
    Q_OBJECT
public:
    DLXAxisToolBar(QWidget *parent, DLXUIEventDispatcher *dispatcher);
    ~DLXAxisToolBar() override;

    // Reads every floor of every building and has the viewer manager reload the axis grids.
    void setProject(DLXProject *project);

    QAction *switchAction() const { return m_switchAction; }
    QToolButton *modeButton() const { return m_modeButton; }
    QActionGroup *modeGroup() const { return m_modeGroup; }
    ShowAxisFilterDlg *filterDialog() const { return m_filterDialog.get(); }
    const std::set<quint64> &floorIds() const { return m_floorIds; }
    // How the "fixed" mode opens the filter dialog; tests answer it without a modal loop.
    std::function<int(ShowAxisFilterDlg &)> openFilterDialog;

public slots:
    void slotAxisChangeMode(QAction *action);
    void slotAxisFilter() {}
    void slotSwithOn(bool on);

private:
    QAction *addModeAction(const QString &text, const char *icon, int mode);
    // Shows the floors' grids of specialty 1; the menu keeps the mode the user chose.
    void sendAxisFloors(std::vector<quint64> floors);

    DLXProject *m_project = nullptr;
    // Before the menu that draws with it, after it on destruction.
    std::unique_ptr<DLXMenuIconStyle> m_menuStyle;
    QActionGroup *m_modeGroup;
    std::set<quint64> m_floorIds;
    std::unique_ptr<ShowAxisFilterDlg> m_filterDialog;
    QToolButton *m_modeButton;
    QAction *m_switchAction;
};
