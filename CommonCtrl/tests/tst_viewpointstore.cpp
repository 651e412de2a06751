// The viewpoint store over a project from the generated template: default names, renames, moves,
// deletes with their loader rows, the last viewpoint, listings and the commands of a restore.
#include "CommaDecimalLocale.h"
#include "DLXCustomUIEvent.h"
#include "DLXProject.h"
#include "DLXViewPointStore.h"
#include "OverLifecycles.h"
#include "TVQRecord.h"
#include "TVQRecordEventHandlers.h"
#include "TVQTable.h"
#include "ViewPointTestSupport.h"
#include "XKQException.h"

#include <gtest/gtest.h>

namespace viewpointtest {
namespace {

// Exercises a viewpoint store directly, with no window in between: a case seeds the project's
// tables with rows, calls the store, then compares the return value, the records left behind and
// the commands a receiver heard. The commands are read straight after the call, so the cases rely
// on them being delivered before the store returns. One fixture owns the project data and the
// store bound to it, and that binding has to be renewed when a project is reopened. Two
// parameterised fixtures build on it: one saves the last viewpoint in different project
// lifecycles, the other restores a viewpoint for different loader types.
const QString kFullCamera = QStringLiteral(
    "1 100.500000 -2.250000 3000.000000 0.000000 1.000000 0.000000 0.000000 0.000000 1.000000 "
    "0.700000 2500.000000");
const QString kFloorRows = QStringLiteral("ViewPointFloorElementType");
const QString kFileRows = QStringLiteral("ViewPointModelFileElement");
const QString kOtherRows = QStringLiteral("ViewPointOtherFilter");
const QString kTypeRows = QStringLiteral("ViewPointElementType");

class ViewPointStoreTest : public ::testing::Test
{
protected:
    ViewPointStoreTest()
        : m_store(m_data.sender())
    {
        m_store.setProject(m_data.project());
    }
    // Asks the current project for the table on every call, so that a case which reopens the
    // project does not go on using a table of the earlier one.
    TVQTable viewPoints() const { return m_data.project()->table(QStringLiteral("ViewPoint")); }
    TVQRecord viewPoint(quint64 id) const
    {
        return viewPoints().locate(QStringLiteral("ViewPointID"), QVariant(id));
    }
    // The name goes in empty and comes back as the one the store chose. Folder 0 means no folder,
    // and the closing false asks for an ordinary new viewpoint instead of the last one.
    QString save(quint64 folder = 0, const QString &prefix = QStringLiteral("ViewPoint"))
    {
        QString name;
        m_store.saveViewPoint(folder, name, prefix, false);
        return name;
    }

    // Has to stay above the store: members are built in the order they are declared, and the
    // store's constructor takes the sender of this object. It also outlives the store on
    // destruction.
    ViewPointProject m_data;
    DLXViewPointStore m_store;
};

TEST_F(ViewPointStoreTest, DefaultNamesTakeTheSmallestFreeNumber)
{
    struct Case
    {
        QStringList present;
        QString expected;
    };
    // With 1 and 3 present the gap at 2 is taken, and text after the prefix that is no number does
    // not count. "ViewPoint1" and "ViewPoint01" both read as 1 and use up two numbers, which gives
    // 3; "ViewPoint-2" uses up one, which gives 2; "ViewPoint0" uses up none.
    const Case cases[] = {
        {{}, "ViewPoint1"},
        {{"ViewPoint1", "ViewPoint3"}, "ViewPoint2"},
        {{"ViewPoint1", "ViewPoint2", "ViewPoint7"}, "ViewPoint3"},
        {{"ViewPointViewPoint5"}, "ViewPoint1"},
        {{"ViewPoint1", "ViewPoint01"}, "ViewPoint3"},
        {{"ViewPoint-2"}, "ViewPoint2"},
        {{"Measurement1", "Folder1", "ViewPoint0"}, "ViewPoint1"},
    };
    quint64 id = 100;
    for (const Case &c : cases) {
        // The table is emptied for each case, because names left from the case before would shift
        // the expected number. The record ids simply go on rising.
        viewPoints().clear();
        for (const QString &name : c.present)
            m_data.addViewPoint(++id, name);
        EXPECT_EQ(m_store.nextDefaultName(viewPoints(), QStringLiteral("Name"),
                                          QStringLiteral("ViewPoint")),
                  c.expected)
            << c.present.join(',').toStdString();
    }
}

TEST_F(ViewPointStoreTest, SavingNamesStoresTheCameraAndAsksForTheLoadedContent)
{
    // The receiver answers a save with this camera. The text is parsed here and written again by
    // the store, so the check below also shows that a camera survives the round trip character for
    // character.
    m_data.receiver().camera = DLXCameraParameter::fromText(kFullCamera);
    EXPECT_EQ(save(), "ViewPoint1");
    EXPECT_EQ(save(), "ViewPoint2");
    QStringList names;
    const QList<quint64> ids =
        m_store.viewPointList(DLXViewPointStore::kWithoutFolder, names, false);
    // Stops the case here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(ids.size(), 2);
    EXPECT_EQ(m_store.viewPointCamera(ids[0]), kFullCamera);
    // No folder is stored as a null field and not as the number 0.
    EXPECT_TRUE(viewPoint(ids[0]).isNull(QStringLiteral("ViewPointGroupID")));
    const auto &heard = m_data.receiver().heard;
    // Each save sends 337 and then 320. The second entry therefore belongs to the first save, and
    // its parameter is the id of the record just made, which means the record exists before 320
    // goes out.
    ASSERT_EQ(m_data.receiver().commandIds(), (std::vector<int>{337, 320, 337, 320}));
    EXPECT_EQ(heard[1].params, std::vector<quint64>{ids[0]});

    // Frees number 1 while "ViewPoint2" stays, so the next default name fills the gap instead of
    // continuing with 3.
    m_store.deleteViewPoint(ids[0]);
    EXPECT_EQ(save(), "ViewPoint1");
    QString folderName;
    const quint64 folder = m_store.createGroup(folderName, QStringLiteral("Folder"));
    EXPECT_EQ(folderName, "Folder1");
    save(folder);
    EXPECT_EQ(m_store.viewPointList(folder, names, false).size(), 1);
}

TEST_F(ViewPointStoreTest, TheLastViewPointIsFoundByItsFlagNotItsName)
{
    // A user's own "ViewPoint0" stays as it is.
    m_data.addViewPoint(5, QStringLiteral("ViewPoint0"), 0, kFullCamera);
    // Gives the receiver a camera that differs from the one stored in record 5, so an overwritten
    // record would show.
    m_data.receiver().camera.position[0] = 1;
    QString unchanged = QStringLiteral("kept");
    // Record 5 has the name but not the flag, so this save must make a new record. The name
    // argument is left as the caller had it.
    const quint64 last = m_store.saveViewPoint(0, unchanged, QStringLiteral("ViewPoint"), true);
    EXPECT_EQ(unchanged, "kept");
    EXPECT_NE(last, 5u);
    EXPECT_EQ(m_store.viewPointCamera(5), kFullCamera);

    // After a language switch the translated prefix finds the same record.
    m_data.addRow(kFloorRows, last, "FloorID", 10, "ElementTypeID", 101);
    // Gives the record content to lose: loader type 1 is restored through the floor rows, and the
    // row just added must be gone after the next save.
    viewPoint(last).setAsInteger(QStringLiteral("LoaderType"), 1);
    m_data.receiver().camera.position[0] = 2;
    // The other prefix would lead to another record if the lookup went by name. Getting the same
    // id back, with two records in the table, shows that the flag decides.
    EXPECT_EQ(m_store.saveViewPoint(0, unchanged, QStringLiteral("视点"), true), last);
    EXPECT_EQ(m_store.lastViewPointId(), last);
    EXPECT_EQ(viewPoints().recordCount(), 2);
    EXPECT_EQ(m_data.rowCount(kFloorRows, last), 0);
    EXPECT_TRUE(m_store.viewPointCamera(last).startsWith(QStringLiteral("0 2.000000")));

    // The listings never show it.
    QStringList names;
    EXPECT_EQ(m_store.viewPointList(DLXViewPointStore::kWithoutFolder, names, false),
              QList<quint64>{5});
}

// The last viewpoint with two floor rows, saved again on a new and on a reopened project.
class LastViewPointSaveTest : public ViewPointStoreTest,
                              public ::testing::WithParamInterface<businesstest::ProjectLifecycle>
{
protected:
    static constexpr quint64 kLast = 61;

    // The record and its rows are written before the reopening, so the reopened variant works on
    // data read back from the project.
    void SetUp() override
    {
        m_data.addViewPoint(kLast, QStringLiteral("ViewPoint0"), 0, kFullCamera, 1);
        viewPoint(kLast).setAsBoolean(QStringLiteral("IsLast"), true);
        m_data.addRow(kFloorRows, kLast, "FloorID", 10, "ElementTypeID", 101);
        m_data.addRow(kFloorRows, kLast, "FloorID", 11, "ElementTypeID", 102);
        if (GetParam() == businesstest::ProjectLifecycle::Reopened) {
            // Reopening leaves the store bound to the earlier project, so it has to be given the
            // new one before it is used.
            m_data.reopen();
            m_store.setProject(m_data.project());
        }
        // The stored camera has 100.5 here, so a replaced camera can be told from a kept one by
        // its second field.
        m_data.receiver().camera.position[0] = 7;
    }
    quint64 saveLast()
    {
        QString name;
        return m_store.saveViewPoint(0, name, QStringLiteral("ViewPoint"), true);
    }
};

// The record is reused and not replaced: same id, still one record, with the new camera and none
// of the old floor rows.
TEST_P(LastViewPointSaveTest, SavingAgainReplacesTheCameraAndTheRows)
{
    EXPECT_EQ(saveLast(), kLast);
    EXPECT_EQ(viewPoints().recordCount(), 1);
    EXPECT_EQ(m_data.rowCount(kFloorRows, kLast), 0);
    EXPECT_TRUE(m_store.viewPointCamera(kLast).startsWith(QStringLiteral("0 7.000000")));
    EXPECT_EQ(m_data.receiver().commandIds(), (std::vector<int>{337, 320}));
}

// The loaded content would be appended beside the rows that stay, so the save fails whole.
TEST_P(LastViewPointSaveTest, ARefusedRowDeletionLeavesTheLastViewPointAsItWas)
{
    // Refuses only the row of floor 11 and lets the row of floor 10 go. Finding both rows
    // afterwards shows that a partly possible deletion is not left half done.
    struct Refusal
    {
        void check(TVQRecord &row, bool &canDelete)
        {
            canDelete = row.asUInt64(QStringLiteral("FloorID")) != 11;
        }
    } refusal;
    TVQBeforeDeleteRecordEventHandler<Refusal> veto(&refusal, &Refusal::check);
    const TVQTable rows = m_data.project()->table(kFloorRows);
    addBeforeDeleteRecordEventSink(rows, veto.sink(), false, true);
    EXPECT_THROW(saveLast(), XKQException);
    // The sink points to local objects of this case, so it is taken off the table before they go.
    // The repeated save further down also depends on it being gone.
    removeBeforeDeleteRecordEventSink(rows, veto.sink(), true);

    EXPECT_EQ(m_data.rowCount(kFloorRows, kLast), 2);
    EXPECT_EQ(m_store.viewPointCamera(kLast), kFullCamera);
    // 337 was sent but 320 was not: the save stopped at the refused rows, before the receiver was
    // asked to add its content.
    EXPECT_EQ(m_data.receiver().commandIds(), std::vector<int>{337});

    // Once nothing refuses, the same save goes through.
    EXPECT_EQ(saveLast(), kLast);
    EXPECT_EQ(m_data.rowCount(kFloorRows, kLast), 0);
}

INSTANTIATE_OVER_LIFECYCLES(LastViewPointSaveTest);

TEST_F(ViewPointStoreTest, RenamesRefuseANameTakenAnywhere)
{
    m_data.addFolder(1, QStringLiteral("A"));
    m_data.addFolder(2, QStringLiteral("B"));
    m_data.addViewPoint(11, QStringLiteral("Front"), 1);
    m_data.addViewPoint(12, QStringLiteral("Back"), 2);
    QString old;
    // "Front" is in folder 1 and record 12 in folder 2, yet the name is refused: viewpoint names
    // are unique over the whole project. The old name is handed back even when nothing changes.
    EXPECT_FALSE(m_store.renameViewPoint(12, QStringLiteral("Front"), old));
    EXPECT_EQ(old, "Back");
    EXPECT_EQ(m_store.viewPointName(12), "Back");
    EXPECT_TRUE(m_store.renameViewPoint(12, QStringLiteral("front"), old));
    EXPECT_EQ(m_store.viewPointName(12), "front");
    // A folder may be given the name it already has, because its own record does not count as a
    // clash.
    EXPECT_TRUE(m_store.renameGroup(1, QStringLiteral("A"), old));
    EXPECT_FALSE(m_store.renameGroup(1, QStringLiteral("B"), old));
    // There is no folder 99, and the answer is true even though folder 2 holds the name "B".
    EXPECT_TRUE(m_store.renameGroup(99, QStringLiteral("B"), old));

    // The check itself, over any table: exact, case-sensitive names of other records.
    struct Case
    {
        quint64 ownId;
        QString name;
        bool unique;
    };
    // By now record 11 is "Front" and record 12 is "front". "Front" is thus taken for 12 but free
    // for 11, its only holder; a trailing space makes a different name; and own id 0 excludes no
    // record, so "front" is found in 12.
    const Case cases[] = {
        {12, "Front", false}, {11, "Front", true}, {12, "FRONT", true},
        {12, "Front ", true}, {0, "front", false}, {12, "Side", true},
    };
    const TVQTable table = viewPoints();
    for (const Case &c : cases)
        EXPECT_EQ(m_store.isNameUnique(table, "Name", "ViewPointID", c.ownId, c.name), c.unique)
            << c.ownId << " " << c.name.toStdString();
    EXPECT_FALSE(m_store.isNameUnique(m_data.project()->table("ViewPointGroup"), "Name",
                                      "ViewPointGroupID", 2, "A"));
}

TEST_F(ViewPointStoreTest, MovesChangeTheFolderOnlyWhenItDiffers)
{
    m_data.addFolder(1, QStringLiteral("A"));
    m_data.addViewPoint(11, QStringLiteral("Loose"));
    struct Step
    {
        quint64 folder;
        bool changed;
        quint64 after;
    };
    // The steps build on each other: from no folder to none changes nothing, into folder 1 is a
    // change, into 1 again is not, and back to 0 is one. Their order must stay.
    const Step steps[] = {{0, false, 0}, {1, true, 1}, {1, false, 1}, {0, true, 0}};
    for (const Step &step : steps) {
        EXPECT_EQ(m_store.moveViewPoint(11, step.folder), step.changed) << step.folder;
        EXPECT_EQ(m_store.groupOfViewPoint(11), step.after);
    }
    // Moving out of a folder writes null again, the same state as a viewpoint that never had one.
    EXPECT_TRUE(viewPoint(11).isNull(QStringLiteral("ViewPointGroupID")));
    EXPECT_FALSE(m_store.moveViewPoint(99, 1));
}

TEST_F(ViewPointStoreTest, DeletesTakeTheLoaderRowsOfAllFourTables)
{
    m_data.addFolder(1, QStringLiteral("A"));
    m_data.addViewPoint(11, QStringLiteral("In folder"), 1);
    m_data.addViewPoint(12, QStringLiteral("Loose"));
    // One viewpoint goes with its folder and the other on its own, so both ways of deleting have
    // to clear the same four tables. A table missed by either would keep a row.
    for (const quint64 id : {11, 12}) {
        m_data.addRow(kFloorRows, id, "FloorID", 10, "ElementTypeID", 101);
        m_data.addRow(kFileRows, id, "ModelFileID", 7, "ElementID", 70);
        m_data.addRow(kOtherRows, id, "MasterID", 3);
        m_data.addRow(kTypeRows, id, "ElementTypeID", 101);
    }
    m_store.deleteGroup(1);
    m_store.deleteViewPoint(12);
    for (const QString &table : {kFloorRows, kFileRows, kOtherRows, kTypeRows}) {
        EXPECT_EQ(m_data.project()->table(table).recordCount(), 0) << table.toStdString();
    }
    EXPECT_EQ(viewPoints().recordCount(), 0);
    EXPECT_EQ(m_data.project()->table(QStringLiteral("ViewPointGroup")).recordCount(), 0);
    // Unknown ids change nothing.
    m_store.deleteViewPoint(99);
    // Setting a remark for an unknown id must neither fail nor add a record. Reading one gives an
    // empty text, and asking for its folder gives 0.
    m_store.setViewPointRemark(99, QStringLiteral("x"));
    EXPECT_EQ(m_store.viewPointRemark(99), QString());
    EXPECT_EQ(m_store.groupOfViewPoint(99), 0u);
}

TEST_F(ViewPointStoreTest, SortedListingsKeepEqualNamesInRecordOrder)
{
    for (const auto &folder : {std::pair<quint64, const char *>{1, "b"}, {2, "B"}, {3, "a"}})
        m_data.addFolder(folder.first, QString::fromUtf8(folder.second));
    QStringList names;
    // The order follows character codes, capitals first: "B" before "a" before "b", hence 2, 3, 1.
    // Without sorting the records come as they were added.
    EXPECT_EQ(m_store.groupList(names, true), (QList<quint64>{2, 3, 1}));
    EXPECT_EQ(names, (QStringList{"B", "a", "b"}));
    EXPECT_EQ(m_store.groupList(names, false), (QList<quint64>{1, 2, 3}));

    m_data.addViewPoint(21, QStringLiteral("Same"), 1);
    m_data.addViewPoint(22, QStringLiteral("Other"), 1);
    m_data.addViewPoint(23, QStringLiteral("Same"), 1);
    // "Other" moves to the front, while 21 and 23 share a name and keep their order. That needs a
    // stable sort.
    EXPECT_EQ(m_store.viewPointList(1, names, true), (QList<quint64>{22, 21, 23}));
}

// The loader type written to the record, and the exact sequence of commands its restore has to
// send.
struct RestoreCase
{
    int loaderType;
    std::vector<int> commands;
};

class ViewPointRestoreTest : public ViewPointStoreTest,
                             public ::testing::WithParamInterface<RestoreCase>
{};

TEST_P(ViewPointRestoreTest, EachLoaderTypeSendsItsCommandsThenTheCamera)
{
    const RestoreCase &c = GetParam();
    // All four tables get a row whatever the type, so the loader type alone decides which of them
    // a restore uses.
    m_data.addViewPoint(31, QStringLiteral("Saved"), 0, kFullCamera, c.loaderType);
    // A negative id shows whether the sign is kept on the way: widened from 32 bits without it, -5
    // would arrive as 4294967291.
    m_data.addRow(kFloorRows, 31, "FloorID", 10, "ElementTypeID", quint64(-5));
    m_data.addRow(kFileRows, 31, "ModelFileID", 7, "ElementID", 70);
    m_data.addRow(kOtherRows, 31, "MasterID", 3);
    m_data.addRow(kTypeRows, 31, "ElementTypeID", 101);
    // Stays at -1 when the callback is not called, which is what types 0, 1 and 2 expect. Type 3
    // announces 2 and type 4 announces 3.
    int announced = -1;
    m_store.setLoaderTypeChanged([&announced](int kind) { announced = kind; });
    ASSERT_TRUE(m_store.restore(31));
    EXPECT_FALSE(m_store.isRestoring());
    EXPECT_EQ(m_data.receiver().commandIds(), c.commands);
    for (const HeardCommand &command : m_data.receiver().heard) {
        if (command.commandId == 281) {
            // The parameter is a number that stands for an object, here the element types listed
            // by floor, so it is turned back into a typed pointer before it is read.
            const auto *floors = busObject<QHash<quint64, QVector<quint64>>>(command.params[0]);
            EXPECT_EQ(floors->value(10), QVector<quint64>{quint64(-5)}); // widened with its sign
        }
        if (command.commandId == 771) {
            EXPECT_EQ(command.params, std::vector<quint64>{101});
        }
    }
    EXPECT_EQ(announced, c.loaderType == 3 ? 2 : c.loaderType == 4 ? 3 : -1);
    EXPECT_EQ(m_data.receiver().restoredCamera, kFullCamera);
}

// Every sequence ends with 336 and 321, and type 0 sends nothing else. Types 3 and 4 differ in
// their first command only.
INSTANTIATE_TEST_SUITE_P(LoaderTypes, ViewPointRestoreTest,
                         ::testing::Values(RestoreCase{0, {336, 321}},
                                           RestoreCase{1, {4357, 279, 281, 336, 321}},
                                           RestoreCase{2, {4358, 284, 286, 336, 321}},
                                           RestoreCase{3, {775, 771, 266, 336, 321}},
                                           RestoreCase{4, {773, 771, 266, 336, 321}}));

TEST_F(ViewPointStoreTest, DamagedOrMissingViewPointsRestoreNothing)
{
    // Three fields where a full camera text has twelve. The record has loader type 1, so the
    // silence on the bus shows that the camera is checked before any loader command goes out.
    m_data.addViewPoint(41, QStringLiteral("Short"), 0, QStringLiteral("1 10 20"), 1);
    m_data.addViewPoint(42, QStringLiteral("No camera"), 0, QString(), 0);
    EXPECT_FALSE(m_store.restore(99));
    EXPECT_FALSE(m_store.restore(41));
    EXPECT_TRUE(m_data.receiver().heard.empty());
    // An empty camera text is not damage: the restore succeeds and, with loader type 0, sends
    // nothing.
    EXPECT_TRUE(m_store.restore(42));
    EXPECT_TRUE(m_data.receiver().heard.empty());
    EXPECT_FALSE(m_store.isRestoring());
}

TEST_F(ViewPointStoreTest, CameraTextsReadTheSameUnderACommaLocale)
{
    CommaDecimalLocale comma;
    // If the comma locale could not be set, the checks below would pass without testing anything.
    ASSERT_TRUE(comma.isActive());
    // Twelve fields, two of them unreadable. Only those two fall back, "2,5" to 0 and "x" to the
    // default field of view, while the fields after them keep their places.
    m_data.addViewPoint(51, QStringLiteral("Comma"), 0,
                        QStringLiteral("0 1.5 2,5 3 0 1 0 0 0 1 x 800"));
    ASSERT_TRUE(m_store.restore(51));
    const auto &heard = m_data.receiver().heard;
    ASSERT_EQ(heard.front().commandId, 336);
    const DLXCameraParameter camera =
        DLXCameraParameter::fromText(m_data.receiver().restoredCamera);
    EXPECT_FLOAT_EQ(camera.position[0], 1.5f);
    EXPECT_FLOAT_EQ(camera.position[1], 0.0f);                             // no comma decimals
    EXPECT_FLOAT_EQ(camera.fieldOfView, DLXCameraParameter().fieldOfView); // a bad field
    EXPECT_FLOAT_EQ(camera.orthoWindowHeight, 800.0f);
    EXPECT_EQ(heard.back().params, std::vector<quint64>{51});

    // A saved camera is written with points whatever the locale.
    m_data.receiver().camera = DLXCameraParameter::fromText(kFullCamera);
    QString name;
    EXPECT_EQ(m_store.viewPointCamera(m_store.saveViewPoint(0, name, QStringLiteral("V"), false)),
              kFullCamera);
}

} // namespace
} // namespace viewpointtest
