// IFC files as the next revision of a model file converted from IFC: the next version of the
// duplex (five walls less, a system on a wall) matched or skipped, a model file of a package
// refusing an IFC file, a refused conversion taking back the systems it matched, and the
// revisions listed; a file of another schema than IFC2X3 is refused for it.
#include "DLXCentralProcessingEvent.h"
#include "DLXIfcSystemSetting.h"
#include "DLXIntaker.h"
#include "DLXModelFileRevisionWnd.h"
#include "DLXModelImport.h"
#include "IfcEdits.h"
#include "ModelImportFixture.h"
#include "PackageBuilder.h"

#include "TVQGridDataSourceModel.h"
#include "TVQRecordList.h"

#include <QFile>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <functional>

using namespace importtest;

namespace {

const QString kSamples = QStringLiteral(LOFTWISE_IFC_SAMPLES);

class IfcUpdateTest : public ModelImportFixture
{
protected:
    // A copy of the sample in the work folder: the conversion writes its package beside it.
    QString sample(const QString &name) const
    {
        const QString copy = m_work.filePath(name);
        QFile::copy(kSamples + QLatin1Char('/') + name, copy);
        return copy;
    }
    // Runs operation 259 as the update dialog does, from the file at the path.
    QString runUpdate(quint64 modelFileId, const QString &path)
    {
        QStringList items{"C-1"};
        QString remark = "five walls less", updatePath = path, error;
        m_project->executeOperation(dlxop::UpdateModelFile,
                                    {modelFileId, quint64(&items), quint64(&remark),
                                     quint64(&updatePath), quint64(&error)});
        return error;
    }
};

// A Revit model updated from the next version of its file: the duplex without five walls, with a
// system on a wall that the project does not know yet. The update matches only new systems
// (a skipped matching ends it), takes the kind from the model file, and the new revision
// replaces the objects of the old one.
TEST_F(IfcUpdateTest, AnIfcModelUpdatedFromItsNextVersionMatchesOnlyNewSystems)
{
    int updateDialogs = 0;
    std::function<void(DLXIfcSystemSetting &)> update;
    m_dialogs.onExec([&](QDialog &dialog) {
        auto *systems = qobject_cast<DLXIfcSystemSetting *>(&dialog);
        if (!systems)
            return int(QDialog::Rejected);
        if (update) {
            ++updateDialogs;
            update(*systems);
        } else {
            systems->slotSkip(); // the import converts without rules
        }
        return systems->result();
    });
    const quint64 modelFileId = importModel(sample("duplex-revit.ifc"), "duplex");
    ASSERT_NE(modelFileId, 0u) << warnings().join('\n').toStdString();
    const TVQRecord modelFile = table_("ModelFile").recordByUniqueId(modelFileId);
    ASSERT_EQ(modelFile.asInteger("FileType"), 2 + 4);
    const TVQRecord first = table_("ModelFileRevision").recordAt(0);
    const QString ofFirst = QString("ChunkID = %1").arg(first.asUInt64("ModelFileRevisionID"));
    const int firstEdos = table_("EDO").selectRecords(ofFirst).count();

    IfcCopy next(m_work.filePath("duplex-revit.ifc"));
    ASSERT_EQ(next.removeWalls(5), 5);
    ASSERT_TRUE(next.addProperty("IFCWALLSTANDARDCASE", "机械", "系统类型", "送风 S1"));
    const QString nextPath = m_work.filePath("duplex-next.ifc");
    ASSERT_TRUE(next.save(nextPath));
    const QStringList touched = {"ModelFile", "ModelFileRevision", "EDO", "System"};

    // The new system skipped: the update ends and changes nothing.
    const QString before = dumpTables(*m_project, touched);
    update = [](DLXIfcSystemSetting &systems) { systems.slotSkip(); };
    EXPECT_EQ(runUpdate(modelFileId, nextPath), "");
    EXPECT_EQ(updateDialogs, 1);
    EXPECT_EQ(dumpTables(*m_project, touched), before);

    // Matched: the next version is revision 2, revision 1's objects are gone.
    update = matchEverySystem;
    EXPECT_EQ(runUpdate(modelFileId, nextPath), "") << warnings().join('\n').toStdString();
    EXPECT_EQ(updateDialogs, 2);
    const TVQRecord second =
        table_("ModelFileRevision")
            .findFirst(QString("(ModelFileID = %1) and (Revision = 2)").arg(modelFileId));
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(second.asString("PMI"), "C-1");
    EXPECT_EQ(second.asString("Remark"), "five walls less");
    EXPECT_EQ(modelFile.asString("FileName"), "duplex-next.ifc.ikat");
    EXPECT_EQ(table_("EDO").selectRecords(ofFirst).count(), 0);
    const int secondEdos = table_("EDO")
                               .selectRecords(QString("ChunkID = %1")
                                                  .arg(second.asUInt64("ModelFileRevisionID")))
                               .count();
    EXPECT_GT(secondEdos, 0);
    EXPECT_LT(secondEdos, firstEdos);
    EXPECT_EQ(table_("EDO").recordCount(), secondEdos);

    // Its systems known now, the next update asks nothing; the revision window lists all three.
    EXPECT_EQ(runUpdate(modelFileId, nextPath), "");
    EXPECT_EQ(updateDialogs, 2);
    DLXModelFileRevisionWnd window;
    window.setProject(m_project.get());
    window.slotFileIDChanged(modelFileId);
    EXPECT_EQ(window.model()->rowCount(), 3);
    window.setProject(nullptr);
}

// Only a model file converted from IFC has an IFC kind: one imported as a package cannot take an
// IFC file as its next revision, and says so before the file is read.
TEST_F(IfcUpdateTest, AModelFileOfAPackageRefusesAnIfcUpdate)
{
    const quint64 modelFileId = importModel(writeTwoBuildingPackage(m_work.path(), "tower"), "tower");
    ASSERT_NE(modelFileId, 0u) << warnings().join('\n').toStdString();
    int systemDialogs = 0;
    m_dialogs.onExec([&](QDialog &) {
        ++systemDialogs;
        return int(QDialog::Rejected);
    });
    const QStringList tables = {"ModelFile", "ModelFileRevision", "Building", "Floor", "EDO"};
    const QString before = dumpTables(*m_project, tables);
    EXPECT_EQ(runUpdate(modelFileId, sample("duplex-revit.ifc")),
              "tower was not imported from an IFC file: its new revision must be a model "
              "package.");
    EXPECT_EQ(systemDialogs, 0);
    EXPECT_EQ(dumpTables(*m_project, tables), before);
}

// An IFC4 file as the next revision is refused for its schema, which the message names, and
// the project stays as it was.
TEST_F(IfcUpdateTest, AFileOfAnotherSchemaIsRefusedNamingIt)
{
    const quint64 modelFileId = importModel(writeTwoBuildingPackage(m_work.path(), "hall"), "hall");
    ASSERT_NE(modelFileId, 0u) << warnings().join('\n').toStdString();
    table_("ModelFile").recordByUniqueId(modelFileId).setAsInteger("FileType", 1 + 4);
    const QStringList tables = {"ModelFile", "ModelFileRevision", "Building", "Floor", "EDO"};
    const QString before = dumpTables(*m_project, tables);
    EXPECT_EQ(runUpdate(modelFileId, sample("ifc4-wall.ifc")),
              "ifc4-wall.ifc is an IFC file of schema IFC4, and only IFC2X3 files are read: "
              "nothing was imported.");
    EXPECT_EQ(dumpTables(*m_project, tables), before);
}

// A conversion that fails after the user matched the file's new systems (the stand-in plug-in
// lists "Supply" and converts nothing) leaves the project's systems as they were: the matching
// belongs to the update that failed.
TEST_F(IfcUpdateTest, ARefusedConversionTakesBackTheSystemsItsMatchingAdded)
{
    const quint64 modelFileId =
        importModel(writeTwoBuildingPackage(m_work.path(), "plant"), "plant");
    ASSERT_NE(modelFileId, 0u) << warnings().join('\n').toStdString();
    table_("ModelFile").recordByUniqueId(modelFileId).setAsInteger("FileType", 2 + 4);
    const QStringList touched = {"System", "ModelFile", "ModelFileRevision", "EDO"};
    const QString before = dumpTables(*m_project, touched);

    DLXIntaker stub(QStringLiteral(LOFTWISE_STUB_INTAKER));
    DLXModelImport::setIntaker(&stub);
    QStringList matched;
    int suppliesAfterMatching = -1;
    m_dialogs.onExec([&](QDialog &dialog) {
        auto *systems = qobject_cast<DLXIfcSystemSetting *>(&dialog);
        if (!systems)
            return int(QDialog::Rejected);
        matched = matchEverySystem(*systems);
        suppliesAfterMatching = count("System", "Name = 'Supply'");
        return systems->result();
    });
    QFile ifc(m_work.filePath("plant.ifc"));
    ASSERT_TRUE(ifc.open(QIODevice::WriteOnly));
    ifc.write("ISO-10303-21;\n");
    ifc.close();
    const QString error = runUpdate(modelFileId, ifc.fileName());
    DLXModelImport::setIntaker(nullptr);

    EXPECT_EQ(matched, QStringList{"Supply"});
    EXPECT_EQ(suppliesAfterMatching, 1);
    EXPECT_EQ(error, "plant.ifc could not be converted: nothing was imported.");
    EXPECT_EQ(dumpTables(*m_project, touched), before);
}

} // namespace
