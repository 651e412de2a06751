// Mixin of the receivers of bus commands and of the parts bound to the open project.
#pragma once

#include <QPointer>

#include <vector>

class DLXProject;
class DLXUIEventDispatcher;

class DLXBusinessManagerBase
{
public:
    DLXBusinessManagerBase() = default;
    // Leaves every dispatcher it registered with, so a receiver that dies first is never called.
    virtual ~DLXBusinessManagerBase();
    DLXBusinessManagerBase(const DLXBusinessManagerBase &) = delete;
    DLXBusinessManagerBase &operator=(const DLXBusinessManagerBase &) = delete;

    virtual void setProject(DLXProject *project) { m_project = project; }
    virtual void handleCommand(int commandId, std::vector<quint64> *params);
    // Drops everything bound to the current project.
    virtual void reset() {}

    DLXProject *project() const { return m_project; }

private:
    friend class DLXUIEventDispatcher;
    void noteDispatcher(DLXUIEventDispatcher *dispatcher);

    DLXProject *m_project = nullptr;
    std::vector<QPointer<DLXUIEventDispatcher>> m_dispatchers;
};
