// The viewpoint window over a project from the generated template: its tree, check marks,
// saving, deleting and renaming, the remark, drags, the bus ids it answers, the XML exchange file
// and a picture of the window.
#include "DLXCommonCtrlRegistration.h"
#include "DLXCustomUIEvent.h"
#include "DLXProject.h"
#include "DLXRedLinesToolBar.h"
#include "DLXViewPointExporter.h"
#include "DLXViewPointManageWindow.h"
#include "DLXViewPointRemarkEdit.h"
#include "DLXViewPointTree.h"
#include "ExportReaders.h"
#include "OverLifecycles.h"
#include "ScratchHome.h"
#include "TVQTable.h"
#include "ViewPointTestSupport.h"
#include "XKQDialogs.h"
#include "XKQMessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace viewpointtest {
namespace {

// Works the viewpoint window the way a user does and checks what follows in the tree, in the
// store's tables, on the bus and in exported files. The fixture seeds two folders and four
// viewpoints, reopens the project if the parameter says so, and only then builds the window, so
// the window sees one project throughout. Message boxes go to a handler that notes their text and
// returns a preset answer. Folder removal, file names and PDF pages are tested through static
// functions, without the fixture or a project.
const QString kCamera = QStringLiteral(
    "0 0.000000 0.000000 0.000000 1.000000 0.000000 0.000000 0.000000 0.000000 1.000000 "
    "0.523599 1000.000000");

// The message an export throws; empty when it completes.
QString exportError(const std::function<void()> &run)
{
    // Turns the exception into text so that a case can look for the name of what failed. Something
    // thrown that is not a std::exception passes through and fails the test.
    try {
        run();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}

QString picturePath(const QString &name)
{
    // The folder lies beside the program's own folder, not in the current working folder, and is
    // made on first use; making "." creates the folder itself with its parents.
    QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/../pictures"));
    dir.mkpath(QStringLiteral("."));
    return dir.absoluteFilePath(name + QStringLiteral(".png"));
}

class ViewPointWindowTest : public ::testing::TestWithParam<businesstest::ProjectLifecycle>
{
protected:
    void SetUp() override
    {
        m_data.addFolder(1, QStringLiteral("Ground floor"));
        m_data.addFolder(2, QStringLiteral("Roof"));
        m_data.addViewPoint(11, QStringLiteral("Entrance"), 1, kCamera);
        m_data.addViewPoint(12, QStringLiteral("Stairs"), 1, kCamera);
        m_data.addViewPoint(13, QStringLiteral("Plant room"), 2, kCamera);
        m_data.addViewPoint(14, QStringLiteral("Overview"), 0, kCamera);
        // Comes after the seeding and before the window exists, so the reopened variant shows data
        // read back from the project and the window never holds the earlier one.
        if (GetParam() == businesstest::ProjectLifecycle::Reopened)
            m_data.reopen();
        m_window = std::make_unique<DLXViewPointManageWindow>(nullptr, m_data.dispatcher());
        m_window->setProject(m_data.project());
        m_window->refreshTree();
        m_tree = m_window->tree();
        // The handler refers to this fixture, so it must not outlive it. The previous one is kept
        // here and put back when the case ends.
        m_previousHandler = setMessageBoxHandler([this](const XKQMessageBoxRequest &request) {
            m_boxes << request.text;
            return int(m_answer);
        });
    }
    void TearDown() override { setMessageBoxHandler(m_previousHandler); }

    // Finds an item at any depth by its exact text, or gives null. Rebuilding the tree replaces
    // its items, so look an item up again instead of keeping the pointer.
    QTreeWidgetItem *item(const QString &name) const
    {
        const QList<QTreeWidgetItem *> found =
            m_tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Lists direct children only, in the order shown, so a folder's viewpoints do not appear among
    // the root's entries.
    QStringList texts(QTreeWidgetItem *parent) const
    {
        QStringList result;
        for (int i = 0; i < parent->childCount(); ++i)
            result << parent->child(i)->text(0);
        return result;
    }
    // Sends a command without parameters over the same dispatcher the window was given, as another
    // part of the program would.
    void send(int commandId)
    {
        DLXCustomUIEvent event;
        event.setCommandId(commandId);
        m_data.dispatcher()->dispatch(&event);
    }

    // Declared before the window, which takes its dispatcher and project, so it is built first and
    // destroyed last.
    ViewPointProject m_data;
    std::unique_ptr<DLXViewPointManageWindow> m_window;
    DLXViewPointTree *m_tree = nullptr;
    XKQMessageBoxHandler m_previousHandler;
    QStringList m_boxes;
    // Questions are answered with Yes unless a case changes this first.
    QMessageBox::StandardButton m_answer = QMessageBox::Yes;
};

TEST_P(ViewPointWindowTest, TheTreeShowsFoldersThenLooseViewPointsAndCarriesChecks)
{
    QTreeWidgetItem *root = m_tree->rootItem();
    ASSERT_EQ(m_tree->topLevelItemCount(), 1);
    EXPECT_EQ(root->text(0), "All");
    // "Overview" is in no folder and comes after both folders, although it would sort before
    // "Roof".
    EXPECT_EQ(texts(root), (QStringList{"Ground floor", "Roof", "Overview"}));
    EXPECT_EQ(texts(item("Ground floor")), (QStringList{"Entrance", "Stairs"}));

    // A check on the root goes down to the viewpoints. Removing one then goes back up: the folder
    // and the root both become partial, while the other viewpoints stay checked.
    root->setCheckState(0, Qt::Checked);
    EXPECT_EQ(item("Stairs")->checkState(0), Qt::Checked);
    item("Stairs")->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(item("Ground floor")->checkState(0), Qt::PartiallyChecked);
    EXPECT_EQ(root->checkState(0), Qt::PartiallyChecked);
    // Only viewpoints are listed, without their folders: 12 was unchecked, which leaves 11, 13 and
    // 14.
    EXPECT_EQ(m_tree->checkedViewPoints(), (QList<GOBJECTID>{11, 13, 14}));
}

TEST_P(ViewPointWindowTest, SavingGoesIntoTheSelectedViewPointsFolderAndRestoresIt)
{
    m_tree->setCurrentItem(item("Stairs"));
    // Selecting "Stairs" restores it and sends commands of its own, so they are dropped before the
    // save is observed.
    m_data.receiver().heard.clear();
    m_tree->DoSaveViewPoint();
    EXPECT_EQ(texts(item("Ground floor")), (QStringList{"Entrance", "Stairs", "ViewPoint1"}));
    EXPECT_EQ(m_tree->currentItem()->text(0), "ViewPoint1");
    // 337 and 320 come from the save. 336 and 321 come from restoring the new viewpoint, which the
    // tree selects once it is saved.
    EXPECT_EQ(m_data.receiver().commandIds(), (std::vector<int>{337, 320, 336, 321}));

    // A camera move after a restore clears the selection; a move during one does not.
    send(4101);
    EXPECT_TRUE(m_tree->selectedItems().isEmpty());
    // Adds an item under another prefix and makes it current. It gets number 1 because numbers are
    // counted for each prefix on its own, whatever "ViewPoint1" already uses.
    send(4100);
    EXPECT_EQ(m_tree->currentItem()->text(0), "Measurement1");
}

TEST_P(ViewPointWindowTest, DeletingAsksAndReportsTheIdsBeforeTheRecordsGo)
{
    m_tree->setCurrentItem(m_tree->rootItem());
    m_tree->DoDelete();
    EXPECT_TRUE(m_boxes.isEmpty()); // the root is no folder of its own

    m_tree->setCurrentItem(item("Ground floor"));
    m_answer = QMessageBox::No;
    m_tree->DoDelete();
    // The answer was No, so the folder must still be there. The assertion also guards the next
    // step, which deletes it for good.
    ASSERT_NE(item("Ground floor"), nullptr);
    m_answer = QMessageBox::Yes;
    // Emptied so that the first command heard is the one the deletion sends.
    m_data.receiver().heard.clear();
    m_tree->DoDelete();
    EXPECT_EQ(item("Ground floor"), nullptr);
    ASSERT_FALSE(m_data.receiver().heard.empty());
    EXPECT_EQ(m_data.receiver().heard[0].commandId, 322);
    // The ids are those of the viewpoints in the folder, not the id of the folder itself.
    EXPECT_EQ(m_data.receiver().heard[0].params, (std::vector<quint64>{11, 12}));
    EXPECT_EQ(
        m_boxes.last(),
        "If you delete this folder, all ViewPoints in this folder will be deleted. Are you sure?");
    // Four viewpoints were seeded and the two in the folder went with it.
    EXPECT_EQ(m_data.project()->table(QStringLiteral("ViewPoint")).recordCount(), 2);
}

TEST_P(ViewPointWindowTest, ARepeatedOrEmptyNameComesBack)
{
    QTreeWidgetItem *stairs = item("Stairs");
    m_tree->setCurrentItem(stairs);
    // Setting the text of an item has the same effect as finishing an edit in the tree: the window
    // checks the name and either stores it or puts the old one back. "Plant room" is in the other
    // folder and still counts as taken.
    stairs->setText(0, QStringLiteral("Plant room"));
    EXPECT_EQ(m_boxes, QStringList{"This is a repeated Viewpoint name, please rename!"});
    EXPECT_EQ(stairs->text(0), "Stairs");
    stairs->setText(0, QString());
    EXPECT_EQ(stairs->text(0), "Stairs");
    stairs->setText(0, QStringLiteral("Landing"));
    // Read from the store, since the item's text alone would not show that the rename was written.
    EXPECT_EQ(m_window->store().viewPointName(12), "Landing");
}

TEST_P(ViewPointWindowTest, APendingRemarkIsWrittenBeforeTheEditorMovesOnOrTheProjectSaves)
{
    m_tree->setCurrentItem(item("Entrance"));
    DLXViewPointRemarkEdit *remark = m_window->remarkEdit();
    ASSERT_TRUE(remark->isEnabled());
    // Typing alone leaves the text pending. Selecting another viewpoint must write it to 11, the
    // one it was typed for, before the editor shows the empty remark of 12.
    remark->setPlainText(QStringLiteral("Check the door swing"));
    m_tree->setCurrentItem(item("Stairs"));
    EXPECT_EQ(m_window->store().viewPointRemark(11), "Check the door swing");
    EXPECT_EQ(remark->toPlainText(), QString());

    remark->setPlainText(QStringLiteral("Handrail height"));
    QString name;
    // Saving the last viewpoint does not change the selection, yet it too must write the pending
    // text, here to 12.
    m_window->saveViewPoint(0, name, QStringLiteral("ViewPoint"), true);
    EXPECT_EQ(m_window->store().viewPointRemark(12), "Handrail height");
}

// Sorting rebuilds the tree with nothing selected: the remark editor keeps the text typed for
// the viewpoint it showed and then shows none.
TEST_P(ViewPointWindowTest, SortingLeavesNoViewpointInTheRemarkEditor)
{
    m_tree->setCurrentItem(item("Entrance"));
    DLXViewPointRemarkEdit *remark = m_window->remarkEdit();
    ASSERT_TRUE(remark->isEnabled());
    remark->setPlainText(QStringLiteral("Check the door swing"));
    m_tree->DoSort();
    EXPECT_TRUE(m_tree->selectedItems().isEmpty());
    // Disabled and emptied, the editor cannot take text that would end up in the viewpoint it
    // showed before.
    EXPECT_FALSE(remark->isEnabled());
    EXPECT_EQ(remark->toPlainText(), QString());
    EXPECT_EQ(m_window->store().viewPointRemark(11), "Check the door swing");
}

TEST_P(ViewPointWindowTest, OnlyTheTreesOwnItemsCanBeDropped)
{
    QMimeData mime;
    mime.setText(QStringLiteral("outside"));
    // The event carries plain text and does not come from a drag that the tree began. It is sent
    // to the viewport because that is where an item view receives its drags.
    QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_tree->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_P(ViewPointWindowTest, TheXmlFileKeepsFoldersCamerasAndRemarks)
{
    // The text contains characters that XML must escape, so it returns unchanged only if writing
    // and reading both handle them.
    m_window->store().setViewPointRemark(13, QStringLiteral("Fans & <ducts>"));
    QString name;
    m_window->saveViewPoint(0, name, QStringLiteral("ViewPoint"), true); // not exported
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("viewpoints.xml"));
    ASSERT_TRUE(m_window->exportViewPointsToXml(file));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray xml = written.readAll();
    EXPECT_FALSE(xml.contains("ViewPoint0"));
    EXPECT_TRUE(xml.contains("<folder Name=\"Roof\">"));

    // A damaged file changes nothing.
    const QString damaged = dir.filePath(QStringLiteral("damaged.xml"));
    QFile broken(damaged);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Half of the file leaves elements open, so it is not well-formed. The import has to find that
    // out before it touches the project.
    broken.write(xml.left(xml.size() / 2));
    broken.close();
    QString error;
    EXPECT_FALSE(m_window->importViewPointsFromXml(damaged, &error));
    EXPECT_FALSE(error.isEmpty());
    // The four seeded viewpoints and the last viewpoint saved above.
    EXPECT_EQ(m_data.project()->table(QStringLiteral("ViewPoint")).recordCount(), 5);

    // Added after the export, so the file does not know it. An import replaces the viewpoints
    // instead of merging them, and this one must go together with its floor row.
    m_data.addViewPoint(15, QStringLiteral("Dropped by the import"), 0, kCamera);
    m_data.addRow(QStringLiteral("ViewPointFloorElementType"), 15, "FloorID", 10, "ElementTypeID",
                  1);
    ASSERT_TRUE(m_window->importViewPointsFromXml(file, &error));
    m_window->refreshTree();
    EXPECT_EQ(texts(m_tree->rootItem()), (QStringList{"Ground floor", "Roof", "Overview"}));
    EXPECT_EQ(texts(item("Ground floor")), (QStringList{"Entrance", "Stairs"}));
    const GOBJECTID plantRoom = DLXViewPointTree::itemId(item("Plant room"));
    // The import makes new records, so an id from before it no longer finds the viewpoint. The id
    // is taken from the tree instead.
    EXPECT_NE(plantRoom, 13u);
    EXPECT_EQ(m_window->store().viewPointRemark(plantRoom), "Fans & <ducts>");
    EXPECT_EQ(m_window->store().viewPointCamera(plantRoom), kCamera);
    EXPECT_EQ(m_data.project()->table(QStringLiteral("ViewPointFloorElementType")).recordCount(),
              0);
    // The last viewpoint is not in the file, yet it must survive an import that replaces the
    // others.
    EXPECT_NE(m_window->store().lastViewPointId(), 0u);
    EXPECT_EQ(m_window->store().groupOfViewPoint(DLXViewPointTree::itemId(item("Overview"))), 0u);
}

TEST_P(ViewPointWindowTest, TheXmlFileHoldsOnlyWhatXmlAllows)
{
    const QString pair = QString::fromUtf8("\xF0\x9F\x8F\xA0"); // U+1F3E0, a surrogate pair
    // Half of a surrogate pair is no character and cannot be written to XML, whereas the complete
    // pair above has to come through.
    const QChar lone(0xD800);
    QString name;
    m_window->store().renameGroup(1, QStringLiteral("Ground\x01 floor\x1F") + lone, name);
    m_window->store().renameViewPoint(11, QStringLiteral("Entrance\x0B") + pair, name);
    // XML 1.0 allows the tab, the line feed and 0x7F, and these stay. 0x02, 0xFFFF and 0xFFFE are
    // not allowed and are left out, while the text around them is kept.
    m_window->store().setViewPointRemark(11, QStringLiteral("Tab\there\nnext line\x02\x7F") +
                                                 QChar(0xFFFF) + QChar(0xFFFE));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("viewpoints.xml"));
    ASSERT_TRUE(m_window->exportViewPointsToXml(file));
    // Another reader than the program's own import confirms that the file is valid, so an export
    // and import that share a mistake would not pass.
    EXPECT_EQ(xmlReaderError(file), QString());

    QString error;
    ASSERT_TRUE(m_window->importViewPointsFromXml(file, &error)) << error.toStdString();
    m_window->refreshTree();
    ASSERT_NE(item(QStringLiteral("Ground floor")), nullptr);
    QTreeWidgetItem *entrance = item(QStringLiteral("Entrance") + pair);
    ASSERT_NE(entrance, nullptr);
    EXPECT_EQ(m_window->store().viewPointRemark(DLXViewPointTree::itemId(entrance)),
              QStringLiteral("Tab\there\nnext line\x7F"));
}

// Each picture of an export is taken after a restore as a selection in the tree makes it: a
// viewpoint with a camera switches the red-lines tool bar on, one without leaves it as it was.
TEST_P(ViewPointWindowTest, ACaptureRestoresTheViewPointAsASelectionDoes)
{
    registerCommonCtrlUIFactories();
    // A window of its own, built after the factories are registered; the fixture's window was made
    // before that call.
    DLXViewPointManageWindow window(nullptr, m_data.dispatcher());
    window.setProject(m_data.project());
    auto *redLines = window.findChild<DLXRedLinesToolBar *>();
    ASSERT_NE(redLines, nullptr);
    m_data.addViewPoint(15, QStringLiteral("No camera"));
    ASSERT_FALSE(redLines->isEnabled());

    int width = 0, height = 0;
    const QString picture = QStringLiteral("/nowhere/p.png");
    m_data.receiver().heard.clear();
    EXPECT_TRUE(window.restoreAndCapture(15, &width, &height, picture));
    // Without a camera there is nothing to restore, so only the capture itself is sent.
    EXPECT_EQ(m_data.receiver().commandIds(), std::vector<int>{361});
    EXPECT_FALSE(redLines->isEnabled());

    m_data.receiver().heard.clear();
    EXPECT_TRUE(window.restoreAndCapture(12, &width, &height, picture));
    // The restore has to come before the capture, or the picture would show the view from before.
    EXPECT_EQ(m_data.receiver().commandIds(), (std::vector<int>{336, 321, 361}));
    EXPECT_TRUE(redLines->isEnabled());

    // A viewpoint that is gone is neither restored nor captured.
    window.DoViewPointDeleted({12});
    m_data.receiver().heard.clear();
    EXPECT_FALSE(window.restoreAndCapture(99, &width, &height, picture));
    EXPECT_TRUE(m_data.receiver().heard.empty());
    EXPECT_FALSE(redLines->isEnabled());
}

TEST_P(ViewPointWindowTest, ExportsStopWithAnErrorThatNamesWhatFailed)
{
    QTemporaryDir dir;
    // A capture that restores but writes no picture, as when the file cannot be written.
    DLXViewPointExporter silent(m_window->store(),
                                [](GOBJECTID, int *width, int *height, const QString &) {
                                    *width = 640;
                                    *height = 480;
                                    // Claims success with a plausible size but leaves no file, so
                                    // the exporter has to look for the picture itself instead of
                                    // relying on the answer.
                                    return true;
                                });
    // The name given for the pictures becomes a folder: "p.jpg" leads to "p", and the pictures in
    // it are named after the folder and the viewpoint, with the ending png.
    const QString stairsPicture = dir.filePath(QStringLiteral("p/Ground floor-Stairs.png"));
    EXPECT_EQ(
        exportError([&] { silent.exportPictures({12}, dir.filePath(QStringLiteral("p.jpg"))); }),
        QStringLiteral("The picture of the viewpoint \"Ground floor-Stairs\" could not be "
                       "written to \"%1\".")
            .arg(QDir::toNativeSeparators(stairsPicture)));
    EXPECT_TRUE(exportError([&] {
                    silent.exportHtml({12}, dir.filePath(QStringLiteral("p.html")),
                                      dir.filePath(QStringLiteral("missing.tpl")));
                }).contains(QStringLiteral("missing.tpl")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("p.html"))));

    // A PDF that cannot be saved where it is asked for.
    DLXViewPointExporter::Entry entry;
    entry.name = QStringLiteral("Overview");
    entry.picture = dir.filePath(QStringLiteral("overview.png"));
    QImage(64, 48, QImage::Format_RGB32).save(entry.picture);
    // A folder already has the name the PDF should get, so the file cannot be written there.
    QDir(dir.path()).mkdir(QStringLiteral("taken.pdf"));
    EXPECT_FALSE(exportError([&] {
                     DLXViewPointExporter::writePdf({entry},
                                                    dir.filePath(QStringLiteral("taken.pdf")));
                 }).isEmpty());
    // Names no file system takes, a leading dot and repeats.
    QSet<QString> taken;
    // The leading dot, the colon and the backslash each become an underscore.
    EXPECT_EQ(DLXViewPointExporter::safeFileName(QStringLiteral(".a:b\\t"), taken), "_a_b_t");
    // Differs from the name before only in capitals, which counts as a repeat because some file
    // systems treat the two as the same file. An empty name becomes a single underscore.
    EXPECT_EQ(DLXViewPointExporter::safeFileName(QStringLiteral("_A_B_T"), taken), "_A_B_T (2)");
    EXPECT_EQ(DLXViewPointExporter::safeFileName(QString(), taken), "_");
}

// On a first run nothing remembers an export folder: both export pickers start in the user's
// documents folder, or the home folder without one, never in the program's working folder.
TEST_P(ViewPointWindowTest, AFirstExportStartsInTheUsersDocuments)
{
    // Checks every viewpoint, so that the exports have something to write and get as far as asking
    // for a file.
    m_tree->rootItem()->setCheckState(0, Qt::Checked);
    for (const ScratchHome::Documents documents :
         {ScratchHome::WithDocuments, ScratchHome::WithoutDocuments}) {
        const ScratchHome home(documents);
        const QString expected =
            documents == ScratchHome::WithDocuments ? home.documentsPath() : home.path();
        QStringList asked;
        XKQDialogAnswers answers;
        answers.onFileDialog([&asked](const XKQFileDialogRequest &request) {
            asked << request.directory;
            // An empty list is a cancelled dialog. Nothing is exported and no folder is
            // remembered, so the second picker starts in the same place as the first.
            return QStringList();
        });
        m_window->ExportViewPointsToPDF();
        m_window->ExportViewPointsToHtml();
        EXPECT_EQ(asked, QStringList({expected, expected}));
    }
}

// A failed export takes away what it wrote: the picture folder it made, or its pictures from a
// folder that was there before.
TEST_P(ViewPointWindowTest, AFailedExportLeavesNothingOfItsOwnBehind)
{
    QTemporaryDir dir;
    // Writes the first picture and cannot restore the second.
    int taken = 0;
    DLXViewPointExporter halfway(
        m_window->store(), [&taken](GOBJECTID, int *width, int *height, const QString &path) {
            *width = 64;
            *height = 48;
            // The count decides before the picture is saved: the first call writes a file, the
            // second returns false and writes none. This leaves one picture behind for the
            // exporter to clear away.
            return ++taken == 1 && QImage(64, 48, QImage::Format_RGB32).save(path);
        });
    const QString page = dir.filePath(QStringLiteral("page.tpl"));
    QFile pageTemplate(page);
    ASSERT_TRUE(pageTemplate.open(QIODevice::WriteOnly));
    pageTemplate.write("{{#LOOP_VIEW_POINTS}}{{NAME}}{{/LOOP_VIEW_POINTS}}");
    pageTemplate.close();
    QDir(dir.path()).mkpath(QStringLiteral("kept"));
    QFile mine(dir.filePath(QStringLiteral("kept/mine.txt")));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.close();
    const struct
    {
        const char *name;
        std::function<void()> run;
        const char *folder;
        // An empty list here also means that the folder itself must be gone, as the loop below
        // checks.
        QStringList left; // the folder's files afterwards; none: no folder
    } failures[] = {
        {"pictures",
         [&] {
             halfway.exportPictures({11, 12}, dir.filePath(QStringLiteral("q.jpg")));
         },
         "q",
         {}},
        {"page",
         [&] {
             halfway.exportHtml({11, 12}, dir.filePath(QStringLiteral("q.html")), page);
         },
         "q_files",
         {}},
        {"pictures into a folder of the user's",
         [&] {
             halfway.exportPictures({11, 12}, dir.filePath(QStringLiteral("kept.jpg")));
         },
         "kept",
         {QStringLiteral("mine.txt")}},
    };
    for (const auto &failure : failures) {
        SCOPED_TRACE(failure.name);
        // Each export needs its first capture to succeed. With the count left over from the one
        // before, it would fail at once and there would be nothing to clean up.
        taken = 0;
        // "Ground floor-Stairs" is the second viewpoint, so the export did fail after the first
        // picture was written.
        EXPECT_TRUE(exportError(failure.run).contains(QStringLiteral("Ground floor-Stairs")));
        const QDir folder(dir.filePath(QLatin1String(failure.folder)));
        // Folders the export made are removed, while "kept" was there before and stays with the
        // user's own file and nothing else.
        EXPECT_EQ(folder.exists(), !failure.left.isEmpty());
        EXPECT_EQ(folder.entryList(QDir::Files), failure.left);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("q.html"))));
}

TEST(ViewPointFolderTree, RemovingAFolderTakesEverythingInItOrSaysWhatStays)
{
    QTemporaryDir scratch;
    const QString tree = scratch.filePath("plan");
    // Nested and hidden folders, with hidden files in both below: directory listings leave hidden
    // entries out unless asked for them, and a folder that still holds one cannot be removed.
    for (const QString &folder : {QString("plan/a/b"), QString("plan/.hidden")})
        ASSERT_TRUE(QDir(scratch.path()).mkpath(folder));
    for (const QString &file : {QString("plan/1.png"), QString("plan/a/b/2.png"),
                                QString("plan/.hidden/.3"), QString("plan/a/.4")}) {
        QFile made(scratch.filePath(file));
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(DLXViewPointManageWindow::removeFolderTree(tree));
    EXPECT_FALSE(QFileInfo::exists(tree));
    EXPECT_TRUE(DLXViewPointManageWindow::removeFolderTree(tree)); // nothing left to remove

    // A link to a folder outside goes, and what it points to stays.
    ASSERT_TRUE(QDir(scratch.path()).mkpath("outside"));
    QFile kept(scratch.filePath("outside/kept.png"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    ASSERT_TRUE(QDir(scratch.path()).mkpath("linked"));
    // Following the link would empty the folder outside, so the link has to be removed as an entry
    // of its own.
    ASSERT_TRUE(QFile::link(scratch.filePath("outside"), scratch.filePath("linked/out")));
    EXPECT_TRUE(DLXViewPointManageWindow::removeFolderTree(scratch.filePath("linked")));
    EXPECT_FALSE(QFileInfo::exists(scratch.filePath("linked")));
    EXPECT_TRUE(kept.exists());

#ifdef Q_OS_UNIX
    // Only folders and plain files are taken: a pipe stays, and so does its folder.
    ASSERT_TRUE(QDir(scratch.path()).mkpath("piped"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(scratch.filePath("piped/p")).constData(), 0600), 0);
    // The answer is false as soon as something is left, so the caller learns that the folder is
    // still there.
    EXPECT_FALSE(DLXViewPointManageWindow::removeFolderTree(scratch.filePath("piped")));
    EXPECT_TRUE(QFileInfo::exists(scratch.filePath("piped/p")));
#endif
}

// Names cut to a file name of 255 bytes with ".png", never inside a character, and still unique.
TEST(ViewPointFileNames, LongNamesAreCutToAFileNameAndKeepTheirNumber)
{
    const QString chinese = QString(100, QChar(0x7acb));                      // 300 bytes
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8F\xA0").repeated(70); // 280 bytes
    // ".png" leaves 251 bytes for the name, and " (2)" takes four of those, leaving 247. The
    // Chinese character has three bytes: 83 of them make 249 and fit, 84 would make 252, and with
    // a number 82 remain. The emoji has four bytes and two UTF-16 units: "a" and 62 of them make
    // 249 bytes, and those 62 are the 124 units taken here.
    const struct
    {
        QString name;
        QString expected;
    } cases[] = {
        {QString(300, QLatin1Char('a')), QString(251, QLatin1Char('a'))},
        {QString(300, QLatin1Char('A')), QString(247, QLatin1Char('A')) + QStringLiteral(" (2)")},
        {chinese, QString(83, QChar(0x7acb))},
        {chinese + QStringLiteral("x"), QString(82, QChar(0x7acb)) + QStringLiteral(" (2)")},
        {chinese + QStringLiteral("y"), QString(82, QChar(0x7acb)) + QStringLiteral(" (3)")},
        {QStringLiteral("a") + emoji, QStringLiteral("a") + emoji.left(124)},
    };
    // Kept across the cases, so their order matters: the capital letters get " (2)" because of the
    // small ones before them, and the names ending in x and y are cut to the same text as the
    // first Chinese name.
    QSet<QString> taken;
    for (const auto &c : cases) {
        const QString cut = DLXViewPointExporter::safeFileName(c.name, taken);
        EXPECT_EQ(cut, c.expected) << cut.size();
        EXPECT_LE(QFile::encodeName(cut + QStringLiteral(".png")).size(), 255);
    }
}

// The PDF's pages: every picture two thirds of the page width less 20 wide, with the aspect of
// the last picture, 200 device pixels under its name's base line; the second name's base line
// 350 plus the picture height under the first's, a tall picture made smaller for both to stay on
// the page. Read back from poppler's drawing.
TEST(ViewPointPdf, ThePagesSecondPictureFollowsTheFirst)
{
    // Used only for measuring. The expected positions hold as long as the PDF is written with the
    // same resolution, page size and margins.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
    const int pw = paint.width(), ph = paint.height();
    constexpr int kDpi = 144;
    // Converts device pixels of the printer to pixels of the page image. At 1200 dots per inch the
    // factor is 0.12, so 200 device pixels become 24.
    const double toPage = double(kDpi) / printer.resolution();
    // The drawing starts below the top margin, given here in points of 1/72 inch: 10 mm are about
    // 28.3 points, or 57 pixels of the image.
    const double top = printer.pageLayout().paintRect(QPageLayout::Point).top() * kDpi / 72;
    // For a usable width of 920 the first picture is 600 wide and 600 * 480 / 640 = 450 high. At
    // that width the tall one would be 3200 high, so its height comes from the page instead: two
    // pictures plus 350 and 200 fill the page height exactly.
    const struct
    {
        QSize picture;
        int height; // of each picture, in device pixels
    } cases[] = {
        {{640, 480}, (pw - 20) * 480 * 2 / 3 / 640},
        {{300, 1600}, (ph - 350 - 200) / 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.picture.height());
        QTemporaryDir dir;
        QList<DLXViewPointExporter::Entry> entries;
        // Two plain colours, so that each picture can be found on the drawn page by its pixels
        // alone.
        for (const Qt::GlobalColor colour : {Qt::red, Qt::blue}) {
            DLXViewPointExporter::Entry entry;
            entry.name = QStringLiteral("View %1").arg(entries.size() + 1);
            entry.picture = dir.filePath(entry.name + QStringLiteral(".png"));
            QImage picture(c.picture, QImage::Format_RGB32);
            picture.fill(colour);
            ASSERT_TRUE(picture.save(entry.picture));
            entries << entry;
        }
        const QString pdf = dir.filePath(QStringLiteral("views.pdf"));
        DLXViewPointExporter::writePdf(entries, pdf);
        // Draws one page to "page.png"; the single-file option keeps the page number out of the
        // file name.
        runReader(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(kDpi),
                   QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))});
        const QImage page(dir.filePath(QStringLiteral("page.png")));
        ASSERT_FALSE(page.isNull());
        // The first and last rows where the picture of that colour is drawn.
        const auto rows = [&page](const std::function<bool(QRgb)> &isColour) {
            int first = -1, last = -1;
            for (int y = 0; y < page.height(); ++y)
                for (int x = 0; x < page.width(); ++x)
                    if (isColour(page.pixel(x, y))) {
                        last = y;
                        first = first < 0 ? y : first;
                        break;
                    }
            return std::make_pair(first, last);
        };
        // The limits leave room for slight changes of colour in drawing but shut out the white
        // page, the black text and the other picture.
        const auto red =
            rows([](QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; });
        const auto blue =
            rows([](QRgb p) { return qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60; });
        const int h = c.height;
        EXPECT_NEAR(red.first, top + 200 * toPage, 2);
        EXPECT_NEAR(red.second, top + (200 + h) * toPage, 2);
        // The second base line is h + 350 below the first, and its picture begins another 200
        // below that. The first picture has the same sum without h + 350.
        EXPECT_NEAR(blue.first, top + (h + 350 + 200) * toPage, 2);
        EXPECT_NEAR(blue.second, top + (2 * h + 350 + 200) * toPage, 2);
        // Even the tall pictures must end within the printable height, with one pixel allowed for
        // rounding.
        EXPECT_LE(blue.second, top + ph * toPage + 1);
    }
}

TEST_P(ViewPointWindowTest, PictureOfTheWindow)
{
    m_tree->rootItem()->setCheckState(0, Qt::Checked);
    // Leaves a partly checked folder and root beside fully checked items, so the picture shows all
    // three states.
    item("Stairs")->setCheckState(0, Qt::Unchecked);
    m_window->store().setViewPointRemark(11,
                                         QStringLiteral("Check the door swing at the entrance."));
    m_tree->setCurrentItem(item("Entrance"));
    m_window->resize(280, 420);
    m_window->show();
    // A window that is not yet on screen may not have its final layout; the events still waiting
    // are handled as well before the picture is taken.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    QCoreApplication::processEvents();
    const QImage picture = m_window->grab().toImage();
    // Checks only that the picture could be saved. Its look is not compared with anything.
    EXPECT_TRUE(picture.save(picturePath(QStringLiteral("viewpoint-window"))));
}

INSTANTIATE_OVER_LIFECYCLES(ViewPointWindowTest);

} // namespace
} // namespace viewpointtest
