/*
 * Drives the editor widgets with synthesized keys, mouse, wheel, focus and input method events,
 * then checks their text, signals, geometry and painted pixels. Most tests build fresh widgets on
 * the stack; those about real keyboard focus share the SpinBoxFocus window, where a box sits
 * between two line edits. Dialogs are answered through an XKQDialogAnswers object that lives as
 * long as the test. The layout direction and the style's object name belong to the whole
 * application, so tests that change them put them back at their end.
 */
#include "CorvaneCellButtonOptions.h"
#include "CorvaneFontFamilyDelegate.h"
#include "GColorList.h"
#include "GFontList.h"
#include "GImageEditor.h"
#include "XKQComboBoxLineEdit.h"
#include "XKQComboBoxPopup.h"
#include "XKQCustomComboBox.h"
#include "XKQDialogs.h"
#include "XKQDoubleSpinBox.h"
#include "XKQLineButtonEdit.h"
#include "XKQLineWidthComboBox.h"
#include "XKQPlainButtonEdit.h"
#include "XKQPlainTextEdit.h"
#include "XKQWindowComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSizeGrip>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Of five possible causes only three count: the first setText, the typed letter and the Backspace.
// The construction and the repeated setText add nothing.
TEST(PlainTextEdit, AnnouncesOnlyRealTextChanges)
{
    XKQPlainTextEdit edit;
    // textChanged is overloaded; this picks the form that carries the text, so that the arguments
    // can be read below.
    QSignalSpy changed(&edit, qOverload<const QString &>(&XKQPlainTextEdit::textChanged));
    edit.setText("ab");
    edit.setText("ab");
    QTest::keyClick(&edit, Qt::Key_X);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    ASSERT_EQ(changed.count(), 3);
    // The letter lands in front because setText leaves the cursor at the start of the text.
    EXPECT_EQ(changed[1][0].toString(), "xab");
    EXPECT_EQ(changed[2][0].toString(), "ab");
}

TEST(DoubleSpinBox, GeneralFormatShowsAndAcceptsExponents)
{
    xkq::XKQDoubleSpinBox box;
    box.setValue(1e20);
    // Large values switch to exponent form, while 0.1 below stays plain without trailing zeros.
    EXPECT_EQ(box.text(), "1e+20");
    box.setValue(0.1);
    EXPECT_EQ(box.text(), "0.1");
    box.setValue(-2.5);
    EXPECT_EQ(box.value(), -2.5);
    // validate() takes both arguments by non-const reference, so they have to be named variables
    // rather than literals.
    QString text = "1.5e3";
    int position = 0;
    EXPECT_EQ(box.validate(text, position), QValidator::Acceptable);
    text = "-";
    // A lone minus sign can still grow into a number, so it must be Intermediate; Invalid would
    // stop the user from typing negative values.
    EXPECT_EQ(box.validate(text, position), QValidator::Intermediate);
    // Writing to the inner line edit stands in for typing; interpretText() then turns the pending
    // text into the value, 1.5 * 10^3 = 1500.
    box.findChild<QLineEdit *>()->setText("1.5e3");
    box.interpretText();
    EXPECT_EQ(box.value(), 1500.0);
    box.setStandardFormat(true);
    EXPECT_EQ(box.decimals(), 2);
}

TEST(WindowComboBox, ArrowOpensAPopupBelowThatCanBeVetoed)
{
    QWidget window;
    window.resize(400, 400);
    auto *combo = new XKQWindowComboBox(&window);
    combo->setGeometry(20, 20, 160, 24);
    window.show();
    QApplication::processEvents();

    // The slot captures this flag by reference, so changing it later changes the answer without
    // connecting again.
    bool allow = false;
    QObject::connect(combo, &XKQWindowComboBox::shouldShowPopup,
                     [&](bool &value) { value = allow; });
    const QPoint arrow = combo->arrowRect().center();
    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, arrow);
    // The veto takes effect before a popup is even created, hence a null pointer rather than a
    // hidden popup.
    EXPECT_EQ(combo->popup(), nullptr);

    allow = true;
    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, arrow);
    ASSERT_NE(combo->popup(), nullptr);
    XKQComboBoxPopup *popup = combo->popup();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->isShownBelow());
    // The offscreen platform's window frames shift global positions by a pixel or two.
    const QPoint offset =
        popup->geometry().topLeft() - combo->mapToGlobal(QPoint(0, combo->height()));
    EXPECT_LE(offset.manhattanLength(), 3);
    // With no content set, the popup takes the width of the box (160) and a height of 30.
    EXPECT_EQ(popup->size(), QSize(160, 30));
    // The grip comes with a popup widget, and none has been set here; the next test sees it appear
    // after setPopupWidget.
    EXPECT_EQ(popup->sizeGrip(), nullptr);

    QSignalSpy hidden(combo, &XKQWindowComboBox::onHide);
    // An open popup is a separate window and would stay behind when the box moves, so moving the
    // box closes it.
    combo->move(30, 30);
    EXPECT_FALSE(popup->isVisible());
    // A lower bound, because only the fact that hiding is announced matters here, not how often.
    EXPECT_GE(hidden.count(), 1);
}

TEST(WindowComboBox, HandledKeysAreSuppressedAndReturnFinishesEditing)
{
    XKQWindowComboBox combo;
    combo.show();
    // The slot assigns the flag for each key, so W and Return are explicitly left unhandled while
    // Q is swallowed before it reaches the text.
    QObject::connect(&combo, &XKQWindowComboBox::keyPressType,
                     [](Qt::Key key, bool &handled) { handled = key == Qt::Key_Q; });
    QSignalSpy finished(&combo, &XKQWAbstractSpinBox::editingFinished);
    QTest::keyClick(&combo, Qt::Key_Q);
    QTest::keyClick(&combo, Qt::Key_W);
    EXPECT_EQ(combo.text(), "w");
    QTest::keyClick(&combo, Qt::Key_Return);
    EXPECT_EQ(finished.count(), 1);

    // Has to be registered before the call that logs the warning, and with the exact message text.
    QTest::ignoreMessage(QtWarningMsg,
                         "GWindowComboBox::setPopupWidget: Cannot set a null popup widget");
    // A null widget is refused with a warning; the call after it shows that a real widget is still
    // accepted.
    combo.setPopupWidget(nullptr);
    combo.setPopupWidget(new QLabel("content"));
    EXPECT_NE(combo.popupWidget(), nullptr);
    // The popup and its grip exist as soon as content is set, without the popup having been
    // opened.
    EXPECT_NE(combo.popup()->sizeGrip(), nullptr);
    EXPECT_EQ(combo.sizeHint().height(), 25);
}

TEST(AbstractSpinBox, LooksLikeASpinBoxButHoldsOnlyText)
{
    QWidget parent;
    auto *box = new XKQWindowComboBox(&parent);
    EXPECT_EQ(box->sizeHint().height(), 25);
    EXPECT_EQ(box->minimumSizeHint().height(), 25);
    box->setAlignment(Qt::AlignRight);
    // The requested right alignment is ignored: the text stays left-aligned and the getter says
    // so.
    EXPECT_EQ(box->alignment(), Qt::AlignLeft);
    EXPECT_TRUE(box->hasAcceptableInput());

    box->setText("kept");
    // An angle delta of 120 is one notch of an ordinary mouse wheel, which would step a real spin
    // box by one.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
    // The event is accepted although nothing changes, so it does not travel on to a scrolling
    // parent.
    EXPECT_TRUE(wheel.isAccepted());
    EXPECT_EQ(box->text(), "kept");

    QSignalSpy finished(box, &XKQWAbstractSpinBox::editingFinished);
    // Sent directly to the box, so the handler is tested without the box ever having held the real
    // focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
    EXPECT_EQ(finished.count(), 1);
}

TEST(AbstractSpinBox, OnlyKeyboardFocusSelectsTheText)
{
    // Only the two keyboard reasons select; a mouse click has to leave the cursor where the user
    // put it.
    const struct
    {
        Qt::FocusReason reason;
        QString selected;
    } cases[] = {{Qt::TabFocusReason, "all of it"},
                 {Qt::BacktabFocusReason, "all of it"},
                 {Qt::MouseFocusReason, ""},
                 {Qt::OtherFocusReason, ""}};
    for (const auto &c : cases) {
        XKQWindowComboBox box;
        box.setText("all of it");
        // Ensures there is no selection beforehand, so that whatever is selected afterwards comes
        // from the focus event.
        box.editor()->moveCursor(QTextCursor::End);
        QFocusEvent in(QEvent::FocusIn, c.reason);
        QApplication::sendEvent(&box, &in);
        EXPECT_EQ(box.editor()->textCursor().selectedText(), c.selected) << c.reason;
    }
}

// A window with a line edit on each side of the box, so that the focus really arrives at the
// box and leaves it, and keys go where the application sends them: to the focus widget.
class SpinBoxFocus : public testing::Test
{
protected:
    // Runs before each test of the fixture, so each one starts with a new window and the same text
    // in the box.
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(box);
        layout->addWidget(after);
        box->setText("all of it");
        window.show();
        // Qt gives keyboard focus only inside the active window; without this, focusWidget() could
        // be null and press() would have no target.
        QApplication::setActiveWindow(&window);
    }

    // Looks up the focus widget at each call, so consecutive presses follow the focus as it moves.
    // Some widget must have the focus.
    static void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    QWidget window;
    // Declared after the window because it is their parent and deletes them. Qt's default tab
    // chain follows the order in which widgets are created, so this declaration order is what
    // makes Tab go before, box, after.
    QLineEdit *before = new QLineEdit(&window);
    XKQWindowComboBox *box = new XKQWindowComboBox(&window);
    QLineEdit *after = new QLineEdit(&window);
};

TEST_F(SpinBoxFocus, TabInSelectsAllTypingEditsAndLeavingFinishesEditingOnce)
{
    // Each row walks through the box in one direction: the first press enters it from one line
    // edit, the second leaves it to the other.
    const struct
    {
        QLineEdit *from;
        Qt::Key key;
        QLineEdit *next;
    } cases[] = {{before, Qt::Key_Tab, after}, {after, Qt::Key_Backtab, before}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key == Qt::Key_Tab ? "tab" : "backtab");
        // The round before left "new" in the box, so the starting text has to be restored.
        box->setText("all of it");
        c.from->setFocus();
        QSignalSpy finished(box, &XKQWAbstractSpinBox::editingFinished);
        press(c.key);
        // The focus widget is the box itself, not the text editor inside it.
        ASSERT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(box->editor()->textCursor().selectedText(), "all of it");

        // Typing replaces the selection made on entry. If nothing were selected, the old text
        // would still be there beside "new".
        QTest::keyClicks(QApplication::focusWidget(), "new");
        EXPECT_EQ(box->text(), "new");
        // Editing alone must not count as finished; that comes only with the second press, which
        // moves the focus out.
        EXPECT_EQ(finished.count(), 0);

        press(c.key);
        EXPECT_EQ(QApplication::focusWidget(), c.next);
        EXPECT_EQ(finished.count(), 1);
    }
}

TEST_F(SpinBoxFocus, ClickOrSetFocusGivesTheBoxTheFocusWithoutSelecting)
{
    // Two ways in that are not the keyboard: a call from code, and a click on the inner editor's
    // viewport, which must pass the focus on to the box.
    const std::function<void(XKQWindowComboBox *)> focusers[] = {
        [](XKQWindowComboBox *b) { b->setFocus(); },
        [](XKQWindowComboBox *b) {
            QTest::mouseClick(b->editor()->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(2, 2));
        }};
    for (const auto &focus : focusers) {
        // Takes the focus away first, so that the second way really has to bring it in again.
        before->setFocus();
        focus(box);
        ASSERT_EQ(QApplication::focusWidget(), box);
        // hasFocus() follows a widget's focus proxy, so the inner editor can report focus while
        // the application's focus widget is the box.
        EXPECT_TRUE(box->editor()->hasFocus());
        EXPECT_FALSE(box->hasSelectedText());

        box->editor()->moveCursor(QTextCursor::End);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Exclam, Qt::NoModifier);
        // Input methods deliver composed text as a commit string instead of key presses. It is
        // sent to the box as focus widget, which has to hand it to the text for "?" to appear
        // after "!".
        QInputMethodEvent composed;
        composed.setCommitString("?");
        QApplication::sendEvent(QApplication::focusWidget(), &composed);
        EXPECT_EQ(box->text(), "all of it!?");
        box->setText("all of it");
    }
}

// Return and Enter finish editing and still reach the text, unless a receiver of
// keyPressType takes them.
TEST_F(SpinBoxFocus, ReturnInTheFocusedComboBoxFinishesEditing)
{
    // The line break shows up in front of the text because the cursor is at the start and
    // setFocus() selects nothing. A selection would have been replaced by it.
    const struct
    {
        Qt::Key key;
        bool taken;
        int finishedCount;
        QString text;
    } cases[] = {{Qt::Key_Return, false, 1, "\nall of it"},
                 {Qt::Key_Enter, false, 1, "\nall of it"},
                 {Qt::Key_Return, true, 0, "all of it"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << (c.taken ? " taken" : ""));
        box->setText("all of it");
        box->setFocus();
        QList<Qt::Key> announced;
        // The box outlives the loop round, while the slot refers to that round's variables, so the
        // connection is kept in order to cut it before the round ends.
        const QMetaObject::Connection connection = QObject::connect(
            box, &XKQWindowComboBox::keyPressType, [&](Qt::Key key, bool &handled) {
                announced << key;
                handled = c.taken;
            });
        QSignalSpy finished(box, &XKQWAbstractSpinBox::editingFinished);
        press(c.key);
        QObject::disconnect(connection);
        // One press is announced exactly once, whether or not the receiver takes the key.
        EXPECT_EQ(announced, QList<Qt::Key>{c.key});
        EXPECT_EQ(finished.count(), c.finishedCount);
        EXPECT_EQ(box->text(), c.text);
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
}

// The popup opens below the box unless the screen has no room there; its size grip sits in the
// corner away from the box, on the side the text starts.
TEST(WindowComboBox, PopupOpensAboveWithoutRoomBelowAndTheGripFollows)
{
    // The available geometry leaves out areas such as task bars, so it is the room a popup can
    // really use.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The window fills the available screen area. A box 24 high placed 40 above its bottom leaves
    // 16 pixels beneath it, too few for content at least 120 high, so the popup must go above.
    const struct
    {
        int boxTop;
        Qt::LayoutDirection direction;
        bool below;
    } cases[] = {{40, Qt::LeftToRight, true},
                 {screen.height() - 40, Qt::LeftToRight, false},
                 {40, Qt::RightToLeft, true},
                 {screen.height() - 40, Qt::RightToLeft, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "box at " << c.boxTop << ", direction " << c.direction);
        QApplication::setLayoutDirection(c.direction); // the popup is a window of its own
        QWidget window;
        window.setGeometry(screen);
        auto *combo = new XKQWindowComboBox(&window);
        combo->setGeometry(200, c.boxTop, 160, 24);
        auto *content = new QLabel("content");
        content->setMinimumSize(150, 120);
        combo->setPopupWidget(content);
        window.show();
        QApplication::processEvents();

        combo->showPopup();
        XKQComboBoxPopup *popup = combo->popup();
        ASSERT_TRUE(popup->isVisible());
        EXPECT_EQ(popup->isShownBelow(), c.below);
        // Popup geometry is in global coordinates, so the box has to be mapped before the two can
        // be compared.
        const QRect box(combo->mapToGlobal(QPoint()), combo->size());
        // QRect::bottom() is the last row inside the rectangle, so bottom + 1 is the first row
        // below the box and top - 1 the last row above it. Three pixels are allowed for window
        // frames.
        if (c.below)
            EXPECT_NEAR(popup->geometry().top(), box.bottom() + 1, 3);
        else
            EXPECT_NEAR(popup->geometry().bottom(), box.top() - 1, 3);

        const QRect grip = popup->sizeGrip()->geometry();
        const QRect inside = popup->rect();
        // The vertical edge nearer the grip is the one away from the box: the bottom for a popup
        // below, the top for one above.
        EXPECT_EQ(c.below ? grip.bottom() : grip.top(), c.below ? inside.bottom() : inside.top());
        // The grip must lie wholly in one half of the popup: the right half for left-to-right
        // text, the left half otherwise.
        if (c.direction == Qt::LeftToRight)
            EXPECT_GT(grip.left(), inside.center().x());
        else
            EXPECT_LT(grip.right(), inside.center().x());
        combo->hidePopup();
    }
    // The direction is application-wide and would otherwise mirror the widgets of later tests.
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

// A size the user gives the popup with its grip stays when it opens again; a new preferred size
// set from code replaces it.
TEST(WindowComboBox, ASizeSetWithTheGripStaysOverOpenings)
{
    QWidget window;
    window.resize(600, 600);
    auto *combo = new XKQWindowComboBox(&window);
    combo->setGeometry(20, 20, 160, 24);
    combo->setPopupWidget(new QLabel("content"));
    combo->setPopupSizeHint(QSize(160, 100)); // high enough for the grip to hold its bottom corner
    window.show();
    QApplication::processEvents();
    combo->showPopup();
    XKQComboBoxPopup *popup = combo->popup();
    ASSERT_TRUE(popup->isVisible());
    const QSize opened = popup->size();

    QSizeGrip *grip = popup->sizeGrip();
    // Kept in global coordinates, because the grip moves along with the popup's corner while it is
    // being dragged.
    const QPoint from = grip->mapToGlobal(grip->rect().center());
    const QPoint to = from + QPoint(60, 40);
    // A move is caused by no button but has the left one held; a release names the left button as
    // its cause and has none held. QSizeGrip needs this full sequence to resize.
    const struct
    {
        QEvent::Type type;
        QPoint at;
        Qt::MouseButton button;
        Qt::MouseButtons held;
    } drag[] = {{QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton},
                {QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton},
                {QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton}};
    for (const auto &step : drag) {
        // The local position is worked out afresh for each step, from wherever the grip is by
        // then.
        QMouseEvent event(step.type, grip->mapFromGlobal(step.at), step.at, step.button, step.held,
                          Qt::NoModifier);
        QApplication::sendEvent(grip, &event);
    }
    // The size grows by exactly the distance dragged: a popup opened at 160x100 ends up at
    // 220x140.
    const QSize dragged = opened + QSize(60, 40);
    ASSERT_EQ(popup->size(), dragged);

    combo->hidePopup();
    combo->showPopup();
    EXPECT_EQ(popup->size(), dragged);
    combo->hidePopup();
    // Lower than the dragged height, so the check below also shows that the new size replaces the
    // old one rather than being merged with it as a minimum.
    combo->setPopupSizeHint(QSize(220, 90));
    combo->showPopup();
    EXPECT_EQ(popup->size(), QSize(220, 90));
}

// The grip keeps 2 pixels off the side edge unless the application style's object name is
// exactly a style factory key; Qt names the styles it creates by the lower-cased key.
TEST(WindowComboBox, TheGripSitsInFromTheSideUnlessTheStyleIsNamedAsAFactoryKey)
{
    QStyle *style = QApplication::style();
    // The style object is shared by the whole application, so its name is kept here and set again
    // after the loop.
    const QString ownName = style->objectName();
    const QString key = QStyleFactory::keys().first();
    // The comparison is case-sensitive. With a key such as "Fusion", the name "Fusion" gives inset
    // 0 and "fusion" gives 2. The rows differ only if the key contains a capital letter.
    const struct
    {
        QString styleName;
        Qt::LayoutDirection direction;
        int inset;
    } cases[] = {{key, Qt::LeftToRight, 0},
                 {key.toLower(), Qt::LeftToRight, 2},
                 {"in-house", Qt::LeftToRight, 2},
                 {key, Qt::RightToLeft, 0},
                 {key.toLower(), Qt::RightToLeft, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "style " << c.styleName.toStdString() << ", direction " << c.direction);
        style->setObjectName(c.styleName);
        // A new popup for each row, made after the style is renamed, so nothing worked out under
        // the previous name is carried over.
        XKQComboBoxPopup popup;
        popup.setLayoutDirection(c.direction);
        popup.resize(200, 100);
        popup.setSizeGripEnabled(true);
        const QRect grip = popup.sizeGrip()->geometry();
        // In a popup 200 wide the right edge is 199, so the grip ends at 199 with inset 0 and at
        // 197 with inset 2.
        if (c.direction == Qt::LeftToRight)
            EXPECT_EQ(grip.right(), popup.rect().right() - c.inset);
        else
            EXPECT_EQ(grip.left(), popup.rect().left() - c.inset);
        EXPECT_EQ(grip.bottom(), popup.rect().bottom());
    }
    style->setObjectName(ownName);
}

TEST(LookupComboBox, ReadOnlyTextClearsOnDeleteUnlessSwitchedOff)
{
    XKQCustomComboBox combo;
    combo.addItems({"one", "two"});
    EXPECT_TRUE(combo.clearOnDelete());
    combo.setClearOnDelete(false); // editable: no effect
    EXPECT_TRUE(combo.clearOnDelete());

    // From here on the switch matters: in a read-only box the user cannot edit the text, but
    // Delete can still empty it as a whole.
    combo.setReadOnly(true);
    combo.setEditText("one");
    // A read-only QLineEdit ignores Delete by itself, so the clearing has to come from the combo
    // box.
    QTest::keyClick(combo.lineEdit(), Qt::Key_Delete);
    EXPECT_TRUE(combo.lineEdit()->text().isEmpty());

    combo.setEditText("two");
    // The same call that had no effect while the box was editable is honoured now, and the text
    // survives Backspace.
    combo.setClearOnDelete(false);
    EXPECT_FALSE(combo.clearOnDelete());
    QTest::keyClick(combo.lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(combo.lineEdit()->text(), "two");

    QSignalSpy notified(&combo, &XKQCustomComboBox::onSetCurrentIndex);
    combo.setCurrentIndexAndNotify(1);
    EXPECT_EQ(notified.count(), 1);
    EXPECT_EQ(combo.currentIndex(), 1);
}

TEST(FontList, PopupIsAsWideAsTheBox)
{
    QWidget window;
    auto *fonts = new GFontList(&window);
    fonts->setGeometry(10, 10, 120, 24);
    window.resize(300, 300);
    window.show();
    fonts->showPopup();
    // In a QComboBox the view sits inside a container widget that is the actual popup, so the
    // width is measured there.
    QWidget *container = fonts->view()->parentWidget();
    EXPECT_EQ(container->width(), 120);
    fonts->hidePopup();
}

// The name font combines two sources: the family to be shown if it can write its own name, or else
// the list font's family, always at 10 points in these cases although the list font has 14.
TEST(FontList, NamesAreShownInTheirFamilyOnlyWhenItWritesLatin)
{
    QFont listFont(QStringLiteral("DejaVu Sans"), 14);
    const struct
    {
        QString family;
        QString shownIn;
    } cases[] = {{"DejaVu Serif", "DejaVu Serif"},
                 {"DejaVu Sans Mono", "DejaVu Sans Mono"},
                 // A family that writes no Latin letters (here: one this machine lacks).
                 {QString::fromUtf8("\u5B8B\u4F53"), "DejaVu Sans"}};
    for (const auto &c : cases) {
        const QFont font = CorvaneFontFamilyDelegate::nameFont(listFont, c.family);
        EXPECT_EQ(font.family(), c.shownIn) << c.family.toStdString();
        EXPECT_EQ(font.pointSize(), 10);
    }
}

TEST(FontList, FamiliesShowQtsOwnFontPictures)
{
    // Resource path of the pictures built into Qt's common style.
    const QString images = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");
    const struct
    {
        QString family;
        QString picture;
    } cases[] = {{"DejaVu Sans", images + "fonttruetype-16.png"},
                 // A family the font database cannot scale (here: one this machine lacks).
                 {"No Such Family", images + "fontbitmap-16.png"}};
    CorvaneFontFamilyDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 20);
    for (const auto &c : cases) {
        const QPixmap picture = QIcon(c.picture).pixmap(16);
        // Without this check a missing picture would draw nothing, and the comparison would then
        // be between blank areas.
        ASSERT_FALSE(picture.isNull()) << c.picture.toStdString();
        QStandardItemModel families(1, 1);
        families.setItem(0, 0, new QStandardItem(c.family));
        QImage painted(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::white);
        // Copied after the fill, so both images start from the same white background and differ
        // only in what is painted next.
        QImage expected = painted;
        {
            // The inner scope ends the painter before the image is read; an image must not be used
            // while a painter is still active on it.
            QPainter painter(&painted);
            delegate.paint(&painter, option, families.index(0, 0));
        }
        {
            // At the left, vertically centred, before the family's name.
            QPainter painter(&expected);
            // A 16-pixel picture in a row 20 high is centred at (20 - 16) / 2 = 2.
            painter.drawPixmap(0, 2, picture);
        }
        // Only the leftmost 16 columns are compared, as the family's name is drawn to the right of
        // them.
        EXPECT_EQ(painted.copy(0, 0, 16, 20), expected.copy(0, 0, 16, 20))
            << c.family.toStdString();
    }
}

TEST(ColorList, MoreEntryAsksTheDialogAndCancelGoesBack)
{
    GColorList list;
    // Indices 0 to 16 are the built-in colours, 17 is the extra entry for a colour chosen freely
    // and 18 is "more...".
    ASSERT_EQ(list.count(), 19);
    list.setCurrentColorIndex(5);
    QSignalSpy settled(&list, &GColorList::colorIndexChange);

    XKQDialogAnswers answers; // no colour answer: the dialog is cancelled
    // Choosing the last entry opens the dialog at once; after a cancel the list returns to the
    // entry that was current before, 5.
    list.setCurrentIndex(list.count() - 1);
    EXPECT_EQ(list.currentIndex(), 5);
    // Jumping to the last entry and back is reported as one settled choice, not as two changes.
    ASSERT_EQ(settled.count(), 1);
    EXPECT_EQ(settled[0][0].toInt(), 5);

    answers.onColorDialog([](const XKQColorDialogRequest &) { return QColor(1, 2, 3); });
    list.setCurrentIndex(list.count() - 1);
    EXPECT_EQ(list.currentColor(), QColor(1, 2, 3));
    EXPECT_EQ(list.count(), 19); // the extra entry took the colour

    const int added = list.addColor(QColor(9, 9, 9));
    // New colours go in before the extra entry, which moves to 18 while "more..." moves to 19,
    // making 20 entries.
    EXPECT_EQ(added, 17);
    EXPECT_EQ(list.count(), 20);
    EXPECT_EQ(list.findColor(QColor(9, 9, 9)), 17);
}

TEST(ColorList, AnAddedColourBeforeTheChosenEntryKeepsItChosen)
{
    GColorList list;
    XKQDialogAnswers answers; // no colour answer: the dialog is cancelled
    // The colour is not in the list, so it goes to the extra entry at index 17.
    list.setColor(QColor(1, 2, 3));
    QSignalSpy settled(&list, &GColorList::colorIndexChange);

    ASSERT_EQ(list.addColor(QColor(9, 9, 9)), 17);
    EXPECT_EQ(list.currentColor(), QColor(1, 2, 3));
    ASSERT_EQ(settled.count(), 1);
    // The insertion at 17 pushes the chosen entry to 18. Its colour is the same, but receivers
    // hold an index, so they have to be told.
    EXPECT_EQ(settled[0][0].toInt(), 18);

    // The cancelled dialog must return to the shifted index 18. Going back to a remembered 17
    // would show the newly added colour instead.
    list.setCurrentIndex(list.count() - 1);
    EXPECT_EQ(list.currentColor(), QColor(1, 2, 3));

    list.setCurrentIndex(17);
    EXPECT_EQ(list.currentColor(), QColor(9, 9, 9));
    ASSERT_FALSE(settled.isEmpty());
    // Only the last signal is checked, since the cancelled dialog before it may have reported its
    // own return.
    EXPECT_EQ(settled.last()[0].toInt(), 17);
}

TEST(ColorList, AnAddedColourDoesNotOpenTheDialogForAShownMoreEntry)
{
    GColorList list;
    XKQDialogAnswers answers;
    int asked = 0;
    answers.onColorDialog([&](const XKQColorDialogRequest &) {
        ++asked;
        // An invalid QColor is how a cancelled dialog answers.
        return QColor();
    });
    list.setCurrentColorIndex(list.count() - 1); // cancelled: "more..." stays shown
    ASSERT_EQ(asked, 1);

    // The insertion moves the shown "more..." entry from index 18 to 19. That index change is not
    // a choice by the user, so it must not ask again.
    list.addColor(QColor(9, 9, 9));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(list.currentIndex(), list.count() - 1);
}

TEST(LineWidthComboBox, BuildsOnFirstResizeAndKeepsTheStoredWidth)
{
    QWidget host;
    auto *box = new XKQLineWidthComboBox(&host);
    // There are no entries yet, so the width can only be stored; it is applied once the list is
    // built.
    box->setLineWidth(2);
    EXPECT_EQ(box->count(), 0);
    host.resize(300, 100);
    box->setGeometry(0, 0, 200, 24);
    // Qt holds back the resize event of a hidden widget until it is shown, so the entries appear
    // only after this.
    host.show();
    QApplication::processEvents();
    ASSERT_EQ(box->count(), 4);
    EXPECT_EQ(box->itemText(3), "pixel:3");
    // Entries are numbered from zero, so the stored width 2 selects index 2.
    EXPECT_EQ(box->currentIndex(), 2);
    box->setLineWidth(7);
    // No entry stands for 7, yet the width is kept and returned as it was set.
    EXPECT_EQ(box->lineWidth(), 7);
}

TEST(ImageEditor, LoadsThroughTheDialogAndKeepsTheFullImage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.png");
    // Far larger than the editor, so that the scaled preview and the stored image cannot be
    // confused.
    QImage big(2000, 1500, QImage::Format_RGB32);
    big.fill(Qt::darkBlue);
    ASSERT_TRUE(big.save(path));

    GImageEditor editor;
    editor.resize(120, 40);
    editor.show();
    XKQDialogAnswers answers;
    QString caption;
    answers.onFileDialog([&](const XKQFileDialogRequest &request) {
        caption = request.caption;
        return QStringList{path};
    });
    editor.editorButtonClicked();
    EXPECT_EQ(caption, "select image");
    EXPECT_EQ(editor.image().size(), QSize(2000, 1500));
    ASSERT_FALSE(editor.label()->pixmap(Qt::ReturnByValue).isNull());
    // The label holds a reduced copy, while image() above still has the full 2000x1500.
    EXPECT_LE(editor.label()->pixmap(Qt::ReturnByValue).width(), editor.label()->width());

    // An empty list is a cancelled dialog; the image loaded before has to stay.
    answers.onFileDialog([](const XKQFileDialogRequest &) { return QStringList(); });
    editor.editorButtonClicked();
    EXPECT_EQ(editor.image().size(), QSize(2000, 1500));
}

// The constructor leaves the label as wide as the frame less the "..." text; every later layout
// (at paint) keeps two more pixels free for the button's margin.
TEST(ImageEditor, TheFirstLayoutIsTwoPixelsWiderThanLaterOnes)
{
    GImageEditor editor;
    const auto *button = editor.findChild<QPushButton *>();
    ASSERT_TRUE(button);
    // Measured in the button's own font, since the layout depends on that width and not on a fixed
    // number.
    const int w = button->fontMetrics().horizontalAdvance(QStringLiteral("..."));
    const QSize frame = editor.frameSize();
    // With w = 9 and a frame 100 wide, the label gets 91 pixels and the button 11, starting at 89
    // from the editor's left. The two overlap by two pixels in this first layout.
    EXPECT_EQ(editor.label()->geometry(),
              QRect(editor.pos(), QSize(frame.width() - w, frame.height())));
    EXPECT_EQ(button->geometry(),
              QRect(editor.x() + frame.width() - w - 2, editor.y(), w + 2, frame.height()));
    editor.resize(120, 40);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    // repaint() paints immediately, and painting is what triggers the new layout. With w = 9 the
    // label is then 120 - 9 - 2 = 109 wide.
    editor.repaint();
    EXPECT_EQ(editor.label()->geometry(), QRect(0, 0, 120 - w - 2, 40));
}

// The preview is scaled to the label as it stands when the image is set; a later layout moves
// the label but leaves the preview as it was.
TEST(ImageEditor, ThePreviewIsScaledOnceWhenTheImageIsSet)
{
    GImageEditor editor;
    // Taken before the resize, because this is the size the preview is going to be scaled to.
    const QSize labelAtStart = editor.label()->size();
    QImage wide(400, 100, QImage::Format_RGB32);
    wide.fill(Qt::darkGreen);
    editor.resize(120, 40);
    editor.setImage(wide);
    // The image is four times as wide as it is high, and the ratio is kept: a label of 100x30
    // would give a preview of 100x25.
    const QSize preview = wide.scaled(labelAtStart, Qt::KeepAspectRatio).size();
    EXPECT_EQ(editor.label()->pixmap(Qt::ReturnByValue).size(), preview);

    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    editor.repaint();
    // If the layout had not changed the label, the unchanged preview below would prove nothing.
    ASSERT_NE(editor.label()->size(), labelAtStart);
    EXPECT_EQ(editor.label()->pixmap(Qt::ReturnByValue).size(), preview);
    EXPECT_EQ(editor.image().size(), wide.size());
}

// Lets the tests run the same steps on both kinds of button edit through their common base; the
// caller owns the result.
std::unique_ptr<XKQAbstractButtonEdit> makeButtonEdit(bool multiLine)
{
    if (multiLine)
        return std::make_unique<XKQPlainButtonEdit>();
    return std::make_unique<XKQLineButtonEdit>();
}

TEST(ButtonEdits, ShortcutsAskForTheChooserWithTheIndex)
{
    for (bool multiLine : {true, false}) {
        SCOPED_TRACE(multiLine ? "plain" : "line");
        const std::unique_ptr<XKQAbstractButtonEdit> edit = makeButtonEdit(multiLine);
        edit->resize(150, 24);
        edit->show();
        // The signal exists with and without an index, and each shortcut must emit both, so two
        // shortcuts give a count of two on each spy.
        QSignalSpy plain(edit.get(), qOverload<>(&XKQAbstractButtonEdit::ellipsisButtonClicked));
        QSignalSpy withIndex(edit.get(), qOverload<const QModelIndex &>(
                                             &XKQAbstractButtonEdit::ellipsisButtonClicked));
        // The focus proxy is the inner editor, the widget that receives the keys when the user
        // types.
        QWidget *inner = edit->focusProxy();
        QTest::keyClick(inner, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClick(inner, Qt::Key_Down, Qt::AltModifier);
        EXPECT_EQ(plain.count(), 2);
        EXPECT_EQ(withIndex.count(), 2);
        EXPECT_EQ(edit->button()->width(), 19);
    }
}

// Modifier sets are compared exactly: the keypad's Enter with Control carries the keypad
// modifier too, so it is passed to the button edit (where the delegate's filter sees it).
TEST(ButtonEdits, KeypadEnterWithControlIsPassedToTheButtonEdit)
{
    // Counts the key presses that arrive at the button edit itself. It returns false, so the
    // events go on as if it were not there.
    struct KeyCounter : QObject
    {
        int presses = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress)
                ++presses;
            return false;
        }
    };
    for (bool multiLine : {true, false}) {
        SCOPED_TRACE(multiLine ? "plain" : "line");
        const std::unique_ptr<XKQAbstractButtonEdit> edit = makeButtonEdit(multiLine);
        KeyCounter counter;
        edit->installEventFilter(&counter);
        QSignalSpy plain(edit.get(), qOverload<>(&XKQAbstractButtonEdit::ellipsisButtonClicked));
        // Control plus the keypad modifier is not equal to Control alone, so the shortcut does not
        // match and the chooser is not asked for.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
        QCoreApplication::sendEvent(edit->focusProxy(), &press);
        EXPECT_EQ(plain.count(), 0);
        EXPECT_EQ(counter.presses, 1);
    }
}

TEST(CellButtonOptions, AComboBoxOptionKeepsNothingOfItsLastUse)
{
    // Filled with values unlike the defaults first, as if the option had just served another cell;
    // any of them left over would show up in the next cell painted.
    QStyleOptionComboBox option;
    option.frame = false;
    option.activeSubControls = QStyle::SC_ComboBoxArrow;
    option.state = QStyle::State_Sunken | QStyle::State_HasFocus;
    initComboBoxCellOption(&option, QRect(0, 0, 100, 20));
    const QStyleOptionComboBox defaults;
    EXPECT_EQ(option.frame, defaults.frame);
    EXPECT_EQ(option.activeSubControls, defaults.activeSubControls);
    EXPECT_EQ(option.state, defaults.state | QStyle::State_Enabled);
    EXPECT_TRUE(option.editable);
    // The rectangle starts one pixel higher and is one taller, so its bottom stays at the cell's
    // last row: -1 + 21 - 1 = 19.
    EXPECT_EQ(option.rect, QRect(0, -1, 100, 21));
}

TEST(CellButtonOptions, ButtonSitsOnTheRightAndHiddenWidgetsGoAtQuit)
{
    QStyleOptionButton option;
    initButtonCellOption(&option, QRect(0, 0, 100, 20), "...");
    // The right edge of a 100-wide cell is 99, because QRect counts the last column inside.
    EXPECT_EQ(option.rect.right(), 99);
    EXPECT_GE(option.rect.width(), 18);
    EXPECT_EQ(option.rect.top(), -1);
    // The button reaches one pixel beyond the cell at the top and at the bottom, so it is 22 high
    // in a cell of 20.
    EXPECT_EQ(option.rect.bottom(), 20);

    // A QPointer turns null when its object is deleted, which is how the end of these shared
    // widgets can be observed.
    QPointer<QPushButton> button = cellStyleButton();
    QPointer<QSpinBox> spinBox = cellStyleSpinBox();
    EXPECT_FALSE(button->isVisible());
    // Queued before the loop starts, so exec() returns almost at once; the widgets have to be gone
    // by then.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QApplication::exec();
    EXPECT_TRUE(button.isNull());
    EXPECT_TRUE(spinBox.isNull());
}

} // namespace
