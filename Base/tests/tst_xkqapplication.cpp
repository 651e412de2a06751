// Runs under XKQApplication itself: its event dispatch is what is tested.
#include "PrintQt.h"
#include "XKQApplication.h"
#include "XKQException.h"
#include "XKQMessageBox.h"
#include "XKQMessageBoxRecorder.h"

#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Answers every box at once and remembers what was asked.
class RecordedBoxes : public testing::Test
{
protected:
    // Clicks the button from inside the event loop, then lets the loop end by itself.
    void clickInEventLoop(QPushButton &button)
    {
        QEventLoop loop;
        bool loopWentOn = false;
        // A zero timer makes the click run inside loop.exec(), so an exception from the slot
        // travels through the application's event dispatch and not through the test's own call.
        QTimer::singleShot(0, &button, &QPushButton::click);
        // This is queued behind the click, so it runs only if the loop survived the exception. It
        // also ends the loop, which would otherwise not return.
        QTimer::singleShot(0, &loop, [&] {
            loopWentOn = true;
            loop.quit();
        });
        loop.exec();
        EXPECT_TRUE(loopWentOn);
    }

    const QList<XKQMessageBoxRequest> &requests() const { return m_boxes.requests(); }

    // As a fixture member it is in place before the test body starts and goes away with the
    // fixture, so each test begins with no requests.
    XKQMessageBoxRecorder m_boxes;
};

using EventDispatch = RecordedBoxes;
using MessageBoxes = RecordedBoxes;

} // namespace

TEST_F(EventDispatch, XKQExceptionFromSlotBecomesOnePromptBox)
{
    QPushButton button;
    QObject::connect(&button, &QPushButton::clicked,
                     [] { raiseXKQException("Project is locked"); });
    clickInEventLoop(button);
    // A fatal check, because the lines below index into the list.
    ASSERT_EQ(requests().size(), 1);
    EXPECT_EQ(requests()[0].title, "Prompt");
    EXPECT_EQ(requests()[0].text, "Project is locked");
    EXPECT_EQ(requests()[0].icon, QMessageBox::Information);
    EXPECT_EQ(requests()[0].buttons, QMessageBox::Ok);
}

TEST_F(EventDispatch, OtherExceptionsBecomeOneErrorBox)
{
    QPushButton button;
    QObject::connect(&button, &QPushButton::clicked, [] { throw std::runtime_error("disk full"); });
    clickInEventLoop(button);
    ASSERT_EQ(requests().size(), 1);
    EXPECT_EQ(requests()[0].title, "Error");
    EXPECT_EQ(requests()[0].text, "disk full");
    EXPECT_EQ(requests()[0].icon, QMessageBox::Critical);

    // The first slot would otherwise throw again on the next click, before the new slot is
    // reached.
    QObject::disconnect(&button, nullptr, nullptr, nullptr);
    // An int carries no message, so the test asks only for some text. The box is the second one,
    // since requests add up over both clicks.
    QObject::connect(&button, &QPushButton::clicked, [] { throw 42; });
    clickInEventLoop(button);
    ASSERT_EQ(requests().size(), 2);
    EXPECT_EQ(requests()[1].title, "Error");
    EXPECT_FALSE(requests()[1].text.isEmpty());
}

TEST_F(MessageBoxes, ConfirmOffersCancelOnlyWhenAsked)
{
    m_boxes.setAnswer(QMessageBox::Cancel);
    // Compares with the number behind QMessageBox::Cancel, so callers that work with the plain
    // value get what they expect.
    EXPECT_EQ(showConfirm("Close?", true), 0x400000);
    EXPECT_EQ(requests()[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(requests()[0].title, "Confirm");
    EXPECT_EQ(requests()[0].icon, QMessageBox::Question);

    // The answer stays set until it is changed, so it serves both showConfirm and showYesNo below.
    m_boxes.setAnswer(QMessageBox::Yes);
    EXPECT_EQ(showConfirm("Close?", false), QMessageBox::Yes);
    EXPECT_EQ(requests()[1].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(showYesNo("Go?"), QMessageBox::Yes);
    EXPECT_EQ(requests()[2].buttons, QMessageBox::Yes | QMessageBox::No);
}

TEST_F(MessageBoxes, TitlesIconsAndWindowForms)
{
    // Passing false asks for the form with only a title bar; showError, called without such an
    // argument, does not use it.
    showPrompt("a", false);
    showWarning("b");
    showError("c");
    ASSERT_EQ(requests().size(), 3);
    EXPECT_TRUE(requests()[0].titleBarOnly);
    EXPECT_EQ(requests()[1].title, "Warning");
    EXPECT_EQ(requests()[1].icon, QMessageBox::Warning);
    EXPECT_EQ(requests()[2].title, "Error");
    EXPECT_FALSE(requests()[2].titleBarOnly);
}

TEST(MessageBoxRecorder, NestedRecordersRestoreTheOuterOne)
{
    XKQMessageBoxRecorder outer(QMessageBox::No);
    {
        XKQMessageBoxRecorder inner(QMessageBox::Yes);
        // The newest recorder answers. Its request does not reach the outer one, which holds just
        // a single entry at the end.
        EXPECT_EQ(showYesNo("inner"), QMessageBox::Yes);
        EXPECT_EQ(inner.requests().size(), 1);
    }
    EXPECT_EQ(showYesNo("outer"), QMessageBox::No);
    ASSERT_EQ(outer.requests().size(), 1);
    EXPECT_EQ(outer.requests()[0].text, "outer");
}

// Without a handler the real modal box runs; answer it from inside its own loop.
TEST(ModalMessageBox, RealBoxOffersTheRequestedButtons)
{
    // Stays at -1 if the timer callback never gets to the box, which no real count could be.
    int buttonCount = -1;
    // The timer is set before showConfirm because that call blocks in the box's own event loop,
    // and the callback can run only from there.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        buttonCount = box->buttons().size();
        // The click closes the box, so showConfirm returns Cancel to the test. The three buttons
        // counted are Yes, No and Cancel.
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(showConfirm("Close?", true), QMessageBox::Cancel);
    EXPECT_EQ(buttonCount, 3);
}

int main(int argc, char **argv)
{
    // GoogleTest goes first and takes its own flags out of argv, so the application sees only the
    // rest. The application must exist before the tests run, since they create widgets.
    testing::InitGoogleTest(&argc, argv);
    XKQApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
