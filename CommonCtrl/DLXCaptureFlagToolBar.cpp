/*
 * Keeps the capture kinds as one bit mask and sends the whole mask after each click. The three
 * slots differ only in the bit they pass to setCaptureBit. Visibility is separate: the bar starts
 * hidden and follows the show command it registers for.
 */
#include "DLXCaptureFlagToolBar.h"

#include "DLXToolBarIcons.h"
#include "DLXUIEventDispatcher.h"

#include <QAction>

namespace {
constexpr int kCaptureMaskId = 365;
}

DLXCaptureFlagToolBar::DLXCaptureFlagToolBar(QWidget *parent, DLXUIEventDispatcher *dispatcher)
    : QToolBar(QStringLiteral("Capture Flag"), parent)
    , DLXCommonUIBase(dispatcher)
    , m_vertexAction(makeToolBarAction(this, QStringLiteral("vertex.png"), tr("Vertex"),
                                       tr("Capture Vertex")))
    , m_middleAction(makeToolBarAction(this, QStringLiteral("midpoint.png"), tr("Middle"),
                                       tr("Capture Mid-Point")))
    , m_crossAction(makeToolBarAction(this, QStringLiteral("cross.png"), tr("Cross"),
                                      tr("Capture CrossPoint")))
{
    setMovable(false);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addActions({m_vertexAction, m_middleAction, m_crossAction});
    // Matches kInitialMask: 25 is 16 + 8 + 1, which contains Vertex (1) but neither Cross (2) nor
    // Middle (4). setChecked does not emit triggered, so no mask is sent during construction.
    m_vertexAction->setChecked(true);
    connect(m_vertexAction, &QAction::triggered, this, &DLXCaptureFlagToolBar::slotVertex);
    connect(m_middleAction, &QAction::triggered, this, &DLXCaptureFlagToolBar::slotMid);
    connect(m_crossAction, &QAction::triggered, this, &DLXCaptureFlagToolBar::slotCross);
    if (dispatcher)
        dispatcher->registerEvent(kShowId, this);
    hide();
}

void DLXCaptureFlagToolBar::slotVertex(bool checked)
{
    setCaptureBit(Vertex, checked);
}

void DLXCaptureFlagToolBar::slotMid(bool checked)
{
    setCaptureBit(Middle, checked);
}

void DLXCaptureFlagToolBar::slotCross(bool checked)
{
    setCaptureBit(Cross, checked);
}

void DLXCaptureFlagToolBar::setCaptureBit(quint64 bit, bool on)
{
    // Touches one bit and keeps the rest: from 25, Middle on gives 29, then Vertex off gives 28.
    // Bits 8 and 16 have no button and therefore stay set.
    m_captureMask = on ? (m_captureMask | bit) : (m_captureMask & ~bit);
    sendCaptureMask();
}

void DLXCaptureFlagToolBar::sendCaptureMask()
{
    sendUICommand(kCaptureMaskId, {m_captureMask});
}

void DLXCaptureFlagToolBar::handleCommand(int commandId, std::vector<quint64> *params)
{
    if (commandId != kShowId || !params || params->empty())
        return;
    // Only a first parameter of 1 shows the bar; any other value hides it.
    setVisible((*params)[0] == 1);
}
