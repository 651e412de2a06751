// What the shell's tests share: a receiver that logs its bus commands, and a project module
// with a visible page that the registry can create.
#pragma once

#include "DLXBusinessManagerBase.h"
#include "DLXProjectModuleBase.h"
#include "DLXProjectModuleFactory.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

struct BusCall
{
    QString receiver;
    int commandId;
    std::vector<quint64> params;
    bool operator==(const BusCall &other) const
    {
        return receiver == other.receiver && commandId == other.commandId && params == other.params;
    }
};

class LoggingReceiver : public DLXBusinessManagerBase
{
public:
    LoggingReceiver(QString name, std::vector<BusCall> *log)
        : m_name(std::move(name))
        , m_log(log)
    {}

    void handleCommand(int commandId, std::vector<quint64> *params) override
    {
        m_log->push_back({m_name, commandId, *params});
        if (onCommand)
            onCommand(commandId);
    }
    void setProject(DLXProject *project) override
    {
        DLXBusinessManagerBase::setProject(project);
        m_log->push_back({m_name + QStringLiteral(".setProject"), 0, {project ? 1u : 0u}});
    }
    void reset() override { m_log->push_back({m_name + QStringLiteral(".reset"), 0, {}}); }

    std::function<void(int)> onCommand;

private:
    QString m_name;
    std::vector<BusCall> *m_log;
};

// A module whose page shows its name; it logs its activation and its first steps on a project.
class ShellTestModule : public DLXProjectModuleBase
{
public:
    ShellTestModule(QWidget *parent, const QString &name);
    QString name() const { return m_name; }
    int activations = 0;
    int deactivations = 0;
    std::vector<int> notifications;
    // Each run of the first steps: whether the project was new, and whether a job's progress
    // window was still shown (the steps may ask the user).
    struct FirstSteps
    {
        bool isNew;
        bool underJobWindow;
    };
    std::vector<FirstSteps> firstSteps;
    // The steps before each save, in order.
    QStringList saveSteps;

    // A run of the first steps ends with the import prompt; a restored viewpoint before it says
    // the project was opened, not made.
    void restoreLastViewPoint() override { m_restored = true; }
    void promptModelImport() override;
    void saveProjectThumbnail() override { saveSteps << QStringLiteral("thumbnail"); }
    void saveLastViewPoint() override { saveSteps << QStringLiteral("viewpoint"); }

protected:
    void onNotification(int code, std::vector<quint64> *) override
    {
        notifications.push_back(code);
    }
    void onActivating(QWidget *) override { ++activations; }
    void onDeactivating() override { ++deactivations; }

private:
    QString m_name;
    bool m_restored = false;
};

class ShellTestModuleFactory : public DLXProjectModuleFactory
{
public:
    explicit ShellTestModuleFactory(QString name)
        : m_name(std::move(name))
    {}
    DLXProjectModuleBase *createModule(QWidget *parent) override
    {
        ++created;
        return new ShellTestModule(parent, m_name);
    }
    int created = 0;

private:
    QString m_name;
};
