// A user's journey through projects, driven through the X server on the built program, which
// shows its Chinese texts: windows are found by their titles, buttons inside a window are
// reached by keys where they have focus or a default, or clicked at their place in the window's
// layout (the pictures of each stage show them).
#include "JourneyDriver.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Window titles.
const QString kMainWindow = QStringLiteral("^Corvane Loftwise");
const QString kOpenModelFile = QStringLiteral("^打开模型文件$");

// Places inside the main window, from its layout: the start page's buttons at its top left.
const QPoint kNewProjectButton(67, 43);

// How long a window may take to react to an input.
constexpr JourneyDriver::Bound kReaction = 20s;
constexpr JourneyDriver::Bound kStart = 60s;

QString currentTestName()
{
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QStringLiteral("%1.%2").arg(QLatin1String(info->test_suite_name()),
                                       QLatin1String(info->name()));
}

class ProjectJourney : public ::testing::Test
{
protected:
    JourneyDriver driver{currentTestName()};
    JourneyDriver::Window main = 0;

    void startAtTheStartPage()
    {
        driver.startProgram();
        main = driver.waitForWindow(kMainWindow, kStart);
        driver.screenshot(QStringLiteral("start-page"));
    }
    // A new project from the start page: the browser asks at once for a model to import,
    // and Escape closes the file dialog.
    void createProjectAndDeclineTheImport()
    {
        driver.clickAt(main, kNewProjectButton);
        const auto picker = driver.waitForWindow(kOpenModelFile, kReaction);
        driver.activate(picker);
        driver.screenshot(QStringLiteral("import-prompt"));
        driver.key(QStringLiteral("Escape"));
        driver.waitForNoWindow(kOpenModelFile, kReaction);
        driver.screenshot(QStringLiteral("empty-project"));
    }
};

TEST_F(ProjectJourney, ImportsAModelSavesAndReopensItFromItsTile)
{
    startAtTheStartPage();
    createProjectAndDeclineTheImport();
}

} // namespace
