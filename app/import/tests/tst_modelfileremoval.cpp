// A model file deleted from a project, new or opened again from its file, takes everything that
// belongs only to it, or on any failure nothing; a new revision takes its predecessor's rows.
#include "DLXBuildingLock.h"
#include "DLXCentralProcessingEvent.h"
#include "DLXCentralProcessingUnit.h"
#include "ModelImportFixture.h"
#include "OverLifecycles.h"
#include "PackageBuilder.h"

#include "TVQEventList.h"
#include "TVQEventSinks.h"
#include "TVQTableSchema.h"

#include <gtest/gtest.h>

#include <map>

using namespace importtest;

namespace {

// A list shown as its texts when an expectation fails.
std::string texts(const QStringList &list)
{
    return list.join(QStringLiteral(", ")).toStdString();
}

// Refuses every deletion of its table's records while it lives.
class RefusedDeletion : public TVQBeforeDeleteRecordImpl
{
public:
    explicit RefusedDeletion(const TVQTable &table)
        : m_events(table.tableSchema().recordEvents().beforeDeleteRecord())
    {
        m_events.add(this);
    }
    ~RefusedDeletion() override { m_events.remove(this); }

protected:
    void beforeDeleteRecord(TVQRecord &, bool &canDelete) override { canDelete = false; }

private:
    TVQBeforeDeleteRecordEvents m_events;
};

// The model is imported into a new project; the suite's lifecycle says whether the project is
// then saved, closed and opened again before the model goes.
class ModelFileRemovalTest : public ModelImportFixture,
                             public ::testing::WithParamInterface<businesstest::ProjectLifecycle>
{
protected:
    quint64 importAndMaybeReopen(const QString &package)
    {
        const quint64 modelFile = importModel(package);
        if (modelFile != 0 && GetParam() == businesstest::ProjectLifecycle::Reopened)
            reopen();
        return modelFile;
    }
    void removeModelFile(quint64 modelFile)
    {
        m_project->executeOperation(dlxop::RemoveModelFileGeometry, {modelFile});
    }
    int lockedBuildings() const
    {
        const TVQTable buildings = table_("Building");
        int locked = 0;
        for (int i = 0; i < buildings.recordCount(); ++i)
            locked += isBuildingLocked(buildings.record(i)) ? 1 : 0;
        return locked;
    }
    // Everything a model file brings, as text.
    QString modelRecords() const
    {
        return dumpTables(*m_project, {"ModelFile", "ModelFileRevision", "ModelFileBuilding",
                                       "ModelFileFloor", "ModelFileSpecialty", "Element",
                                       "ElementProp", "FloorElement", "FloorElementType", "EDO"});
    }
};

} // namespace

TEST_P(ModelFileRemovalTest, ADeletedModelFileLeavesNoRowBehindAndItsPackageImportsAgain)
{
    const QString package = writeTwoBuildingPackage(m_work.path());
    const quint64 modelFile = importAndMaybeReopen(package);
    ASSERT_NE(modelFile, 0u);
    ASSERT_GT(count("FloorElement"), 0);
    ASSERT_GT(count("ElementProp"), 0);
    EXPECT_EQ(lockedBuildings(), 2);

    removeModelFile(modelFile);
    EXPECT_FALSE(m_project->centralProcessingUnit()->lastOperationFailed());
    EXPECT_TRUE(orphanRows(*m_project).isEmpty()) << texts(orphanRows(*m_project));
    for (const char *table : {"ModelFile", "ModelFileRevision", "ModelFileBuilding",
                              "ModelFileFloor", "Element", "ElementProp", "FloorElement", "EDO"})
        EXPECT_EQ(count(table), 0) << table;
    EXPECT_EQ(lockedBuildings(), 0);
    EXPECT_TRUE(geometryFolder().isEmpty());
    // The saved project holds nothing of it either.
    reopen();
    EXPECT_EQ(count("ModelFileRevision"), 0);
    EXPECT_TRUE(orphanRows(*m_project).isEmpty()) << texts(orphanRows(*m_project));

    EXPECT_NE(importModel(package), 0u);
    EXPECT_TRUE(warnings().isEmpty()) << texts(warnings());
}

TEST_P(ModelFileRemovalTest, AReplacedRevisionLeavesNoRowBehind)
{
    const quint64 modelFile = importAndMaybeReopen(writeTwoBuildingPackage(m_work.path(), "v1"));
    ASSERT_NE(modelFile, 0u);
    const int floorElements = count("FloorElement");
    const int properties = count("ElementProp");

    const QString error = updateModel(modelFile, writeTwoBuildingPackage(m_work.path(), "v2"));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(orphanRows(*m_project).isEmpty()) << texts(orphanRows(*m_project));
    EXPECT_EQ(count("FloorElement"), floorElements);
    EXPECT_EQ(count("ElementProp"), properties);
}

TEST_P(ModelFileRemovalTest, AFailureAtAnyStepLeavesTheModelFileWhole)
{
    const quint64 modelFile = importAndMaybeReopen(writeTwoBuildingPackage(m_work.path()));
    ASSERT_NE(modelFile, 0u);
    const QString before = modelRecords();
    const QStringList files = geometryFolder();
    // A revision's records, a row naming the model file, the model file's own record.
    for (const char *refused : {"FloorElement", "ModelFileBuilding", "ModelFile"}) {
        SCOPED_TRACE(refused);
        {
            const RefusedDeletion refusal(table_(refused));
            removeModelFile(modelFile);
        }
        EXPECT_TRUE(m_project->centralProcessingUnit()->lastOperationFailed());
        EXPECT_EQ(modelRecords(), before);
        EXPECT_EQ(geometryFolder(), files);
        EXPECT_EQ(lockedBuildings(), 2);
        EXPECT_TRUE(m_receiver.removals.empty());
    }
    removeModelFile(modelFile);
    EXPECT_EQ(count("ModelFile"), 0);
}

// Two model files on one floor list the element types of their EDOs there, a shared type once;
// a removal keeps the rows of the types that the remaining EDOs still have and drops the others,
// so the shared type stays listed until the last model file with it goes and no row outlives it.
TEST_P(ModelFileRemovalTest, AFloorListsTheTypesOfEachModelFileUntilItsLastEdoGoes)
{
    const auto package = [this](const char *name, int ownType) {
        PackageBuilder builder;
        _IW_STRUCT *floor =
            builder.addFloor(builder.addFloorGroup(u"North"), u"Ground", 0, 3, true);
        builder.addEdo(floor, nullptr, 1001, u"Shared");
        builder.addEdo(floor, nullptr, ownType, u"Own");
        builder.setFileType(u"KRW");
        return builder.save(m_work.path(), name);
    };
    const quint64 first = importAndMaybeReopen(package("first", 1002));
    const quint64 second = importAndMaybeReopen(package("second", 1003));
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    ASSERT_EQ(count("Floor"), 1) << "both model files go onto one project floor";
    const auto rowsPerType = [this] {
        std::map<int, int> rows;
        for (const int type : {1001, 1002, 1003})
            rows[type] = count("FloorElementType", QStringLiteral("ElementTypeID = %1").arg(type));
        return rows;
    };
    EXPECT_EQ(rowsPerType(), (std::map<int, int>{{1001, 1}, {1002, 1}, {1003, 1}}));
    removeModelFile(second);
    ASSERT_FALSE(m_project->centralProcessingUnit()->lastOperationFailed());
    EXPECT_EQ(rowsPerType(), (std::map<int, int>{{1001, 1}, {1002, 1}, {1003, 0}}));
    removeModelFile(first);
    ASSERT_FALSE(m_project->centralProcessingUnit()->lastOperationFailed());
    EXPECT_EQ(rowsPerType(), (std::map<int, int>{{1001, 0}, {1002, 0}, {1003, 0}}));
}

INSTANTIATE_OVER_LIFECYCLES(ModelFileRemovalTest);
