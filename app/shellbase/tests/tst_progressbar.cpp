#include "DLXProgressBar.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

TEST(ProgressBar, RepaintsEveryFiftiethOfItsRangeAndAlwaysOnTheFirstValue)
{
    // A range of 100: a unit of 100 / 50 + 1 = 3 steps, whatever the bar's width.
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
    EXPECT_EQ(bar.repaints(), 2);
    bar.step(5000); // beyond the maximum: nothing changes on screen
    EXPECT_EQ(bar.value(), 3);
    EXPECT_EQ(bar.resetProgress(0), 1);
    EXPECT_EQ(bar.resetProgress(4500), 91);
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

TEST(ProgressBar, ALongRangeRepaintsAboutFiftyTimes)
{
    // A million rows reported one by one (a large model's import): the bar moves about fifty
    // times, each time by a unit at most, and far less than once per row.
    DLXProgressBar bar(nullptr, 0, 30, 450, 30);
    QSignalSpy changes(&bar, &QProgressBar::valueChanged);
    const int rows = 1000000;
    EXPECT_EQ(bar.resetProgress(rows), rows / 50 + 1);
    bar.step(0);
    int longestRun = 0;
    int lastPainted = 0;
    for (int row = 1; row <= rows; ++row) {
        bar.step(row);
        if (bar.value() != lastPainted) {
            longestRun = std::max(longestRun, row - lastPainted);
            lastPainted = bar.value();
        }
    }
    EXPECT_LE(longestRun, bar.repaintUnit());
    EXPECT_GE(lastPainted, rows - bar.repaintUnit());
    EXPECT_GE(changes.count(), 49);
    EXPECT_LE(changes.count(), 51);
    // After a reset the first position of the new range paints again, whatever came before.
    bar.resetProgress(10);
    bar.step(0);
    EXPECT_EQ(bar.value(), 0);
    bar.step(1);
    EXPECT_EQ(bar.value(), 1);
}

TEST(ProgressBar, StepOneWalksTheUnitsUpToTheMaximum)
{
    DLXProgressBar bar(nullptr, 0, 4500, 450, 30);
    bar.stepOne();
    bar.stepOne();
    EXPECT_EQ(bar.value(), 182);
    bar.resetProgress(25);
    for (int i = 0; i < 30; ++i)
        bar.stepOne();
    EXPECT_EQ(bar.value(), 25);
}

// Long work processes no event: what the shown bar says is painted when it is set, also when
// the position stays (a new phase announced at the start of the range).
TEST(ProgressBar, AShownBarPaintsANewTextAtOnce)
{
    DLXProgressBar bar(nullptr, 0, 100, 450, 30);
    bar.showProgress();
    ASSERT_TRUE(bar.windowHandle()->isExposed());
    bar.step(0);
    PaintCounter paints(&bar);
    bar.setProgressText(QStringLiteral("Saving project file..."));
    bar.step(0);
    EXPECT_EQ(bar.text(), QStringLiteral("Saving project file..."));
    EXPECT_EQ(paints.count, 1);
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
