#include "TestModel.h"

#include "DelegateReceiver.h"
#include "TVQEventDelegates.h"

#include <gtest/gtest.h>

using namespace testmodel;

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
    receiver.refuseDelete = true;
    EXPECT_THROW(floors.deleteRecord(floors.record(0)), TVQException);
    EXPECT_EQ(receiver.log,
              (QStringList{QStringLiteral("inserted Ground"), QStringLiteral("deleting Ground")}));

    events.afterInsertRecord().removeDelegate(inserted);
    events.beforeDeleteRecord().removeDelegate(deleting);
    EXPECT_EQ(events.afterInsertRecord().count(), 0);
    addFloor(floors, QStringLiteral("First"), 1, 3.0);
    floors.deleteRecord(floors.record(0));
    EXPECT_EQ(receiver.log.size(), 2);
}

TEST(EventDelegates, DelegatesAnswerTheirSinkIdAndIUnknownOnly)
{
    auto *delegate = new TVQAfterInsertRecordDelegate;
    delegate->AddRef();
    void *out = nullptr;
    EXPECT_EQ(delegate->QueryInterface(iidITVQAfterInsertRecordEvent(), &out), S_OK);
    EXPECT_EQ(out, static_cast<void *>(delegate->sink()));
    delegate->Release();
    EXPECT_EQ(delegate->QueryInterface(iidITVQBeforeDeleteRecordEvent(), &out), E_NOINTERFACE);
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
    EXPECT_NE(unknown, sink);
    EXPECT_EQ(sink, static_cast<void *>(delegate->sink()));
    EXPECT_EQ(delegate->Release(), 2u);
    EXPECT_EQ(delegate->Release(), 1u);
    EXPECT_EQ(delegate->Release(), 0u);
}

TEST(EventDelegates, ConnectReportsWhetherQtMadeTheConnection)
{
    DelegateReceiver receiver;
    TVQFilterRecordDelegate delegate;
    EXPECT_FALSE(delegate.connect(&receiver, SLOT(noSuchSlot(int))));
    EXPECT_EQ(delegate.receiver, &receiver);
    EXPECT_FALSE(delegate.disconnect());
    ASSERT_TRUE(delegate.connect(&receiver, SLOT(filtering(TVQRecord &, bool &))));
    bool accept = true;
    delegate.filterRecord(nullptr, &accept);
    EXPECT_FALSE(accept);
    EXPECT_EQ(receiver.log, QStringList{QStringLiteral("filter null")});
    EXPECT_TRUE(delegate.disconnect());
    accept = true;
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
    EXPECT_EQ(compare.recordCompare(ground.intf(), first.intf()), tvq::crEqual);
    QObject::connect(&compare, SIGNAL(recordCompare(TVQRecord &, TVQRecord &, int &)), &receiver,
                     SLOT(comparing(TVQRecord &, TVQRecord &, int &)));
    EXPECT_EQ(compare.recordCompare(ground.intf(), first.intf()), tvq::crGreater);
    EXPECT_EQ(compare.recordCompare(first.intf(), ground.intf()), tvq::crLess);

    TVQQueryDecimalDelegate decimals;
    QObject::connect(&decimals, SIGNAL(queryDecimal(TVQField &, int &)), &receiver,
                     SLOT(decimals(TVQField &, int &)));
    int decimal = 0;
    decimals.queryDecimal(ground.fieldByName(QStringLiteral("Elevation")).intf(), &decimal);
    EXPECT_EQ(decimal, 3);
}
