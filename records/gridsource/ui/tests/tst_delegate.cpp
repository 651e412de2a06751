// The default item delegate over a grid: editor kinds by row, field and edit style, look-up
// combo boxes, and the text dialog behind a button editor.
#include "GridModelFixture.h"
#include "TVQCellEditors.h"
#include "TVQDefaultItemDelegate.h"
#include "TVQFieldSettings.h"
#include "TVQGridRuleKinds.h"
#include "TVQTableSettings.h"
#include "XKQCustomComboBox.h"
#include "XKQDialogs.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

using namespace gridsource;

namespace {

using Kind = CorvaneDefaultItemDelegate::GDataType;

struct DelegateTest : GridModelTest
{
    TVQDefaultItemDelegate delegate;

    void SetUp() override
    {
        GridModelTest::SetUp();
        delegate.setModel(model.get());
    }
    // Adds an edit style rule to the first column. The grid is closed while its setting changes
    // and reopened so that the rule takes effect. Reopening rebuilds the rows, so callers look up
    // their indexes after this call, not before.
    void setEditStyle(int style)
    {
        grid->setActive(false);
        XKQCustomGridRules *rules = grid->gridSetting()->tableSettings()->item(0)->rules();
        // Position -1 puts the rule last, where EditStylesChooseTheEditor finds it again at
        // count() - 1 to remove it.
        auto *rule = dynamic_cast<XKQEditStyleRule *>(rules->insertRule(-1, grtEditStyle));
        rule->setEnable(true);
        rule->setEditStyle(style);
        grid->setActive(true);
    }
};

TEST_F(DelegateTest, EditorKindsFollowRowsAndFields)
{
    bool readOnly = false;
    EXPECT_EQ(delegate.dataType(model->index(0, 0), readOnly), Kind::gdtText); // header row
    readOnly = false;
    EXPECT_EQ(delegate.dataType(indexOf(QStringLiteral("Beam"), 0), readOnly), Kind::gdtText);
    EXPECT_FALSE(readOnly);
    readOnly = false;
    EXPECT_EQ(delegate.dataType(indexOf(QStringLiteral("Beam"), 5), readOnly), Kind::gdtDateTime);
    EXPECT_EQ(delegate.dataType(QModelIndex(), readOnly), Kind::gdtNone);
    EXPECT_FALSE(delegate.canEdit(QModelIndex()));
    EXPECT_TRUE(delegate.canEdit(indexOf(QStringLiteral("Beam"), 0)));
    // Locked and Beam are asked in the same column and differ only in their row: whether a cell
    // can be edited depends on the record, not on the column alone.
    EXPECT_FALSE(delegate.canEdit(indexOf(QStringLiteral("Locked"), 0)));
}

struct StyleCase
{
    int style;
    Kind kind;
    bool readOnly;
};

TEST_F(DelegateTest, EditStylesChooseTheEditor)
{
    // Styles 2 and 3 both give a combo box and differ in readOnly; the record grid reads these two
    // the other way round, so a style number does not mean the same in both grids. Style 42 ends
    // up with the plain text editor, like style 1.
    const StyleCase cases[] = {
        {1, Kind::gdtText, false},          {2, Kind::gdtComboBox, true},
        {3, Kind::gdtComboBox, false},      {4, Kind::gdtLineButtonEdit, true},
        {6, Kind::gdtDateTime, false},      {8, Kind::gdtCheckBox, false},
        {9, Kind::gdtWindowComboBox, true}, {10, Kind::gdtSpinBox, false},
        {42, Kind::gdtText, false},
    };
    for (const StyleCase &c : cases) {
        setEditStyle(c.style);
        bool readOnly = false;
        EXPECT_EQ(delegate.dataType(indexOf(QStringLiteral("Beam"), 0), readOnly), c.kind)
            << c.style;
        EXPECT_EQ(readOnly, c.readOnly) << c.style;
        // The rule is taken out with the grid closed, as it was put in. Otherwise the rules of
        // earlier rounds would pile up in column 0 and later cases would no longer test one style
        // alone.
        grid->setActive(false);
        grid->gridSetting()->tableSettings()->item(0)->rules()->removeRule(
            grid->gridSetting()->tableSettings()->item(0)->rules()->count() - 1);
        grid->setActive(true);
    }
}

// A value that must come from the look-up list is never emptied by Delete or Backspace.
TEST_F(DelegateTest, AListOnlyLookUpIsNotClearedByAKey)
{
    setEditStyle(2); // a read-only look-up list
    const QModelIndex beam = indexOf(QStringLiteral("Beam"), 0);
    const TVQFieldSchema name = items.locate(QStringLiteral("Name"), QStringLiteral("Beam"))
                                    .fieldByName("Name")
                                    .fieldSchema();
    for (bool listOnly : {false, true}) {
        SCOPED_TRACE(listOnly);
        // The flag is set on the field's schema before the editor is made, since each round
        // creates a fresh combo box whose clearOnDelete() has to follow it.
        name.setLookupListOnly(listOnly);
        QWidget parent;
        std::unique_ptr<QWidget> editor(
            delegate.createEditor(&parent, QStyleOptionViewItem(), beam));
        auto *combo = qobject_cast<XKQCustomComboBox *>(editor.get());
        ASSERT_TRUE(combo);
        ASSERT_TRUE(combo->isReadOnly());
        combo->setEditText(QStringLiteral("Beam"));
        QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
        EXPECT_EQ(combo->clearOnDelete(), !listOnly);
        EXPECT_EQ(combo->currentText(), listOnly ? QStringLiteral("Beam") : QString());
    }
    name.setLookupListOnly(false);
}

// A window combo box goes, with its row node and column, to the hook delegates fill it in.
TEST_F(DelegateTest, AWindowComboBoxReachesTheDelegatesHook)
{
    struct HookedDelegate : TVQDefaultItemDelegate
    {
        mutable QVector<QPair<TVQCustomRowNode *, int>> calls;
        void initWindowComboBoxFor(XKQWindowComboBox *, TVQCustomRowNode *node,
                                   int column) const override
        {
            calls.append({node, column});
        }
    } hooked;
    hooked.setModel(model.get());
    setEditStyle(11); // an editable window combo box
    const QModelIndex beam = indexOf(QStringLiteral("Beam"), 0);
    QWidget parent;
    const std::unique_ptr<QWidget> editor(
        hooked.createEditor(&parent, QStyleOptionViewItem(), beam));
    ASSERT_EQ(hooked.calls.size(), 1);
    EXPECT_EQ(hooked.calls.at(0).first, model->rowNode(beam));
    EXPECT_EQ(hooked.calls.at(0).second, 0);
}

TEST(MemoCaption, TakesTheLastHeaderPart)
{
    // The part after the last bar is " Long note :"; its spaces, the inner one included, and the
    // colon are dropped, which leaves "Longnote". The full-width colon of the next case goes too.
    EXPECT_EQ(tvq::memoCaption(QStringLiteral("Item| Long note :")), QStringLiteral("Longnote"));
    EXPECT_EQ(tvq::memoCaption(QStringLiteral("Remark：")), QStringLiteral("Remark"));
    EXPECT_EQ(tvq::memoCaption(QString()), QString());
}

// With the button editor gone when the dialog closes, the text is written into the cell.
TEST_F(DelegateTest, MemoTextReachesTheCellWhenTheEditorIsGone)
{
    XKQDialogAnswers answers;
    QString caption;
    // The callback plays the user: it reads the title while the dialog still exists, fills in the
    // text and accepts. What it captures by reference has to outlive the click below.
    answers.onExec([&](QDialog &dialog) {
        caption = dialog.windowTitle();
        dialog.findChild<QPlainTextEdit *>()->setPlainText(QStringLiteral("Written"));
        return int(QDialog::Accepted);
    });
    const QModelIndex beam = indexOf(QStringLiteral("Beam"), 0);
    // No editor was created for this cell, which gives the case of an editor that is gone: the
    // text can only arrive through the model.
    delegate.doEllipsisButtonClicked(beam);
    EXPECT_TRUE(caption.contains(QStringLiteral("Name")));
    EXPECT_EQ(model->data(beam, Qt::EditRole).toString(), QStringLiteral("Written"));
}

} // namespace
