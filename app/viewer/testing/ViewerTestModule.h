// A project module that binds a 3D view and its viewer manager as the model browser does: the
// view made through the UI component factory, the manager bound to it and given the project.
// It keeps the bus commands it hears besides (selection messages, loads).
#pragma once

#include "DLXBusinessManagerBase.h"
#include "DLXProjectModuleBase.h"
#include "DLXProjectModuleFactory.h"

#include <QtGlobal>

#include <memory>
#include <vector>

class DLXMainWindow;
class DLXModelViewerUI;
class DLXViewerManager;
class QSize;
class QString;

namespace viewertest {

struct HeardCommand
{
    int commandId;
    std::vector<quint64> params;
};

// Logs what reaches it.
class BusListener : public DLXBusinessManagerBase
{
public:
    void handleCommand(int commandId, std::vector<quint64> *params) override
    {
        heard.push_back({commandId, *params});
    }
    std::vector<HeardCommand> heard;
};

class ViewerTestModule : public DLXProjectModuleBase
{
public:
    explicit ViewerTestModule(QWidget *parent);
    ~ViewerTestModule() override;

    DLXModelViewerUI *view() const { return m_view; }
    DLXViewerManager *manager() const { return m_manager; }
    BusListener &listener() { return m_listener; }
    // Sends a bus command to the module's dispatcher.
    void send(int commandId, std::vector<quint64> params);

protected:
    void onProjectSet() override;

private:
    DLXModelViewerUI *m_view;
    DLXViewerManager *m_manager; // a child
    BusListener m_listener;
};

class ViewerTestModuleFactory : public DLXProjectModuleFactory
{
public:
    DLXProjectModuleBase *createModule(QWidget *parent) override
    {
        return new ViewerTestModule(parent);
    }
};

// Registers the 3D view's UI components and this module as the program's only one, named as the
// model browser, so a project opened in the main window shows it.
void registerAsModelBrowser();

// Shows the window at the size, opens the project file in it and answers the module it shows,
// or null when the current page is not one.
ViewerTestModule *openInWindow(DLXMainWindow &window, const QString &projectFile,
                               const QSize &size);

} // namespace viewertest
