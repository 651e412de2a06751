// Copy and paste of records between models through a device and the system clipboard.
#include "ActionModels.h"
#include "ClipboardText.h"

#include "TVQClipbrdExecuter.h"
#include "TVQClipbrdRule.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "TVQRecordList.h"
#include "TVQTableSchema.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

using namespace actionmodels;

namespace {

void putOnClipboard(const char *format, const QByteArray &bytes)
{
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    auto *data = new QMimeData;
    data->setData(QLatin1String(format), bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

// Keeps the order of the names; no names give an empty list, which the failing-copy test relies
// on.
TVQRecordList recordsNamed(const TVQTable &table, const QStringList &names)
{
    const TVQRecordList list = testmodel::engine().createRecordList();
    for (const QString &name : names)
        list.add(recordNamed(table, name));
    return list;
}

// Serves as three event sinks of the executer at once: it records the format names asked for and
// the model read from the clipboard, and it can stop a paste through proceed or break it off with
// an exception at the record named by failOn.
class Events : public ITVQQueryClipbrdFmtStrEvent,
               public ITVQBeforePasteFromClipbrdEvent,
               public ITVQClipbrdBeforeInsertEvent
{
public:
    void queryClipbrdFmtStr(int format, QString &name) override
    {
        formatNames << QStringLiteral("%1:%2").arg(format).arg(name);
    }
    void beforePasteFromClipbrd(TVQClipbrdRule *, TVQModel model, bool &proceed) override
    {
        // The model is kept so that a test can look into it after the paste has returned.
        clipboardModel = model;
        proceed = this->proceed;
    }
    void clipbrdBeforeInsert(TVQClipbrdRule *, TVQRecord record, TVQDataTransferContext *, int &,
                             bool &) override
    {
        if (record.asString(QStringLiteral("Name")) == failOn)
            raiseTVQException(QStringLiteral("insert refused"));
    }
    QStringList formatNames;
    TVQModel clipboardModel;
    bool proceed = true;
    QString failOn;
};

// Copies from the filled site model and pastes into a separate floor model, with one rule that
// takes floors and their rooms.
class ClipbrdExecuterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        addFloorsWithRooms(rule);
        executer.setQueryClipbrdFmtStrHandler(&events);
        executer.setBeforePasteFromClipbrdHandler(&events);
        executer.setClipbrdBeforeInsertHandler(&events);
    }
    TVQRecordList sourceFloors(const QStringList &names) const
    {
        return recordsNamed(table(source, "Floor"), names);
    }

    TVQModel source = siteModel();
    TVQModel target = testmodel::floorModel();
    TVQClipbrdRule rule;
    // Declared before the executer, so it is destroyed after it and the sinks handed over in SetUp
    // stay valid for the executer's whole life.
    Events events;
    TVQClipbrdExecuter executer;
};

} // namespace

TEST_F(ClipbrdExecuterTest, KeyFiltersAreBuiltFromLiteralsAndBracketedNames)
{
    const TVQTableSchema schema = table(source, "Floor").tableSchema();
    struct Case
    {
        QVector<QVariant> keys;
        const char *filter;
    };
    // One key gives an equality, several give an in-list. A quote inside a text is doubled, so
    // O'Neil becomes 'O''Neil', and the largest unsigned 64-bit value must come out without
    // turning negative.
    const Case cases[] = {
        {{qlonglong(42)}, "[ID] = 42"},
        {{qlonglong(-7)}, "[ID] = -7"},
        {{quint64(18446744073709551615ull)}, "[ID] = 18446744073709551615"},
        {{QStringLiteral("O'Neil")}, "[ID] = 'O''Neil'"},
        {{1, 2, qlonglong(-3)}, "[ID] in [1,2,-3]"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TVQClipbrdExecuter::keyFilter(schema, c.keys), QLatin1String(c.filter));
    // The filter selects what it names.
    const TVQRecord a1 = recordNamed(table(source, "Floor"), QStringLiteral("A1"));
    EXPECT_EQ(table(source, "Floor")
                  .findFirst(TVQClipbrdExecuter::keyFilter(schema, {a1.primaryKeyValue()})),
              a1);
}

TEST_F(ClipbrdExecuterTest, ACopyOnADevicePastesMastersWithTheirDetails)
{
    QBuffer device;
    // Only A and B are selected. The rule follows rooms, not child floors, so A1, A2 and what lies
    // below them stay behind, and of the four rooms just rA and rB arrive.
    executer.copyRecords(3, sourceFloors({"A", "B"}), &rule, &device);
    EXPECT_FALSE(device.isOpen());
    executer.paste(0, table(target, "Floor"), -1, &device);
    EXPECT_EQ(names(table(target, "Floor")), QStringList({"A", "B"}));
    EXPECT_EQ(names(table(target, "Room")), QStringList({"rA", "rB"}));
    const TVQRecord rB = recordNamed(table(target, "Room"), QStringLiteral("rB"));
    ASSERT_FALSE(rB.isEmpty());
    // Going through the foreign key shows that the pasted room reaches a floor of the target
    // model, whatever ID that floor has there.
    EXPECT_EQ(rB.masterRecord(QStringLiteral("FloorID")).asString(QStringLiteral("Name")),
              QStringLiteral("B"));
    EXPECT_EQ(orphanKeys(target), QStringList());
}

TEST_F(ClipbrdExecuterTest, ADeviceIsClosedAfterACopyAndReadFromItsStartByAPaste)
{
    // A device the caller opened is closed by the copy as well.
    QBuffer device;
    ASSERT_TRUE(device.open(QIODevice::ReadWrite));
    executer.copyRecords(0, sourceFloors({"A"}), &rule, &device);
    EXPECT_FALSE(device.isOpen());
    executer.paste(0, table(target, "Floor"), -1, &device);
    // An open device left at its end is read from its start all the same.
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    ASSERT_TRUE(device.seek(device.size()));
    executer.paste(0, table(target, "Floor"), -1, &device);
    // One A comes from each paste, so the second paste did read the data again from the start.
    EXPECT_EQ(names(table(target, "Floor")), QStringList({"A", "A"}));
}

TEST_F(ClipbrdExecuterTest, TheClipboardModelLeavesTheThirdLongTextBehind)
{
    // The long texts are set in design mode, and the model goes back to operating mode before its
    // records are copied.
    source.setMode(tvq::mmDesign);
    const TVQTableSchema schema = table(source, "Floor").tableSchema();
    schema.setLongText(1, QStringLiteral("kept"));
    schema.setLongText(2, QStringLiteral("project only"));
    source.setMode(tvq::mmOperating);
    QBuffer device;
    executer.copyRecords(0, sourceFloors({"A"}), &rule, &device);
    executer.paste(0, table(target, "Floor"), -1, &device);
    // The copied schema is reached through the model caught by the before-paste event; the last
    // check shows that the source keeps its own text.
    const TVQTableSchema copied = table(events.clipboardModel, "Floor").tableSchema();
    EXPECT_EQ(copied.longText(1), QStringLiteral("kept"));
    EXPECT_EQ(copied.longText(2), QString());
    EXPECT_EQ(schema.longText(2), QStringLiteral("project only"));
}

TEST_F(ClipbrdExecuterTest, CopyAndPasteGoThroughTheSystemClipboard)
{
    rule.setClipbrdName(QStringLiteral("Floors"));
    executer.copyRecord(2, recordNamed(table(source, "Floor"), QStringLiteral("A")), &rule);
    EXPECT_EQ(events.formatNames, QStringList({"2:Floors"}));
    EXPECT_FALSE(clipboardBytes().isEmpty());
    executer.paste(5, table(target, "Floor"), -1);
    EXPECT_EQ(names(table(target, "Floor")), QStringList({"A"}));
    EXPECT_EQ(names(table(target, "Room")), QStringList({"rA"}));
    // The first entry belongs to the copy and is skipped. The paste call is given no rule, and the
    // name it offers is made of database and table instead of "Floors"; one paste asks for it
    // twice.
    EXPECT_EQ(events.formatNames.mid(1), QStringList({"5:TVQ_DB_Floor", "5:TVQ_DB_Floor"}));
    // Pasted again at position 0: the new floor goes before the first.
    executer.paste(5, table(target, "Floor"), 0);
    EXPECT_EQ(names(table(target, "Floor")), QStringList({"A", "A"}));
}

TEST_F(ClipbrdExecuterTest, DataThatIsNoClipboardModelIsRefused)
{
    QBuffer device;
    executer.copyRecords(0, sourceFloors({"A"}), &rule, &device);
    // The payload holds the model block and then the rule as XML, which is why the last case can
    // cut at "<?xml" and keep the model.
    const QByteArray payload = device.data();
    const QByteArray before = modelBytes(target);
    const QByteArray cases[] = {
        QByteArray("Name,Area\nHall,12\n"),                    // another program's CSV
        QByteArray(),                                          // nothing
        payload.left(payload.size() / 3),                      // a model block cut short
        payload.left(payload.indexOf("<?xml")) + "not a rule", // a model without its rule
    };
    for (const QByteArray &bytes : cases) {
        putOnClipboard("text/csv", bytes);
        EXPECT_EQ(errorOf([&] { executer.paste(0, table(target, "Floor"), -1); }),
                  QStringLiteral("Invalid Clipboard Data"));
        EXPECT_EQ(modelBytes(target), before);
    }
}

TEST_F(ClipbrdExecuterTest, AFailedCopyLeavesTheClipboardAsItWas)
{
    putOnClipboard("text/csv", "kept");
    EXPECT_EQ(errorOf([&] { executer.copyRecords(0, sourceFloors({}), &rule); }),
              QStringLiteral("No Record Selected; Unable to Copy"));
    const TVQRecordList mixed = sourceFloors({"A"});
    mixed.add(recordNamed(table(source, "Room"), QStringLiteral("rA")));
    EXPECT_EQ(errorOf([&] { executer.copyRecords(0, mixed, &rule); }),
              QStringLiteral("can't copy multiple table's data once"));
    // The unknown field stays in the shared rule and would make later copies fail as well, so this
    // case comes last.
    rule.tables()->item(1)->fields()->add(-1)->setFieldName(QStringLiteral("Nope"));
    EXPECT_EQ(errorOf([&] { executer.copyRecords(0, sourceFloors({"A"}), &rule); }),
              QStringLiteral("The field name [Nope] is invalid"));
    EXPECT_EQ(clipboardBytes(), QByteArray("kept"));
}

TEST_F(ClipbrdExecuterTest, APasteThatStopsOrFailsWritesNothing)
{
    // A record already in the target lets the byte comparison also catch a change to existing
    // data.
    testmodel::addFloor(table(target, "Floor"), QStringLiteral("T"), 0, 0);
    QBuffer device;
    executer.copyRecords(0, sourceFloors({"A", "B"}), &rule, &device);
    const QByteArray before = modelBytes(target);
    // Stopping through the event is no error: the paste must return without an exception, which
    // would fail the test here.
    events.proceed = false;
    executer.paste(0, table(target, "Floor"), -1, &device);
    EXPECT_EQ(modelBytes(target), before);
    events.proceed = true;
    // rB belongs to the second floor copied, so the refusal comes from a detail record, and
    // whatever was inserted before it must be gone afterwards. Only the end of the message is
    // compared, which leaves room for text in front of it.
    events.failOn = QStringLiteral("rB");
    EXPECT_TRUE(errorOf([&] {
                    executer.paste(0, table(target, "Floor"), -1, &device);
                }).endsWith(QStringLiteral("insert refused")));
    EXPECT_EQ(modelBytes(target), before);
}
