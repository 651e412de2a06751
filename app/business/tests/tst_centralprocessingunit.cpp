/*
 * Sends operations to DLXCentralProcessingUnit as events and checks what its receivers, the
 * message boxes and the progress bar show of them. run() wraps a code and its arguments in an
 * event; the unit carries out the operation and passes a notification to the receivers registered
 * for it. sendEvent() delivers at once, so the notifications and any operations nested in them are
 * over when run() returns.
 */
#include "DLXCentralProcessingEvent.h"
#include "DLXCentralProcessingUnit.h"
#include "DLXProgressBar.h"
#include "DLXProject.h"
#include "DLXServerNotAnsweringError.h"
#include "XKQException.h"
#include "XKQMessageBoxRecorder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// A module that records the notifications it receives and may act on them.
class Receiver : public QObject
{
public:
    std::vector<std::pair<int, std::vector<quint64>>> received;
    std::function<void()> onEvent;

protected:
    // The cast takes for granted that custom events come from the unit alone.
    void customEvent(QEvent *event) override
    {
        const auto *e = static_cast<DLXCentralProcessingEvent *>(event);
        // Noted before onEvent runs, so a notification whose handler throws still counts.
        received.emplace_back(e->code(), e->arguments());
        if (onEvent)
            onEvent();
    }
};

// A unit attached to a project, without a record model (relays need none).
class UnitTest : public ::testing::Test
{
protected:
    // Until a project is attached the unit ignores operations.
    void SetUp() override { m_unit.attachProject(&m_project); }
    void run(int code, const std::vector<quint64> &arguments)
    {
        // May live on the stack: sendEvent() does not take ownership of the event.
        DLXCentralProcessingEvent event(code, arguments);
        QCoreApplication::sendEvent(&m_unit, &event);
    }
    // Declared before the unit, so it outlives the unit that is attached to it.
    DLXProject m_project;
    DLXCentralProcessingUnit m_unit;
};

} // namespace

TEST(CentralProcessingUnit, IgnoresOperationsBeforeTheProjectIsAttached)
{
    DLXCentralProcessingUnit unit;
    Receiver receiver;
    // Registered all the same, so that an empty list is due to the missing project.
    unit.registerObserver(dlxop::Relayed285, &receiver);
    DLXCentralProcessingEvent event(dlxop::Relay285, {1});
    QCoreApplication::sendEvent(&unit, &event);
    EXPECT_TRUE(receiver.received.empty());
}

TEST_F(UnitTest, RelaysReachEveryReceiverInRegistrationOrder)
{
    Receiver first, second;
    std::vector<QObject *> order;
    first.onEvent = [&] { order.push_back(&first); };
    second.onEvent = [&] { order.push_back(&second); };
    m_unit.registerObserver(dlxop::Relayed285, &first);
    m_unit.registerObserver(dlxop::Relayed285, &second);
    run(dlxop::Relay285, {7, 8});
    EXPECT_EQ(order, (std::vector<QObject *>{&first, &second}));
    ASSERT_EQ(second.received.size(), 1u);
    // A relay goes out under another code, Relay285 as Relayed285, with its arguments unchanged.
    EXPECT_EQ(second.received[0].first, int(dlxop::Relayed285));
    EXPECT_EQ(second.received[0].second, (std::vector<quint64>{7, 8}));
    run(300, {}); // not an operation: nothing happens
    EXPECT_EQ(first.received.size(), 1u);
    EXPECT_EQ(m_unit.progressBar(), nullptr);
}

TEST_F(UnitTest, EveryKindOfFailureEndsAtTheUnit)
{
    Receiver receiver;
    m_unit.registerObserver(dlxop::Relayed286, &receiver);
    XKQMessageBoxRecorder boxes;
    struct Case
    {
        // Thrown inside the receiver, so the failure has to travel back through the unit's
        // notification.
        std::function<void()> failure;
        const char *shown; // null: no box
    } cases[] = {
        {[] { raiseXKQException(QStringLiteral("No model file")); }, "No model file"},
        {[] { raiseXKQException(QString()); }, nullptr}, // the user cancelled
        {[] { throw std::runtime_error("disk full"); }, "disk full"},
        {[] { throw 42; }, "The operation failed for an unknown reason."},
        // The project outlives a data server that stops answering: the message says so.
        {[] { throw DLXServerNotAnsweringError(); },
         "ServerDisconnetError\nYour edits are kept in the open project until a save succeeds."},
    };
    for (const Case &c : cases) {
        receiver.onEvent = c.failure;
        // The recorder keeps the boxes of earlier cases, so a case is judged by the increase.
        const int before = boxes.requests().size();
        // The exception must end in the unit, since Qt does not support exceptions thrown out of
        // event handlers.
        EXPECT_NO_THROW(run(dlxop::Relay286, {}));
        if (c.shown) {
            ASSERT_EQ(boxes.requests().size(), before + 1);
            EXPECT_EQ(boxes.requests().last().text, QString::fromUtf8(c.shown));
        } else {
            EXPECT_EQ(boxes.requests().size(), before);
        }
        EXPECT_EQ(m_unit.progressBar(), nullptr);
    }
}

// A long operation keeps its progress through the operations its receivers start, whether they
// succeed or fail: only the operation that made the bar deletes it.
TEST_F(UnitTest, OnlyTheOperationThatMadeTheProgressBarDeletesIt)
{
    Receiver outer, inner;
    m_unit.registerObserver(dlxop::Relayed285, &outer);
    m_unit.registerObserver(dlxop::Relayed287, &inner);
    XKQMessageBoxRecorder boxes;
    // Null lets the inner operation succeed; the other outcome makes it fail.
    const std::function<void()> innerOutcomes[] = {
        nullptr, [] { raiseXKQException(QStringLiteral("inner failed")); }};
    for (const std::function<void()> &innerOutcome : innerOutcomes) {
        inner.onEvent = innerOutcome;
        DLXProgressBar *seenInside = nullptr;
        DLXProgressBar *seenAfterInner = nullptr;
        // Stays -1 if the bar is missing after the inner operation.
        int valueAfterInner = -1;
        outer.onEvent = [&] {
            seenInside = m_unit.progressBar();
            // A failure in here ends inside the nested call, so the lines below run in both cases.
            run(dlxop::Relay287, {}); // a receiver starting another operation
            seenAfterInner = m_unit.progressBar();
            m_unit.resetProgress(10); // still usable by the outer operation
            m_unit.step(4);
            if (seenAfterInner)
                valueAfterInner = seenAfterInner->value();
        };
        run(dlxop::Relay285, {});
        EXPECT_NE(seenInside, nullptr);
        EXPECT_EQ(seenAfterInner, seenInside);
        EXPECT_EQ(valueAfterInner, 4);
        EXPECT_EQ(m_unit.progressBar(), nullptr);
    }
    // One notification per outcome, the failing one included.
    EXPECT_EQ(inner.received.size(), 2u);
}

TEST_F(UnitTest, ANewProgressRangeShowsNoProgressUntilItsFirstStep)
{
    Receiver receiver;
    m_unit.registerObserver(dlxop::Relayed285, &receiver);
    std::vector<int> values;
    receiver.onEvent = [&] {
        // The bar is gone once the operation ends, so it is examined from inside the receiver.
        DLXProgressBar *bar = m_unit.progressBar();
        m_unit.step(20);
        values.push_back(bar->value());
        m_unit.resetProgress(10);
        values.push_back(bar->value());
        values.push_back(bar->maximum());
        EXPECT_TRUE(bar->isVisible());
        // Step 0 is already progress: the value goes from -1 to 0.
        m_unit.step(0);
        values.push_back(bar->value());
        m_unit.step(3);
        values.push_back(bar->value());
    };
    run(dlxop::Relay285, {});
    // 20 of the old range, -1 straight after the reset, the new maximum 10, then steps 0 and 3.
    EXPECT_EQ(values, (std::vector<int>{20, -1, 10, 0, 3}));
}

TEST_F(UnitTest, QuestionsYesToAllAndAClosedBox)
{
    XKQMessageBoxRecorder boxes(QMessageBox::YesToAll);
    bool yesToAll = false;
    EXPECT_TRUE(m_unit.askQuestion("Replace?", &yesToAll));
    EXPECT_TRUE(yesToAll);
    // The flag set by the first answer replies to the second question, so the recorder still holds
    // one box.
    EXPECT_TRUE(m_unit.askQuestion("Replace again?", &yesToAll));
    EXPECT_EQ(boxes.requests().size(), 1);

    boxes.setAnswer(QMessageBox::Cancel); // the answer of a box closed by its title bar
    // A flag of its own: with yesToAll still true no box would come up.
    bool fresh = false;
    EXPECT_FALSE(m_unit.askQuestion("Go on?", &fresh));
    // A refused question becomes the failure message, until fail() replaces it with its own text.
    EXPECT_EQ(m_unit.failureMessage(), QStringLiteral("Go on?"));
    EXPECT_THROW(m_unit.fail("stop"), XKQException);
    EXPECT_EQ(m_unit.failureMessage(), QStringLiteral("stop"));
}

TEST_F(UnitTest, StyleRefreshesRefreshEachElementTypeThenNotify)
{
    std::vector<int> refreshed;
    // The refresher is static and its lambda refers to a local, so it is taken out again at the
    // end of the test.
    DLXCentralProcessingUnit::setElementTypeStyleRefresher(
        [&](int elementTypeId) { refreshed.push_back(elementTypeId); });
    Receiver styles, display;
    m_unit.registerObserver(dlxop::ElementTypeStylesRefreshed, &styles);
    m_unit.registerObserver(dlxop::DisplayStylesRefreshed, &display);

    run(dlxop::RefreshElementTypeStyles, {3, 5});
    EXPECT_EQ(refreshed, (std::vector<int>{3, 5}));
    ASSERT_EQ(styles.received.size(), 1u);
    EXPECT_TRUE(styles.received[0].second.empty());

    // The operation is given the addresses of the vectors as numbers. Both have to live until
    // run() returns.
    std::vector<quint64> restyle{7}, all{7, 8};
    run(dlxop::RefreshDisplayStyles, {quint64(&restyle), quint64(&all)});
    // 7 is added from the first vector; the 8 that the second one alone holds is not refreshed.
    EXPECT_EQ(refreshed, (std::vector<int>{3, 5, 7}));
    ASSERT_EQ(display.received.size(), 1u);
    // Receivers get the address of the second vector alone.
    EXPECT_EQ(display.received[0].second, (std::vector<quint64>{quint64(&all)}));
    DLXCentralProcessingUnit::setElementTypeStyleRefresher(nullptr);
}
