// Every modal window the program can open while a job's progress window is shown, run as the
// program runs it (a real modal loop, no dialog seam) and answered through the window system's
// input path: each takes a key press and a click, and the job's window steps aside while it is
// shown.
#include "DLXAppContext.h"
#include "DLXAutoMatchBuildingDlg.h"
#include "DLXFileBuildingDetail.h"
#include "DLXIfcSystemSetting.h"
#include "DLXIntaker.h"
#include "DLXLoginDlg.h"
#include "DLXMessages.h"
#include "DLXNewFloorPromptDlg.h"
#include "DLXNewProjectFrm.h"
#include "DLXProgressBar.h"
#include "DLXProject.h"
#include "DLXSettingDlg.h"
#include "DataTestEnvironment.h"
#include "ImportTestSupport.h"
#include "XKQDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

using namespace importtest;

namespace {

// How the user answers the window: a key, or a click on the button that has the text (or, for a
// picture button, the tool tip).
struct Answer
{
    Qt::Key key = Qt::Key_unknown;
    QString button;
};

struct Question
{
    const char *name;
    Answer click;
    // Opens the window as the program does and returns when its modal loop ends.
    std::function<void(DLXProject &project, const TVQModel &system)> ask;
};

void PrintTo(const Question &question, std::ostream *out)
{
    *out << question.name;
}

QAbstractButton *visibleButton(QWidget *window, const QString &text)
{
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && (button->text() == text || button->toolTip() == text))
            return button;
    }
    return nullptr;
}

// Polls for the modal window the job opens, then answers it. A window that is still shown after
// the answer did not react, and any other modal window is unexpected: either fails the case and
// is closed, so that the test goes on.
class Answerer : public QObject
{
public:
    Answerer(const Answer &answer, const DLXProgressBar &job)
        : m_answer(answer)
        , m_job(job)
    {
        connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
        m_poll.start(10);
    }

    bool answered() const { return m_answered; }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || !modal->windowHandle()) {
            if (!m_acted && ++m_polls > 1000) {
                m_poll.stop();
                ADD_FAILURE() << "no modal window opened";
            }
            return;
        }
        if (m_acted) {
            ADD_FAILURE() << "an unexpected window: " << modal->windowTitle().toStdString();
            modal->close();
            return;
        }
        m_acted = true;
        EXPECT_FALSE(m_job.isVisible()) << "the job's window covers the question";
        QWindow *window = modal->windowHandle();
        if (m_answer.key != Qt::Key_unknown) {
            QTest::keyClick(window, m_answer.key);
        } else if (QAbstractButton *button = visibleButton(modal, m_answer.button)) {
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                              button->mapTo(modal, button->rect().center()));
        } else {
            ADD_FAILURE() << "no button " << m_answer.button.toStdString();
        }
        m_answered = !modal->isVisible();
        if (!m_answered)
            modal->close();
    }

    Answer m_answer;
    const DLXProgressBar &m_job;
    QTimer m_poll;
    int m_polls = 0;
    bool m_acted = false;
    bool m_answered = false;
};

class JobQuestionTest : public ProjectFixture, public ::testing::WithParamInterface<Question>
{
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        m_system = datatest::loadProgramDatabase("SysInfo.TVQ");
    }

    // Runs the question under a shown job window and answers it; the job's window is back after.
    void askUnderJob(const Answer &answer)
    {
        DLXProgressBar job(nullptr, 0, 30, 450, 30);
        job.showProgress();
        Answerer answerer(answer, job);
        GetParam().ask(*m_project, m_system);
        EXPECT_TRUE(answerer.answered()) << "the window did not react";
        EXPECT_TRUE(job.isVisible()) << "the job's window stays hidden after the question";
    }

    TVQModel m_system;
};

TEST_P(JobQuestionTest, TakesAKeyAndAClickWhileTheJobRuns)
{
    {
        SCOPED_TRACE("Escape");
        askUnderJob(Answer{Qt::Key_Escape, {}});
    }
    SCOPED_TRACE("a click");
    askUnderJob(GetParam().click);
}

const Question kQuestions[] = {
    {"ModelFilePicker",
     {Qt::Key_unknown, QStringLiteral("Cancel")},
     [](DLXProject &, const TVQModel &) {
         getOpenFileName(nullptr, QStringLiteral("Open Model File Dlg"), QDir::tempPath(),
                         QStringLiteral("Model Files (*.ifc *.ikat)"));
     }},
    {"ProjectSavePicker",
     {Qt::Key_unknown, QStringLiteral("Cancel")},
     [](DLXProject &, const TVQModel &) {
         getSaveFileName(nullptr, QStringLiteral("Save"), QDir::tempPath(),
                         QStringLiteral("Loftwise Project File(*.ZPJ)"));
     }},
    {"ExportFolderPicker",
     {Qt::Key_unknown, QStringLiteral("Cancel")},
     [](DLXProject &, const TVQModel &) {
         getExistingDirectory(nullptr, QStringLiteral("Export"), QDir::tempPath());
     }},
    {"FailureWarning",
     {Qt::Key_unknown, QStringLiteral("OK")},
     [](DLXProject &, const TVQModel &) { showWarningMessage(QStringLiteral("InvalidFile")); }},
    {"SaveQuestion",
     {Qt::Key_unknown, QStringLiteral("&No")},
     [](DLXProject &, const TVQModel &) {
         askQuestion(QStringLiteral("ProjectNeedSave"),
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
     }},
    {"SystemMatching",
     {Qt::Key_unknown, QStringLiteral("Skip")},
     [](DLXProject &project, const TVQModel &) {
         DLXIfcSystemSetting matching(1, QStringLiteral("duplex.ifc"), &project, {},
                                      DLXIntaker::instance());
         execDialog(matching);
     }},
    {"BuildingMatching",
     {Qt::Key_unknown, QStringLiteral("Cancel")},
     [](DLXProject &project, const TVQModel &) {
         DLXFileBuildingMap buildings;
         DLXFloorMap floors;
         DLXAutoMatchBuildingDlg matching(nullptr, &project, 2, buildings, floors,
                                          QStringLiteral("site.ikat"));
         execDialog(matching);
     }},
    {"NewFloorPrompt",
     {Qt::Key_unknown, QStringLiteral("Close")},
     [](DLXProject &, const TVQModel &) {
         DLXAppContext context;
         context.openSystemDatabase();
         DLXNewFloorPromptDlg prompt;
         prompt.exec();
     }},
    {"Login",
     {Qt::Key_unknown, QStringLiteral("close")},
     [](DLXProject &, const TVQModel &) {
         DLXLoginDlg login;
         login.exec();
     }},
    {"NewProjectName",
     {Qt::Key_unknown, QStringLiteral("close")},
     [](DLXProject &, const TVQModel &) {
         DLXNewProjectFrm frame;
         execDialog(frame);
     }},
    {"Settings",
     {Qt::Key_unknown, QStringLiteral("CANNCLE")},
     [](DLXProject &project, const TVQModel &system) {
         DLXSettingDlg settings(nullptr, &project, system);
         execDialog(settings);
     }},
};

INSTANTIATE_TEST_SUITE_P(Windows, JobQuestionTest, ::testing::ValuesIn(kQuestions),
                         [](const ::testing::TestParamInfo<Question> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
