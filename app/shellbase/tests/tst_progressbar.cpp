#include "DLXProgressBar.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(ProgressBar, RepaintsOncePerUnitAndAlwaysOnTheFirstValue)
{
    DLXProgressBar bar(nullptr, 0, 100, 450, 30);
    EXPECT_EQ(bar.repaintUnit(), 3);
    bar.step(0);
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(bar.repaints(), 1);
    bar.step(-1);
    bar.step(-1);
    EXPECT_EQ(bar.value(), 0); // two pending steps: below the unit
    bar.step(-1);
    EXPECT_EQ(bar.value(), 3);
    bar.step(150); // beyond the maximum: nothing changes on screen
    EXPECT_EQ(bar.value(), 3);
    EXPECT_EQ(bar.resetProgress(0), 1);
}

TEST(ProgressBar, ANewRangeMovesFromItsStartAfterALongerOne)
{
    DLXProgressBar bar(nullptr, 0, 100, 450, 30);
    bar.resetProgress(4'000'000);
    bar.step(3'900'000);
    EXPECT_EQ(bar.value(), 3'900'000);
    // The next phase's steps show as they pass a unit of its own range.
    bar.resetProgress(1000);
    bar.step(30);
    EXPECT_EQ(bar.value(), 30);
    bar.step(500);
    EXPECT_EQ(bar.value(), 500);
}

TEST(ProgressBar, StepOneWalksTheUnits)
{
    DLXProgressBar bar(nullptr, 0, 100, 450, 30);
    bar.stepOne();
    bar.stepOne();
    EXPECT_EQ(bar.value(), 6);
}

TEST(ProgressBar, ExcludesUserInputToOtherWindowsWhileShown)
{
    QPushButton button("Close project");
    button.show();
    QSignalSpy clicks(&button, &QPushButton::clicked);
    {
        DLXProgressBar bar(nullptr, 0, 10, 450, 30);
        bar.showProgress();
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::keyClick(&button, Qt::Key_Space);
        EXPECT_EQ(clicks.count(), 0);
    }
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(ProgressBar, Screenshot)
{
    DLXProgressBar bar(nullptr, 0, 30, 450, 30);
    bar.setProgressText(QString::fromUtf8("正在加载模块%1/%2").arg(2).arg(5));
    bar.showProgress();
    bar.step(12);
    const QString folder = QStringLiteral(LOFTWISE_PROGRAM_DIR "/../screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(bar.grab().save(folder + "/shellbase_progressbar.png"));
}
