/*
 * Binds a view, a manager and a recording listener to one module, and puts that module in a real
 * main window. registerAsModelBrowser has to run before openInWindow, because the constructor
 * makes its view through the UI factory and the window finds the module through the registry.
 */
#include "ViewerTestModule.h"

#include "DLXCustomUIEvent.h"
#include "DLXMainWindow.h"
#include "DLXModuleRegistry.h"
#include "DLXModelViewerUI.h"
#include "DLXProject.h"
#include "DLXProjectWindow.h"
#include "DLXUIEventDispatcher.h"
#include "DLXUIFactory.h"
#include "DLXViewerManager.h"
#include "DLXViewerRegistration.h"

#include <QCoreApplication>
#include <QSize>
#include <QStackedWidget>
#include <QTest>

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
    // The listener hears just these ids; a command outside the list leaves no trace in it.
    for (const int id : {1024, 1025, 1026, 2306, 2307, 4101, 4353})
        dispatcher()->registerEvent(id, &m_listener);
}

ViewerTestModule::~ViewerTestModule() = default;

void ViewerTestModule::send(int commandId, std::vector<quint64> params)
{
    DLXCustomUIEvent event;
    event.setCommandId(commandId);
    event.params() = std::move(params);
    // sendEvent delivers before it returns, so the event can live on the stack and pointers in
    // params need to last only for this call.
    QCoreApplication::sendEvent(dispatcher(), &event);
}

void ViewerTestModule::onProjectSet()
{
    m_view->setModelDataManager(project() ? project()->modelDataManager() : nullptr);
}

void registerAsModelBrowser()
{
    registerViewerUIFactories();
    // Cleared first, so the module registered next is the only one.
    moduleRegistry().clear();
    registerModuleFactory(QStringLiteral("ModelBrowser"), new ViewerTestModuleFactory, QString());
}

ViewerTestModule *openInWindow(DLXMainWindow &window, const QString &projectFile,
                               const QSize &size)
{
    window.resize(size);
    window.show();
    // A window that is not exposed in time also gives null, before the project is opened.
    if (!QTest::qWaitForWindowExposed(&window))
        return nullptr;
    window.openProject(projectFile);
    return dynamic_cast<ViewerTestModule *>(window.projectWindow()->pages()->currentWidget());
}

} // namespace viewertest
