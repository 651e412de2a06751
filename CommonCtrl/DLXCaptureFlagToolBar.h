// The point kinds the measuring commands snap to (vertices, mid-points, cross points), sent to
// the view whenever the user changes them; shown only while a measuring command runs.
#pragma once

#include "DLXBusinessManagerBase.h"
#include "DLXCommonUIBase.h"

#include <QToolBar>

class QAction;

class DLXCaptureFlagToolBar : public QToolBar,
                              public DLXCommonUIBase,
                              public DLXBusinessManagerBase
{
    Q_OBJECT
public:
    enum CaptureBit : quint64 { Vertex = 1, Cross = 2, Middle = 4 };
    // Vertices and the viewer's two further capture kinds, as the view starts.
    static constexpr quint64 kInitialMask = 25;
    static constexpr int kShowId = 4353;

    DLXCaptureFlagToolBar(QWidget *parent, DLXUIEventDispatcher *dispatcher);

    void handleCommand(int commandId, std::vector<quint64> *params) override;

    quint64 captureMask() const { return m_captureMask; }
    QAction *vertexAction() const { return m_vertexAction; }
    QAction *middleAction() const { return m_middleAction; }
    QAction *crossAction() const { return m_crossAction; }

public slots:
    void slotVertex(bool checked);
    void slotMid(bool checked);
    void slotCross(bool checked);

private:
    void setCaptureBit(quint64 bit, bool on);
    void sendCaptureMask();

    QAction *m_vertexAction;
    QAction *m_middleAction;
    QAction *m_crossAction;
    quint64 m_captureMask = kInitialMask;
};
