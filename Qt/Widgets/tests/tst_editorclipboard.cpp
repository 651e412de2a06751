// The view drives an open editor's clipboard by name: the property "hasSelectedText", the slots
// cut, copy, paste and deleteSelectedText, and copyAvailable(bool) or selectionChanged() with
// cursorPositionChanged().
#include "XKQCustomComboBox.h"
#include "XKQCustomLineEdit.h"
#include "XKQDateTimeEdit.h"
#include "XKQDoubleSpinBox.h"
#include "XKQLineButtonEdit.h"
#include "XKQLongSpinBox.h"
#include "XKQPlainButtonEdit.h"
#include "XKQPlainTextEdit.h"
#include "XKQSpinBox.h"
#include "XKQWindowComboBox.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>

#include <functional>

#include <gtest/gtest.h>

namespace {

// One editor under test. The functions take a plain QWidget, so a single loop can serve classes
// without a common text interface; each function casts to the class that its own create function
// makes.
struct ClipboardCase
{
    const char *name;
    std::function<QWidget *(QWidget *)> create;
    std::function<void(QWidget *, const QString &)> setText;
    std::function<QString(QWidget *)> text;
    // Has to be written just as the editor displays it, because it is compared with the editor's
    // text and with the clipboard after a round trip.
    QString sample;
};

// Calls the slot by name, as the view does. The result is false if the editor has no such slot, so
// checking it also checks that the slot exists.
bool call(QWidget *editor, const char *slot)
{
    return QMetaObject::invokeMethod(editor, slot);
}

// A missing property also reads as false here, so the main test checks separately that the
// property exists.
bool hasSelection(QWidget *editor)
{
    return editor->property("hasSelectedText").toBool();
}

std::vector<ClipboardCase> clipboardCases()
{
    // Spin boxes are read through their inner line edit, because an emptied field shows there as
    // empty text while value() would still return a number.
    const auto lineText = [](QWidget *w) { return w->findChild<QLineEdit *>()->text(); };
    return {
        {"plain text edit", [](QWidget *p) -> QWidget * { return new XKQPlainTextEdit(p); },
         [](QWidget *w, const QString &t) { static_cast<XKQPlainTextEdit *>(w)->setText(t); },
         [](QWidget *w) { return static_cast<XKQPlainTextEdit *>(w)->text(); }, "abc"},
        {"line edit", [](QWidget *p) -> QWidget * { return new XKQCustomLineEdit(p); },
         [](QWidget *w, const QString &t) { static_cast<QLineEdit *>(w)->setText(t); },
         [](QWidget *w) { return static_cast<QLineEdit *>(w)->text(); }, "abc"},
        {"int spin box", [](QWidget *p) -> QWidget * { return new xkq::XKQSpinBox(p); },
         [](QWidget *w, const QString &t) { static_cast<QSpinBox *>(w)->setValue(t.toInt()); },
         lineText, "123"},
        {"double spin box", [](QWidget *p) -> QWidget * { return new xkq::XKQDoubleSpinBox(p); },
         [](QWidget *w, const QString &t) {
             // 1.25 fits in the two decimals a double spin box has by default, so the number comes
             // back unrounded.
             static_cast<QDoubleSpinBox *>(w)->setValue(t.toDouble());
         },
         lineText, "1.25"},
        {"long spin box",
         [](QWidget *p) -> QWidget * { return new xkq::XKQLongSpinBox(QMetaType::Long, p); },
         [](QWidget *w, const QString &t) {
             // The sample is too large for a 32-bit int, so a conversion through int anywhere on
             // the way would change the text.
             static_cast<xkq::XKQLongSpinBox *>(w)->setValue(t.toLongLong());
         },
         lineText, "1099511627776"},
        {"plain button edit", [](QWidget *p) -> QWidget * { return new XKQPlainButtonEdit(p); },
         [](QWidget *w, const QString &t) { static_cast<XKQAbstractButtonEdit *>(w)->setText(t); },
         [](QWidget *w) { return static_cast<XKQAbstractButtonEdit *>(w)->text(); }, "abc"},
        {"line button edit", [](QWidget *p) -> QWidget * { return new XKQLineButtonEdit(p); },
         [](QWidget *w, const QString &t) { static_cast<XKQAbstractButtonEdit *>(w)->setText(t); },
         [](QWidget *w) { return static_cast<XKQAbstractButtonEdit *>(w)->text(); }, "abc"},
        {"lookup combo box", [](QWidget *p) -> QWidget * { return new XKQCustomComboBox(p); },
         [](QWidget *w, const QString &t) { static_cast<QComboBox *>(w)->setEditText(t); },
         [](QWidget *w) { return static_cast<QComboBox *>(w)->currentText(); }, "abc"},
        {"window combo box", [](QWidget *p) -> QWidget * { return new XKQWindowComboBox(p); },
         [](QWidget *w, const QString &t) { static_cast<XKQWindowComboBox *>(w)->setText(t); },
         [](QWidget *w) { return static_cast<XKQWindowComboBox *>(w)->text(); }, "abc"},
    };
}

// Selecting all is not part of the interface the view calls by name, so each family is reached its
// own way: button edits by their own method, combo boxes through their line edit, the rest by a
// selectAll slot. An editor without one is reported as a failure, but the test goes on.
void selectAllIn(QWidget *editor)
{
    if (auto *button = qobject_cast<XKQAbstractButtonEdit *>(editor))
        button->selectAllText();
    else if (auto *combo = qobject_cast<QComboBox *>(editor))
        combo->lineEdit()->selectAll();
    else if (!QMetaObject::invokeMethod(editor, "selectAll"))
        ADD_FAILURE() << "no selectAll";
}

TEST(EditorClipboard, CallsByNameActOnTheEditorText)
{
    QWidget host;
    host.resize(300, 200);
    host.show();
    for (const ClipboardCase &c : clipboardCases()) {
        SCOPED_TRACE(c.name);
        // Made inside the shown host and deleted at the end of the round, so the next editor finds
        // the same place free and can take the focus.
        QWidget *editor = c.create(&host);
        editor->setGeometry(0, 0, 200, 28);
        editor->show();
        editor->setFocus();
        QApplication::processEvents();
        const QMetaObject *meta = editor->metaObject();
        // The view needs to learn when copying becomes possible. One signal that says so is
        // enough; otherwise the pair of selection and cursor signals is required, the latter with
        // or without positions.
        const bool copySignal = meta->indexOfSignal("copyAvailable(bool)") >= 0;
        const bool selectionSignals = meta->indexOfSignal("selectionChanged()") >= 0 &&
                                      (meta->indexOfSignal("cursorPositionChanged()") >= 0 ||
                                       meta->indexOfSignal("cursorPositionChanged(int,int)") >= 0);
        EXPECT_TRUE(copySignal || selectionSignals);
        EXPECT_GE(meta->indexOfProperty("hasSelectedText"), 0);

        c.setText(editor, c.sample);
        // An editor may already have its text selected after taking the focus. Deleting would then
        // rightly remove it, so this check applies only without a selection.
        if (!hasSelection(editor)) {
            EXPECT_TRUE(call(editor, "deleteSelectedText"));
            EXPECT_EQ(c.text(editor), c.sample) << "deleting without a selection changes nothing";
        }

        selectAllIn(editor);
        EXPECT_TRUE(hasSelection(editor));
        EXPECT_TRUE(call(editor, "copy"));
        EXPECT_EQ(QApplication::clipboard()->text(), c.sample);
        // Deleting must leave the clipboard alone: the paste below relies on the sample copied
        // just before.
        EXPECT_TRUE(call(editor, "deleteSelectedText"));
        EXPECT_FALSE(hasSelection(editor));
        EXPECT_TRUE(c.text(editor).isEmpty());
        EXPECT_TRUE(call(editor, "paste"));
        EXPECT_EQ(c.text(editor), c.sample);
        // Pasting leaves the text unselected, so it has to be selected again before it can be cut.
        selectAllIn(editor);
        EXPECT_TRUE(call(editor, "cut"));
        EXPECT_TRUE(c.text(editor).isEmpty());
        delete editor;
    }
}

TEST(EditorClipboard, DateTimeEditOffersTheShape)
{
    XKQDateTimeEdit edit(QDateTime(QDate(2020, 1, 2), QTime(3, 4)));
    edit.show();
    edit.selectAll();
    EXPECT_TRUE(hasSelection(&edit));
    EXPECT_TRUE(call(&edit, "copy"));
    // Compared with the editor's own text, since the display format of a date depends on the
    // locale.
    EXPECT_EQ(QApplication::clipboard()->text(), edit.text());
    // For these three only the presence of the slot is checked, not its effect. indexOfSlot()
    // wants the full signature, hence the added parentheses.
    for (const char *slot : {"cut", "paste", "deleteSelectedText"})
        EXPECT_GE(edit.metaObject()->indexOfSlot(QByteArray(slot) + "()"), 0) << slot;
}

// Editors over a line edit relay its selection and cursor signals through their slots
// doSelectionChanged and doCursorPositionChanged.
TEST(EditorClipboard, LineEditSignalsAreRelayedThroughNamedSlots)
{
    // Owns the editors made in the loop, which all live until the end of the test.
    QWidget host;
    const std::function<QWidget *()> editors[] = {
        [&] { return new XKQDateTimeEdit(&host); },
        [&] { return new XKQLineButtonEdit(&host); },
        [&] { return new xkq::XKQSpinBox(&host); },
        [&] { return new xkq::XKQDoubleSpinBox(&host); },
        [&] { return new XKQCustomComboBox(&host); },
    };
    for (const auto &create : editors) {
        QWidget *editor = create();
        SCOPED_TRACE(editor->metaObject()->className());
        // The string form of the signal is used because the editors are handled as plain QWidgets,
        // a class that does not declare these signals.
        QSignalSpy selection(editor, SIGNAL(selectionChanged()));
        QSignalSpy cursor(editor, SIGNAL(cursorPositionChanged()));
        auto *line = editor->findChild<QLineEdit *>();
        ASSERT_NE(line, nullptr);
        // Digits are valid input for the numeric boxes as well, so one text serves all five
        // editors.
        line->setText(QStringLiteral("12"));
        line->selectAll();
        // Setting the text and selecting it may each send a signal, so only a lower bound is
        // certain at this stage.
        EXPECT_GT(selection.count(), 0);
        EXPECT_GT(cursor.count(), 0);
        // Cleared so that the exact counts below come from the two direct slot calls alone.
        selection.clear();
        cursor.clear();
        EXPECT_TRUE(QMetaObject::invokeMethod(editor, "doSelectionChanged"));
        // The slot takes the old and new position as QLineEdit reports them, though the signal it
        // passes on has no arguments. The call by name succeeds only if the argument types match.
        EXPECT_TRUE(QMetaObject::invokeMethod(editor, "doCursorPositionChanged", Q_ARG(int, 0),
                                              Q_ARG(int, 1)));
        EXPECT_EQ(selection.count(), 1);
        EXPECT_EQ(cursor.count(), 1);
    }
}

} // namespace
