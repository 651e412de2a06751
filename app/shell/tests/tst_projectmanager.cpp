/*
 * Runs the project manager dialog against a real project history: choosing, deleting, creating,
 * exporting and importing projects, and its effect on the main window. The fixture saves two
 * projects and leaves the second open, and the tests refer to them by m_first and m_second.
 * Message boxes and dialogs are answered by recorder objects that must be in place before the
 * action that raises them. The open project is the special case throughout, as it may be neither
 * deleted nor replaced by an import, and the manager learns which one it is through
 * setCurrentProjectId().
 */
#include "DLXAppPaths.h"
#include "DLXHelloWnd.h"
#include "DLXNewProjectFrm.h"
#include "DLXProject.h"
#include "DLXProjectManagerFrm.h"
#include "DLXPushButton.h"
#include "DLXTitleWidget.h"
#include "DataTestEnvironment.h"
#include "IDLXDataProxy.h"
#include "IXKQZipFile.h"
#include "MainWindowFixture.h"
#include "ShellTestSupport.h"
#include "TVQDataSourceModel.h"
#include "TVQFieldSchemas.h"
#include "TVQGridDataSource.h"
#include "TVQGridDeleteAction.h"
#include "TVQRecord.h"
#include "TVQTableSchema.h"
#include "TVQTableView.h"
#include "UnreadableFile.h"
#include "XKQDialogs.h"
#include "XKQMessageBoxRecorder.h"
#include "XKQZipFunctions.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class ProjectManagerTest : public MainWindowFixture
{
protected:
    // Two saved projects in the history; the second stays open.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Answers No to any question raised while the projects are created and saved, and lasts
        // until the end of SetUp().
        XKQMessageBoxRecorder no(QMessageBox::No);
        createAndSave("One.ZPJ");
        // The id has to be read here, because creating the next project replaces the window's
        // current one.
        m_first = m_window->project()->projectId();
        createAndSave("Two.ZPJ");
        m_second = m_window->project()->projectId();
    }

    static int rowCount(const DLXProjectManagerFrm &manager)
    {
        return manager.table()->model()->rowCount();
    }
    quint64 m_first = 0;
    quint64 m_second = 0;
};

TEST_F(ProjectManagerTest, OpensTheChosenRowByItsProjectId)
{
    DLXProjectManagerFrm manager;
    ASSERT_EQ(rowCount(manager), 2);
    // The grid shows the list as laid out by its layout file: row numbers, names, dates.
    // The frozen row-number column is the row header.
    const QAbstractItemModel *model = manager.table()->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "项目名称");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "创建日期");
    EXPECT_EQ(model->headerData(0, Qt::Vertical).toString(), "1");
    EXPECT_EQ(model->headerData(1, Qt::Vertical).toString(), "2");
    // Cells are looked up by project id, so the test does not depend on which project comes first
    // in the list.
    EXPECT_TRUE(shelltest::projectCell(manager, m_first).data().toString().endsWith("One.ZPJ"));
    EXPECT_EQ(manager.table()->columnWidth(0), 215);

    // A double click outside the rows opens nothing; on a row it opens that row's project.
    manager.resize(600, 400);
    manager.show();
    QWidget *viewport = manager.table()->viewport();
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(5, viewport->height() - 5));
    EXPECT_EQ(manager.result(), 0);
    // The cell belongs to the source model and has to be mapped to the view's index before its
    // rectangle can be asked for.
    const QRect cell = manager.table()->visualRect(
        manager.table()->viewIndexOf(shelltest::projectCell(manager, m_first)));
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(manager.result(), int(QDialog::Accepted));
    EXPECT_EQ(manager.selectedProjectId(), m_first);
    shelltest::saveScreenshot(&manager, "project_manager");
}

// The list's project ids are unsigned 64-bit, whatever type its field was given: ids above the
// signed range show as the numbers they are.
TEST_F(ProjectManagerTest, TheProjectIdFieldIsReadAsUnsigned64Bit)
{
    TVQModel list = IDLXDataProxy::instance()->getProjectList();
    const TVQFieldSchema idField = list.findTable(QStringLiteral("Projects"), QStringLiteral("DB"))
                                       .tableSchema()
                                       .fieldSchemas()
                                       .itemByName(QStringLiteral("ProjectID"));
    ASSERT_FALSE(idField.isEmpty());
    // The field type is changed in design mode, and the list goes back to operating mode before
    // the manager uses it.
    list.setMode(tvq::mmDesign);
    // Gives the field the wrong type on purpose, so that the manager has something to correct.
    // Read as signed, an id of 9223372036854775808 would show as -9223372036854775808.
    idField.setDataType(tvq::dtInt64);
    list.setMode(tvq::mmOperating);
    DLXProjectManagerFrm manager;
    // Constructing the manager is enough to set the type, and it does so in the shared list: the
    // schema taken before sees the change.
    EXPECT_EQ(idField.dataType(), int(tvq::dtUInt64));
    EXPECT_TRUE(shelltest::projectCell(manager, m_first).isValid());
}

// The double clicks that reach a watched object.
class DoubleClicks : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The comparison adds 1 for a double click and 0 for other events.
        count += event->type() == QEvent::MouseButtonDblClick;
        // Nothing is consumed here, so the watched viewport still gets its events.
        return false;
    }
};

// A double click below the rows is left to the grid; one on a row opens its project and ends
// there.
TEST_F(ProjectManagerTest, ADoubleClickBelowTheRowsGoesOnToTheGrid)
{
    DLXProjectManagerFrm manager;
    manager.resize(600, 400);
    manager.show();
    TVQTableView *table = manager.table();
    QWidget *viewport = table->viewport();
    // The watcher sees what the manager lets through: installing the manager again puts it
    // first.
    DoubleClicks grid;
    viewport->installEventFilter(&grid);
    viewport->installEventFilter(&manager);

    const QPoint below(5, viewport->height() - 5);
    // Makes sure the point misses the rows; otherwise the click would open a project and the test
    // would check the wrong case.
    ASSERT_FALSE(table->indexAt(below).isValid());
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, below);
    EXPECT_EQ(grid.count, 1);
    EXPECT_EQ(manager.result(), 0);

    const QRect cell =
        table->visualRect(table->viewIndexOf(shelltest::projectCell(manager, m_second)));
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, cell.center());
    // Still 1: the manager consumed the double click on the row, so it did not get as far as the
    // watcher.
    EXPECT_EQ(grid.count, 1);
    EXPECT_EQ(manager.result(), int(QDialog::Accepted));
    EXPECT_EQ(manager.selectedProjectId(), m_second);
}

TEST_F(ProjectManagerTest, DeletingKeepsTheOpenProjectAndAsksOnce)
{
    DLXProjectManagerFrm manager;
    // Tells the manager which project is open; this is the row that deleting must spare.
    manager.setCurrentProjectId(m_second);
    manager.table()->selectAll();
    ASSERT_EQ(manager.table()->selectedRecords().count(), 2) << "the list selects several rows";
    {
        // The recorder lives in this block so that its No is gone before the next one answers Yes.
        XKQMessageBoxRecorder no(QMessageBox::No);
        manager.deleteAction()->trigger();
        ASSERT_EQ(no.requests().size(), 1);
        EXPECT_EQ(no.requests().at(0).text, "ConfirmDeleteMsg");
        EXPECT_TRUE(inHistory(m_first));
        EXPECT_EQ(rowCount(manager), 2);
    }
    {
        // The open project alone: nothing goes, and the refusal is said all the same.
        manager.table()->clearSelection();
        manager.table()->selectRow(shelltest::projectCell(manager, m_second).row());
        ASSERT_EQ(manager.table()->selectedRecords().count(), 1);
        XKQMessageBoxRecorder yes(QMessageBox::Yes);
        manager.deleteAction()->trigger();
        // The question comes first and the refusal second, so even a selection that cannot be
        // deleted is asked about.
        ASSERT_EQ(yes.requests().size(), 2);
        EXPECT_EQ(yes.requests().at(1).text, "Can not delete current Project");
        EXPECT_EQ(rowCount(manager), 2);
    }
    // With both rows selected, one question covers them: the first project goes, the open one is
    // refused, and the list shrinks from two rows to one.
    manager.table()->selectAll();
    XKQMessageBoxRecorder boxes(QMessageBox::Yes);
    manager.deleteAction()->trigger();
    ASSERT_EQ(boxes.requests().size(), 2);
    EXPECT_EQ(boxes.requests().at(0).text, "ConfirmDeleteMsg");
    EXPECT_EQ(boxes.requests().at(1).text, "Can not delete current Project");
    EXPECT_FALSE(inHistory(m_first));
    EXPECT_TRUE(inHistory(m_second));
    ASSERT_EQ(rowCount(manager), 1);
    EXPECT_TRUE(shelltest::projectCell(manager, m_second).isValid());
}

// Deleting without the tool bar's question: the open project stays, said once.
TEST_F(ProjectManagerTest, DelProjectDeletesTheSelectedRowsButTheOpenProjectWithoutAsking)
{
    DLXProjectManagerFrm manager;
    manager.setCurrentProjectId(m_second);
    manager.table()->selectAll();
    XKQMessageBoxRecorder boxes(QMessageBox::Yes);
    // Called directly, so the confirmation is skipped and the refusal is the first and only
    // message.
    manager.delProject();
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(boxes.requests().at(0).text, "Can not delete current Project");
    EXPECT_FALSE(inHistory(m_first));
    EXPECT_TRUE(inHistory(m_second));
    ASSERT_EQ(rowCount(manager), 1);
    EXPECT_TRUE(shelltest::projectCell(manager, m_second).isValid());
}

TEST_F(ProjectManagerTest, AnEmptyListOpensNothing)
{
    // Emptied before the manager is built, so that it starts with no rows.
    history().clear();
    DLXProjectManagerFrm manager;
    EXPECT_EQ(rowCount(manager), 0);
    XKQMessageBoxRecorder boxes;
    manager.openProject();
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(boxes.requests().first().text, "NeedSelectProject");
    // The result is still the initial 0: the message does not close the dialog.
    EXPECT_EQ(manager.result(), 0);
}

TEST_F(ProjectManagerTest, ANewProjectKeepsItsTypedNameInTitleAndProjectInfo)
{
    XKQDialogAnswers answers;
    // One callback answers two nested dialogs. slotNew() brings up the manager, whose addProject()
    // in turn opens the name frame and enters this callback again. A dialog that is not the
    // manager is taken to be the name frame without a check, so a third kind would break the cast.
    answers.onExec([](QDialog &dialog) {
        if (auto *manager = qobject_cast<DLXProjectManagerFrm *>(&dialog)) {
            manager->addProject();
            return manager->result();
        }
        auto &frame = static_cast<DLXNewProjectFrm &>(dialog);
        frame.nameEdit()->setText("Tower A");
        frame.doOk();
        return frame.result();
    });
    XKQMessageBoxRecorder no(QMessageBox::No);
    m_window->slotNew();
    ASSERT_NE(m_window->project(), nullptr);
    // The second project was open before, so a different id shows that a new one was made.
    EXPECT_NE(m_window->project()->projectId(), m_second);
    EXPECT_EQ(m_window->project()->name(), "Tower A");
    EXPECT_EQ(m_window->project()->table("ProjectInfo").record(0).asString("Name"), "Tower A");
    EXPECT_TRUE(m_window->titleWidget()->title().endsWith("--[Tower A]"));
}

TEST_F(ProjectManagerTest, ExportIsAtomicAndItsFailureShown)
{
    DLXProjectManagerFrm manager;
    // Export works on the current row, so it must be set before exportProject() is called.
    manager.table()->setCurrentIndex(shelltest::projectCell(manager, m_first));
    const QString good = m_folder.filePath("export.DLX");
    // The folder named missing is not there, so the file cannot be created.
    const QString bad = m_folder.filePath("missing/export.DLX");
    XKQDialogAnswers answers;
    QString answer;
    // The answer is captured by reference: assigning to it later changes the file the next dialog
    // returns.
    answers.onFileDialog([&answer](const XKQFileDialogRequest &) { return QStringList{answer}; });
    XKQMessageBoxRecorder boxes;

    answer = bad;
    manager.exportProject();
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_TRUE(boxes.requests().last().text.contains("could not be exported"));
    EXPECT_FALSE(QFile::exists(bad));

    // Counts the messages so far. The unreadable-file step adds one when it can run, so the
    // successful export is message two or three.
    int shown = 1;
    {
        // A file of the project that cannot be read: the export says which, and writes nothing.
        UnreadableFile locked(
            QFile::encodeName(projectFolderPath(m_first) + "locked.dat").toStdString());
        // Skipped where the file can still be read, since the export would then have no reason to
        // fail.
        if (locked.isUnreadable()) {
            answer = good;
            manager.exportProject();
            ASSERT_EQ(boxes.requests().size(), 2);
            const QString said = boxes.requests().last().text;
            EXPECT_TRUE(said.startsWith("The project could not be exported to \"" + good + "\": "))
                << said.toStdString();
            EXPECT_TRUE(said.contains("locked.dat")) << said.toStdString();
            // The target is the same path the successful export uses below, so a partial file left
            // here would show that the export is not atomic.
            EXPECT_FALSE(QFile::exists(good));
            ++shown;
        }
    }

    answer = good;
    manager.exportProject();
    ASSERT_EQ(boxes.requests().size(), shown + 1);
    EXPECT_EQ(boxes.requests().last().text, "exportProjectSucess");
    // The zip object is reference counted and has to be given back with Release() below.
    IXKQZipFile *zip = createZipFile(QString());
    zip->loadFromFile(good);
    // The container's comment names the project in decimal, for example ProjectID=42 for an id of
    // 42.
    EXPECT_EQ(zip->comment(), "ProjectID=" + QString::number(m_first));
    zip->Release();
}

TEST_F(ProjectManagerTest, ImportRefusesTheOpenProjectAndFilesThatAreNoContainer)
{
    DLXProjectManagerFrm manager;
    manager.setCurrentProjectId(m_second);
    const QString other = m_folder.filePath("other.DLX");
    const QString open = m_folder.filePath("open.DLX");
    const QString text = m_folder.filePath("text.DLX");
    // Exports both projects through the data proxy, which yields two valid containers that differ
    // in whether their project is open. The file closes at the end of each pass, before the import
    // reads it.
    for (const auto &file : {std::make_pair(other, m_first), std::make_pair(open, m_second)}) {
        QFile out(file.first);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        QDataStream stream(&out);
        ASSERT_TRUE(IDLXDataProxy::instance()->exportProject(file.second, &stream));
    }
    QFile plain(text);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("not a container");
    plain.close();

    const struct
    {
        QString path;
        QString message;
    } cases[] = {
        {text, "InvalidFile"},
        {open, "The open project cannot be replaced by an import."},
        {other, "importProjectSucess"},
    };
    // The same manager serves the three imports, while the answers and the recorder are renewed so
    // that each case counts its own single message.
    for (const auto &c : cases) {
        XKQDialogAnswers answers;
        answers.onFileDialog([&c](const XKQFileDialogRequest &) { return QStringList{c.path}; });
        XKQMessageBoxRecorder boxes;
        manager.importProject();
        ASSERT_EQ(boxes.requests().size(), 1) << c.path.toStdString();
        EXPECT_EQ(boxes.requests().first().text, c.message);
    }
    // The open project still reads its own database.
    EXPECT_TRUE(QFile::exists(projectFolderPath(m_second)));
}

// A damaged project file fails the import with the container's reason; no project is made or
// changed.
TEST_F(ProjectManagerTest, ADamagedProjectFileFailsTheImportWithItsReason)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QDataStream stream(&buffer);
        ASSERT_TRUE(IDLXDataProxy::instance()->exportProject(m_first, &stream));
    }
    const QString damaged = m_folder.filePath("damaged.DLX");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Keeps the first half, for example 500 of 1001 bytes. The file still begins like a container
    // but breaks off, unlike the plain text in the test above.
    file.write(bytes.left(bytes.size() / 2));
    file.close();
    const QStringList folders =
        QDir(projectsRootPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Taken before the import, together with the folder list, to show afterwards that nothing was
    // added or altered.
    const auto contents = datatest::folderContents(projectFolderPath(m_first));

    DLXProjectManagerFrm manager;
    XKQDialogAnswers answers;
    answers.onFileDialog([&](const XKQFileDialogRequest &) { return QStringList{damaged}; });
    XKQMessageBoxRecorder boxes;
    manager.importProject();
    ASSERT_EQ(boxes.requests().size(), 1);
    const QString said = boxes.requests().first().text;
    const QString failed = "The project could not be imported from \"" + damaged + "\": ";
    EXPECT_TRUE(said.startsWith(failed)) << said.toStdString();
    // The message must be longer than its fixed beginning, so some reason has to follow the colon.
    EXPECT_GT(said.size(), failed.size()) << "no reason given";
    EXPECT_EQ(QDir(projectsRootPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), folders);
    EXPECT_EQ(datatest::folderContents(projectFolderPath(m_first)), contents);
}

// The open project, opened from its file, counts as chosen in the manager once the manager was
// shown: closing it then asks, and the answer No keeps it in the list.
TEST_F(ProjectManagerTest, AVisitToTheManagerMakesTheOpenProjectsCloseAsk)
{
    const struct
    {
        const char *name;
        bool chooseTheOpenProject;
    } cases[] = {{"cancelled", false}, {"the open project chosen", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Holds on the second pass because the loop ends by opening Two.ZPJ again.
        ASSERT_NE(m_window->project(), nullptr);
        ASSERT_FALSE(m_window->isUnsavedNewProject());
        XKQDialogAnswers answers;
        answers.onExec([&](QDialog &dialog) {
            auto &manager = static_cast<DLXProjectManagerFrm &>(dialog);
            // Cancelling and choosing the project that is already open must lead to the same
            // state, so both cases share the checks below.
            if (!c.chooseTheOpenProject) {
                dialog.reject();
                return int(QDialog::Rejected);
            }
            manager.table()->setCurrentIndex(shelltest::projectCell(manager, m_second));
            manager.openProject();
            return manager.result();
        });
        m_window->slotNew();
        ASSERT_NE(m_window->project(), nullptr);
        EXPECT_EQ(m_window->project()->projectId(), m_second);
        XKQMessageBoxRecorder no(QMessageBox::No);
        // Closing must ask once; the answer No closes the project but leaves its entry in the
        // history.
        m_window->slotClose();
        ASSERT_EQ(no.requests().size(), 1);
        EXPECT_EQ(no.requests().first().text, "ProjectNeedSave");
        EXPECT_TRUE(inHistory(m_second));
        // Reopened from its file, so that the next pass starts with a saved project and a new
        // visit to the manager.
        m_window->openProject(m_folder.filePath("Two.ZPJ"));
    }
}

TEST_F(ProjectManagerTest, CancellingWithoutAProjectKeepsTheControlsHidden)
{
    XKQMessageBoxRecorder no(QMessageBox::No);
    // Closes the project the fixture left open, so that the cancelled manager has nothing to fall
    // back on.
    m_window->slotClose();
    XKQDialogAnswers answers;
    answers.onExec([](QDialog &dialog) {
        dialog.reject();
        return int(QDialog::Rejected);
    });
    m_window->slotNew();
    // Asks whether the button would show if the window did, so the check also holds while the
    // window itself is not on screen.
    EXPECT_FALSE(m_window->titleWidget()->saveButton()->isVisibleTo(m_window.get()));
    EXPECT_EQ(m_window->project(), nullptr);
}

} // namespace
