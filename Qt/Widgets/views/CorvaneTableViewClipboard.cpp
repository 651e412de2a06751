#include "CorvaneClipboardText.h"
#include "CorvaneTableView.h"
#include "CorvaneTableView_p.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

bool CorvaneTableView::allowCopy() const
{
    return tableData()->allowCopy;
}

void CorvaneTableView::setAllowCopy(bool on)
{
    tableData()->allowCopy = on;
}

bool CorvaneTableView::allowPaste() const
{
    return tableData()->allowPaste;
}

void CorvaneTableView::setAllowPaste(bool on)
{
    tableData()->allowPaste = on;
}

void CorvaneTableView::keyPressEvent(QKeyEvent *event)
{
    // Space and F2 toggle a cell whose display value is a bool in place, whatever its delegate
    // edits; the base view never sees them there.
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_F2) && model() &&
        isBoolCell(currentIndex(), Qt::DisplayRole)) {
        toggleCheckBox(currentIndex());
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy) && allowCopy()) {
        copy();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste) && allowPaste()) {
        paste();
        event->accept();
        return;
    }
    CorvaneAbstractItemView::keyPressEvent(event);
}

QString CorvaneTableView::copy()
{
    if (!model() || !selectionModel() || !selectionModel()->hasSelection())
        return QString();
    const QModelIndexList selected = selectedIndexes();
    if (selected.isEmpty())
        return QString();
    int top = selected.first().row(), bottom = top;
    int left = selected.first().column(), right = left;
    for (const QModelIndex &index : selected) {
        top = qMin(top, index.row());
        bottom = qMax(bottom, index.row());
        left = qMin(left, index.column());
        right = qMax(right, index.column());
    }
    // Every walked cell gives its own text; cells inside the block that are not selected
    // (Ctrl-added cells leave gaps) give an empty text, and hidden rows and columns are left
    // out as they are on screen.
    QVector<QStringList> rows;
    for (int row = top; row <= bottom; ++row) {
        if (isRowHidden(row))
            continue;
        QStringList cells;
        for (int column = left; column <= right; ++column) {
            if (isColumnHidden(column))
                continue;
            const QModelIndex index = model()->index(row, column, rootIndex());
            cells.append(selectionModel()->isSelected(index)
                             ? CorvaneClipboardText::cellText(index.data(Qt::DisplayRole))
                             : QString());
        }
        rows.append(cells);
    }
    const QString text = CorvaneClipboardText::join(rows);
    if (!text.isEmpty()) {
        QApplication::clipboard()->clear();
        QApplication::clipboard()->setText(text);
    }
    return text;
}

void CorvaneTableView::paste()
{
    if (!model() || !selectionModel() || selectionModel()->selection().size() != 1)
        return;
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    // The block starts at the first shown cell of the selection: hidden rows and columns at
    // its top or left do not take pasted values.
    const QModelIndexList selected = selectedIndexes();
    if (selected.isEmpty())
        return;
    const int startRow = qMin(selected.first().row(), selected.last().row());
    const int startColumn = qMin(selected.first().column(), selected.last().column());
    const int rowCount = model()->rowCount(rootIndex());
    const int columnCount = model()->columnCount(rootIndex());
    int linesWritten = 0;
    int cellsInLastLine = 0;
    for (const QStringList &line : CorvaneClipboardText::parse(text)) {
        const int row = startRow + linesWritten;
        if (row >= rowCount)
            break;
        cellsInLastLine = 0;
        for (const QString &cell : line) {
            const int column = startColumn + cellsInLastLine;
            if (column >= columnCount)
                break;
            clearCell(model()->index(row, column, rootIndex()), cell);
            ++cellsInLastLine;
        }
        ++linesWritten;
    }
    viewport()->update();
    if (linesWritten > 0 && cellsInLastLine > 0)
        selectionModel()->select(
            QItemSelection(model()->index(startRow, startColumn, rootIndex()),
                           model()->index(startRow + linesWritten - 1,
                                          startColumn + cellsInLastLine - 1, rootIndex())),
            QItemSelectionModel::ClearAndSelect);
}
