// The accessories panel: a tool bar (add local, open, delete, export) over the accessory tree.
// Files are attached to the EDOs last selected in the 3D view (bus id 1024); picking an
// accessory restores the view it was attached in and selects its EDOs.
#pragma once

#include "DLXBusinessManagerBase.h"
#include "DLXCommonUIBase.h"
#include "DLXObjectId.h"

#include <QWidget>

#include <vector>

class DLXEdoAccessTree;
class QAction;
class QToolBar;

class DLXEdoAccessWidget : public QWidget, public DLXCommonUIBase, public DLXBusinessManagerBase
{
    Q_OBJECT
public:
    DLXEdoAccessWidget(QWidget *parent, DLXUIEventDispatcher *dispatcher);
    ~DLXEdoAccessWidget() override;

    void setProject(DLXProject *project) override;
    void handleCommand(int commandId, std::vector<quint64> *params) override;

    DLXEdoAccessTree *tree() const { return m_tree; }
    QToolBar *toolBar() const { return m_toolBar; }
    QAction *addLocalAction() const { return m_addLocal; }
    const std::vector<quint64> &selectedEdoIds() const { return m_selectedEdoIds; }

public slots:
    void slotNewLocalFile();
    void DoAccessorySelected(GOBJECTID accessId);

private:
    QToolBar *m_toolBar;
    QAction *m_addLocal;
    DLXEdoAccessTree *m_tree;
    std::vector<quint64> m_selectedEdoIds;
};
