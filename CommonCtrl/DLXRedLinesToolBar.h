// The red-line commands of the viewpoint window: polyline, rectangle, label and delete. A start
// is allowed only while a saved viewpoint or a collision result is current.
#pragma once

#include "DLXBusinessManagerBase.h"
#include "DLXCommonUIBase.h"

#include <QToolBar>

#include <string>

class QAction;

class DLXRedLinesToolBar : public QToolBar, public DLXCommonUIBase, public DLXBusinessManagerBase
{
    Q_OBJECT
public:
    static constexpr int kSenderKind = 6;

    DLXRedLinesToolBar(QWidget *parent, DLXUIEventDispatcher *dispatcher);

    void handleCommand(int commandId, std::vector<quint64> *params) override;

    QAction *deleteAction() const { return m_deleteAction; }
    QAction *polylineAction() const { return m_polylineAction; }
    QAction *rectangleAction() const { return m_rectangleAction; }
    QAction *labelAction() const { return m_labelAction; }

public slots:
    void DoCreatePolyLine();
    void DoCreateRectangle();
    void DoCreateLabel();
    void DoDelete();

private:
    void startRedlineCommand(const std::wstring &name, int type);
    bool checkRedlineAllowed();
    void announceCommand(int type);
    QAction *actionOfType(int type) const;

    QAction *m_deleteAction;
    QAction *m_polylineAction;
    QAction *m_rectangleAction;
    QAction *m_labelAction;
};
