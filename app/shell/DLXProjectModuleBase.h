// Base of the project modules: one workspace of the open project shown as a page of the project
// window. It owns the module's UI bus, hands the project to the module's receivers, re-sends the
// project's business notifications as bus commands and feeds the status bar while active.
#pragma once

#include "DLXBusinessManagerBase.h"

#include <QList>
#include <QMainWindow>
#include <QMetaObject>

#include <memory>
#include <vector>

class DLXUIEventDispatcher;
class QDockWidget;

class DLXProjectModuleBase : public QMainWindow, public DLXBusinessManagerBase
{
    Q_OBJECT
public:
    explicit DLXProjectModuleBase(QWidget *parent = nullptr);
    // Resets every receiver; the receivers and docks themselves die as children.
    ~DLXProjectModuleBase() override;

    DLXUIEventDispatcher *dispatcher() const { return m_dispatcher.get(); }

    // A receiver added while a project is set gets it at once.
    void addBusinessManager(DLXBusinessManagerBase *receiver);
    void registerDock(QDockWidget *dock);

    void setProject(DLXProject *project) override;

    // Each deactivation keeps the layout of the docks, in the per-user data folder.
    void activate(QWidget *statusBar);
    void deactivate(QWidget *statusBar);

    // Docks floating docks again; a floating dock that may dock nowhere is hidden.
    virtual void tidyDocks();
    virtual void refreshModelData() {}
    // The current module's steps around a project's save and opening, which the project window
    // forwards (the model browser has them; other modules do nothing).
    virtual void saveProjectThumbnail() {}
    virtual void saveLastViewPoint() {}
    virtual void promptModelImport() {}
    virtual void restoreLastViewPoint() {}
    virtual void startDefaultNavigation() {}

    // Re-sends one notification of the project's processing unit as bus commands.
    void translateNotification(int code, std::vector<quint64> *args);

    // The notification codes a module observes.
    static const std::vector<int> &observedNotifications();

protected:
    virtual void onProjectSet() {}
    virtual void onDeactivating() {}
    virtual void onActivating(QWidget *statusBar) { Q_UNUSED(statusBar) }
    virtual void onNotification(int code, std::vector<quint64> *args)
    {
        Q_UNUSED(code)
        Q_UNUSED(args)
    }

    void customEvent(QEvent *event) override;
    // Shown for the first time, the module lays its docks out as the user left them in the last
    // module of its kind.
    void showEvent(QShowEvent *event) override;

private:
    void sendBusCommand(int commandId, std::vector<quint64> params);
    void disconnectStatusBar();
    // The module and the main windows its registered docks lie in; a window of the module's
    // own is known by its object name.
    QList<QMainWindow *> dockWindows();
    QString dockLayoutKey(const QMainWindow *window) const;
    void saveDockLayout();
    void restoreDockLayout();

    std::unique_ptr<DLXUIEventDispatcher> m_dispatcher;
    QList<DLXBusinessManagerBase *> m_businessManagers;
    QList<QDockWidget *> m_docks;
    QList<QMetaObject::Connection> m_statusConnections;
    bool m_dockLayoutRestored = false;
};
