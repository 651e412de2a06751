/*
 * Tests the dispatcher that passes UI commands, sent to it as events, to the receivers registered
 * for their id. Ids 4096 to 4098 become signals instead and never reach a receiver. Each receiver
 * writes its calls into the log shared by the fixture, and the tests compare that log with the
 * expected order. The later tests cover receivers that are added or destroyed while a command is
 * on its way, and receivers that outlive the dispatcher.
 */
#include "DLXCommonUIBase.h"
#include "DLXCustomUIEvent.h"
#include "DLXUIEventDispatcher.h"
#include "ShellTestModule.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Receivers hold a pointer to m_log. They are locals of the test bodies, so they are gone before
// the fixture's members are destroyed.
class BusTest : public ::testing::Test
{
protected:
    void send(int id, std::vector<quint64> params = {})
    {
        DLXCustomUIEvent event;
        event.setCommandId(id);
        event.params() = std::move(params);
        // sendEvent delivers at once, so the log is complete when send returns, and the event may
        // live on the stack.
        QCoreApplication::sendEvent(&m_bus, &event);
    }
    std::unique_ptr<LoggingReceiver> receiver(const char *name)
    {
        return std::make_unique<LoggingReceiver>(QLatin1String(name), &m_log);
    }
    QStringList callers() const
    {
        QStringList names;
        for (const BusCall &call : m_log)
            names << call.receiver + QLatin1Char(':') + QString::number(call.commandId);
        return names;
    }

    DLXUIEventDispatcher m_bus;
    std::vector<BusCall> m_log;
};

// Opens sendUICommand to the tests, which call it from outside the class.
class Sender : public DLXCommonUIBase
{
public:
    using DLXCommonUIBase::DLXCommonUIBase;
    using DLXCommonUIBase::sendUICommand;
};

} // namespace

TEST_F(BusTest, StatusIdsEmitTheirSignalsAndIgnoreShortParametersOrNullTexts)
{
    const QString text = QStringLiteral("x");
    // The parameter carries just the address of the text, so the string must outlive each send
    // below.
    const quint64 textParam = busPointer(&text);
    struct Case
    {
        int id;
        std::vector<quint64> params;
        // 4096 needs a text, 4097 a number, a flag and a text, and 4098 a number. A list that is
        // too short, or a 0 in place of the text, emits nothing: {1, 0} lacks the text and {1, 1,
        // 0} has a null one.
        int messages, sectors, cleans;
    } cases[] = {
        {4096, {textParam}, 1, 0, 0}, {4096, {}, 0, 0, 0},
        {4096, {0}, 0, 0, 0},         {4097, {1, 0, textParam}, 0, 1, 0},
        {4097, {1, 0}, 0, 0, 0},      {4097, {1, 1, 0}, 0, 0, 0},
        {4098, {2}, 0, 0, 1},         {4098, {}, 0, 0, 0},
    };
    // A receiver of a status id is never called.
    const auto statusReceiver = receiver("status");
    for (int id : {4096, 4097, 4098})
        m_bus.registerEvent(id, statusReceiver.get());
    for (const Case &c : cases) {
        // New spies for each case start again from zero, so the expected counts stand for one
        // send.
        QSignalSpy messages(&m_bus, &DLXUIEventDispatcher::sigStatusMsgChanged);
        QSignalSpy sectors(&m_bus, &DLXUIEventDispatcher::sigStatusSectorMsgChanged);
        QSignalSpy cleans(&m_bus, &DLXUIEventDispatcher::sigStatusMsgClean);
        send(c.id, c.params);
        EXPECT_EQ(messages.count(), c.messages) << c.id << " " << c.params.size();
        EXPECT_EQ(sectors.count(), c.sectors) << c.id << " " << c.params.size();
        EXPECT_EQ(cleans.count(), c.cleans) << c.id << " " << c.params.size();
        if (c.messages) {
            EXPECT_EQ(messages.at(0).at(0).toString(), text);
        }
        if (c.sectors) {
            // The raw values 1, 0 and the address arrive as the number 1, false and the text
            // itself.
            EXPECT_EQ(sectors.at(0), (QList<QVariant>{1, false, text}));
        }
        if (c.cleans) {
            EXPECT_EQ(cleans.at(0).at(0).toInt(), 2);
        }
    }
    EXPECT_TRUE(m_log.empty());
}

TEST_F(BusTest, ReceiversAreCalledPerRegistrationInOrderWithTheParameters)
{
    const auto floors = receiver("floors");
    const auto viewer = receiver("viewer");
    for (int id = 512; id <= 516; ++id) {
        m_bus.registerEvent(id, floors.get());
        m_bus.registerEvent(id, viewer.get());
    }
    // The second registration is appended and does not replace the first, so 515 runs floors,
    // viewer, floors.
    m_bus.registerEvent(515, floors.get()); // twice for one id: called twice
    for (int id = 512; id <= 516; ++id)
        send(id, {quint64(id), 7});
    send(600); // no receivers: dropped
    EXPECT_EQ(callers(), (QStringList{"floors:512", "viewer:512", "floors:513", "viewer:513",
                                      "floors:514", "viewer:514", "floors:515", "viewer:515",
                                      "floors:515", "floors:516", "viewer:516"}));
    EXPECT_EQ(m_log.back().params, (std::vector<quint64>{516, 7}));
}

TEST_F(BusTest, AReceiverAddedDuringADispatchIsCalledInIt)
{
    const auto first = receiver("first");
    const auto late = receiver("late");
    first->onCommand = [&](int) {
        // The receiver logs its call before it runs this hook, so the size is 1 on the first call.
        // The check keeps later calls from registering late again.
        if (m_log.size() == 1)
            m_bus.registerEvent(300, late.get());
    };
    m_bus.registerEvent(300, first.get());
    send(300);
    // A dispatcher that walked a copy of the list, or fixed its length beforehand, would miss the
    // late receiver.
    EXPECT_EQ(callers(), (QStringList{"first:300", "late:300"}));
}

TEST_F(BusTest, ADeadReceiverIsNeverCalled)
{
    auto first = receiver("first");
    auto doomed = receiver("doomed");
    auto last = receiver("last");
    for (LoggingReceiver *r : {first.get(), doomed.get(), last.get()})
        m_bus.registerEvent(300, r);
    // Dies during a dispatch, before its turn: the dispatch goes on with the next one.
    first->onCommand = [&](int) { doomed.reset(); };
    send(300);
    EXPECT_EQ(callers(), (QStringList{"first:300", "last:300"}));

    m_log.clear();
    first->onCommand = nullptr;
    // No call unregisters the receiver; its destruction alone has to take it off the list.
    first.reset(); // dies between dispatches
    send(300);
    EXPECT_EQ(callers(), (QStringList{"last:300"}));
}

TEST_F(BusTest, AReceiverOutlivingItsDispatcherDiesQuietly)
{
    // Declared outside the inner block, so it is destroyed after the dispatcher that it was
    // registered with.
    const auto survivor = receiver("survivor");
    {
        DLXUIEventDispatcher shortLived;
        shortLived.registerEvent(1, survivor.get());
    }
    SUCCEED(); // destroying the survivor must not touch the dead dispatcher
}

TEST_F(BusTest, SendersWithoutADispatcherSendNothingAndOtherEventsAreIgnored)
{
    const auto target = receiver("target");
    // The receiver listens for 0, the id sent below, so a command that did get through would show
    // up in the log.
    m_bus.registerEvent(0, target.get());
    Sender(nullptr).sendUICommand(0);
    QEvent other(QEvent::User);
    QCoreApplication::sendEvent(&m_bus, &other);
    EXPECT_TRUE(m_log.empty());

    Sender(&m_bus).sendUICommand(0, {5}, 7);
    ASSERT_EQ(m_log.size(), 1u);
    // The third argument, 7, is not among the parameters the receiver gets.
    EXPECT_EQ(m_log[0].params, std::vector<quint64>{5});
}
