// Records of a view grouped by a key: typed hashes, null keys, master paths and the sorted view.
#include "SiteModel.h"

#include "TVQEnums.h"
#include "TVQRecordListHash.h"
#include "TVQViewNodeRecordHash.h"

#include <gtest/gtest.h>

namespace {

QStringList namesOf(const TVQRecords &records)
{
    QStringList names;
    for (const TVQRecord &record : records)
        names << record.asString(QStringLiteral("Name"));
    return names;
}

struct RecordHash : ::testing::Test
{
    TVQModel model = sitemodel::build();
    TVQView view(const char *name) const
    {
        return model.tableByName(QStringLiteral("DB"), QLatin1String(name)).createView(QString());
    }
};

} // namespace

TEST_F(RecordHash, NullKeysAreFoundOnlyThroughTheNullKey)
{
    const TVQViewNodeRecordHash byBuilding(view("Floor"), QStringLiteral("BuildingID"));
    ASSERT_TRUE(byBuilding.isTyped());
    EXPECT_EQ(namesOf(byBuilding.lookup(QVariant::fromValue<quint64>(0x100000001ull))),
              QStringList({"F1", "F2"}));
    EXPECT_EQ(namesOf(byBuilding.lookup(QVariant())), QStringList({"FX"}));
    EXPECT_EQ(namesOf(byBuilding.lookup(QVariant::fromValue<quint64>(0))), QStringList());
}

TEST_F(RecordHash, AMasterPathGroupsByTheKeyOfTheLastMaster)
{
    const TVQViewNodeRecordHash byBuilding(view("Element"), QStringLiteral("FloorID.BuildingID"));
    EXPECT_EQ(namesOf(byBuilding.lookup(QVariant::fromValue<quint64>(0x100000001ull))),
              QStringList({"E1", "E2"}));
    EXPECT_EQ(namesOf(byBuilding.lookup(QVariant::fromValue<quint64>(0x200000001ull))),
              QStringList({"E3"}));
    // EN has no floor: its path breaks.
    EXPECT_EQ(namesOf(byBuilding.nullKeyRecords()), QStringList({"EN"}));
}

TEST_F(RecordHash, StringKeysMatchCaseSensitively)
{
    const TVQViewNodeRecordHash byName(view("Floor"), QStringLiteral("Name"));
    EXPECT_EQ(namesOf(byName.lookup(QStringLiteral("F2"))), QStringList({"F2"}));
    EXPECT_EQ(namesOf(byName.lookup(QStringLiteral("f2"))), QStringList());
}

// Only a field the record reports null is a null key: an empty text is a key like any other.
TEST_F(RecordHash, AnEmptyTextIsAKeyNotANull)
{
    const TVQTable floors = model.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
    for (const QString &name : {QString(), QStringLiteral("")}) {
        sitemodel::add(floors, name, 0, nullptr, 0);
        const TVQRecord added = floors.record(floors.recordCount() - 1);
        ASSERT_FALSE(added.isNullAt(added.fieldIndexOf(QStringLiteral("Name"))));
        const TVQViewNodeRecordHash byName(view("Floor"), QStringLiteral("Name"));
        EXPECT_EQ(byName.lookup(QStringLiteral("")).count(), 1);
        EXPECT_TRUE(byName.nullKeyRecords().isEmpty());
        floors.deleteRecord(added);
    }
}

TEST(RecordHashSorted, KeysThatDoNotHashAreFoundAsOneRunOfTheSortedView)
{
    const TVQModel model = testmodel::floorModel();
    const TVQTable floors = model.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
    for (const auto &[name, elevation] :
         {std::pair("A", 3.0), std::pair("B", 0.0), std::pair("C", 3.0), std::pair("D", 6.0)})
        testmodel::addFloor(floors, QLatin1String(name), 1, elevation);
    const TVQViewNodeRecordHash byElevation(floors.createView(QString()),
                                            QStringLiteral("Elevation"));
    EXPECT_FALSE(byElevation.isTyped());
    EXPECT_EQ(namesOf(byElevation.lookup(3.0)), QStringList({"A", "C"}));
    EXPECT_EQ(namesOf(byElevation.lookup(4.0)), QStringList());
}

TEST(RecordListHash, KeysConvertToTheHashsKeyType)
{
    const std::unique_ptr<ITVQRecordListHash> hash = createRecordListHash(tvq::dtLongInt);
    EXPECT_TRUE(hash->empty());
    hash->entry(QStringLiteral("7")).append(TVQRecord());
    EXPECT_TRUE(hash->contains(7));
    ASSERT_NE(hash->find(7), nullptr);
    EXPECT_EQ(hash->find(7), hash->value(QStringLiteral("7")));
    EXPECT_EQ(hash->find(8), nullptr);
    EXPECT_EQ(hash->count(), 1);
    EXPECT_EQ(hash->remove(7), 1);
    EXPECT_TRUE(hash->isEmpty());
    EXPECT_EQ(createRecordListHash(tvq::dtDouble), nullptr);
}

namespace {

// A hash that keeps its own count of the lookups and emptiness questions it answers.
struct CountingRecordListHash : TVQStringRecordListHash
{
    const TVQRecords *find(const QVariant &key) const override
    {
        ++finds;
        return TVQStringRecordListHash::find(key);
    }
    bool empty() const override
    {
        ++emptyQuestions;
        return TVQStringRecordListHash::empty();
    }
    mutable int finds = 0;
    mutable int emptyQuestions = 0;
};

} // namespace

TEST(RecordListHash, FindAndEmptyReachTheImplementation)
{
    CountingRecordListHash counting;
    ITVQRecordListHash &hash = counting;
    EXPECT_TRUE(hash.empty());
    hash.entry(QStringLiteral("Q-1")).append(TVQRecord());
    EXPECT_NE(hash.find(QStringLiteral("Q-1")), nullptr);
    EXPECT_EQ(hash.find(QStringLiteral("q-1")), nullptr);
    EXPECT_FALSE(hash.empty());
    EXPECT_EQ(counting.finds, 2);
    EXPECT_EQ(counting.emptyQuestions, 2);
}
