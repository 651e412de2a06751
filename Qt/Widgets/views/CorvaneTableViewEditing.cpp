// Editing of CorvaneTableView: which cells open an editor, the vetoable commit and close of the
// open editor (a refused value keeps the editor and blocks presses until a value is accepted),
// row insertion at the selection and the tree requests answered through XKQEvent.
#include "CorvaneAbstractItemView_p.h"
#include "CorvaneMultiHeaderView.h"
#include "CorvaneTableView.h"
#include "CorvaneTableView_p.h"
#include "XKQEvent.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// Sets a flag for the lifetime of the scope, also when an exception passes.
class FlagScope
{
public:
    explicit FlagScope(bool &flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    // The flag ends up false, not back at its earlier value, so two scopes on one flag must not
    // nest. committableIndexOf prevents that for committing by giving no index while it is set.
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    bool &m_flag;
};

} // namespace

bool CorvaneTableView::commitAllowed() const
{
    return tableData()->commitAllowed;
}

void CorvaneTableView::setCommitAllowed(bool allowed)
{
    tableData()->commitAllowed = allowed;
}

void CorvaneTableView::doReset()
{
    // A refusal from before the reset would otherwise go on blocking presses and closes.
    tableData()->commitAllowed = true;
    CorvaneAbstractItemView::doReset();
}

bool CorvaneTableView::committing() const
{
    return tableData()->committing;
}

bool CorvaneTableView::isCellEditable(int row, int column) const
{
    if (!model())
        return false;
    const QModelIndex index = model()->index(row, column);
    const QModelIndex data = dataIndex(index);
    // The delegate is chosen by the view's index but asked about the index dataIndex maps it to.
    // With a delegate of another class the cell counts as not editable.
    auto *delegate = qobject_cast<CorvaneDefaultItemDelegate *>(itemDelegate(index));
    return data.isValid() && delegate && delegate->canEdit(data);
}

void CorvaneTableView::edit(const QModelIndex &index)
{
    if (!isIndexValid(index))
        qWarning("edit: index was invalid");
    if (auto *delegate = qobject_cast<CorvaneDefaultItemDelegate *>(itemDelegate(index))) {
        delegate->setEditingIndex(index);
        bool readOnly = false;
        // Cells without an editor stay closed; check boxes toggle instead of editing.
        const auto type =
            delegate->dataType(CorvaneDefaultItemDelegate::dataIndex(index), readOnly);
        if (type == CorvaneDefaultItemDelegate::gdtNone ||
            type == CorvaneDefaultItemDelegate::gdtCheckBox)
            return;
    }
    if (!edit(index, AllEditTriggers, nullptr))
        qWarning("edit: editing failed");
}

QModelIndex CorvaneTableView::committableIndexOf(QWidget *editor) const
{
    const auto *d = d_func();
    // A slot that hears of a commit can cause another one, for instance by moving the focus. While
    // a commit runs, here or in the base view, the invalid index makes the callers return at once.
    if (!editor || !itemDelegate() || d->currentlyCommittingEditor || tableData()->committing)
        return QModelIndex();
    return d->editorIndexHash.value(editor);
}

bool CorvaneTableView::offerEditorValue(QWidget *editor, const QModelIndex &index, bool forClose,
                                        bool answer)
{
    auto *delegate = qobject_cast<CorvaneDefaultItemDelegate *>(itemDelegate(index));
    if (!delegate)
        return answer;
    // The value is taken from the open editor, before the model has it. Slots refuse it by turning
    // answer false; if none does, or the delegate is of another class, the caller's own answer
    // comes back.
    const QVariant value = delegate->editorValue(editor, index);
    const QModelIndex data = CorvaneDefaultItemDelegate::dataIndex(index);
    if (forClose)
        emit onCloseEditor(data, value, answer);
    else
        emit onCommitEditor(data, value, answer);
    return answer;
}

void CorvaneTableView::refuseCommit(QWidget *editor)
{
    // While this is false, closeEditor lets only RevertModelCache through and pressBlockedByEditor
    // holds presses back. The focus returns to the editor so that the value can be corrected.
    tableData()->commitAllowed = false;
    editor->setFocus(Qt::OtherFocusReason);
}

void CorvaneTableView::commitData(QWidget *editor)
{
    const QModelIndex index = committableIndexOf(editor);
    if (!index.isValid())
        return;
    // Covers the base commit as well, so a close or a second commit asked for while the model
    // changes is dropped.
    FlagScope committing(tableData()->committing);
    if (!offerEditorValue(editor, index, false, true)) {
        refuseCommit(editor);
        return;
    }
    tableData()->commitAllowed = true;
    CorvaneAbstractItemView::commitData(editor);
}

void CorvaneTableView::checkCommitData(QWidget *editor, bool &canCloseEditor)
{
    // The same offer as in commitData, with the verdict handed to the caller. canCloseEditor keeps
    // the caller's value when nothing can be offered now.
    const QModelIndex index = committableIndexOf(editor);
    if (!index.isValid())
        return;
    {
        FlagScope committing(tableData()->committing);
        canCloseEditor = offerEditorValue(editor, index, false, canCloseEditor);
        if (!canCloseEditor) {
            refuseCommit(editor);
            // End a scroll-bar drag that may be in progress; the bars come back once the
            // event loop has delivered the release.
            QApplication::postEvent(verticalScrollBar(),
                                    new QMouseEvent(QEvent::MouseButtonRelease, QPointF(0, 0),
                                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
            verticalScrollBar()->setEnabled(false);
            horizontalScrollBar()->setEnabled(false);
            QApplication::postEvent(this, new XKQEvent(XKQEvent::EnableScrollBars, 0, 1));
            return;
        }
        tableData()->commitAllowed = true;
        CorvaneAbstractItemView::checkCommitData(editor, canCloseEditor);
    }
    // Reached only after an accepted value, and outside the scope, so committing is false again by
    // now.
    refreshLayoutCache();
}

void CorvaneTableView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    auto *d = tableData();
    // RevertModelCache, the hint Qt's own delegates send on Escape, passes in spite of a refused
    // commit, so a value that is not accepted can still be abandoned.
    if (d->committing || (!d->commitAllowed && hint != QAbstractItemDelegate::RevertModelCache))
        return;
    const QModelIndex index = d_func()->editorIndexHash.value(editor);
    auto *delegate = qobject_cast<CorvaneDefaultItemDelegate *>(itemDelegate(index));
    if (editor && delegate) {
        // A refusal here only keeps the editor open. commitAllowed stays as it was, so by itself
        // this does not block later presses.
        if (!offerEditorValue(editor, index, true, true)) {
            editor->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    d->commitAllowed = true;
    // The delegate lets go of the editor before the base view closes it, since focusOpenEditor
    // asks the delegate for the editor to focus.
    if (delegate)
        delegate->setEditor(nullptr);
    auto *rowHeader = qobject_cast<CorvaneMultiHeaderView *>(verticalHeader());
    if (rowHeader && index.isValid() && selectionModel() &&
        selectionModel()->isRowSelected(index.row(), index.parent()))
        rowHeader->setSectionSpansSelected(index.row(), true);
    CorvaneAbstractItemView::closeEditor(editor, hint);
}

void CorvaneTableView::focusOpenEditor()
{
    auto *delegate = qobject_cast<CorvaneDefaultItemDelegate *>(itemDelegate());
    if (delegate && delegate->editor() && delegate->editor()->isVisible())
        delegate->editor()->setFocus(Qt::OtherFocusReason);
}

bool CorvaneTableView::pressBlockedByEditor(QMouseEvent *event)
{
    // An editor that does not close on losing the focus has to be committed and closed by the
    // press itself. If its value is refused, the editor gets the focus back and the press is
    // swallowed.
    if (!closeEditorOnFocusOut() && event->button() == Qt::LeftButton) {
        bool canClose = true;
        checkCommitDataAndCloseEditor(currentIndex(), canClose);
        if (!canClose) {
            focusOpenEditor();
            return true;
        }
    }
    // Covers the presses not tried above, such as one of the right button while a refused value is
    // open.
    return !tableData()->commitAllowed;
}

void CorvaneTableView::insertRowsAtSelection(int count)
{
    if (!model() || !selectionModel())
        return;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    // insertRows puts new rows before the given one, so they land above the lower of the first and
    // last selected cells: with these in rows 3 and 5 and a count of 2, the new rows are 5 and 6,
    // and the old row 5 becomes 7.
    model()->insertRows(qMax(selected.first().row(), selected.last().row()), count);
}

void CorvaneTableView::selectionChanged(const QItemSelection &selected,
                                        const QItemSelection &deselected)
{
    // The highlighted current row spans the whole width: repaint all of it.
    if (tableData()->highlightCurrentRow && isVisible() && updatesEnabled())
        viewport()->update();
    else
        CorvaneAbstractItemView::selectionChanged(selected, deselected);
}

void CorvaneTableView::answerTreeRequest(QEvent *event)
{
    auto *request = dynamic_cast<XKQEvent *>(event);
    if (!request)
        return;
    switch (int(request->type())) {
    case XKQEvent::ExpandCurrentRow:
        expandRow(currentIndex().row());
        break;
    case XKQEvent::CollapseCurrentRow:
        collapseRow(currentIndex().row());
        break;
    case XKQEvent::ExpandAllRows:
        expandAll();
        break;
    case XKQEvent::CollapseAllRows:
        collapseAll();
        break;
    case XKQEvent::HasChildRows:
    case XKQEvent::HasChildRowsAlso:
        // The answer travels back inside the event, so the sender has to deliver it with sendEvent
        // and read result afterwards; a posted event is deleted once it is delivered.
        request->result = currentRowHasChildren() ? 1 : 0;
        break;
    case XKQEvent::IsTreeMode:
    case XKQEvent::IsTreeModeAlso:
        request->result = isTreeMode() ? 1 : 0;
        break;
    default:
        break;
    }
}
