/*
 * Exercises the frameless dialog that asks for a new project's name: how keys and buttons end it,
 * how it is dragged, what name it returns and how its background looks. The tests build frames of
 * their own and share no state, so they can run in any order. Mouse positions and sampled pixels
 * rely on the frame's size of 350 by 200.
 */
#include "DLXNewProjectFrm.h"
#include "ShellTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(NewProjectFrm, KeysAndButtonsDecideTheResult)
{
    const struct
    {
        const char *what;
        std::function<void(DLXNewProjectFrm &)> act;
        int result;
        // A fresh dialog's result is already 0, the same as Rejected, so for the rejecting cases
        // it is the hidden frame that proves something happened.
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
        // A new frame for each case, so that no result or hidden state carries over.
        DLXNewProjectFrm frame;
        frame.show();
        c.act(frame);
        EXPECT_EQ(frame.result(), c.result) << c.what;
        EXPECT_EQ(frame.isVisible(), c.visible) << c.what;
    }
}

// The frame has no title bar of the window system: a drag with the left button on it (on its
// title, or on the room between its rows) moves it by the drag; another button does not, and
// once the button is up a move leaves it where it is.
TEST(NewProjectFrm, ALeftButtonDragMovesTheFrame)
{
    const QPoint start(100, 80);
    const QPoint by(40, 25);
    const struct
    {
        const char *what;
        std::function<QPoint(DLXNewProjectFrm &)> from;
        Qt::MouseButton button;
        QPoint moved;
    } cases[] = {
        {"title",
         [](DLXNewProjectFrm &f) {
             // Finds the title by its text and maps its centre into frame coordinates. If no label
             // matches, the null point returned below stops the test at its assertion.
             for (QLabel *label : f.findChildren<QLabel *>()) {
                 if (label->text() == "new Project")
                     return label->mapTo(&f, label->rect().center());
             }
             return QPoint();
         },
         Qt::LeftButton, by},
        {"room", [](DLXNewProjectFrm &) { return QPoint(175, 130); }, Qt::LeftButton, by},
        {"right button", [](DLXNewProjectFrm &) { return QPoint(175, 130); }, Qt::RightButton,
         QPoint()},
    };
    for (const auto &c : cases) {
        DLXNewProjectFrm frame;
        // A successful drag takes the frame from (100, 80) by (40, 25) to (140, 105); the right
        // button must leave it at (100, 80).
        frame.move(start);
        frame.show();
        const QPoint from = c.from(frame);
        ASSERT_FALSE(from.isNull()) << c.what;
        QWidget *under = frame.childAt(from);
        // The point must lie on the bare frame or on a label, which passes mouse events on to its
        // parent; a control such as a button would keep the press to itself.
        ASSERT_TRUE(!under || qobject_cast<QLabel *>(under)) << c.what << ": a control takes it";
        shelltest::dragWithMouse(&frame, from, by, c.button);
        EXPECT_EQ(frame.pos(), start + c.moved) << c.what;

        // A move with no button held, offset by the same distance again: a frame that missed the
        // release would jump on by another (40, 25).
        QMouseEvent away(QEvent::MouseMove, from, frame.mapToGlobal(from) + by, Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&frame, &away);
        EXPECT_EQ(frame.pos(), start + c.moved) << c.what << ": moved after the release";
        EXPECT_TRUE(frame.isVisible()) << c.what;
    }
}

TEST(NewProjectFrm, TheNameIsTakenAsTyped)
{
    DLXNewProjectFrm frame;
    EXPECT_EQ(frame.size(), QSize(350, 200));
    EXPECT_TRUE(frame.windowFlags() & Qt::FramelessWindowHint);
    // The spaces at both ends and the non-Latin letter must come back untouched: the name is
    // neither trimmed nor converted.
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
    // The first and last pixel of a 350 by 200 frame, where a border would show.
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
