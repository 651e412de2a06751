// A module's UI bus: hands each command to the receivers registered for its id, in
// registration order, and turns the three status ids into status-bar signals.
#pragma once

#include <QObject>

#include <map>
#include <vector>

class DLXBusinessManagerBase;
class DLXCustomUIEvent;

namespace dlxbus {
enum StatusId : int {
    StatusText = 4096,  // params: QString*
    SectorText = 4097,  // params: sector, show, QString*
    ClearSector = 4098, // params: sector
};
}

// Sends one command synchronously through a module's bus: the out parameters are filled when
// this returns. Nothing without a dispatcher.
class DLXUIEventDispatcher;
void sendBusCommand(DLXUIEventDispatcher *dispatcher, int commandId,
                    std::vector<quint64> params = {}, int senderKind = 0);

class DLXUIEventDispatcher : public QObject
{
    Q_OBJECT
public:
    explicit DLXUIEventDispatcher(QObject *parent = nullptr);

    // Appends; a receiver registered twice for an id is called twice.
    void registerEvent(int commandId, DLXBusinessManagerBase *receiver);
    virtual void dispatch(DLXCustomUIEvent *event);

    bool event(QEvent *event) override;

signals:
    void sigStatusMsgChanged(const QString &text);
    void sigStatusSectorMsgChanged(int sector, bool show, const QString &text);
    void sigStatusMsgClean(int sector);

private:
    friend class DLXBusinessManagerBase;
    // Called by a dying receiver. During a dispatch its places become holes, so the running
    // loops keep their positions; the holes are removed when the outermost dispatch ends.
    void forgetReceiver(DLXBusinessManagerBase *receiver);
    bool dispatchStatus(const DLXCustomUIEvent &event);
    void removeHoles();

    std::map<int, std::vector<DLXBusinessManagerBase *>> m_receivers;
    int m_depth = 0;
    bool m_hasHoles = false;
};
