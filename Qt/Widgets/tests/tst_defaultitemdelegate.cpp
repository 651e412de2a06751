// The default item delegate: editors by value type, and values that come back unchanged when
// an editor is opened and committed without an edit.
#include "CorvaneDefaultItemDelegate.h"
#include "GFooterViewDelegate.h"
#include "TestGridView.h"
#include "XKQDateTimeEdit.h"
#include "XKQDoubleSpinBox.h"
#include "XKQLongSpinBox.h"
#include "XKQSpinBox.h"
#include "XKQWindowComboBox.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <functional>
#include <stdexcept>
#include <utility>

namespace {

// A stored value and the editor it should get: spinBox tells whether that editor is a spin box of
// some kind, and asText relaxes the comparison from type and value to the digits alone.
struct RoundTrip
{
    const char *name;
    QVariant value;
    bool spinBox;
    // Long long cells edit as text and come back as text with the same digits.
    bool asText = false;
};

class UntouchedEditor : public ::testing::TestWithParam<RoundTrip>
{};

// Takes the path a view takes when an editor is opened and committed: create it, load the value,
// write it back. Nothing is typed in between, so a difference can only come from the editor's
// range, its rounding or its conversion.
TEST_P(UntouchedEditor, GivesBackTheStoredValue)
{
    const RoundTrip c = GetParam();
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), c.value, Qt::EditRole);
    TestGridView view;
    view.setModel(&model);
    auto *delegate = new CorvaneDefaultItemDelegate(&view);
    view.setItemDelegate(delegate);
    const QModelIndex index = model.index(0, 0);
    QStyleOptionViewItem option;
    QWidget *editor = delegate->createEditor(view.viewport(), option, index);
    ASSERT_NE(editor, nullptr) << c.name;
    EXPECT_EQ(qobject_cast<QAbstractSpinBox *>(editor) != nullptr, c.spinBox) << c.name;
    delegate->setEditorData(editor, index);
    delegate->setModelData(editor, &model, index);
    EXPECT_TRUE(delegate->lastCommitAccepted());
    const QVariant stored = model.data(index, Qt::EditRole);
    if (c.asText) {
        EXPECT_EQ(stored.toString(), c.value.toString()) << c.name;
        // The delete expression has type void, so it can be returned from here. The editor goes
        // before the view whose viewport is its parent.
        return delete editor;
    }
    // The type is compared on its own because QVariant converts between number types when it
    // compares: an int that came back as a double of the same value would pass the next check.
    EXPECT_EQ(stored.userType(), c.value.userType()) << c.name;
    EXPECT_EQ(stored, c.value) << c.name << " gave " << stored.toString().toStdString();
    delete editor;
}

// The numbers sit where an editor is likely to lose something. The limits fail if a box's range is
// narrower than the type, and 0.1 + 0.2 is stored as 0.30000000000000004, which any rounding to a
// few decimals would turn into another double.
INSTANTIATE_TEST_SUITE_P(
    Values, UntouchedEditor,
    ::testing::Values(RoundTrip{"int max", QVariant(INT_MAX), true},
                      RoundTrip{"character", QVariant(QChar(0x6C34)), true},
                      RoundTrip{"int min", QVariant(INT_MIN), true},
                      RoundTrip{"unsigned max", QVariant(UINT_MAX), true},
                      RoundTrip{"long 2^40", QVariant::fromValue(1L << 40), true},
                      RoundTrip{"unsigned long max", QVariant::fromValue(ULONG_MAX), true},
                      RoundTrip{"double 0.1 + 0.2", QVariant(0.1 + 0.2), true},
                      RoundTrip{"double 1e-20", QVariant(1e-20), true},
                      RoundTrip{"double max", QVariant(-DBL_MAX), true},
                      RoundTrip{"64-bit as text", QVariant(qint64(1) << 62), false, true},
                      RoundTrip{"text", QVariant(QStringLiteral("plain words")), false}));

TEST(DefaultItemDelegate, BoolCellsGetNoEditorAndEmptyTextWritesNothing)
{
    QStandardItemModel model(1, 2);
    model.setData(model.index(0, 0), true, Qt::EditRole);
    model.setData(model.index(0, 1), QStringLiteral("words"), Qt::EditRole);
    TestGridView view;
    view.setModel(&model);
    auto *delegate = new CorvaneDefaultItemDelegate(&view);
    view.setItemDelegate(delegate);
    QStyleOptionViewItem option;
    EXPECT_EQ(delegate->createEditor(view.viewport(), option, model.index(0, 0)), nullptr);

    QWidget *editor = delegate->createEditor(view.viewport(), option, model.index(0, 1));
    auto *text = qobject_cast<QPlainTextEdit *>(editor);
    ASSERT_NE(text, nullptr);
    text->clear();
    // Committing the emptied text leaves the cell without a value: the stored variant is invalid,
    // neither an empty string nor the old words.
    delegate->setModelData(editor, &model, model.index(0, 1));
    EXPECT_FALSE(model.data(model.index(0, 1), Qt::EditRole).isValid());
    delete editor;
}

TEST(DefaultItemDelegate, FooterCellsOpenNoEditor)
{
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), 42);
    TestGridView view;
    view.setModel(&model);
    view.setItemDelegate(new GFooterViewDelegate(&view));
    // Goes through the view's edit() and not through createEditor(), so the state is checked as
    // well: a view left in its editing state without an editor would fail here.
    view.edit(model.index(0, 0));
    EXPECT_EQ(view.indexWidget(model.index(0, 0)), nullptr);
    EXPECT_EQ(view.state(), CorvaneAbstractItemView::NoState);
}

// An exception from a receiver of either signal leaves the commit check open to the next try.
TEST(DefaultItemDelegate, ACommitCheckEndedByAnExceptionRefusesNoLaterCommit)
{
    QLineEdit editor;
    for (const bool fromClose : {false, true}) {
        SCOPED_TRACE(fromClose ? "closeEditor" : "checkCommitData");
        CorvaneDefaultItemDelegate delegate;
        bool throwOnce = true;
        // std::exchange() returns the old flag and clears it, so the first emission throws and the
        // later ones pass.
        const auto maybeThrow = [&throwOnce] {
            if (std::exchange(throwOnce, false))
                throw std::runtime_error("refused");
        };
        if (fromClose)
            QObject::connect(&delegate, &QAbstractItemDelegate::closeEditor, maybeThrow);
        else
            QObject::connect(&delegate, &CorvaneDefaultItemDelegate::checkCommitData, maybeThrow);
        // Connected after the throwing receiver, and receivers run in the order of connection.
        // When closeEditor throws, the exception leaves before the spy is reached, so in both
        // rounds only the second attempt is counted.
        QSignalSpy closed(&delegate, &QAbstractItemDelegate::closeEditor);
        EXPECT_THROW(delegate.checkCommitAndClose(&editor, QAbstractItemDelegate::NoHint),
                     std::runtime_error);
        // The same delegate and editor again: if the exception had left the delegate marked as
        // busy with a check, this call would be refused.
        EXPECT_TRUE(delegate.checkCommitAndClose(&editor, QAbstractItemDelegate::NoHint));
        EXPECT_EQ(closed.count(), 1);
    }
}

// The number boxes select their whole text without the focus and take F2 to the text's end; a
// date/time edit, a spin box too, is left as it is by both (no focus, no Ctrl+A; F2 only eaten).
TEST(DefaultItemDelegate, SelectAllAndF2TreatNumberBoxesOnly)
{
    // The editors are built by functions, so each exists only during its own round. numberBox says
    // whether selecting and F2 should have an effect on it.
    const struct
    {
        const char *name;
        std::function<QAbstractSpinBox *()> make;
        bool numberBox;
    } cases[] = {
        {"int",
         [] {
             auto *box = new xkq::XKQSpinBox;
             box->setValue(1234);
             return box;
         },
         true},
        {"long",
         [] {
             auto *box = new xkq::XKQLongSpinBox(QMetaType::Long);
             box->setValue(QVariant::fromValue(1234L));
             return box;
         },
         true},
        {"double",
         [] {
             auto *box = new xkq::XKQDoubleSpinBox;
             box->setValue(12.5);
             return box;
         },
         true},
        {"date/time", [] { return new XKQDateTimeEdit(QDateTime(QDate(2024, 5, 6), QTime(7, 8))); },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        QAbstractSpinBox *editor = c.make();
        editor->setParent(&window);
        // Takes the focus away from the editor, so the selection has to work without it.
        auto *focus = new QLineEdit(&window);
        focus->move(0, 40);
        window.show();
        QApplication::setActiveWindow(&window);
        focus->setFocus();
        QApplication::processEvents();
        // A spin box keeps its text in a line edit that is its child; selection and cursor are
        // read from there.
        auto *line = editor->findChild<QLineEdit *>();
        ASSERT_NE(line, nullptr);
        const QString text = line->text();
        ASSERT_FALSE(text.isEmpty());

        CorvaneDefaultItemDelegate delegate;
        line->setCursorPosition(0);
        delegate.selectEditorText(editor);
        EXPECT_EQ(line->selectedText(), c.numberBox ? text : QString());

        // Back to the start, which also drops the selection made above, so that the cursor
        // position checked below can only come from F2.
        line->setCursorPosition(0);
        editor->installEventFilter(&delegate);
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        // Sent straight to the editor, so the delegate sees the key as an event filter although
        // the focus is elsewhere.
        QApplication::sendEvent(editor, &f2);
        EXPECT_EQ(line->cursorPosition(), c.numberBox ? text.size() : 0);
        EXPECT_EQ(line->text(), text);
    }
}

// ---- editors in a view: combo boxes, commits on select, focus, keys --------------------------

// Column 1 picks a material from a combo box: two entries carry a key as user data, one has none.
class MaterialDelegate : public CorvaneDefaultItemDelegate
{
public:
    using CorvaneDefaultItemDelegate::CorvaneDefaultItemDelegate;
    // Column 1 gets a combo box, the single cell at row 3, column 2 the window combo box, and the
    // other cells the editor that fits their value.
    GDataType dataType(const QModelIndex &index, bool &) const override
    {
        if (index.column() == 1)
            return gdtComboBox;
        return index.column() == 2 && index.row() == 3 ? gdtWindowComboBox : gdtAuto;
    }
    // The second argument is stored as the entry's user data, the key that is written in place of
    // the text. Timber has none, so its text is what gets written.
    void initComboBox(QComboBox *editor, const QModelIndex &) const override
    {
        editor->addItem(QStringLiteral("Concrete"), QStringLiteral("C30"));
        editor->addItem(QStringLiteral("Steel"), QStringLiteral("Q235"));
        editor->addItem(QStringLiteral("Timber"));
    }
};

// Counts the values written, so a second commit shows.
class CountingModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    // Counts calls before passing them on, so writing a value the cell already holds counts too.
    // Writes to other roles are left out.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        if (role == Qt::EditRole)
            ++writes;
        return QStandardItemModel::setData(index, value, role);
    }
    int writes = 0;
};

class EditorsInAView : public ::testing::Test
{
protected:
    // Puts the view and a second focusable widget side by side in one active window, so that the
    // focus can leave an editor without leaving the window. Filling the cells goes through the
    // counting setData(), 12 writes, which is why the counter is cleared at the end.
    void SetUp() override
    {
        model.setRowCount(4);
        model.setColumnCount(3);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                model.setData(model.index(r, c), QStringLiteral("r%1c%2").arg(r).arg(c));
        window.resize(400, 300);
        view = new TestGridView(&window);
        view->resize(300, 200);
        other = new QWidget(&window);
        other->setFocusPolicy(Qt::StrongFocus);
        other->setGeometry(310, 0, 50, 50);
        view->setModel(&model);
        delegate = new MaterialDelegate(view);
        view->setItemDelegate(delegate);
        window.show();
        QApplication::setActiveWindow(&window);
        view->setFocus();
        QApplication::processEvents();
        model.writes = 0;
    }

    // Makes the cell current before editing it, since later steps such as
    // commitDataAndCloseEditor() name no cell. Returns the open editor, or null if the view opened
    // none.
    QWidget *openAt(int row, int column)
    {
        view->setCurrentIndex(model.index(row, column));
        view->edit(model.index(row, column));
        return view->indexWidget(model.index(row, column));
    }
    void key(QWidget *editor, int code)
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(editor, &press);
    }

    // Declared before the window, which owns the view and the neighbour as children, so the model
    // is still there when they are destroyed.
    CountingModel model;
    QWidget window;
    TestGridView *view = nullptr;
    QWidget *other = nullptr;
    MaterialDelegate *delegate = nullptr;
};

// A number's editor opens with its whole text selected, so typing replaces the value. Selecting
// before the value is set keeps the old text's selection length: nothing, or the first digit.
TEST_F(EditorsInAView, ANumbersEditorOpensWithItsWholeTextSelected)
{
    // An int in place of the text makes the delegate choose a spin box.
    model.setData(model.index(0, 0), 1234);
    QWidget *editor = openAt(0, 0);
    auto *box = qobject_cast<QAbstractSpinBox *>(editor);
    ASSERT_NE(box, nullptr);
    auto *line = box->findChild<QLineEdit *>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->selectedText(), QStringLiteral("1234"));

    QSpinBox selectedFirst;
    selectedFirst.setRange(0, 9999);
    selectedFirst.show();
    // The box still shows 0, so one character is selected; setValue() keeps that length and leaves
    // the 1 of 1234 selected.
    selectedFirst.selectAll();
    selectedFirst.setValue(1234);
    EXPECT_EQ(selectedFirst.findChild<QLineEdit *>()->selectedText(), QStringLiteral("1"));
}

TEST_F(EditorsInAView, ComboBoxesLoadByTextOrKeyAndWriteTheKeyTheTextOrWhatWasTyped)
{
    const struct
    {
        const char *name;
        QVariant stored;
        int loadedRow;
        QString loadedText;
    } loads[] = {
        {"by the entry's text", QStringLiteral("Steel"), 1, "Steel"},
        {"by the key in its user data", QStringLiteral("Q235"), 1, "Q235"},
        {"neither: nothing chosen", QStringLiteral("Brick"), -1, "Brick"},
    };
    for (const auto &c : loads) {
        model.setData(model.index(0, 1), c.stored);
        auto *combo = qobject_cast<QComboBox *>(openAt(0, 1));
        ASSERT_NE(combo, nullptr) << c.name;
        // For a text that matches no entry only the shown text is checked, not the row.
        if (c.loadedRow >= 0) {
            EXPECT_EQ(combo->currentIndex(), c.loadedRow) << c.name;
        }
        // A value found by its key shows the key: row 1 is current, yet the text reads Q235 and
        // not Steel.
        EXPECT_EQ(combo->currentText(), c.loadedText) << c.name;
        // Closes the editor, so that the next value is loaded into a new one on the same cell.
        view->closeAndCommitData(model.index(0, 1), false);
    }
    const struct
    {
        const char *name;
        QString chosen;
        QVariant written;
    } writes[] = {
        {"an entry with a key", "Concrete", QStringLiteral("C30")},
        {"an entry without a key", "Timber", QStringLiteral("Timber")},
        {"a typed text", "Glass", QStringLiteral("Glass")},
    };
    for (const auto &c : writes) {
        auto *combo = qobject_cast<QComboBox *>(openAt(1, 1));
        ASSERT_NE(combo, nullptr) << c.name;
        // Sets only the text and not the current entry, so the key has to be found from the text:
        // Concrete is written as C30, while Glass matches no entry and is written as typed.
        combo->setEditText(c.chosen);
        view->commitDataAndCloseEditor();
        EXPECT_EQ(model.data(model.index(1, 1), Qt::EditRole), c.written) << c.name;
        EXPECT_EQ(view->indexWidget(model.index(1, 1)), nullptr) << c.name;
    }
}

TEST_F(EditorsInAView, ChoosingAnEntryCommitsOnceAlsoWhenFocusLossCommits)
{
    // The second round is the harder one: closing the editor takes the focus from it, and that
    // loss must not commit a second time. The cell already holds Timber by then, so only the count
    // of writes can show it.
    for (const bool focusOutCommits : {false, true}) {
        view->setCloseEditorOnFocusOut(focusOutCommits, false);
        auto *combo = qobject_cast<QComboBox *>(openAt(2, 1));
        ASSERT_NE(combo, nullptr);
        combo->setFocus();
        model.writes = 0;
        combo->setCurrentIndex(2);
        // setCurrentIndex() does not emit activated(), which is kept for a choice by the user, so
        // the test emits it itself.
        emit combo->activated(2);
        EXPECT_EQ(model.writes, 1) << focusOutCommits;
        EXPECT_EQ(model.data(model.index(2, 1)).toString(), QStringLiteral("Timber"));
        EXPECT_EQ(view->indexWidget(model.index(2, 1)), nullptr);
        EXPECT_EQ(view->state(), CorvaneAbstractItemView::NoState);
        QApplication::processEvents();
    }
    // Without commit on select, choosing only chooses.
    delegate->setCommitOnSelect(false);
    auto *combo = qobject_cast<QComboBox *>(openAt(3, 1));
    ASSERT_NE(combo, nullptr);
    model.writes = 0;
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_EQ(model.writes, 0);
    // The same editor is still open, so the choice neither wrote nor closed.
    EXPECT_EQ(view->indexWidget(model.index(3, 1)), combo);
}

// A value written while the editor stays open (a refused commit, editors kept open) ends the
// commit on select: choosing again, or closing the window popup, commits nothing more.
TEST_F(EditorsInAView, AWrittenValueEndsTheCommitOnSelect)
{
    // Watches the delegate's request to commit and close. The spy lives through both halves of the
    // test, so the last check covers the combo box again.
    QSignalSpy commits(delegate, &CorvaneDefaultItemDelegate::onCommitDataAndCloseEditor);
    auto *combo = qobject_cast<QComboBox *>(openAt(3, 1));
    ASSERT_NE(combo, nullptr);
    // Called directly, this writes the value without closing the editor, the state in which a
    // further choice must do nothing.
    delegate->setModelData(combo, &model, model.index(3, 1));
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    EXPECT_EQ(commits.count(), 0) << "a choice in the combo box";
    view->closePersistentEditor(model.index(3, 1));
    view->setCurrentIndex(model.index(0, 0));
    QApplication::processEvents();

    auto *window = qobject_cast<XKQWindowComboBox *>(openAt(3, 2));
    ASSERT_NE(window, nullptr);
    delegate->setModelData(window, &model, model.index(3, 2));
    // Stands for the user closing the popup; the signal is emitted by hand, without a popup being
    // open.
    emit window->onManualColsePopup();
    EXPECT_EQ(commits.count(), 0) << "the window popup closed";
}

TEST_F(EditorsInAView, FocusLossCommitsUnlessTheUserOnlySwitchedWindows)
{
    // A second top-level window, so that a case can take the activation from the editor's window
    // and not just move the focus inside it.
    QWidget elsewhere;
    elsewhere.resize(100, 100);
    elsewhere.show();
    const struct
    {
        const char *name;
        bool closeOnFocusOut;
        bool ignoreWindowSwitch;
        bool switchWindow; // else the focus moves to another widget of the same window
        bool committed;
    } cases[] = {
        {"focus to a neighbour", true, true, false, true},
        {"window switch, ignored", true, true, true, false},
        {"window switch, not ignored", true, false, true, true},
        {"focus loss commits nothing when off", false, false, false, false},
    };
    for (const auto &c : cases) {
        // Switched off first, so that no case builds on the setting the previous one left.
        view->setCloseEditorOnFocusOut(false, false);
        view->setCloseEditorOnFocusOut(c.closeOnFocusOut, c.ignoreWindowSwitch);
        model.setData(model.index(0, 0), QStringLiteral("old"));
        auto *editor = qobject_cast<QPlainTextEdit *>(openAt(0, 0));
        ASSERT_NE(editor, nullptr) << c.name;
        editor->setFocus();
        editor->setPlainText(QStringLiteral("new"));
        if (c.switchWindow)
            QApplication::setActiveWindow(&elsewhere);
        else
            other->setFocus(Qt::MouseFocusReason);
        // Lets pending activation and focus events arrive before the cell is read.
        QApplication::processEvents();
        EXPECT_EQ(model.data(model.index(0, 0)).toString(), QString(c.committed ? "new" : "old"))
            << c.name;
        // Commit and close go together: an editor that wrote nothing must still be open.
        EXPECT_EQ(view->indexWidget(model.index(0, 0)) == nullptr, c.committed) << c.name;
        // Undoes the case: the test window becomes active again, and an editor left open by a case
        // without a commit is closed before the next one sets the cell to old.
        QApplication::setActiveWindow(&window);
        view->closeAndCommitData(model.index(0, 0), false);
        view->setFocus();
        QApplication::processEvents();
    }
}

TEST_F(EditorsInAView, TabUpAndDownCommitAndMoveOn)
{
    // The test grid's next cell is the one below, its previous cell the one to the left.
    const struct
    {
        int key;
        QPoint from; // (column, row)
        QPoint to;
    } cases[] = {
        {Qt::Key_Tab, {0, 1}, {0, 2}},
        {Qt::Key_Backtab, {1, 1}, {0, 1}},
        {Qt::Key_Down, {0, 2}, {0, 3}},
        {Qt::Key_Up, {2, 2}, {2, 1}},
    };
    for (const auto &c : cases) {
        // The points hold the column in x and the row in y, so they are swapped for index(). Tab
        // from column 0, row 1 has to end in column 0, row 2.
        const QModelIndex from = model.index(c.from.y(), c.from.x());
        QWidget *editor = openAt(from.row(), from.column());
        ASSERT_NE(editor, nullptr) << c.key;
        // The start cell decides the editor: Backtab starts in column 1 and so types into a combo
        // box, the others into a text edit.
        if (auto *text = qobject_cast<QPlainTextEdit *>(editor))
            text->setPlainText(QStringLiteral("typed"));
        else if (auto *combo = qobject_cast<QComboBox *>(editor))
            combo->setEditText(QStringLiteral("typed"));
        key(editor, c.key);
        EXPECT_EQ(model.data(from).toString(), QStringLiteral("typed")) << c.key;
        EXPECT_EQ(view->indexWidget(from), nullptr) << c.key;
        EXPECT_EQ(view->currentIndex(), model.index(c.to.y(), c.to.x())) << c.key;
        // Clears away an editor that may be open on the new current cell, so the next key starts
        // with none.
        view->closeAndCommitData(view->currentIndex(), false);
    }
}

} // namespace
