/*
 * Puts a floor tree and a specialty list side by side and turns what is checked in both into a
 * fixed series of events for the dispatcher. setProject hands both lists the project, refresh
 * reads them again with their checks kept, and load sends the checks of the moment. The floor tree
 * comes from the UI factory and may be null; the page then works with the specialties and an empty
 * floor list.
 */
#include "DLXFloorSpecLoaderWnd.h"

#include "DLXBrowserBusIds.h"
#include "DLXCustomUIEvent.h"
#include "DLXFloorsTreeWidget.h"
#include "DLXSimpleSpecWnd.h"
#include "DLXUIEventDispatcher.h"
#include "DLXUIFactory.h"

#include <QBoxLayout>
#include <QCoreApplication>

DLXFloorSpecLoaderWnd::DLXFloorSpecLoaderWnd(QWidget *parent, DLXUIEventDispatcher *dispatcher)
    : QWidget(parent)
    , m_floors(qobject_cast<DLXFloorsTreeWidget *>(
          DLXUIFactory::createByKind(this, nullptr, browserbus::FloorsTreeKind)))
    , m_specialties(new DLXSimpleSpecWnd(this, false))
    , m_dispatcher(dispatcher)
{
    auto *layout = new QHBoxLayout(this);
    if (m_floors)
        layout->addWidget(m_floors);
    layout->addWidget(m_specialties);
}

LoaderType DLXFloorSpecLoaderWnd::load()
{
    static const std::vector<quint64> noFloors;
    const std::vector<quint64> &floors = m_floors ? m_floors->checkedFloorIds() : noFloors;
    const std::vector<quint64> &specialties = m_specialties->checkedSpecialties();
    DLXCustomUIEvent event;
    event.setSenderKind(browserbus::LoaderWindowKind);
    // One event object serves the whole series. sendEvent returns after delivery, so the list
    // addresses passed in 257 and 768 are still valid while a receiver reads them; a posted event
    // could outlive them.
    auto send = [this, &event](int id, std::vector<quint64> params) {
        event.setCommandId(id);
        event.params() = std::move(params);
        if (m_dispatcher)
            QCoreApplication::sendEvent(m_dispatcher, &event);
    };
    send(257, {busPointer(&floors), busPointer(&specialties)});
    send(768, {busPointer(&floors), busPointer(&specialties), 0});
    send(512, floors);
    send(browserbus::ClearSelection, {});
    send(browserbus::ZoomAll, {});
    return FloorSpecLoader;
}

void DLXFloorSpecLoaderWnd::setProject(DLXProject *project)
{
    if (m_floors) {
        m_floors->reset();
        m_floors->setProject(project);
    }
    m_specialties->clear();
    m_specialties->setProject(project);
}

void DLXFloorSpecLoaderWnd::refresh()
{
    if (m_floors) {
        // Taken as a copy before the reload, which reads the rows anew.
        const std::vector<quint64> checked = m_floors->checkedFloorIds();
        m_floors->loadAllFloors();
        m_floors->checkFloors(checked);
    }
    const std::vector<quint64> checked = m_specialties->checkedSpecialties();
    m_specialties->loadSpecialties();
    m_specialties->checkSpecialties(checked);
}
