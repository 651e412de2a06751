// Starts and stops the building transform command and the building transform reset command.
#pragma once

#include "DLXBusinessManagerBase.h"
#include "DLXCommonUIBase.h"

#include <QToolBar>

#include <string>

class QAction;

class DLXBuildingEditToolBar : public QToolBar,
                               public DLXCommonUIBase,
                               public DLXBusinessManagerBase
{
    Q_OBJECT
public:
    DLXBuildingEditToolBar(QWidget *parent, DLXUIEventDispatcher *dispatcher);

    void handleCommand(int commandId, std::vector<quint64> *params) override;

    QAction *transformAction() const { return m_transformAction; }
    QAction *resetAction() const { return m_resetAction; }

public slots:
    // The flag is the button's state after the click: true starts the command, false ends it by
    // name.
    void DoTransformBuilding(bool checked);
    void DoResetBuildingTransformation(bool checked);

private:
    void switchCommand(bool checked, int startId, const std::wstring &name, int type);

    // Set in the constructor's initialiser list and parented to the bar, so Qt deletes them with
    // it; callers of the accessors must not.
    QAction *m_transformAction;
    QAction *m_resetAction;
};
