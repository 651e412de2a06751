#include "DLXCallWaitWindow.h"
#include "DLXProgressBar.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

// A call to the data server that waits under a job's progress window can still be cancelled,
// and nothing else takes input while it waits.
TEST(CallWaitWindow, CancelWorksUnderAJobAndOtherWindowsStayDeaf)
{
    QPushButton other("Close project");
    other.show();
    QSignalSpy otherClicks(&other, &QPushButton::clicked);
    DLXProgressBar job(nullptr, 0, 10, 450, 30);
    job.showProgress();

    DLXCallWaitWindow wait(QStringLiteral("Waiting for the data server..."));
    QSignalSpy cancelled(&wait, &DLXCallWaitWindow::cancelRequested);
    wait.show();
    QTest::mouseClick(&other, Qt::LeftButton);
    QTest::mouseClick(wait.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(otherClicks.count(), 0);
    ASSERT_EQ(cancelled.count(), 1);
    EXPECT_FALSE(wait.cancelButton()->isEnabled()) << "one cancel is enough";
    EXPECT_EQ(wait.text(), QStringLiteral("Cancelling..."));

    const QString folder = QStringLiteral(LOFTWISE_PROGRAM_DIR "/../pictures");
    QDir().mkpath(folder);
    EXPECT_TRUE(wait.grab().save(folder + "/call_wait_window.png"));
    wait.hide();
    job.hide();
    QTest::mouseClick(&other, Qt::LeftButton);
    EXPECT_EQ(otherClicks.count(), 1);
}
