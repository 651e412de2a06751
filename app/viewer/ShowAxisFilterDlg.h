// The axis filter dialog: the project's floors with those whose axis grids are shown checked;
// "ok" shows exactly the checked floors' grids.
#pragma once

#include "DLXCommonUIBase.h"

#include <QDialog>

class DLXFloorsTreeWidget;
class DLXProject;
class QPushButton;

class ShowAxisFilterDlg : public QDialog, public DLXCommonUIBase
{
    Q_OBJECT
public:
    ShowAxisFilterDlg(QWidget *toolBar, DLXUIEventDispatcher *dispatcher);

    void setProject(DLXProject *project) { m_project = project; }
    DLXFloorsTreeWidget *floorsTree() const { return m_floorsTree; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *closeButton() const { return m_closeButton; }
    // Fills the tree with the floors shown now, then runs modally; answers 0.
    int exec() override;
    // Without a modal loop, for the tool bar's tests: the tree filled as exec fills it.
    void prepare();

signals:
    void sigVisibility(bool visible);

public slots:
    void DoSelection(bool apply);
    void ResponseOK();
    void ResponseCancel();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    DLXFloorsTreeWidget *m_floorsTree;
    QPushButton *m_okButton;
    QPushButton *m_closeButton;
    DLXProject *m_project = nullptr;
};
