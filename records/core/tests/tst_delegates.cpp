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
