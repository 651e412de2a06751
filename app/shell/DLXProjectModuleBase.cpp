/*
 * Serves as the common base of the project window's pages and links the project's notifications to
 * the page's own command bus. A notification arrives as a custom event, is looked up in a fixed
 * table, goes out as zero or more bus commands and is then handed to onNotification. The
 * registered business managers follow the module's project, and the status bar is connected
 * between activate and deactivate. Dock layouts are saved on each deactivation and read back once,
 * at the first show.
 */
#include "DLXProjectModuleBase.h"

#include "DLXAppPaths.h"
#include "DLXCentralProcessingEvent.h"
#include "DLXCustomUIEvent.h"
#include "DLXProject.h"
#include "DLXStatusBar.h"
#include "DLXUIEventDispatcher.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QLayout>
#include <QSettings>

#include <array>

namespace {

constexpr int kWalkPathRefresh = 2304;
// A layout written by another arrangement of the windows is not read back.
constexpr int kDockLayoutVersion = 1;

QString dockLayoutFile()
{
    return dataFolderPath() + QStringLiteral("/DockLayout.ini");
}

// How one bus command takes its parameters from the notification's arguments.
enum class Pass { None, All, Picked };
constexpr int kZero = -1; // a picked parameter that is the constant 0

struct BusCommand
{
    int id;
    Pass pass;
    std::array<int, 2> picks; // argument indices or kZero; the unused one is kZero
    int pickCount;
};

struct Translation
{
    std::vector<int> notifications;
    std::vector<BusCommand> commands;
};

BusCommand all(int id)
{
    return {id, Pass::All, {kZero, kZero}, 0};
}
BusCommand none(int id)
{
    return {id, Pass::None, {kZero, kZero}, 0};
}
BusCommand picked(int id, int first)
{
    return {id, Pass::Picked, {first, kZero}, 1};
}
BusCommand picked(int id, int first, int second)
{
    return {id, Pass::Picked, {first, second}, 2};
}

const std::vector<Translation> &translations()
{
    // Commands of a row are sent in the order written, and each notification code stands in one
    // row only. For arguments {10, 20, 30}, code 520 sends 343 with (0, 20), code 522 sends it
    // with (30, 20) and code 523 with (20, 0).
    static const std::vector<Translation> table = {
        {{513}, {picked(4356, 3)}},
        {{514}, {all(294), none(1537), none(1024)}},
        {{515, 516}, {all(294), none(1536), none(769), none(1024)}},
        {{517}, {all(269)}},
        {{518}, {none(268)}},
        {{520, 521}, {picked(343, kZero, 1)}},
        {{522}, {picked(343, 2, 1)}},
        {{523}, {picked(343, 1, kZero)}},
        {{524}, {all(354)}},
        {{526}, {all(515)}},
        {{527}, {all(516)}},
    };
    return table;
}

// Null means that the code has no bus commands. A found row lives in the static table, so the
// pointer stays valid.
const Translation *translationOf(int code)
{
    for (const Translation &translation : translations()) {
        for (int notification : translation.notifications) {
            if (notification == code)
                return &translation;
        }
    }
    return nullptr;
}

// The number of arguments the picks read.
std::size_t argumentsNeeded(const Translation &translation)
{
    // The highest index plus one: picks 2 and 1 need 3 arguments. kZero is -1 and so adds nothing,
    // and rows that pass all or none of the arguments need 0.
    int needed = 0;
    for (const BusCommand &command : translation.commands) {
        for (int i = 0; i < command.pickCount; ++i)
            needed = std::max(needed, command.picks[i] + 1);
    }
    return std::size_t(needed);
}

// The picked indices are not checked here; the caller must have compared args with argumentsNeeded
// first.
std::vector<quint64> paramsOf(const BusCommand &command, const std::vector<quint64> &args)
{
    switch (command.pass) {
    case Pass::All:
        return args;
    case Pass::None:
        return {};
    case Pass::Picked:
        break;
    }
    std::vector<quint64> params;
    for (int i = 0; i < command.pickCount; ++i)
        params.push_back(command.picks[i] == kZero ? 0 : args[std::size_t(command.picks[i])]);
    return params;
}

} // namespace

DLXProjectModuleBase::DLXProjectModuleBase(QWidget *parent)
    : QMainWindow(parent)
    , m_dispatcher(new DLXUIEventDispatcher)
{
    // QMainWindow makes itself a window; a module is a page of the project window.
    setWindowFlags(Qt::Widget);
}

DLXProjectModuleBase::~DLXProjectModuleBase()
{
    // The receivers are reset but not deleted, since the list does not own them. Each must still
    // exist at this point, when the derived part of the module is already destroyed.
    for (DLXBusinessManagerBase *receiver : qAsConst(m_businessManagers))
        receiver->reset();
    m_businessManagers.clear();
    m_docks.clear();
}

const std::vector<int> &DLXProjectModuleBase::observedNotifications()
{
    // Holds the same codes as the translation table. A code added only there would never be
    // registered with the project, so both lists have to change together.
    static const std::vector<int> codes = {518, 513, 515, 514, 516, 520, 522,
                                           523, 521, 524, 527, 526, 517};
    return codes;
}

void DLXProjectModuleBase::addBusinessManager(DLXBusinessManagerBase *receiver)
{
    m_businessManagers.append(receiver);
    // A receiver added after setProject gets the project at once; one added earlier gets it from
    // setProject.
    if (project())
        receiver->setProject(project());
}

void DLXProjectModuleBase::registerDock(QDockWidget *dock)
{
    m_docks.append(dock);
}

void DLXProjectModuleBase::setProject(DLXProject *project)
{
    // The receivers let go of the old project before the base class takes the new one.
    if (this->project()) {
        for (DLXBusinessManagerBase *receiver : qAsConst(m_businessManagers))
            receiver->reset();
    }
    DLXBusinessManagerBase::setProject(project);
    if (project) {
        for (int code : observedNotifications())
            project->registerObserver(code, this);
    }
    // Runs for a null project too, so the receivers learn that there is none; onProjectSet follows
    // when all of them have been told.
    for (DLXBusinessManagerBase *receiver : qAsConst(m_businessManagers))
        receiver->setProject(project);
    onProjectSet();
}

void DLXProjectModuleBase::activate(QWidget *statusBar)
{
    onActivating(statusBar);
    sendBusCommand(kWalkPathRefresh, {});
    // A null pointer or a widget of another class gives null; the module is then active without
    // any status connections.
    auto *bar = qobject_cast<DLXStatusBar *>(statusBar);
    if (!bar)
        return;
    // Activating an active module again must not double the connections.
    disconnectStatusBar();
    const DLXUIEventDispatcher *bus = m_dispatcher.get();
    // The handles are kept so that disconnectStatusBar cuts exactly these three connections. The
    // lambda has the bar as its context object, so Qt drops that connection if the bar is
    // destroyed.
    m_statusConnections = {
        connect(bus, &DLXUIEventDispatcher::sigStatusMsgChanged, bar,
                [bar](const QString &text) { bar->showMessage(text); }),
        connect(bus, &DLXUIEventDispatcher::sigStatusSectorMsgChanged, bar,
                &DLXStatusBar::slotSectorMsgChanged),
        connect(bus, &DLXUIEventDispatcher::sigStatusMsgClean, bar, &DLXStatusBar::slotCleanMsg),
    };
}

void DLXProjectModuleBase::deactivate(QWidget *statusBar)
{
    if (auto *bar = qobject_cast<DLXStatusBar *>(statusBar))
        bar->clearMessages();
    disconnectStatusBar();
    onDeactivating();
    // Tidying comes before saving, so the stored layout has the floating docks already put back or
    // hidden.
    tidyDocks();
    saveDockLayout();
}

void DLXProjectModuleBase::disconnectStatusBar()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_statusConnections))
        disconnect(connection);
    m_statusConnections.clear();
}

void DLXProjectModuleBase::tidyDocks()
{
    for (QDockWidget *dock : qAsConst(m_docks)) {
        if (!dock->isFloating())
            continue;
        // A dock that may not be docked anywhere can only float, so it is hidden; left open, it
        // would stay on screen as a window of its own after the module is left.
        if (dock->allowedAreas() != Qt::NoDockWidgetArea)
            dock->setFloating(false);
        else
            dock->hide();
    }
}

QList<QMainWindow *> DLXProjectModuleBase::dockWindows()
{
    QList<QMainWindow *> windows{this};
    for (QDockWidget *dock : qAsConst(m_docks)) {
        auto *window = qobject_cast<QMainWindow *>(dock->parentWidget());
        // The object name becomes part of the settings key, so a window without one is passed
        // over. The contains test keeps a window with several docks from being listed twice.
        if (window && !window->objectName().isEmpty() && !windows.contains(window))
            windows.append(window);
    }
    return windows;
}

QString DLXProjectModuleBase::dockLayoutKey(const QMainWindow *window) const
{
    // metaObject() is virtual, so each derived class with Q_OBJECT gets its own group in the file.
    // An inner window must not be named "Module", or it would share the key of the module itself.
    return QLatin1String(metaObject()->className()) + QLatin1Char('/') +
           (window == this ? QStringLiteral("Module") : window->objectName());
}

// A module without docks has no layout to keep.
void DLXProjectModuleBase::saveDockLayout()
{
    if (findChildren<QDockWidget *>().isEmpty())
        return;
    QSettings settings(dockLayoutFile(), QSettings::IniFormat);
    for (QMainWindow *window : dockWindows())
        settings.setValue(dockLayoutKey(window), window->saveState(kDockLayoutVersion));
}

// Laid out while shown, at the page's size: Qt squeezes the docks of a hidden window to their
// least sizes. Qt checks a kept layout whole before it applies it: a damaged one leaves the
// docks as built.
void DLXProjectModuleBase::restoreDockLayout()
{
    if (findChildren<QDockWidget *>().isEmpty())
        return;
    // A page just added gets its size from its parent's layout only on the next event round.
    if (parentWidget() && parentWidget()->layout())
        parentWidget()->layout()->activate();
    const QSettings settings(dockLayoutFile(), QSettings::IniFormat);
    // A key that is missing yields an empty array, which restoreState rejects without moving
    // anything, just as it rejects another layout version.
    for (QMainWindow *window : dockWindows())
        window->restoreState(settings.value(dockLayoutKey(window)).toByteArray(),
                             kDockLayoutVersion);
}

void DLXProjectModuleBase::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The flag is set before restoring, so a show event raised meanwhile does not start a second
    // restore. Later shows keep the docks as the user left them.
    if (!m_dockLayoutRestored) {
        m_dockLayoutRestored = true;
        restoreDockLayout();
    }
}

void DLXProjectModuleBase::customEvent(QEvent *event)
{
    // The type test must come first, as the static_cast below is valid for this event class only.
    if (event->type() != DLXCentralProcessingEvent::kType)
        return;
    auto *notification = static_cast<DLXCentralProcessingEvent *>(event);
    // A local copy, so onNotification may change the arguments without touching the event.
    std::vector<quint64> args = notification->arguments();
    translateNotification(notification->code(), &args);
}

void DLXProjectModuleBase::translateNotification(int code, std::vector<quint64> *args)
{
    const Translation *translation = translationOf(code);
    // A notification short of the arguments its commands read is skipped, never read past.
    if (translation && args->size() >= argumentsNeeded(*translation)) {
        for (const BusCommand &command : translation->commands)
            sendBusCommand(command.id, paramsOf(command, *args));
    }
    // Called for every code, translated or not, and after the bus commands. Code 514 with {7, 8}
    // first sends 294 with (7, 8), then 1537 and 1024 without parameters, and only then gets here.
    onNotification(code, args);
}

// The leading colons pick the free function; without them the name would resolve to this method
// itself.
void DLXProjectModuleBase::sendBusCommand(int commandId, std::vector<quint64> params)
{
    ::sendBusCommand(m_dispatcher.get(), commandId, std::move(params));
}
