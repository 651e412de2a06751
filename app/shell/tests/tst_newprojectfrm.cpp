#include "DLXNewProjectFrm.h"
#include "ShellTestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(NewProjectFrm, KeysAndButtonsDecideTheResult)
{
    const struct
    {
        const char *what;
        std::function<void(DLXNewProjectFrm &)> act;
        int result;
        bool visible;
    } cases[] = {
        {"Return", [](DLXNewProjectFrm &f) { QTest::keyClick(&f, Qt::Key_Return); },
         QDialog::Accepted, false},
        {"Enter", [](DLXNewProjectFrm &f) { QTest::keyClick(&f, Qt::Key_Enter); },
         QDialog::Accepted, false},
        {"Escape", [](DLXNewProjectFrm &f) { QTest::keyClick(&f, Qt::Key_Escape); },
         QDialog::Rejected, false},
        {"btnOk", [](DLXNewProjectFrm &f) { f.doOk(); }, QDialog::Accepted, false},
        {"btnCancel", [](DLXNewProjectFrm &f) { f.doCancel(); }, QDialog::Rejected, false},
        {"close", [](DLXNewProjectFrm &f) { f.doClose(); }, QDialog::Rejected, false},
    };
    for (const auto &c : cases) {
        DLXNewProjectFrm frame;
        frame.show();
        c.act(frame);
        EXPECT_EQ(frame.result(), c.result) << c.what;
        EXPECT_EQ(frame.isVisible(), c.visible) << c.what;
    }
}

TEST(NewProjectFrm, TheNameIsTakenAsTyped)
{
    DLXNewProjectFrm frame;
    EXPECT_EQ(frame.size(), QSize(350, 200));
    EXPECT_TRUE(frame.windowFlags() & Qt::FramelessWindowHint);
    frame.nameEdit()->setText("  Tower 新 ");
    EXPECT_EQ(frame.projectName(), QString("  Tower 新 "));
    frame.nameEdit()->clear();
    EXPECT_EQ(frame.projectName(), QString());
}

// The frame is made of its rows alone: no painted background or border of its own.
TEST(NewProjectFrm, TheFrameHasTheDialogsPlainBackground)
{
    DLXNewProjectFrm frame;
    frame.show();
    const QImage image = frame.grab().toImage();
    const QColor window = frame.palette().color(QPalette::Window);
    for (const QPoint corner : {QPoint(0, 0), QPoint(349, 199)})
        EXPECT_EQ(image.pixelColor(corner), window) << corner.x();
}

TEST(NewProjectFrm, Screenshot)
{
    DLXNewProjectFrm frame;
    frame.nameEdit()->setText("Office Tower");
    frame.show();
    shelltest::saveScreenshot(&frame, "new-project");
}

} // namespace
