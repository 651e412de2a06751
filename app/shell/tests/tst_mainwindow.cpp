#include "DLXAccountSettings.h"
#include "DLXAppConfig.h"
#include "DLXAppPaths.h"
#include "DLXEdgeResize.h"
#include "DLXHelloWnd.h"
#include "DLXHistoryView.h"
#include "DLXInputEdit.h"
#include "DLXLoginDlg.h"
#include "DLXMainMenu.h"
#include "DLXMessages.h"
#include "DLXProject.h"
#include "DLXProjectWindow.h"
#include "DLXPushButton.h"
#include "DLXRecentFileModel.h"
#include "DLXStartupLogin.h"
#include "DLXTitleWidget.h"
#include "EndedProcess.h"
#include "FileSystemFaults.h"
#include "IDLXDataProxy.h"
#include "IXKQZipFile.h"
#include "MainWindowFixture.h"
#include "ShellTestModule.h"
#include "ShellTestSupport.h"
#include "TVQRecord.h"
#include "XKQDialogs.h"
#include "XKQMessageBoxRecorder.h"
#include "XKQZipFunctions.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QSysInfo>
#include <QTest>
#include <QTimer>

#include <functional>
#include <iostream>
#include <memory>

namespace {

QString tr(const char *text)
{
    return DLXMainWindow::tr(text);
}

QString archiveComment(const QString &path)
{
    IXKQZipFile *zip = createZipFile(QString());
    zip->loadFromFile(path);
    const QString comment = zip->comment();
    zip->Release();
    return comment;
}

// Runs one login through the dialog's button; the dialog's message afterwards.
QString logIn(DLXLoginDlg &dialog, const QString &user, const QString &password)
{
    dialog.setGraceMilliseconds(0);
    dialog.accountEdit()->setValue(user);
    dialog.passwordEdit()->setValue(password);
    QSignalSpy finished(&dialog, &DLXLoginDlg::loginFinished);
    dialog.loginButton()->click();
    EXPECT_TRUE(finished.count() == 1 || finished.wait(20000));
    return dialog.message();
}

// Answers the closing question with the button and keeps a picture of the box.
class ClosingQuestion
{
public:
    explicit ClosingQuestion(int answer)
    {
        m_previous = setMessageBoxHandler([this, answer](const XKQMessageBoxRequest &request) {
            texts.append(request.text);
            if (!m_pictureTaken) {
                QMessageBox box(request.icon, request.title, request.text, request.buttons);
                box.resize(box.sizeHint());
                shelltest::saveScreenshot(&box, "closing_question");
                m_pictureTaken = true;
            }
            return answer;
        });
    }
    ~ClosingQuestion() { setMessageBoxHandler(m_previous); }
    QStringList texts;

private:
    XKQMessageBoxHandler m_previous;
    static bool m_pictureTaken;
};
bool ClosingQuestion::m_pictureTaken = false;

void clickTile(DLXHistoryView *view, int row)
{
    const QRect tile = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, tile.center());
}

class MainWindowTest : public MainWindowFixture
{};

TEST_F(MainWindowTest, LogInCreateSaveCloseReopenFromTheTileAndCloseWithEdits)
{
    // Log in against the server's HTTP side: the wrong password shows why, the right one passes.
    shelltest::TokenService token;
    QString wrongMessage;
    {
        XKQDialogAnswers answers;
        answers.onExec([&](QDialog &dialog) {
            auto &login = static_cast<DLXLoginDlg &>(dialog);
            login.prepareToShow();
            wrongMessage = logIn(login, shelltest::kUser, "wrong");
            logIn(login, shelltest::kUser, shelltest::kPassword);
            return login.result();
        });
        EXPECT_TRUE(runStartupLogin(token.settings()));
    }
    EXPECT_EQ(wrongMessage, "UserName or PassWord Error, please confirm the account status");

    // The empty start page.
    m_window->show();
    EXPECT_TRUE(m_window->startPage()->isVisible());
    EXPECT_FALSE(m_window->projectWindow()->isVisible());
    EXPECT_EQ(m_window->startPage()->recentModel()->rowCount(), 0);
    shelltest::saveScreenshot(m_window.get(), "start_page_empty");

    // A new project: its name in the title.
    m_window->startPage()->newProjectButton()->click();
    ASSERT_NE(m_window->project(), nullptr);
    const quint64 id = m_window->project()->projectId();
    EXPECT_TRUE(m_window->titleWidget()->title().endsWith("--[" + tr("Project1") + "]"))
        << m_window->titleWidget()->title().toStdString();
    EXPECT_TRUE(m_window->projectWindow()->isVisible());
    EXPECT_FALSE(m_window->startPage()->isVisible());
    shelltest::saveScreenshot(m_window.get(), "main_window_project");

    // Saved as a project file: a container with the id comment, remembered in the history.
    const QString path = m_folder.filePath("Tower.ZPJ");
    {
        XKQDialogAnswers answers;
        answers.onFileDialog([path](const XKQFileDialogRequest &) { return QStringList{path}; });
        m_window->slotSave();
    }
    ASSERT_TRUE(isZipFile(path));
    EXPECT_EQ(archiveComment(path), "ProjectID=" + QString::number(id));
    EXPECT_TRUE(inHistory(id));
    EXPECT_FALSE(m_window->isUnsavedNewProject());

    // Closed without a question (nothing to save): one tile.
    {
        XKQMessageBoxRecorder boxes(QMessageBox::Cancel);
        m_window->slotClose();
        EXPECT_TRUE(boxes.requests().isEmpty());
    }
    EXPECT_EQ(m_window->project(), nullptr);
    EXPECT_TRUE(m_window->startPage()->isVisible());
    ASSERT_EQ(m_window->startPage()->recentModel()->rowCount(), 1);
    QApplication::processEvents();
    shelltest::saveScreenshot(m_window.get(), "start_page_tile");

    // Reopened from its tile: the same project.
    clickTile(m_window->startPage()->historyView(), 0);
    ASSERT_NE(m_window->project(), nullptr);
    EXPECT_EQ(m_window->project()->projectId(), id);
    EXPECT_EQ(m_window->project()->filePath(), path);

    // Edited, then closed: the reopened project journalled the edit, so the question is asked;
    // Cancel keeps it open, Yes saves it.
    editProject("north wing");
    {
        ClosingQuestion cancel(QMessageBox::Cancel);
        m_window->slotClose();
        EXPECT_EQ(cancel.texts.join('|').toStdString(), "ProjectNeedSave");
    }
    ASSERT_NE(m_window->project(), nullptr);
    {
        ClosingQuestion yes(QMessageBox::Yes);
        m_window->slotClose();
    }
    EXPECT_EQ(m_window->project(), nullptr);
    m_window->openProject(path);
    ASSERT_NE(m_window->project(), nullptr);
    EXPECT_EQ(remark(), "north wing");
}

enum class Kind { New, Modified };
enum class Save { Ok, Cancelled, Failed, NotAsked };

struct ClosingCase
{
    Kind kind;
    int answer;
    Save save;
    bool staysOpen;
    bool inHistory;
    bool backupKept;
    bool folderKept;
};

std::string describe(const ClosingCase &c)
{
    const char *answers[] = {"Yes", "No", "Cancel"};
    const int answer = c.answer == QMessageBox::Yes ? 0 : c.answer == QMessageBox::No ? 1 : 2;
    return std::string(c.kind == Kind::New ? "new" : "modified") + " / " + answers[answer] +
           " / save " + std::to_string(int(c.save));
}

// Receives the addresses the desktop would open.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    explicit OpenedUrls(const QString &scheme)
        : m_scheme(scheme)
    {
        QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(m_scheme); }
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls.append(url); }

private:
    QString m_scheme;
};

QPushButton *startPageLink(DLXHelloWnd *page, const QString &caption)
{
    for (QPushButton *button : page->findChildren<QPushButton *>())
        if (button->text() == caption)
            return button;
    return nullptr;
}

TEST_F(MainWindowTest, TheStartPagesAboutShowsTheVersionAndDirectionOpensTheManual)
{
    DLXHelloWnd *page = m_window->startPage();
    QPushButton *about = startPageLink(page, "About Loft Wise");
    ASSERT_NE(about, nullptr);
    {
        XKQMessageBoxRecorder boxes(QMessageBox::Close);
        QTest::mouseClick(about, Qt::LeftButton);
        // Without a configuration file the version is empty and the text ends after its label.
        showAboutMessage(page, DLXAppConfig(m_folder.filePath("no Loftwise.xml")));
        ASSERT_EQ(boxes.requests().size(), 2);
        const XKQMessageBoxRequest &shown = boxes.requests().first();
        EXPECT_EQ(shown.icon, QMessageBox::Information);
        EXPECT_EQ(shown.title, QString("Prompt"));
        EXPECT_EQ(shown.text, "Version:" + DLXAppConfig::instance().version());
        EXPECT_FALSE(DLXAppConfig::instance().version().isEmpty());
        EXPECT_EQ(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Close));
        EXPECT_EQ(shown.parent, page);
        EXPECT_EQ(boxes.requests().last().text, QString("Version:"));
    }

    QPushButton *direction = startPageLink(page, "Direction");
    ASSERT_NE(direction, nullptr);
    OpenedUrls opened("file");
    QTest::mouseClick(direction, Qt::LeftButton);
    // The manual is not shipped; its address goes to the desktop all the same.
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls.first().toLocalFile(),
              programFolderPath() + QString::fromUtf8("/KPX操作说明.pdf"));
}

// The help column's pictures are shown at their own size, not stretched over the column; the
// strip under the heading is fixed to its picture and the label that carries the links is
// bounded by its picture.
TEST_F(MainWindowTest, TheHelpColumnShowsItsPicturesAtTheirOwnSize)
{
    DLXHelloWnd *page = m_window->startPage();
    QLayout *column = page->layout()->itemAt(2)->layout();
    ASSERT_NE(column, nullptr);
    ASSERT_EQ(column->count(), 5);
    for (const int i : {1, 2, 4}) {
        SCOPED_TRACE(i);
        auto *label = qobject_cast<QLabel *>(column->itemAt(i)->widget());
        ASSERT_NE(label, nullptr);
        const QSize picture = label->pixmap(Qt::ReturnByValue).size();
        ASSERT_FALSE(picture.isEmpty());
        EXPECT_FALSE(label->hasScaledContents());
        EXPECT_EQ(label->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
        EXPECT_EQ(label->sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
        const bool strip = i == 1;
        EXPECT_EQ(label->minimumSize(), strip ? picture : QSize(0, 0));
        const bool links = !label->findChildren<QPushButton *>().isEmpty();
        EXPECT_EQ(links, i == 2);
        EXPECT_EQ(label->maximumSize(),
                  links || strip ? picture : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    }
}

TEST_F(MainWindowTest, ClosingFollowsTheAnswerAndTheSavesResult)
{
    const ClosingCase cases[] = {
        // A new project: only a saved one stays in the history, and only one saved or still
        // open keeps its folder. A save whose file cannot be written writes nothing: the
        // backup keeps the edits.
        {Kind::New, QMessageBox::Yes, Save::Ok, false, true, false, true},
        {Kind::New, QMessageBox::Yes, Save::Cancelled, true, false, true, true},
        {Kind::New, QMessageBox::Yes, Save::Failed, true, false, true, true},
        {Kind::New, QMessageBox::No, Save::NotAsked, false, false, false, false},
        {Kind::New, QMessageBox::Cancel, Save::NotAsked, true, false, true, true},
        // A project opened from its file keeps its history and its folder whatever the answer.
        {Kind::Modified, QMessageBox::Yes, Save::Ok, false, true, false, true},
        {Kind::Modified, QMessageBox::Yes, Save::Failed, true, true, true, true},
        {Kind::Modified, QMessageBox::No, Save::NotAsked, false, true, false, true},
        {Kind::Modified, QMessageBox::Cancel, Save::NotAsked, true, true, true, true},
    };
    int run = 0;
    for (const ClosingCase &c : cases) {
        SCOPED_TRACE(describe(c));
        QString path;
        if (c.kind == Kind::New) {
            m_window->startPage()->newProjectButton()->click();
        } else {
            path = createAndSave(QString("p%1.ZPJ").arg(run));
            XKQMessageBoxRecorder no(QMessageBox::No);
            m_window->slotClose();
            m_window->openProject(path);
        }
        ASSERT_NE(m_window->project(), nullptr);
        editProject("edit");
        const quint64 id = m_window->project()->projectId();
        m_window->slotTimeoutDone();
        ASSERT_TRUE(IDLXDataProxy::instance()->backupExists(id));

        const QString target = m_folder.filePath(QString("saved%1.ZPJ").arg(run));
        XKQDialogAnswers answers;
        answers.onFileDialog([&](const XKQFileDialogRequest &) {
            if (c.save == Save::Cancelled)
                return QStringList();
            // A folder where the file should go makes the save fail.
            return QStringList{c.save == Save::Failed ? m_folder.filePath("blocked/x.ZPJ")
                                                      : target};
        });
        if (c.save == Save::Failed) {
            QFile blocker(m_folder.filePath("blocked"));
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
            if (c.kind == Kind::Modified) {
                QFile::remove(path);
                QDir().mkpath(path + "/inside");
            }
        }
        {
            XKQMessageBoxRecorder boxes(c.answer);
            m_window->slotClose();
            ASSERT_FALSE(boxes.requests().isEmpty());
            EXPECT_EQ(boxes.requests().first().text, "ProjectNeedSave");
        }
        EXPECT_EQ(m_window->project() != nullptr, c.staysOpen);
        EXPECT_EQ(m_window->startPage()->isHidden(), c.staysOpen);
        EXPECT_EQ(inHistory(id), c.inHistory);
        EXPECT_EQ(IDLXDataProxy::instance()->backupExists(id), c.backupKept);
        EXPECT_EQ(QDir(projectFolderPath(id)).exists(), c.folderKept);

        // Leave nothing open for the next row.
        if (m_window->project()) {
            XKQMessageBoxRecorder no(QMessageBox::No);
            m_window->slotClose();
        }
        QFile::remove(m_folder.filePath("blocked"));
        if (!path.isEmpty())
            QDir(path).removeRecursively();
        ++run;
    }
}

// What a killed run left of a new project it never saved is cleared at the next start; the
// folder of a saved project stays, and so does a new project of a run still going on (another
// instance of the program).
TEST_F(MainWindowTest, TheNextStartClearsTheNewProjectsOfAKilledRun)
{
    const QString saved = createAndSave("kept.ZPJ");
    const quint64 savedId = m_window->project()->projectId();
    editProject("not saved");
    m_window->slotTimeoutDone();
    IDLXDataProxy *proxy = IDLXDataProxy::instance();
    const quint64 killedId = savedId + 1;
    const quint64 runningId = savedId + 2;
    ASSERT_TRUE(proxy->createProject(killedId, "Killed"));
    ASSERT_TRUE(proxy->createProject(runningId, "Running"));
    // As a killed run leaves its new project: the mark beside the folder names a run that ended.
    QFile killedMark(projectsRootPath() + QString(".%1.unsaved").arg(killedId));
    ASSERT_TRUE(killedMark.exists());
    ASSERT_TRUE(killedMark.open(QIODevice::WriteOnly | QIODevice::Truncate));
    killedMark.write(QByteArray::number(endedProcessId()) + '@' +
                     QSysInfo::machineHostName().toUtf8());
    killedMark.close();

    // The saved project was open, with edits only its backup holds, when the run ended.
    m_window.reset();
    m_window = std::make_unique<DLXMainWindow>();

    EXPECT_FALSE(QDir(projectFolderPath(killedId)).exists());
    EXPECT_FALSE(killedMark.exists());
    EXPECT_TRUE(QDir(projectFolderPath(runningId)).exists());
    EXPECT_TRUE(QDir(projectFolderPath(savedId)).exists());
    EXPECT_TRUE(proxy->backupExists(savedId));
    EXPECT_TRUE(QFile::exists(saved));
    QStringList projectFolders =
        QDir(projectsRootPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    projectFolders.sort();
    QStringList expected{"History", QString::number(savedId), QString::number(runningId)};
    expected.sort();
    EXPECT_EQ(projectFolders, expected);
}

TEST_F(MainWindowTest, TheWindowManagersCloseAsksTheSameQuestion)
{
    m_window->startPage()->newProjectButton()->click();
    {
        XKQMessageBoxRecorder cancel(QMessageBox::Cancel);
        QCloseEvent event;
        QApplication::sendEvent(m_window.get(), &event);
        EXPECT_FALSE(event.isAccepted());
        ASSERT_EQ(cancel.requests().size(), 1);
        EXPECT_EQ(cancel.requests().first().text, "ProjectNeedSave");
    }
    EXPECT_NE(m_window->project(), nullptr);
    XKQMessageBoxRecorder no(QMessageBox::No);
    QCloseEvent event;
    QApplication::sendEvent(m_window.get(), &event);
    EXPECT_TRUE(event.isAccepted());
    EXPECT_EQ(m_window->project(), nullptr);
}

// The closing question is the plain one; only while edits that a failed save left are still
// unsaved does it add so, in words a user knows (no table or record counts).
TEST_F(MainWindowTest, TheClosingQuestionSaysWhenAFailedSaveKeptTheEdits)
{
    const QString failedSave = QStringLiteral(
        "ProjectNeedSave\n\nThe last save failed: your edits are kept in the open project and "
        "are not saved yet.");
    // A file where the project file's folder should be.
    const QString blocked = m_folder.filePath("blocked");
    {
        QFile blocker(blocked);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    const auto saveAsFails = [&] {
        XKQDialogAnswers answers;
        answers.onFileDialog([&](const XKQFileDialogRequest &) {
            return QStringList{blocked + QStringLiteral("/Annex.ZPJ")};
        });
        XKQMessageBoxRecorder error;
        m_window->slotSaveAs();
        ASSERT_EQ(error.requests().size(), 1);
        EXPECT_EQ(error.requests().first().icon, QMessageBox::Critical);
    };
    const auto saveSucceeds = [&] {
        XKQMessageBoxRecorder none;
        m_window->slotSave();
        EXPECT_TRUE(none.requests().isEmpty()) << none.requests().value(0).text.toStdString();
    };
    const auto edit = [&](const char *text) { return [&, text] { editProject(text); }; };
    const struct
    {
        const char *what;
        std::vector<std::function<void()>> steps;
        QString question;
    } cases[] = {
        {"edited", {edit("north")}, QStringLiteral("ProjectNeedSave")},
        {"edited, the save failed", {edit("north"), saveAsFails}, failedSave},
        {"the save failed, then edited again",
         {edit("north"), saveAsFails, edit("south")},
         failedSave},
        {"the save failed, a later one took the edits, edited again",
         {edit("north"), saveAsFails, saveSucceeds, edit("north")},
         QStringLiteral("ProjectNeedSave")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        createAndSave(QStringLiteral("%1.ZPJ").arg(&c - cases));
        ASSERT_NE(m_window->project(), nullptr);
        for (const std::function<void()> &step : c.steps)
            step();
        XKQMessageBoxRecorder cancel(QMessageBox::Cancel);
        m_window->slotClose();
        ASSERT_EQ(cancel.requests().size(), 1);
        EXPECT_EQ(cancel.requests().first().text.toStdString(), c.question.toStdString());
        XKQMessageBoxRecorder no(QMessageBox::No);
        m_window->slotClose();
        ASSERT_EQ(m_window->project(), nullptr);
    }
}

TEST_F(MainWindowTest, NewAndOpenAskBeforeReplacingAModifiedProject)
{
    const QString path = createAndSave("first.ZPJ");
    {
        XKQMessageBoxRecorder no(QMessageBox::No);
        m_window->slotClose();
    }
    m_window->openProject(path);
    editProject("unsaved");
    const quint64 first = m_window->project()->projectId();
    {
        XKQMessageBoxRecorder cancel(QMessageBox::Cancel);
        m_window->startPage()->newProjectButton()->click();
        m_window->openProject(path);
        EXPECT_EQ(cancel.requests().size(), 2);
    }
    EXPECT_EQ(m_window->project()->projectId(), first);
    EXPECT_EQ(remark(), "unsaved");
    XKQMessageBoxRecorder no(QMessageBox::No);
    m_window->startPage()->newProjectButton()->click();
    EXPECT_NE(m_window->project()->projectId(), first);
}

// A Save As that fails, whether the folder takes no file or the disk fills up during the
// save, leaves the project's name, file and title as they were; the next Save asks nothing and
// goes to the project's file.
TEST_F(MainWindowTest, AFailedSaveAsLeavesTheProjectWhereItWas)
{
    const QString path = createAndSave("Tower.ZPJ");
    ASSERT_NE(m_window->project(), nullptr);
    const QString title = m_window->titleWidget()->title();
    ASSERT_TRUE(title.endsWith(QStringLiteral("[%1]").arg(path))) << title.toStdString();
    const QString locked = m_folder.filePath("locked");
    ASSERT_TRUE(QDir().mkpath(locked));
    const QString elsewhere = locked + QStringLiteral("/Annex.ZPJ");
    const auto projectInfoName = [this] {
        return m_window->project()
            ->table(QStringLiteral("ProjectInfo"))
            .record(0)
            .asString(QStringLiteral("Name"));
    };

    struct Case
    {
        const char *what;
        std::function<std::shared_ptr<void>()> fault;
    } cases[] = {
        {"full disk", [] { return std::make_shared<datatest::FileSizeLimit>(512); }},
        {"read-only folder",
         [&locked]() -> std::shared_ptr<void> {
             auto folder = std::make_shared<datatest::ReadOnlyFolder>(locked);
             return folder->isEffective() ? folder : nullptr;
         }},
    };
    for (const Case &c : cases) {
        editProject(c.what);
        {
            const std::shared_ptr<void> fault = c.fault();
            if (!fault) {
                std::cout << "skipped: " << c.what << " (this file system lets the user write)\n";
                continue;
            }
            XKQDialogAnswers answers;
            answers.onFileDialog(
                [&](const XKQFileDialogRequest &) { return QStringList{elsewhere}; });
            XKQMessageBoxRecorder boxes;
            m_window->slotSaveAs();
            ASSERT_EQ(boxes.requests().size(), 1) << c.what;
            EXPECT_TRUE(boxes.requests()[0].text.contains(QStringLiteral("Annex.ZPJ")))
                << boxes.requests()[0].text.toStdString();
        }
        EXPECT_FALSE(QFile::exists(elsewhere)) << c.what;
        EXPECT_EQ(m_window->project()->filePath(), path) << c.what;
        EXPECT_EQ(m_window->project()->name(), QStringLiteral("Tower")) << c.what;
        EXPECT_EQ(projectInfoName(), QStringLiteral("Tower")) << c.what;
        EXPECT_EQ(m_window->titleWidget()->title(), title) << c.what;

        XKQDialogAnswers answers;
        answers.onFileDialog([&](const XKQFileDialogRequest &) {
            ADD_FAILURE() << c.what << ": the save asked for a file";
            return QStringList();
        });
        XKQMessageBoxRecorder boxes;
        m_window->slotSave();
        EXPECT_TRUE(boxes.requests().isEmpty()) << boxes.requests().value(0).text.toStdString();
        EXPECT_EQ(m_window->titleWidget()->title(), title) << c.what;
    }

    // The project file holds the last edit under the project's own name.
    const QString last = remark();
    {
        XKQMessageBoxRecorder boxes;
        m_window->slotClose();
        EXPECT_TRUE(boxes.requests().isEmpty()) << boxes.requests().value(0).text.toStdString();
    }
    m_window->openProject(path);
    ASSERT_NE(m_window->project(), nullptr);
    EXPECT_EQ(remark(), last);
    EXPECT_EQ(projectInfoName(), QStringLiteral("Tower"));
}

// A file that is no project (a spreadsheet renamed .ZPJ is a ZIP file too) is refused with a
// warning before the open project is touched, and nothing of it is unpacked.
TEST_F(MainWindowTest, AFileThatIsNoProjectIsRefusedAndTheOpenProjectStays)
{
    createAndSave("Tower.ZPJ");
    editProject("kept");
    const quint64 open = m_window->project()->projectId();
    const QString spreadsheet = m_folder.filePath("Quantities.ZPJ");
    {
        IXKQZipFile *zip = createZipFile(QString());
        zip->addEntryFromBuffer(QStringLiteral("[Content_Types].xml"), "<Types/>", 8)->Release();
        zip->addEntryFromBuffer(QStringLiteral("xl/workbook.xml"), "<workbook/>", 11)->Release();
        zip->saveToFile(spreadsheet);
        zip->Release();
    }
    const QStringList projects =
        QDir(projectsRootPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    XKQMessageBoxRecorder boxes;
    m_window->openProject(spreadsheet);
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(boxes.requests()[0].icon, QMessageBox::Information);
    EXPECT_EQ(boxes.requests()[0].text, QStringLiteral("InvalidFile"));
    ASSERT_NE(m_window->project(), nullptr);
    EXPECT_EQ(m_window->project()->projectId(), open);
    EXPECT_EQ(remark(), "kept");
    EXPECT_EQ(QDir(projectsRootPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              projects);
}

// The module's first steps on a project (the import prompt of an empty one among them) run
// once, after the project is shown and with no job's progress window left over them.
TEST_F(MainWindowTest, AProjectsFirstStepsRunOnceTheJobWindowIsGone)
{
    const auto firstSteps = [this] {
        auto *module =
            dynamic_cast<ShellTestModule *>(m_window->projectWindow()->pages()->currentWidget());
        return module ? module->firstSteps : std::vector<ShellTestModule::FirstSteps>{};
    };
    const auto expectRanOnce = [&firstSteps](bool isNew) {
        const std::vector<ShellTestModule::FirstSteps> steps = firstSteps();
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps.front().isNew, isNew);
        EXPECT_FALSE(steps.front().underJobWindow);
    };
    const QString path = createAndSave("first.ZPJ");
    {
        SCOPED_TRACE("created");
        expectRanOnce(true);
    }
    XKQMessageBoxRecorder no(QMessageBox::No);
    m_window->slotClose();
    m_window->openProject(path);
    {
        SCOPED_TRACE("opened from its file");
        expectRanOnce(false);
    }
    m_window->slotClose();
    clickTile(m_window->startPage()->historyView(), 0);
    {
        SCOPED_TRACE("opened from its tile");
        expectRanOnce(false);
    }
}

// The module's thumbnail and last viewpoint are saved first, also when the user then gives no
// file to save to.
TEST_F(MainWindowTest, TheModulesSaveStepsRunBeforeTheFileIsAskedFor)
{
    m_window->startPage()->newProjectButton()->click();
    auto *module =
        dynamic_cast<ShellTestModule *>(m_window->projectWindow()->pages()->currentWidget());
    ASSERT_NE(module, nullptr);
    {
        XKQDialogAnswers answers;
        answers.onFileDialog([](const XKQFileDialogRequest &) { return QStringList(); });
        EXPECT_FALSE(m_window->projectWindow()->saveProjectFile(false));
    }
    EXPECT_EQ(module->saveSteps, (QStringList{"thumbnail", "viewpoint"}));
    XKQMessageBoxRecorder no(QMessageBox::No);
    m_window->slotClose();
}

TEST_F(MainWindowTest, ProjectControlsFollowTheOpenProject)
{
    const auto controls = [this] {
        DLXTitleWidget *title = m_window->titleWidget();
        DLXMainMenu *menu = m_window->mainMenu();
        return std::vector<bool>{title->saveButton()->isVisibleTo(m_window.get()),
                                 title->settingsButton()->isVisibleTo(m_window.get()),
                                 menu->saveAction()->isEnabled(), menu->closeAction()->isEnabled(),
                                 menu->settingAction()->isEnabled()};
    };
    EXPECT_EQ(controls(), std::vector<bool>(5, false));
    EXPECT_TRUE(m_window->mainMenu()->projectManageAction()->isEnabled());
    EXPECT_TRUE(m_window->mainMenu()->versionAction()->isEnabled());
    EXPECT_EQ(m_window->titleWidget()->title(), DLXAppContext::applicationTitle());

    m_window->startPage()->newProjectButton()->click();
    EXPECT_EQ(controls(), std::vector<bool>(5, true));
    XKQMessageBoxRecorder no(QMessageBox::No);
    m_window->slotClose();
    EXPECT_EQ(controls(), std::vector<bool>(5, false));
    EXPECT_EQ(m_window->titleWidget()->title(), DLXAppContext::applicationTitle());
}

TEST_F(MainWindowTest, TheTitleFollowsARenameOfTheOpenProject)
{
    const auto rename = [](const TVQModel &model, const QString &name) {
        TVQRecord info =
            model.findTable(QStringLiteral("ProjectInfo"), QStringLiteral("DB")).record(0);
        info.setAsString(QStringLiteral("Name"), name);
    };
    const QString appTitle = DLXAppContext::applicationTitle();
    m_window->startPage()->newProjectButton()->click();
    ASSERT_NE(m_window->project(), nullptr);
    const TVQModel model = m_window->project()->model();
    rename(model, QStringLiteral("Tower B"));
    EXPECT_EQ(m_window->titleWidget()->title(), appTitle + QStringLiteral("--Tower B"));

    // A closed project's model no longer reaches the window.
    XKQMessageBoxRecorder no(QMessageBox::No);
    m_window->slotClose();
    rename(model, QStringLiteral("Tower C"));
    EXPECT_EQ(m_window->titleWidget()->title(), appTitle);

    m_window->startPage()->newProjectButton()->click();
    rename(m_window->project()->model(), QStringLiteral("Tower D"));
    EXPECT_EQ(m_window->titleWidget()->title(), appTitle + QStringLiteral("--Tower D"));
}

TEST_F(MainWindowTest, MissingFilesAndCreationFailuresAreShown)
{
    XKQMessageBoxRecorder boxes;
    m_window->openProject(m_folder.filePath("none.ZPJ"));
    m_window->openProject(QString());
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(boxes.requests().first().text, "Can not find file");

    // No folder can be made for a project: the failure is said, the start page stays.
    QDir(projectsRootPath()).removeRecursively();
    QFile blocker(QDir::cleanPath(projectsRootPath()));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    m_window->startPage()->newProjectButton()->click();
    ASSERT_EQ(boxes.requests().size(), 2);
    EXPECT_TRUE(boxes.requests().last().text.contains("could not be created"));
    EXPECT_EQ(m_window->project(), nullptr);
    blocker.remove();
}

// Without an account service (the default of a local installation) no login dialog shows: it
// could never log in. The button and the click say why.
TEST_F(MainWindowTest, LoginWithoutAnAccountServiceSaysSo)
{
    ASSERT_FALSE(DLXAccountSettings::fromConfiguration().isLoginConfigured());
    EXPECT_EQ(m_window->titleWidget()->loginButton()->toolTip(),
              "No account service is configured.");
    bool dialogShown = false;
    XKQDialogAnswers answers;
    answers.onExec([&dialogShown](QDialog &dialog) {
        dialogShown = true;
        dialog.reject();
        return int(QDialog::Rejected);
    });
    XKQMessageBoxRecorder boxes;
    m_window->slotLogin();
    EXPECT_FALSE(dialogShown);
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(boxes.requests().first().text, "No account service is configured.");
    // Nor has it a page to sign up on.
    m_window->slotSignUp();
    ASSERT_EQ(boxes.requests().size(), 2);
    EXPECT_EQ(boxes.requests().last().text, "No account service is configured.");
}

// A path that names no file changes nothing of the open project: a new one never saved still
// asks before it closes.
TEST_F(MainWindowTest, OpeningAMissingFileKeepsTheNewProjectsQuestion)
{
    m_window->startPage()->newProjectButton()->click();
    ASSERT_NE(m_window->project(), nullptr);
    for (const QString &path : {m_folder.filePath("none.ZPJ"), QString()}) {
        XKQMessageBoxRecorder boxes;
        m_window->openProject(path);
        EXPECT_TRUE(m_window->isUnsavedNewProject()) << path.toStdString();
    }
    XKQMessageBoxRecorder no(QMessageBox::No);
    m_window->slotClose();
    ASSERT_EQ(no.requests().size(), 1);
    EXPECT_EQ(no.requests().first().text, "ProjectNeedSave");
}

// The main menu holds the call that opened it until a choice is made, and the chosen action has
// run by the time the call returns.
TEST_F(MainWindowTest, TheMainMenuReturnsOnceItsChoiceHasRun)
{
    DLXMainMenu *menu = m_window->mainMenu();
    XKQMessageBoxRecorder boxes(QMessageBox::Close);
    bool openWhileWaiting = false;
    QTimer::singleShot(0, menu, [menu, &openWhileWaiting] {
        openWhileWaiting = menu->isVisible();
        menu->setActiveAction(menu->versionAction());
        QTest::keyClick(menu, Qt::Key_Return);
    });
    m_window->showMainMenu();
    const int shownBeforeReturn = boxes.requests().size();
    // A menu that did not wait takes the choice only here.
    QCoreApplication::processEvents();
    EXPECT_TRUE(openWhileWaiting);
    EXPECT_EQ(shownBeforeReturn, 1);
    EXPECT_FALSE(menu->isVisible());
}

// Leaving the minimised state shows the window again. (The tray icon's slot is there for its
// connection, and does nothing.)
TEST_F(MainWindowTest, AStateOtherThanMinimisedShowsTheWindowAgain)
{
    EXPECT_GE(DLXMainWindow::staticMetaObject.indexOfSlot(
                  "iconIsActived(QSystemTrayIcon::ActivationReason)"),
              0);
    m_window->show();
    m_window->hide();
    m_window->setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(m_window->frameStyle(), int(QFrame::WinPanel));
    m_window->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(m_window->frameStyle(), int(QFrame::NoFrame));
}

TEST(AutoSaveInterval, KeptBetweenOneAndThreeHundredSixtyMinutes)
{
    const std::pair<int, int> cases[] = {{-5, 1},    {0, 1},     {1, 1},       {10, 10},
                                         {360, 360}, {361, 360}, {100000, 360}};
    for (const auto &c : cases)
        EXPECT_EQ(DLXMainWindow::autoSaveInterval(c.first), c.second * 60000) << c.first;
}

TEST_F(MainWindowTest, AutoSaveSkipsATickWhileAnEditIsOpen)
{
    m_window->startPage()->newProjectButton()->click();
    ASSERT_NE(m_window->autoSaveTimer(), nullptr);
    EXPECT_TRUE(m_window->autoSaveTimer()->isActive());
    EXPECT_EQ(m_window->autoSaveTimer()->interval(), 10 * 60000);
    const quint64 id = m_window->project()->projectId();
    const TVQModel model = m_window->project()->model();

    model.beginOperation();
    editProject("half done");
    m_window->slotTimeoutDone();
    EXPECT_FALSE(IDLXDataProxy::instance()->backupExists(id));
    model.endOperation();
    m_window->slotTimeoutDone();
    EXPECT_TRUE(IDLXDataProxy::instance()->backupExists(id));
    XKQMessageBoxRecorder no(QMessageBox::No);
    m_window->slotClose();
}

TEST(EdgeResize, RegionsOfTheWindowsEdges)
{
    const QSize size(800, 700);
    const struct
    {
        QPoint point;
        DLXEdgeResize::Region region;
    } cases[] = {
        {{0, 0}, DLXEdgeResize::TopLeft},
        {{4, 4}, DLXEdgeResize::TopLeft},
        {{5, 0}, DLXEdgeResize::Top},
        {{400, 4}, DLXEdgeResize::Top},
        {{794, 0}, DLXEdgeResize::Top},
        {{795, 0}, DLXEdgeResize::TopRight},
        {{798, 4}, DLXEdgeResize::TopRight},
        {{0, 300}, DLXEdgeResize::Left},
        {{798, 300}, DLXEdgeResize::Right},
        {{0, 695}, DLXEdgeResize::BottomLeft},
        {{400, 698}, DLXEdgeResize::Bottom},
        {{798, 698}, DLXEdgeResize::BottomRight},
        {{400, 300}, DLXEdgeResize::Inside},
        {{400, 5}, DLXEdgeResize::Inside},
        // The last column and row belong to no edge.
        {{799, 300}, DLXEdgeResize::Inside},
        {{400, 699}, DLXEdgeResize::Inside},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DLXEdgeResize::hitRegion(size, c.point), c.region)
            << c.point.x() << "," << c.point.y();
    EXPECT_EQ(DLXEdgeResize::cursorOf(DLXEdgeResize::TopLeft), Qt::SizeFDiagCursor);
    EXPECT_EQ(DLXEdgeResize::cursorOf(DLXEdgeResize::TopRight), Qt::SizeBDiagCursor);
    EXPECT_EQ(DLXEdgeResize::edgesOf(DLXEdgeResize::BottomLeft), Qt::BottomEdge | Qt::LeftEdge);
}

// The window has no system frame: on the start page its edges resize it, within its minimum
// size and its background picture's size. A project created keeps the window's size until it
// is closed; an open that finds no file leaves the start page and its edges as they were.
TEST_F(MainWindowTest, TheEdgesResizeTheStartPageWithinItsPicturesSize)
{
    m_window->setGeometry(100, 100, 1000, 760);
    m_window->show();
    const auto drag = [this](QPoint from, QPoint by) {
        shelltest::dragWithMouse(m_window.get(), from, by);
    };
    // Over an edge the pointer shows the way it resizes.
    const auto cursorOverTheLeftEdge = [this] {
        QMouseEvent hover(QEvent::MouseMove, QPoint(2, 300), m_window->mapToGlobal(QPoint(2, 300)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(m_window->childAt(QPoint(2, 300)), &hover);
        return m_window->cursor().shape();
    };

    drag(QPoint(998, 300), QPoint(120, 0));
    EXPECT_EQ(m_window->geometry(), QRect(100, 100, 1120, 760));
    drag(QPoint(400, 0), QPoint(0, 40));
    EXPECT_EQ(m_window->geometry(), QRect(100, 140, 1120, 720));
    drag(QPoint(0, 718), QPoint(900, 200));
    EXPECT_EQ(m_window->geometry(), QRect(420, 140, 800, 815))
        << "the minimum width and the picture's height hold";
    drag(QPoint(797, 300), QPoint(900, 0));
    EXPECT_EQ(m_window->geometry(), QRect(420, 140, 1436, 815)) << "the picture's width holds";
    EXPECT_EQ(m_window->maximumSize(), QSize(1436, 815));
    EXPECT_EQ(m_window->edgeResize()->isResizing(), false);
    EXPECT_EQ(cursorOverTheLeftEdge(), Qt::SizeHorCursor);

    XKQMessageBoxRecorder boxes;
    m_window->openProject(m_folder.filePath("none.ZPJ"));
    ASSERT_EQ(boxes.requests().size(), 1);
    drag(QPoint(1433, 300), QPoint(-100, 0));
    EXPECT_EQ(m_window->geometry(), QRect(420, 140, 1336, 815)) << "after an open that failed";

    m_window->startPage()->newProjectButton()->click();
    ASSERT_NE(m_window->project(), nullptr);
    // The right, bottom and left edges (a press on the title bar moves the window).
    for (const QPoint &edge : {QPoint(1333, 300), QPoint(600, 812), QPoint(0, 300)})
        drag(edge, QPoint(-50, -50));
    EXPECT_EQ(m_window->geometry(), QRect(420, 140, 1336, 815)) << "with a project shown";
    EXPECT_NE(cursorOverTheLeftEdge(), Qt::SizeHorCursor);

    boxes.setAnswer(QMessageBox::No);
    m_window->slotClose();
    ASSERT_EQ(m_window->project(), nullptr);
    drag(QPoint(1333, 300), QPoint(-100, 0));
    EXPECT_EQ(m_window->geometry(), QRect(420, 140, 1236, 815)) << "on the start page again";
}

TEST_F(MainWindowTest, MaximisingFillsTheScreenAndRestores)
{
    const QRect normal = m_window->geometry();
    m_window->showMax();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(m_window->geometry(),
              QRect(screen.topLeft(), screen.size().expandedTo(m_window->minimumSize())));
    m_window->showMax();
    EXPECT_EQ(m_window->geometry(), normal);

    // Sized by hand, the window is at most as large as its background picture.
    m_window->setGeometry(0, 0, 1920, 1080);
    EXPECT_EQ(m_window->size(), QSize(1436, 815));
}

// On a screen larger than the background picture the maximised window fills the screen, the
// picture scaled up to it, and leaving the maximised state brings the picture's cap back. The
// offscreen screen is smaller than the picture: shell_mainwindow_bigscreen_tests runs this
// under Xvfb on a full-HD screen.
TEST_F(MainWindowTest, MaximisedOnAScreenLargerThanThePictureItFillsTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (screen.width() <= 1436 || screen.height() <= 815)
        GTEST_SKIP() << "the screen is no larger than the background picture";
    m_window->setGeometry(50, 40, 1000, 760);
    m_window->show();
    m_window->showMax();
    EXPECT_EQ(m_window->geometry(), screen);
    shelltest::saveScreenshot(
        m_window.get(),
        QStringLiteral("main_window_%1x%2").arg(screen.width()).arg(screen.height()));
    m_window->showMax();
    EXPECT_EQ(m_window->geometry(), QRect(50, 40, 1000, 760));
    EXPECT_EQ(m_window->maximumSize(), QSize(1436, 815));
}

} // namespace

#include "tst_mainwindow.moc"
