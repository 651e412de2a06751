// The change log of an IFC import, as a project on the data server sends it with the save that
// ends the import: the server's copy of the project, replayed from it, holds what the project
// holds.
#include "DLXChangeLogApplier.h"
#include "DLXChangelog.h"
#include "DLXLocalDataProxy.h"
#include "DataProxyInPlace.h"
#include "ModelImportFixture.h"
#include "PackageBuilder.h"
#include "TVQStreamCommandLog.h"
#include "TestModel.h"
#include "XKQException.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace importtest;

namespace {

// Saves locally and replays each save's change log on a copy of the project as the server keeps
// it; a change log that cannot be built is kept as the error the save would have met.
class ReplayingProxy : public DLXLocalDataProxy
{
public:
    explicit ReplayingProxy(const TVQModel &server)
        : m_server(server)
    {}
    bool saveProjectData(IDLXProjectData *project) override
    {
        try {
            DLXChangelog changelog;
            changelog.buildFrom(project->commandLog());
            applyChangelog(changelog, m_server);
        } catch (const XKQException &error) {
            errors << error.message();
        }
        return DLXLocalDataProxy::saveProjectData(project);
    }
    QStringList errors;

private:
    TVQModel m_server;
};

class ImportChangeLogTest : public ModelImportFixture
{};

TEST_F(ImportChangeLogTest, TheServersCopyReplaysTheDuplexImportRecordByRecord)
{
    const QString copy = m_work.filePath(QStringLiteral("duplex-revit.ifc"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LOFTWISE_IFC_SAMPLES "/duplex-revit.ifc"), copy));
    m_project->commandLog(); // what the project holds before the import is the server's already
    const TVQModel server = m_project->model().duplicate(true, true);
    auto *proxy = new ReplayingProxy(server);
    auto inPlace = std::make_unique<DLXDataProxyInPlace>(std::unique_ptr<IDLXDataProxy>(proxy));

    const quint64 imported = importModel(copy, QStringLiteral("duplex"));
    EXPECT_TRUE(m_project->save(m_work.filePath(QStringLiteral("Tower.ZPJ"))));
    EXPECT_EQ("", proxy->errors.join(QLatin1Char('\n')).toStdString());
    const QStringList differences = testmodel::recordDifferences(
        m_project->model(), server,
        {"ModelFile", "ModelFileRevision", "ModelFileBuilding", "ModelFileFloor", "Building",
         "Floor", "Element", "FloorElement", "EDO", "AxisEdo", "ElementProp", "FloorElementType",
         "ModelFileSpecialty"});
    inPlace.reset();
    ASSERT_NE(imported, 0u) << warnings().join('\n').toStdString();
    EXPECT_EQ("", differences.mid(0, 10).join(QLatin1Char('\n')).toStdString());
}

// An import writes the project's own store, not its project file, and that save leaves the
// model unmodified: the import is still journalled as an edit, so that closing asks before the
// file, opened again, would bring the project back without it.
TEST_F(ImportChangeLogTest, AnImportIsAnEditTheProjectFileDoesNotHoldYet)
{
    reopen();
    DLXChangelog before;
    before.buildFrom(m_project->commandLog());
    ASSERT_TRUE(before.isEmpty());

    ASSERT_NE(importModel(writeTwoBuildingPackage(m_work.path())), 0u);
    EXPECT_FALSE(m_project->model().isModified()) << "the import's own save";
    DLXChangelog edits;
    edits.buildFrom(m_project->commandLog());
    const DLXTableChange *modelFiles = edits.findTable(QStringLiteral("ModelFile"));
    ASSERT_NE(modelFiles, nullptr);
    EXPECT_EQ(modelFiles->recordCount(), 1);
}

} // namespace
