/*
 * Drives a ShellTestModule through notifications, activation, project changes and dock handling,
 * and compares the outcome with exact expectations. A notification code, passed to
 * translateNotification or sent by a project's processing unit, leaves the module as bus commands
 * on its dispatcher, and a LoggingReceiver writes them to a log that the tests compare in order.
 * The dock tests reduce a set of docks to one string, so that the layouts of different module
 * objects can be compared, and hand a layout from one module to the next through what the first
 * one kept.
 */
#include "DLXAppPaths.h"
#include "DLXCentralProcessingUnit.h"
#include "DLXCustomUIEvent.h"
#include "DLXProject.h"
#include "DLXStatusBar.h"
#include "DLXUIEventDispatcher.h"
#include "DataTestEnvironment.h"
#include "DockLayout.h"
#include "IDLXDataProxy.h"
#include "ShellTestModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

constexpr quint64 kModuleProjectId = 771;

// Logs every bus command the module's notifications turn into.
class ModuleTest : public ::testing::Test
{
protected:
    ModuleTest()
        : m_logger(QStringLiteral("bus"), &m_log)
    {
        // The log shows only commands whose id is registered here. A test that expects a further
        // command needs its id in this list first.
        for (int id : {268, 269, 294, 343, 354, 515, 516, 769, 1024, 1536, 1537, 2304, 4356})
            m_module.dispatcher()->registerEvent(id, &m_logger);
    }
    std::vector<BusCall> translated(int code, std::vector<quint64> args)
    {
        // Cleared on each call, so the answer holds the commands of this notification alone.
        m_log.clear();
        m_module.translateNotification(code, &args);
        return m_log;
    }

    // The order of these three members matters: the logger holds the address of the log, and the
    // module, destroyed first, still has the logger registered with its dispatcher.
    std::vector<BusCall> m_log;
    LoggingReceiver m_logger;
    ShellTestModule m_module{nullptr, QStringLiteral("module")};
};

// The name is compared too, so it has to be the one m_logger was given.
BusCall bus(int id, std::vector<quint64> params = {})
{
    return {QStringLiteral("bus"), id, std::move(params)};
}

// The docks a module builds: a tree on the left, properties and viewpoints tabbed on the right
// (both hidden) and a hidden panel at the bottom; all but the bottom one registered.
std::map<QString, QDockWidget *> buildDocks(ShellTestModule &module)
{
    std::map<QString, QDockWidget *> docks;
    const std::pair<const char *, Qt::DockWidgetArea> built[] = {
        {"Tree", Qt::LeftDockWidgetArea},
        {"Properties", Qt::RightDockWidgetArea},
        {"ViewPoints", Qt::RightDockWidgetArea},
        {"Quantities", Qt::BottomDockWidgetArea}};
    for (const auto &[name, area] : built) {
        auto *dock = new QDockWidget(QLatin1String(name), &module);
        // Qt's saved main window state finds docks by object name, so the names must be the same
        // in each module that is to take over a layout.
        dock->setObjectName(QLatin1String(name));
        module.addDockWidget(area, dock);
        // Quantities stays unregistered, yet the layout tests compare it with the others: coming
        // back does not depend on registration.
        if (area != Qt::BottomDockWidgetArea)
            module.registerDock(dock);
        docks[QLatin1String(name)] = dock;
    }
    module.tabifyDockWidget(docks["Properties"], docks["ViewPoints"]);
    for (const char *hidden : {"Properties", "ViewPoints", "Quantities"})
        docks[QLatin1String(hidden)]->hide();
    module.setCentralWidget(new QWidget(&module));
    module.resize(800, 600);
    // In Qt a child of a window that is not shown never counts as visible, so the module is shown
    // before a layout is read.
    module.show();
    return docks;
}

// The map hands the docks over sorted by name, whatever order they were built in, so equal layouts
// of two modules give equal strings.
std::string layoutOf(const std::map<QString, QDockWidget *> &docks)
{
    QList<QDockWidget *> list;
    for (const auto &entry : docks)
        list << entry.second;
    return dockLayout(list);
}

} // namespace

TEST_F(ModuleTest, NotificationsBecomeBusCommandsAndShortOnesAreSkipped)
{
    // Four different values, so that an expected command shows which positions it took: 520 gives
    // {0, 22}, a zero and the second argument, while 522 gives {33, 22}, the third and the second.
    // 513 passes on the fourth alone and therefore gives nothing for three arguments.
    const std::vector<quint64> a = {11, 22, 33, 44};
    struct Case
    {
        int code;
        std::vector<quint64> args;
        std::vector<BusCall> expected;
    } cases[] = {
        {513, a, {bus(4356, {44})}},
        {513, {11, 22, 33}, {}},
        {514, a, {bus(294, a), bus(1537), bus(1024)}},
        {515, a, {bus(294, a), bus(1536), bus(769), bus(1024)}},
        {516, {}, {bus(294), bus(1536), bus(769), bus(1024)}},
        {517, a, {bus(269, a)}},
        {518, a, {bus(268)}},
        {520, a, {bus(343, {0, 22})}},
        {521, {11, 22}, {bus(343, {0, 22})}},
        {521, {11}, {}},
        {522, a, {bus(343, {33, 22})}},
        {522, {11, 22}, {}},
        {523, a, {bus(343, {22, 0})}},
        {523, {11}, {}},
        {524, a, {bus(354, a)}},
        {526, a, {bus(515, a)}},
        {527, {}, {bus(516)}},
        {519, a, {}},
        {525, a, {}},
    };
    // Each case goes through the same module, so no notification may leave behind state that
    // changes the next.
    for (const Case &c : cases)
        EXPECT_EQ(translated(c.code, c.args), c.expected) << c.code << " with " << c.args.size();
}

TEST_F(ModuleTest, ActivatingTwiceLeavesOneStatusConnection)
{
    DLXStatusBar statusBar;
    m_module.activate(&statusBar);
    // The sequence covers both ways to connect twice: activating again after a deactivation, and
    // activating while already active.
    m_module.deactivate(&statusBar);
    m_module.activate(&statusBar);
    m_module.activate(&statusBar);
    EXPECT_EQ(m_module.activations, 3);
    EXPECT_EQ(m_module.deactivations, 1);

    QString text = QStringLiteral("hello");
    // sendEvent returns only after the event was handled, so the pointer to the local text stays
    // valid for the receiver and the result can be checked on the next line.
    const auto sendStatus = [&](int id, std::vector<quint64> params) {
        DLXCustomUIEvent event;
        event.setCommandId(id);
        event.params() = std::move(params);
        QCoreApplication::sendEvent(m_module.dispatcher(), &event);
    };
    // One connection: a doubled one would show the message twice.
    QSignalSpy shown(&statusBar, &QStatusBar::messageChanged);
    sendStatus(4096, {busPointer(&text)});
    EXPECT_EQ(shown.count(), 1);
    // The first parameter picks the sector: 1 here, read back with sectorText(1), and 2 further
    // down.
    sendStatus(4097, {1, 1, busPointer(&text)});
    EXPECT_EQ(statusBar.sectorText(1), text);

    // Deactivating must do two things: empty the sector the module filled, and cut the connection,
    // which the two events sent afterwards test.
    m_module.deactivate(&statusBar);
    EXPECT_EQ(statusBar.sectorText(1), QString());
    // Drops whatever signals came before, so that the count below belongs to the next two events.
    shown.clear();
    sendStatus(4096, {busPointer(&text)});
    sendStatus(4097, {2, 1, busPointer(&text)});
    EXPECT_EQ(shown.count(), 0);
    EXPECT_EQ(statusBar.sectorText(2), QString());
    // Activation asks the walk-path window to refresh.
    EXPECT_EQ(std::count_if(m_log.begin(), m_log.end(),
                            [](const BusCall &call) { return call.commandId == 2304; }),
              3);
}

TEST_F(ModuleTest, ReceiversGetTheProjectAndNotificationsArriveFromIt)
{
    datatest::resetEnvironment();
    ASSERT_TRUE(IDLXDataProxy::instance()->createProject(kModuleProjectId, QStringLiteral("P")));
    std::unique_ptr<DLXProject> project(DLXProject::open(kModuleProjectId, QStringLiteral("P"), true));
    // The project and both receivers are declared before the module and so outlive it. Their calls
    // go to a log of their own, apart from the bus commands in m_log.
    std::vector<BusCall> log;
    LoggingReceiver early(QStringLiteral("early"), &log);
    LoggingReceiver late(QStringLiteral("late"), &log);
    // Receivers are the module's children in the program: the module goes first.
    ShellTestModule module(nullptr, QStringLiteral("own"));
    module.dispatcher()->registerEvent(269, &m_logger);
    module.addBusinessManager(&early);
    EXPECT_TRUE(log.empty());
    module.setProject(project.get());
    // A receiver added late gets the current project at once, whereas the early one had to wait
    // for setProject. The logged 1 stands for a project, the 0 further down for none.
    module.addBusinessManager(&late);
    EXPECT_EQ(log, (std::vector<BusCall>{{QStringLiteral("early.setProject"), 0, {1}},
                                         {QStringLiteral("late.setProject"), 0, {1}}}));
    EXPECT_EQ(early.project(), project.get());

    m_log.clear();
    // Through the project's processing unit: 519 and 525 are not observed.
    for (int code : {517, 519, 525})
        project->centralProcessingUnit()->notifyObservers(code, {9});
    EXPECT_EQ(m_log, std::vector<BusCall>{bus(269, {9})});
    EXPECT_EQ(module.notifications, std::vector<int>{517});

    // With the project taken away, both receivers are reset before either is told of the null
    // project; the expected order would show a reset and setProject done receiver by receiver.
    log.clear();
    module.setProject(nullptr);
    EXPECT_EQ(log, (std::vector<BusCall>{{QStringLiteral("early.reset"), 0, {}},
                                         {QStringLiteral("late.reset"), 0, {}},
                                         {QStringLiteral("early.setProject"), 0, {0}},
                                         {QStringLiteral("late.setProject"), 0, {0}}}));
}

// The two docks differ only in their allowed areas. The one that may dock returns to the window;
// the other has no place to return to, so it stays floating and is hidden instead.
TEST_F(ModuleTest, TidyingDocksFloatingDocksAgainOrHidesThoseWithNoArea)
{
    auto *dockable = new QDockWidget(&m_module);
    auto *nowhere = new QDockWidget(&m_module);
    nowhere->setAllowedAreas(Qt::NoDockWidgetArea);
    for (QDockWidget *dock : {dockable, nowhere}) {
        m_module.addDockWidget(Qt::LeftDockWidgetArea, dock);
        dock->setFloating(true);
        dock->show();
        m_module.registerDock(dock);
    }
    m_module.tidyDocks();
    EXPECT_FALSE(dockable->isFloating());
    EXPECT_TRUE(nowhere->isFloating());
    EXPECT_TRUE(nowhere->isHidden());
}

// The docks of a module come back as the user left them in the last module of its kind: shown or
// hidden, in their areas and tab groups. A kept layout that is damaged leaves them as built.
TEST_F(ModuleTest, DocksComeBackAsTheUserLeftThemAndADamagedLayoutLeavesThemAsBuilt)
{
    // asBuilt is read after activation, which brings back a kept layout, so it is the built one
    // only while none is kept.
    datatest::resetEnvironment();
    std::string asBuilt, asLeft;
    {
        ShellTestModule module(nullptr, QStringLiteral("first"));
        std::map<QString, QDockWidget *> docks = buildDocks(module);
        module.activate(nullptr);
        asBuilt = layoutOf(docks);
        // Quantities shown below, viewpoints moved beside the tree, properties shown alone.
        docks["Quantities"]->show();
        // Moved to the left area first and tabbed with the tree second, so that both docks already
        // share an area when they become a tab group.
        module.addDockWidget(Qt::LeftDockWidgetArea, docks["ViewPoints"]);
        module.tabifyDockWidget(docks["Tree"], docks["ViewPoints"]);
        docks["ViewPoints"]->show();
        docks["Properties"]->show();
        asLeft = layoutOf(docks);
        // If the changes above had no effect, the comparison with the second module would prove
        // nothing.
        ASSERT_NE(asLeft, asBuilt);
        // The first module is deactivated and destroyed before the second is built, which can
        // therefore take the layout only from what was kept.
        module.deactivate(nullptr);
    }
    {
        ShellTestModule module(nullptr, QStringLiteral("again"));
        std::map<QString, QDockWidget *> docks = buildDocks(module);
        module.activate(nullptr);
        EXPECT_EQ(layoutOf(docks), asLeft);
    }

    // Every kept layout cut short, as a damaged file would hold it.
    {
        // The settings live in a scope of their own: their destructor writes the shortened values
        // to the file before the next module reads it.
        QSettings kept(QDir(dataFolderPath()).filePath(QStringLiteral("DockLayout.ini")),
                       QSettings::IniFormat);
        ASSERT_FALSE(kept.allKeys().isEmpty());
        // allKeys returns a copy, so setting values inside the loop does not disturb it. A layout
        // of more than 40 bytes loses its end but keeps its beginning.
        for (const QString &key : kept.allKeys())
            kept.setValue(key, kept.value(key).toByteArray().left(40));
    }
    ShellTestModule module(nullptr, QStringLiteral("damaged"));
    std::map<QString, QDockWidget *> docks = buildDocks(module);
    module.activate(nullptr);
    EXPECT_EQ(layoutOf(docks), asBuilt);
}
