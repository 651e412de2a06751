// The loader page of floors and specialties: the buildings and floors tree (UI kind 2, made
// without a dispatcher) beside the specialty list. Load announces the choice on the bus.
#pragma once

#include "DLXModelLoaderWindow.h"

#include <QWidget>

class DLXFloorsTreeWidget;
class DLXSimpleSpecWnd;

class DLXFloorSpecLoaderWnd : public QWidget, public IDLXLoaderWnd
{
    Q_OBJECT
public:
    DLXFloorSpecLoaderWnd(QWidget *parent, DLXUIEventDispatcher *dispatcher);

    // Sends 257, 768, 512, 292 and 266 (sender kind 1).
    LoaderType load() override;
    void setProject(DLXProject *project) override;
    // Both lists read again, keeping what is still there checked.
    void refresh() override;

    DLXFloorsTreeWidget *floorsTree() const { return m_floors; }
    DLXSimpleSpecWnd *specialties() const { return m_specialties; }

private:
    DLXFloorsTreeWidget *m_floors;
    DLXSimpleSpecWnd *m_specialties;
    DLXUIEventDispatcher *m_dispatcher;
};
