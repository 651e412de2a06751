// A model whose data cannot be saved after its import is not imported: the records, the
// geometry file and the detail rows go again, the stored project keeps what it had, and the
// user is told. The store's own failure points (libfiu) make its saves fail.
#include "DLXLocalDataProxy.h"
#include "DLXProjectTables.h"
#include "ModelImportFixture.h"
#include "OverLifecycles.h"
#include "PackageBuilder.h"

#include "TVQEngineApi.h"
#include "TVQEngineUtils.h"
#include "TVQPersist.h"

#include <QFileInfo>

#include <fiu-control.h>
#include <fiu.h>

#include <gtest/gtest.h>

using namespace importtest;

// Texts in failure messages as text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The failure point fails every time it is passed while the object lives.
class FailingStep
{
public:
    explicit FailingStep(const char *point)
        : m_point(point)
    {
        fiu_enable(m_point, 1, nullptr, 0);
    }
    ~FailingStep() { fiu_disable(m_point); }
    FailingStep(const FailingStep &) = delete;
    FailingStep &operator=(const FailingStep &) = delete;

private:
    const char *m_point;
};

class ImportSaveFailureTest : public businesstest::OverLifecycles<ModelImportFixture>
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(fiu_init(0), 0);
        OverLifecycles::SetUp();
    }

    QString projectRecords() const
    {
        return dumpTables(*m_project, {"ModelFile", "ModelFileRevision", "ModelFileBuilding",
                                       "ModelFileFloor", "Building", "Floor", "FloorElementType",
                                       "Element", "ElementProp", "FloorElement", "EDO"});
    }
    // The stored quantities and rebar of the project's EDOs (the detail rows kept per chunk).
    QStringList storedDetails() const
    {
        return detailStoreRows(m_project->projectId(),
                               "SELECT edo_id, code, quantity FROM edo_quantity") +
               detailStoreRows(m_project->projectId(),
                               "SELECT edo_id, bar_num, total_weight FROM edo_bar_detail");
    }
    // The model files of the project database as it was last written.
    int storedModelFiles() const
    {
        const TVQModel stored = tvq::getEngine().createModel(false);
        TVQPersist::of(stored.intf())
            .loadFromFile(DLXLocalDataProxy::projectDatabasePath(m_project->projectId()), false,
                          false);
        return findProjectTable(stored, QStringLiteral("ModelFile")).recordCount();
    }
};

} // namespace

TEST_P(ImportSaveFailureTest, AModelWhoseDataCannotBeSavedIsNotImported)
{
    ASSERT_NE(importModel(writeTwoBuildingPackage(m_work.path(), "kept")), 0u);
    const QString records = projectRecords();
    const QStringList files = geometryFolder();
    const QStringList details = storedDetails();
    ASSERT_EQ(details.size(), 2);
    const QString incoming = writeTwoBuildingPackage(m_work.path(), "incoming");

    // The detail rows fail, or they are written and the project database fails after them (on a
    // full disk: the system's reason follows).
    const struct
    {
        const char *point;
        QString reason;
    } steps[] = {{"loftwise/chunkrows/save", QString()},
                 {"loftwise/projectdata/save", QStringLiteral("\nNo space left on device")}};
    for (const auto &step : steps) {
        const char *point = step.point;
        SCOPED_TRACE(point);
        m_boxes.setAnswer(QMessageBox::Ok);
        const int shown = m_boxes.requests().size();
        {
            const FailingStep failing(point);
            EXPECT_EQ(importModel(incoming, QStringLiteral("Incoming")), 0u);
        }
        ASSERT_EQ(m_boxes.requests().size(), shown + 1);
        EXPECT_EQ(m_boxes.requests().last().text,
                  QStringLiteral("The model data of %1 could not be saved: nothing was "
                                 "imported.")
                          .arg(QFileInfo(incoming).fileName()) +
                      step.reason);
        EXPECT_EQ(projectRecords(), records);
        EXPECT_TRUE(orphanRows(*m_project).isEmpty());
        EXPECT_EQ(geometryFolder(), files);
        EXPECT_EQ(storedDetails(), details);
        EXPECT_EQ(storedModelFiles(), 1);
    }
    // Nothing of the failed attempts stands in the way of the next one.
    EXPECT_NE(importModel(incoming), 0u);
    EXPECT_EQ(storedModelFiles(), 2);
}

// Into an empty project the import makes buildings, floors and catalogue rows of its own: a
// failed save takes them out with the model file, and the project holds no edit of it.
TEST_P(ImportSaveFailureTest, AModelNotImportedLeavesNoBuildingFloorOrCatalogueRow)
{
    const QStringList tables = {"Building",           "Floor",           "System",
                                "ElementType",        "ElementTypeProp", "ElementTypePropValue",
                                "ElementQuantityCode"};
    const QString records = projectRecords() + dumpTables(*m_project, tables);
    const bool editedBefore = m_project->hasUnsavedEdits();
    m_boxes.setAnswer(QMessageBox::Ok);
    {
        const FailingStep failing("loftwise/chunkrows/save");
        EXPECT_EQ(importModel(writeTwoBuildingPackage(m_work.path(), "first")), 0u);
    }
    EXPECT_EQ(projectRecords() + dumpTables(*m_project, tables), records);
    EXPECT_EQ(m_project->hasUnsavedEdits(), editedBefore);
}

// A new revision whose data cannot be saved stays in the project for the next save; the caller
// hears the data proxy's own reason, "Server Error." when it gave none.
TEST_P(ImportSaveFailureTest, AnUpdateWhoseDataCannotBeSavedPassesTheReasonOn)
{
    const quint64 modelFile = importModel(writeTwoBuildingPackage(m_work.path(), "v1"));
    ASSERT_NE(modelFile, 0u);
    const struct
    {
        const char *point;
        const char *package;
        QString says;
    } steps[] = {{"loftwise/chunkrows/save", "v2", QStringLiteral("Server Error.")},
                 {"loftwise/projectdata/save", "v3", QStringLiteral("No space left on device")}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.point);
        const QString package = writeTwoBuildingPackage(m_work.path(), step.package);
        const size_t revisions = revisionsOf(modelFile).size();
        m_boxes.setAnswer(QMessageBox::Ok);
        QString error;
        {
            const FailingStep failing(step.point);
            error = updateModel(modelFile, package);
        }
        EXPECT_EQ(error, step.says);
        EXPECT_EQ(revisionsOf(modelFile).size(), revisions + 1);
    }
}

INSTANTIATE_OVER_LIFECYCLES(ImportSaveFailureTest);
