// The program against the real data server, as a user meets a remote project: created by name,
// edited in the settings' axis grid, saved, closed, listed, reopened with the edit; then the
// server killed: the program says so within a bounded time, says the edit is not saved and closes
// the project on request; restarted, the server still holds what was saved.
#include "DLXAppPaths.h"
#include "DLXCallWaitWindow.h"
#include "DLXHelloWnd.h"
#include "DLXHistoryView.h"
#include "DLXKeyValue.h"
#include "DLXMainWindow.h"
#include "DLXNewProjectFrm.h"
#include "DLXProject.h"
#include "DLXProjectManagerFrm.h"
#include "DLXRecentFileModel.h"
#include "DLXRemoteCallWait.h"
#include "DLXRemoteDataProxy.h"
#include "DLXSettingDlg.h"
#include "DLXStartup.h"
#include "DLXTitleWidget.h"
#include "DataProxyInPlace.h"
#include "IXKQZipFile.h"
#include "MainWindowFixture.h"
#include "ServerProcess.h"
#include "ShellTestSupport.h"
#include "TVQRecord.h"
#include "TVQRecordDataSourceModel.h"
#include "TVQRecordTableView.h"
#include "TVQTable.h"
#include "TVQTableView.h"
#include "XKQDialogs.h"
#include "XKQMessageBoxRecorder.h"
#include "XKQZipFunctions.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const quint32 kEditedColour = 0x400000ffu;
const quint32 kUnsentColour = 0x4000ff00u;

class RemoteProjectTest : public MainWindowFixture
{
protected:
    // The process's proxy is a remote one on a server of the test's own.
    void prepareDataProxy() override
    {
        registerRemoteCallTypes();
        // Users see the messages, not the keys they are looked up by.
        m_translators = DLXStartup::installTranslators(QStringLiteral("en"),
                                                       QStringLiteral(LOFTWISE_PROGRAM_DIR));
        ASSERT_TRUE(m_server.start()) << m_server.output().constData();
        writeConfiguration();
        m_proxyInPlace = std::make_unique<DLXDataProxyInPlace>(std::make_unique<DLXRemoteDataProxy>(
            m_server.address(), QByteArray(), projectsRootPath()));
    }

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        m_window->show();
    }

    void TearDown() override
    {
        if (m_window && m_window->project()) {
            XKQMessageBoxRecorder no(QMessageBox::No);
            m_window->slotClose();
        }
        MainWindowFixture::TearDown();
        m_proxyInPlace.reset();
    }

    // The program's configuration in the data folder: a remote proxy on the test's server.
    void writeConfiguration()
    {
        QFile file(dataFolderPath() + QStringLiteral("/Loftwise.xml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<Config><Version>2.0</Version><DataProxy><Local>False</Local>"
                                  "<Host>127.0.0.1</Host><Port>%1</Port></DataProxy></Config>")
                       .arg(m_server.port())
                       .toUtf8());
    }

    // The project manager, answered by the function, run from the title bar's command.
    void runProjectManager(const std::function<void(DLXProjectManagerFrm &)> &choose)
    {
        XKQDialogAnswers answers;
        answers.onExec([&choose](QDialog &dialog) {
            if (auto *manager = qobject_cast<DLXProjectManagerFrm *>(&dialog)) {
                choose(*manager);
                return manager->result();
            }
            auto &frame = static_cast<DLXNewProjectFrm &>(dialog);
            frame.nameEdit()->setText(QStringLiteral("Tower"));
            frame.doOk();
            return frame.result();
        });
        m_window->slotNew();
    }

    // Sets the lower-level axis colour in the settings dialog and keeps it with OK.
    void editAxisColour(quint32 colour)
    {
        XKQDialogAnswers answers;
        answers.onExec([colour](QDialog &dialog) {
            auto &settings = static_cast<DLXSettingDlg &>(dialog);
            TVQRecordDataSourceModel *model = settings.axisGrid()->recordModel();
            EXPECT_TRUE(model->setData(model->index(3, 1), QColor::fromRgba(colour), Qt::EditRole));
            settings.accept();
            return settings.result();
        });
        m_window->showSettingDialog();
    }

    // The axis colour of the project as the server holds it.
    static quint32 storedColour(quint64 id)
    {
        return quint32(IDLXDataProxy::instance()
                           ->getProjectData(id, QString(), false)
                           .tableByName(QString(), QStringLiteral("AxisSetting"))
                           .record(0)
                           .asInteger("lowerColor"));
    }

    // The start page's tile of the project; invalid when there is none.
    QModelIndex tileOf(quint64 id) const
    {
        const QAbstractItemModel *tiles = m_window->startPage()->historyView()->model();
        for (int row = 0; row < tiles->rowCount(); ++row) {
            const QModelIndex tile = tiles->index(row, 0);
            if (tile.data(DLXRecentFileModel::IdRole).toULongLong() == id)
                return tile;
        }
        return QModelIndex();
    }

    quint32 axisColour() const
    {
        const TVQTable axis = m_window->project()->table(QStringLiteral("AxisSetting"));
        return axis.recordCount() == 0 ? 0 : quint32(axis.record(0).asInteger("lowerColor"));
    }

    // A dialog no step of a test answers is cancelled, not waited for.
    XKQDialogAnswers m_unanswered;
    ServerProcess m_server;
    std::vector<std::unique_ptr<QTranslator>> m_translators;
    std::unique_ptr<DLXDataProxyInPlace> m_proxyInPlace;
};

} // namespace

TEST_F(RemoteProjectTest, CreateEditSaveCloseListReopenThenLoseTheServerAndRestartIt)
{
    // Created by name in the project manager: the title and the server's list carry the name.
    runProjectManager([](DLXProjectManagerFrm &manager) { manager.addProject(); });
    ASSERT_NE(m_window->project(), nullptr);
    const quint64 id = m_window->project()->projectId();
    EXPECT_TRUE(m_window->titleWidget()->title().endsWith(QStringLiteral("--[Tower]")))
        << m_window->titleWidget()->title().toStdString();

    // Edited and saved as a project file: the edit is on the server, the file names the project.
    editAxisColour(kEditedColour);
    const QString file = m_folder.filePath(QStringLiteral("Tower.ZPJ"));
    {
        XKQDialogAnswers answers;
        answers.onFileDialog([&file](const XKQFileDialogRequest &) { return QStringList{file}; });
        XKQMessageBoxRecorder boxes;
        m_window->slotSaveAs();
        ASSERT_EQ(boxes.requests().size(), 1);
        EXPECT_EQ(boxes.requests().first().text, QStringLiteral("The project was saved."))
            << boxes.requests().first().text.toStdString();
    }
    EXPECT_FALSE(m_window->isUnsavedNewProject());
    EXPECT_EQ(storedColour(id), kEditedColour);
    shelltest::saveScreenshot(m_window.get(), QStringLiteral("remote_project"));

    // Closed without a question, listed under its name, reopened with the edit.
    {
        XKQMessageBoxRecorder boxes;
        m_window->slotClose();
        EXPECT_TRUE(boxes.requests().isEmpty()) << boxes.requests().value(0).text.toStdString();
    }
    ASSERT_EQ(m_window->project(), nullptr);
    runProjectManager([id](DLXProjectManagerFrm &manager) {
        const QModelIndex row = shelltest::projectCell(manager, id);
        ASSERT_TRUE(row.isValid()) << "the server lists the project";
        EXPECT_EQ(row.data().toString(), QStringLiteral("Tower"));
        manager.table()->setCurrentIndex(row);
        manager.openProject();
    });
    ASSERT_NE(m_window->project(), nullptr);
    EXPECT_EQ(m_window->project()->projectId(), id);
    EXPECT_EQ(axisColour(), kEditedColour);

    // The saved project file opens the same project again.
    {
        XKQMessageBoxRecorder no(QMessageBox::No);
        m_window->slotClose();
    }
    {
        XKQMessageBoxRecorder boxes;
        m_window->openProject(file);
        EXPECT_TRUE(boxes.requests().isEmpty()) << boxes.requests().value(0).text.toStdString();
    }
    ASSERT_NE(m_window->project(), nullptr);
    EXPECT_EQ(axisColour(), kEditedColour);

    // The server goes away under an unsaved edit: the save fails in bounded time and says why.
    editAxisColour(kUnsentColour);
    const quint16 port = m_server.port();
    m_server.kill();
    {
        XKQMessageBoxRecorder boxes;
        QElapsedTimer clock;
        clock.start();
        m_window->slotSave();
        EXPECT_LT(clock.elapsed(), 20000);
        ASSERT_EQ(boxes.requests().size(), 1);
        EXPECT_TRUE(boxes.requests().first().text.contains(
            QStringLiteral("The data server does not answer")))
            << boxes.requests().first().text.toStdString();
    }
    // Closing asks whether to save, says that the failed save left the edits unsaved, and
    // closes on No though nothing answers.
    {
        XKQMessageBoxRecorder no(QMessageBox::No);
        m_window->slotClose();
        ASSERT_FALSE(no.requests().isEmpty());
        EXPECT_EQ(no.requests().first().text,
                  QStringLiteral("The project has been modified. Do you want to save it?\n\n"
                                 "The last save failed: your edits are kept in the open project "
                                 "and are not saved yet."))
            << no.requests().first().text.toStdString();
        const XKQMessageBoxRequest &question = no.requests().first();
        QMessageBox box(question.icon, question.title, question.text, question.buttons);
        box.resize(box.sizeHint());
        shelltest::saveScreenshot(&box, QStringLiteral("closing_question_unsent_edits"));
    }
    EXPECT_EQ(m_window->project(), nullptr);
    EXPECT_TRUE(m_window->startPage()->isVisible());

    // Restarted, the server holds the saved edit and not the lost one.
    ASSERT_TRUE(m_server.start(port)) << m_server.output().constData();
    runProjectManager([id](DLXProjectManagerFrm &manager) {
        manager.table()->setCurrentIndex(shelltest::projectCell(manager, id));
        manager.openProject();
    });
    ASSERT_NE(m_window->project(), nullptr);
    EXPECT_EQ(axisColour(), kEditedColour);
}

// A server project stays a server project: Save keeps it on its server and asks for no file,
// before and after the server was stopped and started again, and once the project is opened
// again from its tile. Saved as "remote1", it is listed and shown on its tile under that name.
// While the server does not answer, saving warns that the edits stay in the open project.
TEST_F(RemoteProjectTest, SaveKeepsAServerProjectOnItsServerUnderTheNameItWasSavedAs)
{
    XKQDialogAnswers noFile;
    noFile.onFileDialog([](const XKQFileDialogRequest &) {
        ADD_FAILURE() << "Save asked for a file";
        return QStringList();
    });
    const auto saveAskingNothing = [this] {
        XKQMessageBoxRecorder boxes;
        m_window->slotSave();
        EXPECT_TRUE(boxes.requests().isEmpty()) << boxes.requests().value(0).text.toStdString();
    };
    m_window->startPage()->newProjectButton()->click();
    ASSERT_NE(m_window->project(), nullptr);
    const quint64 id = m_window->project()->projectId();
    editAxisColour(kEditedColour);
    saveAskingNothing();
    EXPECT_FALSE(m_window->isUnsavedNewProject());
    EXPECT_EQ(storedColour(id), kEditedColour);

    const QString file = m_folder.filePath(QStringLiteral("remote1.ZPJ"));
    {
        XKQDialogAnswers answers;
        answers.onFileDialog([&file](const XKQFileDialogRequest &) { return QStringList{file}; });
        XKQMessageBoxRecorder boxes;
        m_window->slotSaveAs();
    }
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(m_window->project()->name(), QStringLiteral("remote1"));

    // The server gone: Save and Save As warn, and say that the edit is kept.
    editAxisColour(kUnsentColour);
    const quint16 port = m_server.port();
    m_server.kill();
    for (const bool saveAs : {false, true}) {
        XKQDialogAnswers answers;
        answers.onFileDialog([&file](const XKQFileDialogRequest &) { return QStringList{file}; });
        XKQMessageBoxRecorder boxes;
        saveAs ? m_window->slotSaveAs() : m_window->slotSave();
        ASSERT_EQ(boxes.requests().size(), 1) << saveAs;
        const XKQMessageBoxRequest &said = boxes.requests().first();
        EXPECT_EQ(said.icon, QMessageBox::Warning) << saveAs;
        EXPECT_TRUE(said.text.contains(QStringLiteral("The data server does not answer.")) &&
                    said.text.endsWith(QStringLiteral(
                        "Your edits are kept in the open project until a save succeeds.")))
            << said.text.toStdString();
    }
    EXPECT_EQ(axisColour(), kUnsentColour);

    ASSERT_TRUE(m_server.start(port)) << m_server.output().constData();
    saveAskingNothing();
    EXPECT_EQ(storedColour(id), kUnsentColour);

    // Closed: the tile names the project as it was saved; opened from it, Save asks nothing.
    {
        XKQMessageBoxRecorder boxes;
        m_window->slotClose();
        EXPECT_TRUE(boxes.requests().isEmpty()) << boxes.requests().value(0).text.toStdString();
    }
    DLXHistoryView *view = m_window->startPage()->historyView();
    const QModelIndex tile = tileOf(id);
    ASSERT_TRUE(tile.isValid());
    EXPECT_EQ(tile.data(DLXRecentFileModel::PathRole).toString(), QStringLiteral("remote1"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(tile).center());
    ASSERT_NE(m_window->project(), nullptr);
    EXPECT_EQ(m_window->project()->projectId(), id);
    editAxisColour(kEditedColour);
    saveAskingNothing();
    EXPECT_EQ(storedColour(id), kEditedColour);
}

// The server dies while a save waits for its answer: the server keeps the last complete save,
// the program says the server is gone and keeps the edit, which the next save takes once the
// server is back.
TEST_F(RemoteProjectTest, TheServerKilledDuringASaveKeepsTheLastCompleteSaveAndTheEdit)
{
    runProjectManager([](DLXProjectManagerFrm &manager) { manager.addProject(); });
    ASSERT_NE(m_window->project(), nullptr);
    const quint64 id = m_window->project()->projectId();
    editAxisColour(kEditedColour);
    m_window->slotSave();
    ASSERT_EQ(storedColour(id), kEditedColour);

    editAxisColour(kUnsentColour);
    const quint16 port = m_server.port();
    // Held before it reads the request, then killed while the program waits for the answer.
    m_server.suspend();
    bool killed = false;
    DLXRemoteCallWait::Waiter previous =
        DLXRemoteCallWait::setWaiter([this, &killed](DLXRemoteCallWait::Call &call) {
            if (!killed) {
                killed = true;
                m_server.kill();
            }
            call.waitFor(-1);
        });
    {
        XKQMessageBoxRecorder boxes;
        m_window->slotSave();
        DLXRemoteCallWait::setWaiter(previous);
        EXPECT_TRUE(killed);
        ASSERT_EQ(boxes.requests().size(), 1);
        EXPECT_TRUE(boxes.requests().first().text.contains(
            QStringLiteral("The data server does not answer")))
            << boxes.requests().first().text.toStdString();
    }
    EXPECT_EQ(axisColour(), kUnsentColour);

    ASSERT_TRUE(m_server.start(port)) << m_server.output().constData();
    EXPECT_EQ(storedColour(id), kEditedColour);
    {
        XKQMessageBoxRecorder boxes;
        m_window->slotSave();
        EXPECT_TRUE(boxes.requests().isEmpty()) << boxes.requests().value(0).text.toStdString();
    }
    EXPECT_EQ(storedColour(id), kUnsentColour);
}

TEST_F(RemoteProjectTest, AProjectFileTheServerDoesNotHoldSaysSo)
{
    const QString file = m_folder.filePath(QStringLiteral("Elsewhere.ZPJ"));
    IXKQZipFile *zip = createZipFile(QString());
    zip->addEntryFromBuffer(QStringLiteral("DLXProjectTemplate.TVQ"), "x", 1)->Release();
    zip->setComment(QStringLiteral("ProjectID=999"));
    zip->saveToFile(file);
    zip->Release();
    XKQMessageBoxRecorder boxes;
    m_window->openProject(file);
    EXPECT_EQ(m_window->project(), nullptr);
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_TRUE(boxes.requests().first().text.contains(
        QStringLiteral("The data server has no project 999.")))
        << boxes.requests().first().text.toStdString();
}

// A remote installation's tiles are the server's projects: each opens from the server by its id,
// whether it was saved to a project file or never was.
TEST_F(RemoteProjectTest, TheTileOfAServerProjectOpensItFromTheServer)
{
    runProjectManager([](DLXProjectManagerFrm &manager) { manager.addProject(); });
    ASSERT_NE(m_window->project(), nullptr);
    const quint64 saved = m_window->project()->projectId();
    editAxisColour(kEditedColour);
    {
        const QString file = m_folder.filePath(QStringLiteral("Tower.ZPJ"));
        XKQDialogAnswers answers;
        answers.onFileDialog([&file](const XKQFileDialogRequest &) { return QStringList{file}; });
        XKQMessageBoxRecorder boxes;
        m_window->slotSaveAs();
    }
    XKQMessageBoxRecorder no(QMessageBox::No);
    m_window->slotClose();
    // Made by another client of the server: this one never saved it to a file.
    const quint64 neverSaved = saved + 1;
    ASSERT_TRUE(IDLXDataProxy::instance()->createProject(neverSaved, QStringLiteral("Annex")));
    m_window->startPage()->refreshHistory();

    for (const quint64 id : {saved, neverSaved}) {
        SCOPED_TRACE(id == saved ? "saved to a file" : "never saved to a file");
        DLXHistoryView *view = m_window->startPage()->historyView();
        const QModelIndex tile = tileOf(id);
        ASSERT_TRUE(tile.isValid()) << "the server's project has a tile";
        XKQMessageBoxRecorder boxes;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->visualRect(tile).center());
        EXPECT_TRUE(boxes.requests().isEmpty()) << boxes.requests().value(0).text.toStdString();
        ASSERT_NE(m_window->project(), nullptr);
        EXPECT_EQ(m_window->project()->projectId(), id);
        if (id == saved) {
            EXPECT_EQ(axisColour(), kEditedColour) << "the saved edit comes from the server";
        }
        m_window->slotClose();
    }
}

// Removing a tile while the server is gone says why and keeps the tile and the program.
TEST_F(RemoteProjectTest, RemovingATileWithoutTheServerSaysSoAndKeepsIt)
{
    const quint64 id = 4242;
    ASSERT_TRUE(IDLXDataProxy::instance()->createProject(id, QStringLiteral("Annex")));
    m_window->startPage()->refreshHistory();
    const QModelIndex tile = tileOf(id);
    ASSERT_TRUE(tile.isValid());
    m_server.kill();

    DLXHistoryView *view = m_window->startPage()->historyView();
    XKQMessageBoxRecorder boxes;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(tile).topLeft() + QPoint(305, 15));
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_TRUE(boxes.requests().first().text.contains(
        QStringLiteral("The data server does not answer")))
        << boxes.requests().first().text.toStdString();
    EXPECT_TRUE(tileOf(id).isValid());
}

TEST_F(RemoteProjectTest, ACallTheUserCancelsEndsAtOnce)
{
    // The server stops answering (a stopped process), the user cancels the wait.
    m_server.suspend();
    DLXRemoteCallWait::Waiter previous =
        DLXRemoteCallWait::setWaiter([](DLXRemoteCallWait::Call &call) { call.cancel(); });
    XKQMessageBoxRecorder boxes;
    QElapsedTimer clock;
    clock.start();
    m_window->startPage()->newProjectButton()->click();
    EXPECT_LT(clock.elapsed(), 3000);
    DLXRemoteCallWait::setWaiter(previous);
    m_server.resume();
    EXPECT_EQ(m_window->project(), nullptr);
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_TRUE(boxes.requests().first().text.contains(QStringLiteral("cancelled")))
        << boxes.requests().first().text.toStdString();
}

// Without a waiter of the test's, a call that takes long shows the wait window, whose Cancel
// ends it.
TEST_F(RemoteProjectTest, TheWaitWindowOfALongCallOffersCancel)
{
    m_server.suspend();
    int windowsShown = 0;
    // Looks for wait windows whenever events are processed, and cancels each: they are found in
    // the waits' own loops.
    QTimer looker;
    QObject::connect(&looker, &QTimer::timeout, [&windowsShown] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *wait = qobject_cast<DLXCallWaitWindow *>(widget);
            if (!wait || !wait->isVisible() || !wait->cancelButton()->isEnabled())
                continue;
            if (windowsShown++ == 0)
                shelltest::saveScreenshot(wait, QStringLiteral("call_wait_window_program"));
            wait->cancelButton()->click();
        }
    });
    looker.start(10);
    XKQMessageBoxRecorder boxes;
    m_window->startPage()->newProjectButton()->click();
    m_server.resume();
    EXPECT_GE(windowsShown, 1);
    EXPECT_EQ(m_window->project(), nullptr);
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_TRUE(boxes.requests().first().text.contains(QStringLiteral("cancelled")));
}
