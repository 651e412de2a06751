/*
 * Drives the accessory panel over a project with three EDOs and checks the tables, the stored
 * copies, the tree and the bus commands that result. A test usually writes a file outside the
 * project, attaches it through the panel, makes its row current and then deletes, exports or opens
 * it. File dialogs and message boxes are answered from fixture members, which a test sets before
 * the action that asks. The fixture tests run once for each project lifecycle, while the file name
 * rules are tested without a project.
 */
#include "BusRecorder.h"
#include "DLXAccessoryOpener.h"
#include "DLXAppPaths.h"
#include "DLXCustomUIEvent.h"
#include "DLXEdoAccessTree.h"
#include "DLXEdoAccessWidget.h"
#include "DLXEdoAccessories.h"
#include "DLXPanelsRegistration.h"
#include "DLXProject.h"
#include "OverLifecycles.h"
#include "PanelPictures.h"
#include "PanelTestProject.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTable.h"
#include "XKQDialogs.h"
#include "XKQMessageBoxRecorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quantitytest;

namespace {

// Three EDOs on two floors and of two types: the beam and the upper wall share a floor, the two
// walls share a type, so a repeated name in a list would show.
constexpr quint64 kAccWallEdo = 1, kAccBeamEdo = 2, kAccUpperWallEdo = 3;

// True only when every byte was written; an existing file is replaced.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A missing file reads as empty, so the tests compare against contents that are not empty.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A project with EDOs on two floors, the panel on it, and a folder of files to attach.
class AccessoriesFixture : public ::testing::TestWithParam<businesstest::ProjectLifecycle>
{
protected:
    // The EDOs are added before load(), and the panel gets the project only after it, so the panel
    // starts with the full set.
    AccessoriesFixture()
    {
        project.addEdo(kAccWallEdo, kWall, kFirstFloor);
        project.addEdo(kAccBeamEdo, kBeam, kSecondFloor);
        project.addEdo(kAccUpperWallEdo, kWall, kSecondFloor);
        project.load();
        panel.setProject(project.project());
        // The handler reads answer when a dialog opens, so a test redirects the next dialog by
        // assigning the member. An empty answer stands for a cancelled dialog.
        answers.onFileDialog([this](const XKQFileDialogRequest &request) {
            asked.append(request.caption);
            return answer.isEmpty() ? QStringList() : QStringList{answer};
        });
    }

    // Creates the folders in relative as well, which lets two files of the same name exist side by
    // side, as in a/plan.pdf and b/plan.pdf.
    QString outsideFile(const QString &relative, const QByteArray &bytes)
    {
        const QString path = QDir(outside.path()).filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(writeFile(path, bytes));
        return path;
    }
    // Returns the new accessory's id, or 0 when attaching sent no recorded command, as after a
    // cancelled dialog or a failed copy. The given EDOs replace nothing in the tables; they are
    // the selection the panel attaches to.
    quint64 attach(const QString &path, std::vector<quint64> edos)
    {
        panel.handleCommand(1024, &edos);
        answer = path;
        // Cleared after the selection and before the slot, so what is recorded afterwards comes
        // from attaching alone.
        recorder.commands.clear();
        panel.slotNewLocalFile();
        // The id is the first parameter of the last command.
        return recorder.commands.empty() ? 0 : recorder.commands.back().second.at(0);
    }
    // An accessory record naming the file as it stands, as an older version wrote it.
    quint64 recordInPlace(quint64 accessId, const QString &path)
    {
        // The rows go straight into the tables, bypassing the panel's copying, so the stored name
        // is the given path itself.
        TVQTable accessories = table("EDOAccessory");
        TVQRecord record = accessories.newRecord();
        record.setAsUInt64("AccessID", accessId);
        record.setAsString("Name", path);
        accessories.appendRecord(record);
        TVQRecord link = table("EDOAccessoryFilter").newRecord();
        // The link row takes the id after accessId, so callers making several records must leave a
        // gap of one between their ids.
        link.setAsUInt64("EDOAccessoryFilterID", accessId + 1);
        link.setAsUInt64("EDOID", kAccWallEdo);
        link.setAsUInt64("AccessID", accessId);
        table("EDOAccessoryFilter").appendRecord(link);
        // The panel did not see these rows being written; setting the project again makes it list
        // them.
        panel.setProject(project.project());
        return accessId;
    }
    TVQTable table(const char *name) const { return project.project()->table(name); }
    QStringList topLevelTexts() const
    {
        QStringList texts;
        for (int i = 0; i < panel.tree()->topLevelItemCount(); ++i)
            texts << panel.tree()->topLevelItem(i)->text(0);
        return texts;
    }
    // Reads the path from the record, so a test that deletes an accessory must ask for its path
    // beforehand.
    QString storedPathOf(quint64 accessId) const
    {
        return DLXEdoAccessories(project.project()).storedPath(accessId);
    }

    // The order of these members matters: the recorder and the panel take the dispatcher in their
    // constructors, and destruction runs in reverse, so the panel goes before the dispatcher and
    // the project.
    panelstest::PanelProject project{GetParam()};
    DLXUIEventDispatcher dispatcher;
    // Commands with other ids are not recorded, so the exact lists the tests expect cover just
    // these.
    panelstest::BusRecorder recorder{dispatcher, {366, 4357, 279, 281, 4358, 284, 286, 292, 362, 290}};
    DLXEdoAccessWidget panel{nullptr, &dispatcher};
    XKQDialogAnswers answers;
    QString answer;
    QStringList asked;
    QTemporaryDir outside;
    // Questions are answered Yes unless a test sets another answer.
    XKQMessageBoxRecorder boxes{QMessageBox::Yes};
};

} // namespace

TEST(AccessoryNames, ExtensionComesFromTheFileNameAndExportAppendsItOnlyWhenMissing)
{
    EXPECT_EQ(DLXEdoAccessories::extensionOf("/p/11/plan.pdf"), QStringLiteral(".pdf"));
    EXPECT_EQ(DLXEdoAccessories::extensionOf("/p/11/plan.PDF"), QStringLiteral(".PDF"));
    // The dot in the folder v1.2 does not count. A file name without a dot gives the whole path
    // back instead of an empty extension, and the type label below passes such a path through
    // unchanged.
    EXPECT_EQ(DLXEdoAccessories::extensionOf("/p/v1.2/README"), QStringLiteral("/p/v1.2/README"));
    EXPECT_EQ(DLXEdoAccessories::exportTarget("/out/copy", ".pdf"), QStringLiteral("/out/copy.pdf"));
    // A name that already ends in the extension is not given it twice.
    EXPECT_EQ(DLXEdoAccessories::exportTarget("/out/copy.pdf", ".pdf"),
              QStringLiteral("/out/copy.pdf"));
    EXPECT_EQ(DLXEdoAccessories::fileTypeLabel(".pdf"), QStringLiteral("PDF document"));
    EXPECT_EQ(DLXEdoAccessories::fileTypeLabel(".zzqq"), QStringLiteral("zzqq"));
    EXPECT_EQ(DLXEdoAccessories::fileTypeLabel("/p/README"), QStringLiteral("/p/README"));
}

TEST_P(AccessoriesFixture, AttachingNeedsASelectionAndAPickedFile)
{
    // Nothing is selected yet, so the message must come before any file dialog; asked staying
    // empty proves that order.
    panel.slotNewLocalFile();
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(boxes.requests().first().text, QStringLiteral("please select the edos to add accessory!"));
    EXPECT_TRUE(asked.isEmpty());

    EXPECT_EQ(attach(QString(), {kAccWallEdo}), 0u); // cancelled
    EXPECT_EQ(table("EDOAccessory").recordCount(), 0);
}

TEST_P(AccessoriesFixture, AttachedFileIsListedUnderItsTypeWithItsFloorsAndTypes)
{
    const quint64 id = attach(outsideFile("plan.pdf", "pdf"), {kAccWallEdo, kAccBeamEdo, kAccUpperWallEdo});
    ASSERT_NE(id, 0u);
    EXPECT_EQ(recorder.ids(), std::vector<int>{366});
    // One link row for each EDO, against a single accessory record.
    EXPECT_EQ(table("EDOAccessoryFilter").recordCount(), 3);
    EXPECT_EQ(readFile(storedPathOf(id)), QByteArray("pdf"));
    EXPECT_TRUE(QFileInfo(storedPathOf(id)).path().startsWith(
        QFileInfo(DLXEdoAccessories(project.project()).storageFolder()).path()));

    ASSERT_EQ(topLevelTexts(), QStringList{"PDF document"});
    const QTreeWidgetItem *row = panel.tree()->topLevelItem(0)->child(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(0), QStringLiteral("plan"));
    EXPECT_EQ(row->text(1).split(", ").size(), 2); // two floors, each once
    EXPECT_EQ(row->text(2).split(", ").size(), 2); // wall and beam, each once
    // The row just attached becomes the current one.
    EXPECT_EQ(panel.tree()->currentItem(), row);

    // A column keeps the width the user gave it through the refresh of each attach.
    panel.tree()->setColumnWidth(1, 120);
    // Extensions are grouped by exact case, so B.PDF opens a second group beside plan.pdf, and
    // notes opens a third.
    attach(outsideFile("B.PDF", "upper"), {kAccWallEdo});
    attach(outsideFile("notes", "plain"), {kAccWallEdo});
    EXPECT_EQ(topLevelTexts().size(), 3); // .pdf, .PDF and the name without an extension
    EXPECT_EQ(panel.tree()->columnWidth(1), 120);
    panel.resize(620, 260);
    panelstest::savePicture(&panel, QStringLiteral("edo_accessories_panel.png"));
}

TEST_P(AccessoriesFixture, SameNamedFilesBothSurviveAndDeletingOneKeepsTheOther)
{
    const quint64 first = attach(outsideFile("a/plan.pdf", "first"), {kAccWallEdo});
    // Both files are called plan.pdf. The second copy gets a number before its extension, so the
    // first copy is not overwritten.
    const quint64 second = attach(outsideFile("b/plan.pdf", "second"), {kAccBeamEdo});
    ASSERT_NE(storedPathOf(first), storedPathOf(second));
    EXPECT_TRUE(storedPathOf(second).endsWith(QStringLiteral("plan (2).pdf")));
    EXPECT_EQ(readFile(storedPathOf(first)), QByteArray("first"));

    // Taken before the delete, so the later read checks the very file that was there, not whatever
    // the record names afterwards.
    const QString secondPath = storedPathOf(second);
    ASSERT_TRUE(panel.tree()->selectAccessory(first));
    panel.tree()->slotDeleteFile();
    EXPECT_EQ(readFile(secondPath), QByteArray("second"));
    EXPECT_EQ(table("EDOAccessory").recordCount(), 1);
    EXPECT_EQ(table("EDOAccessoryFilter").recordCount(), 1);
    // The remaining accessory of the group becomes current.
    EXPECT_EQ(panel.tree()->currentItem()->text(0), QStringLiteral("plan (2)"));
}

TEST_P(AccessoriesFixture, AFileInTheProjectFolderIsKeptAndSharedCopiesStay)
{
    const quint64 first = attach(outsideFile("plan.pdf", "x"), {kAccWallEdo});
    // The picked file is the first accessory's stored copy, so no further copy is made and two
    // records name one file. Deleting one record must then leave the file to the other.
    const quint64 again = attach(storedPathOf(first), {kAccBeamEdo}); // already stored
    EXPECT_EQ(storedPathOf(again), storedPathOf(first));
    ASSERT_TRUE(panel.tree()->selectAccessory(first));
    panel.tree()->slotDeleteFile();
    EXPECT_TRUE(QFileInfo::exists(storedPathOf(again))); // still named by the other
}

TEST_P(AccessoriesFixture, AnOutsideNameIsNeverDeleted)
{
    const QString precious = outsideFile("precious.txt", "keep");
    recordInPlace(77, precious);
    // This is the file-type row, not the accessory below it. The group holds one accessory, so
    // deleting the row empties the table.
    panel.tree()->setCurrentItem(panel.tree()->topLevelItem(0));
    panel.tree()->slotDeleteFile();
    EXPECT_EQ(table("EDOAccessory").recordCount(), 0);
    EXPECT_EQ(readFile(precious), QByteArray("keep"));
}

// A file of the project itself, picked from its folder by any path, is copied like any other, so
// deleting the accessory takes only that copy; a record naming the project's file in place (an
// older version wrote those) never takes the file with it.
TEST_P(AccessoriesFixture, DeletingAnAccessoryNeverRemovesTheProjectsOwnFile)
{
    const quint64 projectId = project.project()->projectId();
    const QString geo = projectGeoFolderPath(projectId) + "/wall.geo";
    const QString database = projectTemplateCopyPath(projectId);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(geo).path()));
    ASSERT_TRUE(writeFile(geo, "geometry"));
    // The database copy may already exist, and then its real contents are kept and used for the
    // comparison.
    if (!QFileInfo::exists(database))
        ASSERT_TRUE(writeFile(database, "database"));
    const QString link = QDir(outside.path()).filePath("linked.geo");
    // A link outside the project that leads to the geometry file: the picked path looks foreign,
    // but its target is the project's own.
    ASSERT_TRUE(QFile::link(geo, link));
    const QString outsidePlan = outsideFile("plan.pdf", "plan");

    const struct
    {
        const char *name;
        QString picked;
        QString kept; // the file that must outlive the accessory
        bool inPlace;
    } cases[] = {
        {"model geometry", geo, geo, false},
        {"the database copy", database, database, false},
        {"through ..", projectGeoFolderPath(projectId) + "/../geo/wall.geo", geo, false},
        {"through a link", link, geo, false},
        {"geometry recorded in place", geo, geo, true},
        {"a file outside", outsidePlan, outsidePlan, false},
    };
    // Raised by two before use, so the first record gets 502 and its link row 503, and a further
    // record would not collide with them.
    quint64 inPlaceId = 500;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Read before attaching, so damage done by either the attaching or the deleting would show
        // in the last comparison.
        const QByteArray before = readFile(c.kept);
        const quint64 id =
            c.inPlace ? recordInPlace(inPlaceId += 2, c.picked) : attach(c.picked, {kAccWallEdo});
        ASSERT_NE(id, 0u);
        // Must be read while the record exists; the delete below removes it.
        const QString stored = storedPathOf(id);
        if (!c.inPlace) {
            // Canonical paths resolve links and "..", so one file reached by two spellings cannot
            // pass as two files.
            EXPECT_NE(QFileInfo(stored).canonicalFilePath().toStdString(),
                      QFileInfo(c.kept).canonicalFilePath().toStdString());
            EXPECT_EQ(readFile(stored), before);
        }
        ASSERT_TRUE(panel.tree()->selectAccessory(id));
        panel.tree()->slotDeleteFile();
        // Each case leaves the table empty, so the next one starts with no other record that could
        // keep a file alive.
        EXPECT_EQ(table("EDOAccessory").recordCount(), 0);
        EXPECT_EQ(readFile(c.kept), before);
        if (!c.inPlace)
            EXPECT_FALSE(QFileInfo::exists(stored)); // the copy attaching made goes as before
    }
}

// Nothing is current until the user picks a row (the view's own current row on getting the focus
// does not count); deleting then asks, naming the accessories that go.
TEST_P(AccessoriesFixture, DeletingWaitsForAPickedRowAndAsksNamingWhatGoes)
{
    // Two files end in .pdf and one in .PDF, which gives a group of two and a group of one.
    const quint64 plan = attach(outsideFile("plan.pdf", "p"), {kAccWallEdo});
    const quint64 notes = attach(outsideFile("notes.pdf", "n"), {kAccBeamEdo});
    const quint64 upper = attach(outsideFile("upper.PDF", "u"), {kAccUpperWallEdo});
    // Collected up front, because the paths cannot be looked up once the records are gone.
    const QStringList stored{storedPathOf(plan), storedPathOf(notes), storedPathOf(upper)};
    DLXEdoAccessTree *tree = panel.tree();
    // Attaching left a current row; setting the project again clears it, as if the panel had just
    // been opened.
    panel.setProject(project.project());
    EXPECT_EQ(tree->currentItem(), nullptr);
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    // Delivered at once, without the event loop, so the view has handled the focus before the
    // delete is tried.
    QCoreApplication::sendEvent(tree, &focus);
    boxes.setAnswer(QMessageBox::Yes);
    // With no row picked, the action must do nothing at all, not even ask, although the prepared
    // answer is Yes.
    tree->deleteAction()->trigger();
    EXPECT_TRUE(boxes.requests().isEmpty());
    EXPECT_EQ(table("EDOAccessory").recordCount(), 3);

    const QString pdfType = tree->topLevelItem(0)->text(0);
    // The cases build on each other. The refusal leaves all three accessories, the second case
    // removes plan and notes, and the .PDF group then moves up to row 0, where the last case finds
    // upper as child 0.
    const struct
    {
        const char *name;
        int topLevelRow, child; // child -1: the file-type row
        QMessageBox::StandardButton answer;
        QString question;
        QStringList storedLeft;
    } cases[] = {
        {"a file type, refused", 0, -1, QMessageBox::No,
         "Delete all 2 accessories of the type \"" + pdfType +
             "\" and their copies in the project folder?\n\nplan\nnotes",
         stored},
        {"a file type", 0, -1, QMessageBox::Yes,
         "Delete all 2 accessories of the type \"" + pdfType +
             "\" and their copies in the project folder?\n\nplan\nnotes",
         {stored[2]}},
        {"one accessory", 0, 0, QMessageBox::Yes,
         "Delete the accessory \"upper\" and its copy in the project folder?", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTreeWidgetItem *row = tree->topLevelItem(c.topLevelRow);
        ASSERT_NE(row, nullptr);
        tree->setCurrentItem(c.child < 0 ? row : row->child(c.child));
        boxes.setAnswer(c.answer);
        // Requests pile up over the cases, so each case checks that exactly one was added.
        const int asked = boxes.requests().size();
        tree->deleteAction()->trigger();
        ASSERT_EQ(boxes.requests().size(), asked + 1);
        EXPECT_EQ(boxes.requests().last().text, c.question);
        EXPECT_EQ(boxes.requests().last().buttons, QMessageBox::Yes | QMessageBox::No);
        QStringList left;
        // Walks the paths in their original order, so storedLeft must list the survivors in that
        // order too.
        for (const QString &path : stored) {
            if (QFileInfo::exists(path))
                left << path;
        }
        EXPECT_EQ(left, c.storedLeft);
        // Records and copies go together: as many rows remain as files.
        EXPECT_EQ(table("EDOAccessory").recordCount(), c.storedLeft.size());
    }
}

TEST_P(AccessoriesFixture, AFailedCopyRecordsNothing)
{
    // EDOs are selected and a file is picked, so the one message expected below comes from the
    // copy that fails. No record or link row may be left pointing at a file that was not stored.
    EXPECT_EQ(attach(QDir(outside.path()).filePath("missing.pdf"), {kAccWallEdo}), 0u);
    EXPECT_EQ(table("EDOAccessory").recordCount(), 0);
    EXPECT_EQ(table("EDOAccessoryFilter").recordCount(), 0);
    ASSERT_EQ(boxes.requests().size(), 1);
}

TEST_P(AccessoriesFixture, ExportAsksBeforeOverwritingAndOpenNeverRunsAProgram)
{
    const quint64 id = attach(outsideFile("plan.pdf", "content"), {kAccWallEdo});
    panel.tree()->selectAccessory(id);
    // Given without an extension; the export adds that of the accessory, so copy becomes copy.pdf.
    answer = QDir(outside.path()).filePath("copy");
    panel.tree()->slotExport();
    EXPECT_EQ(readFile(answer + ".pdf"), QByteArray("content"));
    EXPECT_EQ(asked.last(), QStringLiteral("*.pdf"));

    // The dialog still answers "copy", while the existing file is copy.pdf. The question about
    // overwriting therefore has to be asked for the name with the extension added, and answering
    // No must leave the old contents.
    writeFile(answer + ".pdf", "older");
    boxes.setAnswer(QMessageBox::No);
    panel.tree()->slotExport();
    EXPECT_EQ(readFile(answer + ".pdf"), QByteArray("older"));
    EXPECT_EQ(boxes.requests().last().title, QStringLiteral("Confirm override"));

    QStringList opened;
    // Replaces the real opener, so the test starts no outside program. The former handler is kept
    // and put back below, before the captured list goes out of scope.
    const DLXAccessoryOpenHandler previous =
        setAccessoryOpenHandler([&](const QString &path) { opened << path; return true; });
    panel.tree()->slotOpenFile();
    const QString script = outsideFile("run.sh", "#!/bin/sh\n");
    // Adds the owner's execute right to those the file has, which makes it a program where the
    // platform goes by permissions.
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    EXPECT_FALSE(openAccessoryFile(script));
    setAccessoryOpenHandler(previous);
    // Just the PDF is listed, so the script was refused before the handler was reached.
    EXPECT_EQ(opened, QStringList{QFileInfo(storedPathOf(id)).absoluteFilePath()});
}

TEST_P(AccessoriesFixture, PickingAnAccessoryRestoresItsViewAndSelectsItsEdos)
{
    const quint64 id = attach(outsideFile("plan.pdf", "x"), {kAccWallEdo, kAccBeamEdo});
    recorder.commands.clear();
    // Without a recorded view, the selection is sent alone, and 362 carries the accessory's EDOs
    // in the order they were attached.
    panel.DoAccessorySelected(id); // no view recorded
    EXPECT_EQ(recorder.ids(), (std::vector<int>{292, 362, 290}));
    EXPECT_EQ(recorder.commands[1].second, (std::vector<quint64>{kAccWallEdo, kAccBeamEdo}));

    TVQRecord record = table("EDOAccessory").recordByUniqueId(id);
    // With LoaderType 1 and the rows added below, the same pick first sends 4357, 279 and 281 to
    // restore the view, and then the three selection commands.
    record.setAsInteger("LoaderType", 1);
    TVQTable loaded = table("AccessoryFloorElementType");
    // Three rows for two floors: the first floor should arrive with wall and beam, the second with
    // wall alone.
    for (const auto &[floor, type] : {std::pair<quint64, int>{kFirstFloor, kWall},
                                      {kFirstFloor, kBeam}, {kSecondFloor, kWall}}) {
        TVQRecord row = loaded.newRecord();
        row.setAsUInt64("AccessID", id);
        row.setAsUInt64("FloorID", floor);
        row.setAsInteger("ElementTypeID", type);
        loaded.appendRecord(row);
    }
    QHash<quint64, QVector<quint64>> floorsSeen;
    recorder.onCommand = [&](int commandId, const std::vector<quint64> &params) {
        // The parameter refers to an object that lives only while the command is delivered, so the
        // map is copied here and examined later.
        if (commandId == 281)
            floorsSeen = *busObject<QHash<quint64, QVector<quint64>>>(params.at(0));
    };
    recorder.commands.clear();
    panel.tree()->selectAccessory(id);
    // Called directly, in place of a click on the first column. The list below covers this call
    // and the selecting before it, so together they must restore the view just once.
    panel.tree()->ResponseSelectAccessory(panel.tree()->currentItem(), 0);
    EXPECT_EQ(recorder.ids(), (std::vector<int>{4357, 279, 281, 292, 362, 290}));
    EXPECT_EQ(floorsSeen.value(kFirstFloor), (QVector<quint64>{quint64(kWall), quint64(kBeam)}));
    EXPECT_EQ(floorsSeen.value(kSecondFloor), QVector<quint64>{quint64(kWall)});

    recorder.commands.clear();
    // An unknown id must send nothing, not even the commands that go out without a recorded view.
    panel.DoAccessorySelected(424242); // no such accessory
    EXPECT_TRUE(recorder.commands.empty());
}

TEST_P(AccessoriesFixture, TheUIFactoryOfKind20MakesTheAccessoryPanel)
{
    // Must come first, since createByKind depends on the registered factories.
    registerPanelsUIFactories();
    QWidget parent;
    // The panel becomes a child of parent, which deletes it at the end of the test.
    QWidget *made = DLXUIFactory::createByKind(&parent, &dispatcher, EdoAccessWidgetKind);
    auto *accessories = qobject_cast<DLXEdoAccessWidget *>(made);
    ASSERT_NE(accessories, nullptr);
    EXPECT_EQ(accessories->parent(), &parent);
    EXPECT_EQ(accessories->dispatcher(), &dispatcher);
}

// The TEST_P bodies run only through this instantiation, which supplies the lifecycle that the
// fixture hands to its project.
INSTANTIATE_OVER_LIFECYCLES(AccessoriesFixture);
