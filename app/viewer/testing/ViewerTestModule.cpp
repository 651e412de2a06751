#include "ViewerTestModule.h"

#include "DLXCustomUIEvent.h"
#include "DLXModelViewerUI.h"
#include "DLXProject.h"
#include "DLXUIEventDispatcher.h"
#include "DLXUIFactory.h"
#include "DLXViewerManager.h"
#include "DLXViewerRegistration.h"

#include <QCoreApplication>

namespace viewertest {

ViewerTestModule::ViewerTestModule(QWidget *parent)
    : DLXProjectModuleBase(parent)
    , m_view(qobject_cast<DLXModelViewerUI *>(
          DLXUIFactory::createByKind(this, dispatcher(), ModelViewerUIKind)))
    , m_manager(new DLXViewerManager(this))
{
    setCentralWidget(m_view);
    addBusinessManager(m_manager);
    m_manager->setViewerUI(m_view);
    for (const int id : {1024, 1025, 1026, 2306, 2307, 4101})
        dispatcher()->registerEvent(id, &m_listener);
}

ViewerTestModule::~ViewerTestModule() = default;

void ViewerTestModule::send(int commandId, std::vector<quint64> params)
{
    DLXCustomUIEvent event;
    event.setCommandId(commandId);
    event.params() = std::move(params);
    QCoreApplication::sendEvent(dispatcher(), &event);
}

void ViewerTestModule::onProjectSet()
{
    m_view->setModelDataManager(project() ? project()->modelDataManager() : nullptr);
}

} // namespace viewertest
