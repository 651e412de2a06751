// A project that has buildings already: a model's buildings are matched to them through the
// matching dialog; a new revision of a model file keeps its buildings and floors, carries the
// change items and takes the previous revision's records and chunk out; the geometry of
// revisions and model files is removed; the update dialog's change-item tree and outcome.
#include "DLXAppPaths.h"
#include "DLXAutoMatchBuildingDlg.h"
#include "DLXCentralProcessingEvent.h"
#include "DLXCentralProcessingUnit.h"
#include "DLXFileBuildingDetail.h"
#include "DLXUpdateModelDLG.h"
#include "ModelImportFixture.h"
#include "PackageBuilder.h"
#include "ReadOnlyFolder.h"

#include "TVQRecordList.h"
#include "XKQException.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QTreeView>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

using namespace importtest;

namespace {

class ModelUpdateTest : public ModelImportFixture
{
protected:
    std::set<quint64> ids(const char *table, const char *field, const QString &filter) const
    {
        std::set<quint64> values;
        const TVQRecordList rows = table_(table).selectRecords(filter);
        for (int i = 0; i < rows.count(); ++i)
            values.insert(rows.record(i).asUInt64(QLatin1String(field)));
        return values;
    }
    QString byChunk(quint64 revisionId) const { return QString("ChunkID = %1").arg(revisionId); }
    QString byRevision(quint64 revisionId) const
    {
        return QString("ModelFileRevisionID = %1").arg(revisionId);
    }
    // A model of one EDO on a floor group "Solo" of its own, uploaded as the matching dialog
    // guesses; answers its model file.
    quint64 importSoloModel(const char *name)
    {
        PackageBuilder solo;
        solo.addEdo(solo.addFloor(solo.addFloorGroup(u"Solo"), u"S", 60.0, 3.0, true), nullptr,
                    1001, u"S");
        m_answer = [](DLXAutoMatchBuildingDlg &dialog) {
            dialog.slotUpload();
            return dialog.result();
        };
        return importModel(solo.save(m_work.path(), name));
    }
    // Cuts two sliced EDOs from the revision's first EDO and one from its third, the third's
    // first so that the table's order is not the EDOs'; answers the revision's EDOs, each
    // followed by its sliced EDOs.
    std::vector<quint64> cutSlicedEdos(quint64 revisionId) const
    {
        const TVQRecordList edos = table_("EDO").selectRecords(byChunk(revisionId));
        EXPECT_GE(edos.count(), 3);
        if (edos.count() < 3)
            return {};
        const TVQTable sliced = table_("SlicedEDO");
        std::map<quint64, std::vector<quint64>> slicedOf;
        for (const int edo : {2, 0, 0}) {
            const quint64 edoId = edos.record(edo).asUInt64("EDOID");
            const TVQRecord record = sliced.newRecord();
            record.setAsUInt64("EDOID", edoId);
            sliced.appendRecord(record);
            slicedOf[edoId].push_back(record.uniqueId());
        }
        std::vector<quint64> reported;
        for (int i = 0; i < edos.count(); ++i) {
            const quint64 edoId = edos.record(i).asUInt64("EDOID");
            reported.push_back(edoId);
            const std::vector<quint64> &cut = slicedOf[edoId];
            reported.insert(reported.end(), cut.begin(), cut.end());
        }
        return reported;
    }
};

TEST_F(ModelUpdateTest, AModelIntoAProjectWithBuildingsGoesWhereTheDialogSays)
{
    const quint64 first = importModel(writeTwoBuildingPackage(m_work.path(), "first"));
    ASSERT_NE(first, 0u) << warnings().join('\n').toStdString();
    EXPECT_EQ(m_matchingShown, 0); // an empty project has nothing to match
    const QString tables = dumpTables(*m_project, {"Building", "Floor", "EDO", "ModelFile"});
    const QStringList files = geometryFolder();

    // Cancel: nothing written, nothing said.
    m_answer = [](DLXAutoMatchBuildingDlg &dialog) {
        dialog.reject();
        return int(QDialog::Rejected);
    };
    EXPECT_EQ(importModel(writeTwoBuildingPackage(m_work.path(), "cancelled")), 0u);
    EXPECT_EQ(m_matchingShown, 1);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
    EXPECT_EQ(dumpTables(*m_project, {"Building", "Floor", "EDO", "ModelFile"}), tables);
    EXPECT_EQ(geometryFolder(), files);

    // The guesses: both floor groups match a building of the first model; nothing is added.
    m_answer = nullptr;
    const quint64 second = importModel(writeTwoBuildingPackage(m_work.path(), "second"));
    ASSERT_NE(second, 0u) << warnings().join('\n').toStdString();
    EXPECT_EQ(m_rowsShown, 2);
    EXPECT_EQ(count("Building"), 2);
    EXPECT_EQ(count("Floor"), 3);
    const quint64 revision = revisionsOf(second).at(0);
    const std::set<quint64> projectFloors = ids("Floor", "FloorID", "(true)");
    const std::set<quint64> linked = ids("ModelFileFloor", "FloorID", byRevision(revision));
    EXPECT_FALSE(linked.empty());
    EXPECT_TRUE(std::includes(projectFloors.begin(), projectFloors.end(), linked.begin(),
                              linked.end()));
    EXPECT_EQ(count("EDO", byChunk(revision)), 5);
    EXPECT_EQ(ids("EDO", "FloorID", byChunk(revision)), linked);

    // An ignored building brings nothing of its own.
    m_answer = [](DLXAutoMatchBuildingDlg &dialog) {
        for (DLXFileBuildingDetail *row : dialog.rows()) {
            if (row->fileBuilding()->name == "South")
                row->typeCombo()->setCurrentIndex(0);
        }
        dialog.slotUpload();
        return dialog.result();
    };
    const quint64 third = importModel(writeTwoBuildingPackage(m_work.path(), "third"));
    ASSERT_NE(third, 0u);
    const quint64 thirdRevision = revisionsOf(third).at(0);
    EXPECT_EQ(count("EDO", byChunk(thirdRevision)), 3); // North's EDOs only
    EXPECT_EQ(count("ModelFileFloor", byRevision(thirdRevision)), 2);
}

TEST_F(ModelUpdateTest, ANewRevisionKeepsTheFloorsAndTakesThePreviousOneOut)
{
    const quint64 modelFile = importModel(writeTwoBuildingPackage(m_work.path(), "v1"));
    ASSERT_NE(modelFile, 0u);
    const quint64 v1 = revisionsOf(modelFile).at(0);
    const std::set<quint64> v1Floors = ids("ModelFileFloor", "FloorID", byRevision(v1));
    const std::set<quint64> v1Edos = ids("EDO", "EDOID", byChunk(v1));
    const QString structure = dumpTables(*m_project, {"Building", "Floor", "ModelFileBuilding"});

    const QString error = updateModel(modelFile, writeTwoBuildingPackage(m_work.path(), "v2"),
                                      {"C-1", "C-2"}, "second issue");
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(m_matchingShown, 0); // every floor group found the model file's own building
    // The revision records stay for the revision window; revision 1 keeps no records of its
    // own and no chunk.
    const std::vector<quint64> revisions = revisionsOf(modelFile);
    ASSERT_EQ(revisions.size(), 2u);
    EXPECT_EQ(revisions.at(0), v1);
    const quint64 v2 = revisions.at(1);
    const TVQRecord revision = table_("ModelFileRevision").recordByUniqueId(v2);
    EXPECT_EQ(revision.asInteger("Revision"), 2);
    EXPECT_EQ(revision.asString("PMI"), "C-1,C-2");
    EXPECT_EQ(revision.asString("Remark"), "second issue");
    EXPECT_EQ(table_("ModelFile").recordByUniqueId(modelFile).asString("FileName"), "v2.ikat");
    // Same buildings, floors and links; revision 1's records and chunk are gone.
    EXPECT_EQ(dumpTables(*m_project, {"Building", "Floor", "ModelFileBuilding"}), structure);
    EXPECT_EQ(ids("ModelFileFloor", "FloorID", byRevision(v2)), v1Floors);
    EXPECT_EQ(count("ModelFileFloor", byRevision(v1)), 0);
    EXPECT_EQ(count("EDO", byChunk(v1)), 0);
    EXPECT_EQ(count("EDO", byChunk(v2)), 5);
    EXPECT_EQ(geometryFolder(), QStringList{QString("%1.geo").arg(v2)});
    ASSERT_EQ(m_receiver.removals.size(), 1u);
    EXPECT_EQ(m_receiver.removals[0].code, dlxop::RevisionSwitched);
    EXPECT_EQ(std::set<quint64>(m_receiver.removals[0].edoIds.begin(),
                                m_receiver.removals[0].edoIds.end()),
              v1Edos);

    // A revision with a floor group the model file does not have asks about that one only.
    PackageBuilder grown;
    _IW_STRUCT *north = grown.addFloorGroup(u"North");
    grown.addEdo(grown.addFloor(north, u"Ground", 0.0, 3.0, true), nullptr, 1001, u"W");
    grown.addEdo(grown.addFloor(north, u"Upper", 3.0, 3.0, false), nullptr, 1001, u"W2");
    grown.addEdo(grown.addFloor(grown.addFloorGroup(u"Tower"), u"Top", 40.0, 3.0, false),
                 nullptr, 1001, u"T");
    grown.setFileType(u"KRW");
    ASSERT_TRUE(updateModel(modelFile, grown.save(m_work.path(), "v3")).isEmpty());
    EXPECT_EQ(m_matchingShown, 1);
    EXPECT_EQ(m_rowsShown, 1);
    EXPECT_EQ(count("Building", "Name = 'Tower'"), 1);
    EXPECT_EQ(count("ModelFileBuilding", QString("ModelFileID = %1").arg(modelFile)), 3);
}

TEST_F(ModelUpdateTest, AFailedOrCancelledUpdateLeavesTheRevision)
{
    const quint64 modelFile = importModel(writeTwoBuildingPackage(m_work.path(), "v1"));
    ASSERT_NE(modelFile, 0u);
    const QString before = dumpTables(*m_project, {"ModelFileRevision", "EDO", "ModelFileFloor",
                                                   "Building", "Floor"});
    const QStringList files = geometryFolder();
    m_boxes.setAnswer(QMessageBox::Ok);
    const QStringList refusal =
        updateModel(modelFile, m_work.filePath("missing.ikat")).split(QLatin1Char('\n'));
    EXPECT_EQ(refusal.first(), "open ikat file error");
    EXPECT_TRUE(refusal.last().contains("missing.ikat")) << refusal.last().toStdString();
    // No package at all: nothing is imported, and the caller is told so.
    EXPECT_EQ(updateModel(modelFile, QString()), "Load failed.");

    // A revision with a building the dialog is cancelled on: silent, nothing changed.
    m_answer = [](DLXAutoMatchBuildingDlg &dialog) {
        dialog.reject();
        return int(QDialog::Rejected);
    };
    PackageBuilder elsewhere;
    elsewhere.addEdo(elsewhere.addFloor(elsewhere.addFloorGroup(u"Far"), u"F", 90.0, 3.0, true),
                     nullptr, 1001, u"F");
    const int shown = m_boxes.requests().size();
    EXPECT_TRUE(updateModel(modelFile, elsewhere.save(m_work.path(), "far")).isEmpty());
    EXPECT_EQ(m_boxes.requests().size(), shown);
    EXPECT_EQ(dumpTables(*m_project, {"ModelFileRevision", "EDO", "ModelFileFloor", "Building",
                                      "Floor"}),
              before);
    EXPECT_EQ(geometryFolder(), files);
    EXPECT_TRUE(m_receiver.removals.empty());
}

// A module hearing the revision switch that fails with its own exception, not through the unit.
class FailingSwitchReceiver : public QObject
{
public:
    static QString message() { return QStringLiteral("The view could not load the new revision."); }

protected:
    void customEvent(QEvent *) override { raiseXKQException(message()); }
};

// A failure thrown past the unit's own fail is the unit's failure message as well as the
// caller's.
TEST_F(ModelUpdateTest, AThrownFailureBecomesTheUnitsFailureMessage)
{
    const quint64 modelFile = importModel(writeTwoBuildingPackage(m_work.path(), "v1"));
    ASSERT_NE(modelFile, 0u);
    FailingSwitchReceiver failing;
    m_project->registerObserver(dlxop::RevisionSwitched, &failing);
    m_boxes.setAnswer(QMessageBox::Ok);
    EXPECT_EQ(updateModel(modelFile, writeTwoBuildingPackage(m_work.path(), "v2")),
              FailingSwitchReceiver::message());
    EXPECT_EQ(m_project->centralProcessingUnit()->failureMessage(),
              FailingSwitchReceiver::message());
    ASSERT_FALSE(m_boxes.requests().isEmpty());
    EXPECT_EQ(m_boxes.requests().last().text, FailingSwitchReceiver::message());
}

// A geometry file that cannot be moved beside the project's chunks (the geometry folder refuses
// new entries once the package is unpacked, while the building matching dialog is open) fails
// the update as a load failure and the import in its own words.
TEST_F(ModelUpdateTest, AGeometryFileThatCannotBePlacedFailsTheOperation)
{
    const quint64 modelFile = importModel(writeTwoBuildingPackage(m_work.path(), "v1"));
    ASSERT_NE(modelFile, 0u);
    std::optional<ReadOnlyFolder> locked;
    m_answer = [this, &locked](DLXAutoMatchBuildingDlg &dialog) {
        locked.emplace(projectGeoFolderPath(m_project->projectId()).toStdString());
        dialog.slotUpload();
        return dialog.result();
    };
    m_boxes.setAnswer(QMessageBox::Ok);
    const auto farPackage = [this](const QString &name) {
        PackageBuilder far;
        far.addEdo(far.addFloor(far.addFloorGroup(u"Far"), u"F", 90.0, 3.0, true), nullptr, 1001,
                   u"F");
        return far.save(m_work.path(), name);
    };

    const QString updateFailure = updateModel(modelFile, farPackage("update"));
    ASSERT_TRUE(locked);
    if (!locked->isReadOnly())
        GTEST_SKIP() << "this file system cannot make a folder read-only";
    EXPECT_EQ(updateFailure, "Load failed.");
    locked.reset();

    EXPECT_EQ(importModel(farPackage("import")), 0u);
    ASSERT_TRUE(locked);
    locked.reset();
    ASSERT_FALSE(m_boxes.requests().isEmpty());
    EXPECT_EQ(m_boxes.requests().last().text, "GEO file open failed");
}

TEST_F(ModelUpdateTest, RemovedGeometryTakesRecordsFilesAndAxisRowsOfItsRevisionsOnly)
{
    const quint64 kept = importModel(writeTwoBuildingPackage(m_work.path(), "kept"));
    const quint64 removed = importSoloModel("removed");
    ASSERT_NE(kept, 0u);
    ASSERT_NE(removed, 0u);
    const quint64 keptRevision = revisionsOf(kept).at(0);
    const quint64 removedRevision = revisionsOf(removed).at(0);
    const TVQTable axes = table_("AxisEdo");
    const TVQRecord axis = axes.newRecord();
    axis.setAsUInt64("ChunkID", removedRevision);
    axes.appendRecord(axis);
    const std::set<quint64> removedEdos = ids("EDO", "EDOID", byChunk(removedRevision));
    const QString keptRecords = dumpTables(*m_project, {"ModelFileFloor"});

    struct
    {
        int operation;
        quint64 argument;
        int notification;
    } const cases[] = {
        {dlxop::RemoveRevisionGeometry, removedRevision, dlxop::RevisionGeometryRemoved},
        {dlxop::RemoveModelFileGeometry, kept, dlxop::ModelFileGeometryRemoved},
    };
    m_project->executeOperation(cases[0].operation, {cases[0].argument});
    ASSERT_EQ(m_receiver.removals.size(), 1u);
    EXPECT_EQ(m_receiver.removals[0].code, cases[0].notification);
    EXPECT_EQ(std::set<quint64>(m_receiver.removals[0].edoIds.begin(),
                                m_receiver.removals[0].edoIds.end()),
              removedEdos);
    EXPECT_EQ(m_receiver.removals[0].axisIds, std::vector<quint64>{axis.uniqueId()});
    EXPECT_EQ(count("EDO", byChunk(removedRevision)), 0);
    EXPECT_EQ(count("EDO", byChunk(keptRevision)), 5);
    EXPECT_EQ(count("AxisEdo"), 0);
    EXPECT_EQ(geometryFolder(), QStringList{QString("%1.geo").arg(keptRevision)});

    m_project->executeOperation(cases[1].operation, {cases[1].argument});
    ASSERT_EQ(m_receiver.removals.size(), 2u);
    EXPECT_EQ(m_receiver.removals[1].code, cases[1].notification);
    EXPECT_EQ(m_receiver.removals[1].edoIds.size(), 5u);
    EXPECT_TRUE(m_receiver.removals[1].axisIds.empty());
    EXPECT_EQ(count("EDO"), 0);
    EXPECT_TRUE(geometryFolder().isEmpty());
    EXPECT_NE(keptRecords, dumpTables(*m_project, {"ModelFileFloor"}));
}

// Operation 260 on its own: the model file's previous revision goes, its records and chunk,
// and the notification names its EDOs.
TEST_F(ModelUpdateTest, TheSwitchOperationTakesThePreviousRevisionOut)
{
    const quint64 modelFile = importModel(writeTwoBuildingPackage(m_work.path(), "v1"));
    const quint64 other = importSoloModel("v2");
    ASSERT_NE(modelFile, 0u);
    ASSERT_NE(other, 0u);
    const quint64 previous = revisionsOf(modelFile).at(0);
    const quint64 revision = revisionsOf(other).at(0);
    const std::set<quint64> previousEdos = ids("EDO", "EDOID", byChunk(previous));
    ASSERT_EQ(previousEdos.size(), 5u);

    m_project->executeOperation(dlxop::SwitchRevision, {modelFile, previous, revision});
    ASSERT_EQ(m_receiver.removals.size(), 1u);
    EXPECT_EQ(m_receiver.removals[0].code, dlxop::RevisionSwitched);
    EXPECT_EQ(std::set<quint64>(m_receiver.removals[0].edoIds.begin(),
                                m_receiver.removals[0].edoIds.end()),
              previousEdos);
    EXPECT_EQ(count("EDO", byChunk(previous)), 0);
    EXPECT_EQ(count("ModelFileFloor", byRevision(previous)), 0);
    EXPECT_EQ(count("EDO", byChunk(revision)), 1);
    EXPECT_EQ(geometryFolder(), QStringList{QString("%1.geo").arg(revision)});
}

// The switch and both removals name each EDO with its sliced EDOs right after it.
TEST_F(ModelUpdateTest, ARemovalNamesEachEdoFollowedByItsSlicedEdos)
{
    std::vector<quint64> modelFiles;
    for (const char *name : {"switched", "first", "second", "whole"})
        modelFiles.push_back(importModel(writeTwoBuildingPackage(m_work.path(), name)));
    const quint64 target = importSoloModel("target");
    ASSERT_NE(target, 0u);
    std::vector<quint64> revisions;
    for (const quint64 modelFile : modelFiles) {
        ASSERT_NE(modelFile, 0u);
        revisions.push_back(revisionsOf(modelFile).at(0));
    }

    struct
    {
        int operation;
        std::vector<quint64> arguments;
        std::vector<quint64> removedRevisions;
        int notification;
    } const cases[] = {
        {dlxop::SwitchRevision,
         {modelFiles[0], revisions[0], revisionsOf(target).at(0)},
         {revisions[0]},
         dlxop::RevisionSwitched},
        {dlxop::RemoveRevisionGeometry,
         {revisions[1], revisions[2]},
         {revisions[1], revisions[2]},
         dlxop::RevisionGeometryRemoved},
        {dlxop::RemoveModelFileGeometry,
         {modelFiles[3]},
         {revisions[3]},
         dlxop::ModelFileGeometryRemoved},
    };
    for (const auto &removal : cases) {
        SCOPED_TRACE(removal.notification);
        std::vector<quint64> reported;
        for (const quint64 revision : removal.removedRevisions) {
            const std::vector<quint64> named = cutSlicedEdos(revision);
            reported.insert(reported.end(), named.begin(), named.end());
        }
        m_receiver.removals.clear();
        m_project->executeOperation(removal.operation, removal.arguments);
        ASSERT_EQ(m_receiver.removals.size(), 1u);
        EXPECT_EQ(m_receiver.removals[0].code, removal.notification);
        EXPECT_EQ(m_receiver.removals[0].edoIds, reported);
    }
}

class UpdateDialogTest : public ModelUpdateTest
{
protected:
    // Groups: Design (entries D-1, D-2; subgroup Walls with W-1), Site (entries S-1 and S-0,
    // whose id is the Design group's).
    void addChangeInfo()
    {
        const TVQTable groups = table_("ChangeInfoGroup");
        const TVQTable entries = table_("ChangeInfo");
        const auto group = [&](quint64 id, const char *name, quint64 parent) {
            const TVQRecord record = groups.newRecord();
            record.setAsUInt64("ChangeInfoGroupID", id);
            record.setAsString("Name", name);
            if (parent)
                record.setAsUInt64("ChangeInfoGroupPID", parent);
            groups.appendRecord(record);
        };
        const auto entry = [&](quint64 id, quint64 group, const char *pmi) {
            const TVQRecord record = entries.newRecord();
            record.setAsUInt64("ChangeInfoID", id);
            record.setAsUInt64("ChangeInfoGroupID", group);
            record.setAsString("PMI", pmi);
            entries.appendRecord(record);
        };
        group(10, "Walls", 1); // before its parent: placed once the parent is built
        group(1, "Design", 0);
        group(2, "Site", 0);
        entry(105, 1, "D-2");
        entry(101, 1, "D-1");
        entry(110, 10, "W-1");
        entry(120, 2, "S-1");
        entry(1, 2, "S-0");
    }
    void click(DLXUpdateModelDLG &dialog, quint64 id, Qt::CheckState state)
    {
        QStandardItem *item = dialog.itemOf(id);
        item->setCheckState(state);
        dialog.slotPMIClicked(item->index());
    }
};

// Two groups that name each other as parent: the first one placed takes the other under it,
// and both groups and their entries show (none hangs outside the tree).
TEST_F(UpdateDialogTest, GroupsWhoseParentsNameEachOtherStayInTheTree)
{
    const TVQTable groups = table_("ChangeInfoGroup");
    const TVQTable entries = table_("ChangeInfo");
    for (const auto &[id, parent] : {std::pair<quint64, quint64>{20, 21}, {21, 20}}) {
        const TVQRecord record = groups.newRecord();
        record.setAsUInt64("ChangeInfoGroupID", id);
        record.setAsString("Name", QString("G%1").arg(id));
        record.setAsUInt64("ChangeInfoGroupPID", parent);
        groups.appendRecord(record);
        const TVQRecord entry = entries.newRecord();
        entry.setAsUInt64("ChangeInfoID", id + 100);
        entry.setAsUInt64("ChangeInfoGroupID", id);
        entry.setAsString("PMI", QString("E%1").arg(id));
        entries.appendRecord(entry);
    }
    DLXUpdateModelDLG dialog(nullptr, m_project.get(), 1, m_work.path());
    EXPECT_EQ(dialog.pmiModel()->rowCount(), 1);
    for (const quint64 id : {20, 21, 120, 121}) {
        ASSERT_TRUE(dialog.itemOf(id)) << id;
        EXPECT_EQ(dialog.itemOf(id)->model(), dialog.pmiModel()) << id;
    }
}

TEST_F(UpdateDialogTest, TicksFollowTheTreeDownAndUp)
{
    addChangeInfo();
    DLXUpdateModelDLG dialog(nullptr, m_project.get(), 1, m_work.path());
    ASSERT_EQ(dialog.pmiModel()->rowCount(), 2);
    QStandardItem *design = dialog.itemOf(1);
    EXPECT_EQ(design->text(), "Design");
    // Entries first, then subgroups.
    EXPECT_EQ(design->child(0)->text(), "D-2");
    EXPECT_EQ(design->child(2)->text(), "Walls");
    // The tree opens with its groups closed.
    for (const quint64 id : {1, 2, 10})
        EXPECT_FALSE(dialog.pmiTree()->isExpanded(dialog.itemOf(id)->index())) << id;

    click(dialog, 1, Qt::Checked);
    for (const quint64 id : {101, 105, 10, 110})
        EXPECT_EQ(dialog.itemOf(id)->checkState(), Qt::Checked) << id;
    click(dialog, 110, Qt::Unchecked);
    EXPECT_EQ(dialog.itemOf(10)->checkState(), Qt::Unchecked);
    EXPECT_EQ(dialog.itemOf(1)->checkState(), Qt::PartiallyChecked);
    // A partly checked group clicked on its text changes nothing below it.
    dialog.slotPMIClicked(dialog.itemOf(1)->index());
    EXPECT_EQ(dialog.itemOf(101)->checkState(), Qt::Checked);
    EXPECT_EQ(dialog.itemOf(110)->checkState(), Qt::Unchecked);
    EXPECT_EQ(dialog.itemOf(2)->checkState(), Qt::Unchecked);
}

// An entry whose id a group's item already holds in the index shows under its group all the
// same; the index keeps the group.
TEST_F(UpdateDialogTest, AnEntryWhoseIdIsAGroupsShowsUnderItsGroup)
{
    addChangeInfo();
    DLXUpdateModelDLG dialog(nullptr, m_project.get(), 1, m_work.path());
    EXPECT_EQ(dialog.itemOf(1)->text(), "Design");
    QStandardItem *site = dialog.itemOf(2);
    ASSERT_EQ(site->rowCount(), 2);
    EXPECT_EQ(site->child(0)->text(), "S-1");
    EXPECT_EQ(site->child(1)->text(), "S-0");
    EXPECT_EQ(site->child(1)->data(Qt::UserRole + 1).toInt(), 1);
}

TEST_F(UpdateDialogTest, OkChecksThePathFirstAndReportsTheOutcome)
{
    addChangeInfo();
    const quint64 modelFile = importModel(writeTwoBuildingPackage(m_work.path(), "v1"));
    ASSERT_NE(modelFile, 0u);
    DLXUpdateModelDLG dialog(nullptr, m_project.get(), modelFile, m_work.path());
    EXPECT_EQ(dialog.statusLabel()->text(), "Please select a file...");
    m_boxes.setAnswer(QMessageBox::Ok);
    dialog.slotOK();
    ASSERT_EQ(m_boxes.requests().size(), 1);
    EXPECT_EQ(m_boxes.requests().last().text, "Invalid file path.");

    QString picked = writeTwoBuildingPackage(m_work.path(), "v2");
    m_dialogs.onFileDialog([&picked](const XKQFileDialogRequest &request) {
        EXPECT_EQ(request.filter, "Modle file(*.iKAT);;IFC file(*.ifc)");
        return picked.isEmpty() ? QStringList() : QStringList{picked};
    });
    dialog.slotChooseFile();
    EXPECT_EQ(dialog.statusLabel()->text(), "File selected.");
    dialog.slotOK();
    EXPECT_EQ(m_boxes.requests().last().text, "No PMI selected.");

    click(dialog, 2, Qt::Checked);
    click(dialog, 105, Qt::Checked);
    click(dialog, 101, Qt::Checked);
    dialog.changeDescription()->setPlainText("moved the stair");
    savePicture(&dialog, "update-model");
    dialog.slotOK();
    EXPECT_EQ(dialog.statusLabel()->text(), "Load complete.");
    const quint64 v2 = revisionsOf(modelFile).back();
    // Ascending ids, not tree order; every ticked entry counts, the one whose id is a group's too.
    EXPECT_EQ(table_("ModelFileRevision").recordByUniqueId(v2).asString("PMI"), "S-0,D-1,D-2,S-1");
    EXPECT_EQ(table_("ModelFileRevision").recordByUniqueId(v2).asString("Remark"),
              "moved the stair");

    // The same package again is refused; a cancelled matching is "Load cancelled.".
    dialog.slotOK();
    EXPECT_EQ(dialog.statusLabel()->text(), "Load failed.");
    PackageBuilder far;
    far.addEdo(far.addFloor(far.addFloorGroup(u"Far"), u"F", 90.0, 3.0, true), nullptr, 1001,
               u"F");
    picked = far.save(m_work.path(), "far");
    dialog.slotChooseFile();
    m_answer = [](DLXAutoMatchBuildingDlg &matching) {
        matching.reject();
        return int(QDialog::Rejected);
    };
    dialog.slotOK();
    EXPECT_EQ(dialog.statusLabel()->text(), "Load cancelled.");
    picked.clear();
    dialog.slotChooseFile();
    EXPECT_EQ(dialog.statusLabel()->text(), "Please select a file...");
    EXPECT_TRUE(dialog.pathEdit()->text().isEmpty());
}

// No window edits the change items: a project without any asks for none, and the update goes on
// with an empty list.
TEST_F(UpdateDialogTest, AProjectWithoutChangeItemsAsksForNone)
{
    const quint64 modelFile = importModel(writeTwoBuildingPackage(m_work.path(), "v1"));
    ASSERT_NE(modelFile, 0u);
    DLXUpdateModelDLG dialog(nullptr, m_project.get(), modelFile, m_work.path());
    dialog.setFilePath(writeTwoBuildingPackage(m_work.path(), "v2"));
    EXPECT_EQ(dialog.statusLabel()->text(), "File selected.");
    dialog.slotOK();
    EXPECT_TRUE(m_boxes.requests().isEmpty());
    EXPECT_EQ(dialog.statusLabel()->text(), "Load complete.");
    ASSERT_EQ(revisionsOf(modelFile).size(), 2u);
    EXPECT_EQ(table_("ModelFileRevision").recordByUniqueId(revisionsOf(modelFile).back())
                  .asString("PMI"),
              "");
}

} // namespace
