// A filter of systems by specialty: one row per specialty of bus id 768 with its systems below,
// nested by their parent systems; it sends bus id 277 with the checked systems' ids.
#pragma once

#include "DLXCustomFilterTree.h"

#include <QSet>

class QStandardItem;
class TVQRecord;
class TVQTable;

class DLXSystemFilterWnd : public DLXCustomFilterTree
{
    Q_OBJECT
public:
    DLXSystemFilterWnd(QWidget *parent, DLXUIEventDispatcher *dispatcher);

protected:
    // 'second' is the bus address of the vector of specialty ids; null is ignored.
    void loadFromIds(quint64 first, quint64 second) override;

private:
    // The system's row, placed below its parent system's row first. Systems on a cycle of
    // parent systems go directly under the specialty, so the cycle ends there.
    QStandardItem *addSystemItem(const TVQTable &systems, const TVQRecord &record,
                                 QStandardItem *specialtyItem);
    static bool isOnParentCycle(const TVQTable &systems, const TVQRecord &record);
};
