/*
 * Checks how engine events reach C++ handlers: through wrapped values, through delegates that emit
 * Qt signals, and through interface lookup by id or by name. LoggedObject and LoggedValue play an
 * engine object and its facade value, and a TVQEventValue specialization makes their wrapping and
 * release visible in a log. Delegates are tested both inside a model's event lists and alone, with
 * the test calling the event method as the engine would. Static assertions at the end fix which
 * delegates offer a connect of their own.
 */
#include "TestModel.h"

#include "DelegateReceiver.h"
#include "TVQEventDelegates.h"
#include "TVQEventSinks.h"

#include <gtest/gtest.h>

#include <iterator>
#include <type_traits>
#include <utility>

using namespace testmodel;

namespace {

// An engine object that logs when its facade value wraps and releases it.
struct LoggedObject
{
    // Not owned: the log has to outlive the values, which write to it when they let go.
    QStringList *log;
    QString name;
};

// Can be moved but not copied, since declaring the move operations removes the copy ones. One
// wrapped object therefore has one holder to log its release.
class LoggedValue
{
public:
    explicit LoggedValue(LoggedObject *object = nullptr)
        : m_object(object)
    {}
    // The source is left null, so its destructor adds no second release line.
    LoggedValue(LoggedValue &&other) noexcept
        : m_object(std::exchange(other.m_object, nullptr))
    {}
    LoggedValue &operator=(LoggedValue &&other) noexcept
    {
        // Whatever is held is released before the new object is taken over, so assigning an empty
        // value is a way to release.
        drop();
        m_object = std::exchange(other.m_object, nullptr);
        return *this;
    }
    ~LoggedValue() { drop(); }

private:
    void drop()
    {
        if (m_object)
            m_object->log->append(QStringLiteral("release ") + m_object->name);
        // Cleared so that the destructor logs nothing after an explicit release.
        m_object = nullptr;
    }
    LoggedObject *m_object;
};

} // namespace

// Has to come before the first call that would instantiate the template for LoggedObject *, and
// outside the unnamed namespace, because a specialization belongs to the namespace of its
// template.
template<>
struct TVQEventValue<LoggedObject *>
{
    using Held = LoggedValue;
    using Handler = const LoggedValue &;
    static LoggedValue hold(LoggedObject *object)
    {
        object->log->append(QStringLiteral("wrap ") + object->name);
        return LoggedValue(object);
    }
    // Lets go at once instead of when the held value is destroyed, so the log shows the order of
    // the release calls.
    static void release(LoggedValue &value) { value = LoggedValue(); }
};

// The values wrapped for a handler are let go in reverse order, also when the handler throws.
TEST(EventValues, AreReleasedInReverseOrderOfWrapping)
{
    struct Receiver
    {
        QStringList *log;
        bool fail = false;
        void handle(const LoggedValue &, const LoggedValue &, int)
        {
            log->append(QStringLiteral("call"));
            if (fail)
                throw std::runtime_error("refused");
        }
    };
    // Both rounds expect the same five lines. In the throwing round the two releases happen before
    // the exception reaches EXPECT_THROW.
    for (bool fail : {false, true}) {
        QStringList log;
        LoggedObject model{&log, QStringLiteral("model")};
        LoggedObject record{&log, QStringLiteral("record")};
        Receiver receiver{&log, fail};
        const auto call = [&] {
            // The plain int at the end gets neither a wrap nor a release line.
            tvqCallEventHandler<void>(&receiver, &Receiver::handle, &model, &record, 1);
        };
        if (fail)
            EXPECT_THROW(call(), std::runtime_error);
        else
            call();
        EXPECT_EQ(log, (QStringList{"wrap model", "wrap record", "call", "release record",
                                    "release model"}))
            << fail;
    }
}

TEST(EventDelegates, SignalsReachTheReceiverUntilTheDelegateIsRemoved)
{
    const TVQModel model = floorModel();
    const TVQTable floors = model.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
    const TVQRecordEventLists events = floors.tableSchema().recordEvents();
    DelegateReceiver receiver;
    auto *inserted = events.afterInsertRecord().addDelegate(&receiver, SLOT(inserted(TVQRecord &)));
    auto *deleting =
        events.beforeDeleteRecord().addDelegate(&receiver, SLOT(deleting(TVQRecord &, bool &)));
    EXPECT_EQ(events.afterInsertRecord().count(), 1);

    addFloor(floors, QStringLiteral("Ground"), 1, 0.0);
    // The slot writes false to canDelete, and the engine turns that into an exception; Ground
    // stays at position 0.
    receiver.refuseDelete = true;
    EXPECT_THROW(floors.deleteRecord(floors.record(0)), TVQException);
    EXPECT_EQ(receiver.log,
              (QStringList{QStringLiteral("inserted Ground"), QStringLiteral("deleting Ground")}));

    events.afterInsertRecord().removeDelegate(inserted);
    events.beforeDeleteRecord().removeDelegate(deleting);
    EXPECT_EQ(events.afterInsertRecord().count(), 0);
    addFloor(floors, QStringLiteral("First"), 1, 3.0);
    // refuseDelete is still true, so this deletion of Ground succeeds just because the delegate is
    // gone.
    floors.deleteRecord(floors.record(0));
    EXPECT_EQ(receiver.log.size(), 2);
}

TEST(EventDelegates, DelegatesAnswerTheirSinkIdAndIUnknownOnly)
{
    auto *delegate = new TVQAfterInsertRecordDelegate;
    // A new delegate counts no references. This call makes one and the successful query a second,
    // so the two Release calls end at 0.
    delegate->AddRef();
    void *out = nullptr;
    EXPECT_EQ(delegate->QueryInterface(iidITVQAfterInsertRecordEvent(), &out), S_OK);
    EXPECT_EQ(out, static_cast<void *>(delegate->sink()));
    delegate->Release();
    EXPECT_EQ(delegate->QueryInterface(iidITVQBeforeDeleteRecordEvent(), &out), E_NOINTERFACE);
    // A refused id has to clear the pointer, which still held the sink from the first query.
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(delegate->Release(), 0u);
}

TEST(EventDelegates, IUnknownGivesTheObjectAndBothCountOne)
{
    auto *delegate = new TVQFilterRecordDelegate;
    delegate->AddRef();
    void *unknown = nullptr;
    void *sink = nullptr;
    EXPECT_EQ(delegate->QueryInterface(iidIUnknown(), &unknown), S_OK);
    EXPECT_EQ(delegate->QueryInterface(iidITVQFilterRecordEvent(), &sink), S_OK);
    // The sink is a separate part of the object with its own address, though references taken
    // through either part go to the same count.
    EXPECT_NE(unknown, sink);
    EXPECT_EQ(sink, static_cast<void *>(delegate->sink()));
    // One AddRef and two successful queries make three references, so the count runs 2, 1, 0.
    EXPECT_EQ(delegate->Release(), 2u);
    EXPECT_EQ(delegate->Release(), 1u);
    EXPECT_EQ(delegate->Release(), 0u);
}

namespace {

// One delegate's meta-object casts: its interface name gives the sink part, "IUnknown" still the
// object's IUnknown part, another delegate's interface name nothing.
template<class Delegate, class Sink>
void expectMetaCasts(const char *name, const char *otherName)
{
    Delegate delegate;
    // Base parts of one object can lie at different addresses, so the expected pointer is cast to
    // the sink type before it becomes void *.
    EXPECT_EQ(delegate.qt_metacast(name), static_cast<void *>(static_cast<Sink *>(&delegate)))
        << name;
    // Going by way of QInterfaceObject picks the IUnknown part that belongs to the object itself.
    EXPECT_EQ(delegate.qt_metacast("IUnknown"), static_cast<void *>(static_cast<IUnknown *>(
                                                    static_cast<QInterfaceObject *>(&delegate))))
        << name;
    EXPECT_EQ(delegate.qt_metacast(otherName), nullptr) << name << " " << otherName;
}

} // namespace

TEST(EventDelegates, MetaObjectCastAnswersTheInterfaceNameWithTheSinkPart)
{
    struct Row
    {
        const char *name;
        // A plain function pointer lets instances for different delegate types share one array.
        void (*expect)(const char *, const char *);
    };
// FilterRecord, for example, becomes the name "ITVQFilterRecordEvent" with expectMetaCasts for
// TVQFilterRecordDelegate and ITVQFilterRecordEvent. Further arguments of an entry are ignored.
#define DELEGATE_ROW(Name, ...)                                                                    \
    {"ITVQ" #Name "Event", &expectMetaCasts<TVQ##Name##Delegate, ITVQ##Name##Event>},
    // An event added to TVQ_EVENTS is tested here without another change.
    const Row rows[] = {TVQ_EVENTS(DELEGATE_ROW)};
#undef DELEGATE_ROW
    const std::size_t count = std::size(rows);
    // Each row takes the next row's name as the foreign one, and the last takes the first: three
    // rows pair as 0-1, 1-2 and 2-0. This needs at least two rows, or a name would be tested
    // against itself.
    for (std::size_t i = 0; i < count; ++i)
        rows[i].expect(rows[i].name, rows[(i + 1) % count].name);
}

TEST(EventDelegates, ConnectReportsWhetherQtMadeTheConnection)
{
    DelegateReceiver receiver;
    TVQFilterRecordDelegate delegate;
    EXPECT_FALSE(delegate.connect(&receiver, SLOT(noSuchSlot(int))));
    // The receiver is stored even when the connection fails, so the answer of connect is what
    // tells success.
    EXPECT_EQ(delegate.receiver, &receiver);
    EXPECT_FALSE(delegate.disconnect());
    ASSERT_TRUE(delegate.connect(&receiver, SLOT(filtering(TVQRecord &, bool &))));
    bool accept = true;
    delegate.filterRecord(nullptr, &accept);
    EXPECT_FALSE(accept);
    EXPECT_EQ(receiver.log, QStringList{QStringLiteral("filter null")});
    EXPECT_TRUE(delegate.disconnect());
    accept = true;
    // With no slot connected, the flag keeps the value the caller gave it.
    delegate.filterRecord(nullptr, &accept);
    EXPECT_TRUE(accept);
}

TEST(EventDelegates, AnswersWrittenBySlotsReachTheEngine)
{
    const TVQModel model = floorModel();
    const TVQTable floors = model.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
    const TVQRecord ground = addFloor(floors, QStringLiteral("Ground"), 1, 0.0);
    const TVQRecord first = addFloor(floors, QStringLiteral("First"), 1, 3.0);
    DelegateReceiver receiver;

    TVQRecordCompareDelegate compare;
    // Without a connected slot the answer is crEqual, so the later answers must come from the
    // slot.
    EXPECT_EQ(compare.recordCompare(ground.intf(), first.intf()), tvq::crEqual);
    QObject::connect(&compare,
                     SIGNAL(recordCompare(TVQRecord &, TVQRecord &, tvq::CompareResult &)),
                     &receiver, SLOT(comparing(TVQRecord &, TVQRecord &, tvq::CompareResult &)));
    // Ground was appended first and has the lower id, which descending order puts last. The
    // swapped call shows that the records arrive in the order given.
    EXPECT_EQ(compare.recordCompare(ground.intf(), first.intf()), tvq::crGreater);
    EXPECT_EQ(compare.recordCompare(first.intf(), ground.intf()), tvq::crLess);

    TVQQueryDecimalDelegate decimals;
    QObject::connect(&decimals, SIGNAL(queryDecimal(TVQField &, int &)), &receiver,
                     SLOT(decimals(TVQField &, int &)));
    // Starts at a value the slot does not write, so the 3 can be traced to it.
    int decimal = 0;
    decimals.queryDecimal(ground.fieldByName(QStringLiteral("Elevation")).intf(), &decimal);
    EXPECT_EQ(decimal, 3);
}

// The mode and the compare result reach receivers as the facade's enumerations.
TEST(EventDelegates, ModesAndResultsAreTyped)
{
    const TVQModel model = floorModel();
    DelegateReceiver receiver;
    auto *modes = model.modelEvents().beforeModeChange().addDelegate(
        &receiver, SLOT(modeChanging(TVQModel &, tvq::ModelMode, bool &)));
    EXPECT_EQ(modes->receiver, &receiver);
    receiver.refusedMode = tvq::mmDesign;
    EXPECT_THROW(model.setMode(tvq::mmDesign), TVQException);
    // A mode other than the refused one goes through. The slot logs before it answers, so both
    // attempts are in the log, mmDesign as 0 and mmLoading as 1.
    model.setMode(tvq::mmLoading);
    EXPECT_EQ(receiver.log, (QStringList{QStringLiteral("mode 0"), QStringLiteral("mode 1")}));
    model.modelEvents().beforeModeChange().removeDelegate(modes);

    // Handles the event by overriding a method instead of connecting a slot; sink() gives the
    // interface to call.
    struct Compare : TVQRecordCompareImpl
    {
        void recordCompare(TVQRecord &, TVQRecord &, tvq::CompareResult &result) override
        {
            result = tvq::crGreater;
        }
    } compare;
    // Null records are enough, as the override does not look at them.
    const tvq::CompareResult answer = compare.sink()->recordCompare(nullptr, nullptr);
    EXPECT_EQ(answer, tvq::crGreater);
}

// The query, refresh and compare delegates have no connect of their own; the others have.
template<class Delegate, class = void>
struct ConnectsByName : std::false_type
{};
// Chosen when connect(QObject *, const char *) compiles for the delegate; otherwise substitution
// fails quietly and the general template answers false. QObject's own connect functions need more
// than two arguments and so do not count.
template<class Delegate>
struct ConnectsByName<Delegate, std::void_t<decltype(std::declval<Delegate &>().connect(
                                    static_cast<QObject *>(nullptr), ""))>> : std::true_type
{};
// A wrong answer stops the build instead of failing a test run. Receivers of these four are
// attached with QObject::connect, as the compare and decimal delegates are above.
static_assert(!ConnectsByName<TVQQueryIDValueDelegate>::value);
static_assert(!ConnectsByName<TVQQueryDecimalDelegate>::value);
static_assert(!ConnectsByName<TVQEvaluatorRefreshValueDelegate>::value);
static_assert(!ConnectsByName<TVQRecordCompareDelegate>::value);
static_assert(ConnectsByName<TVQFilterRecordDelegate>::value);
static_assert(ConnectsByName<TVQBeforeModeChangeDelegate>::value);
