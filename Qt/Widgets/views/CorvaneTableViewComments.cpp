/*
 * Keeps a comment frame per cell in a map keyed by persistent index, made on demand, and ties it
 * to the model's CommentRole: opening a frame loads the text from the model, and an edit in the
 * frame is written back through writeComment. Scrolling moves the frames along with their cells.
 * The rest runs the ellipsis button, which is built once, when first shown, and placed from the
 * lengths and offsets of the headers; updateGeometries reserves scroll room for it.
 */
#include "CorvaneHeaderView.h"
#include "CorvaneTableView.h"
#include "CorvaneTableView_p.h"
#include "GCustomCommentFrame.h"

#include <QAbstractItemModel>
#include <QPixmap>
#include <QPushButton>

// ---- comment frames ------------------------------------------------------------------------

// Where a cell's comment arrow points: the top-right corner of the cell, in view coordinates.
QPoint CorvaneTableView::commentAnchor(const QModelIndex &index) const
{
    const QRect cell = visualRect(index);
    // visualRect answers in viewport coordinates, while the frames are children of the view, so
    // the point is mapped past the margins that hold the headers.
    return viewport()->mapTo(this, QPoint(cell.right(), cell.top()));
}

GCustomCommentFrame *CorvaneTableView::cellCommentFrame(const QModelIndex &index, bool create)
{
    auto *d = tableData();
    // A missing entry and a null one look the same here; with create set, the insert below
    // replaces a null one.
    if (GCustomCommentFrame *frame = d->commentFrames.value(index))
        return frame;
    if (!create || !index.isValid())
        return nullptr;
    auto *frame = new GCustomCommentFrame(this, commentAnchor(index));
    frame->hide();
    connect(frame, &GCustomCommentFrame::textChanged, this, &CorvaneTableView::writeComment);
    // The persistent index follows its cell when rows or columns are inserted or removed before
    // it, so the frame stays with the cell and not with a position.
    d->commentFrames.insert(QPersistentModelIndex(index), frame);
    return frame;
}

GCustomCommentFrame *CorvaneTableView::setCellComment(const QModelIndex &index, const QString &text)
{
    GCustomCommentFrame *frame = cellCommentFrame(index, true);
    if (!frame)
        return nullptr;
    model()->setData(index, text, CommentRole);
    frame->setCommentText(text);
    frame->show(false);
    return frame;
}

GCustomCommentFrame *CorvaneTableView::showCellComment(const QModelIndex &index)
{
    GCustomCommentFrame *frame = cellCommentFrame(index, true);
    if (!frame)
        return nullptr;
    frame->setCommentText(index.data(CommentRole).toString());
    frame->show(false);
    return frame;
}

bool CorvaneTableView::isCellCommentVisible(const QModelIndex &index)
{
    // Asking about a valid cell without a frame creates a hidden one, so the answer is false and
    // the map gains an entry.
    GCustomCommentFrame *frame = cellCommentFrame(index, true);
    return frame && frame->isVisible();
}

GCustomCommentFrame *CorvaneTableView::setCellCommentVisible(const QModelIndex &index, bool visible)
{
    GCustomCommentFrame *frame = cellCommentFrame(index, true);
    if (!frame)
        return nullptr;
    if (visible) {
        // Read from the model at each opening, so a text changed there while the frame was hidden
        // shows up.
        frame->setCommentText(index.data(CommentRole).toString());
        frame->show(true);
    } else {
        frame->hide();
    }
    return frame;
}

void CorvaneTableView::showAllCellComments(bool visible)
{
    // Only existing frames are shown, with the text they already hold: nothing is loaded from the
    // model, and cells without a frame get none.
    for (GCustomCommentFrame *frame : qAsConst(tableData()->commentFrames)) {
        if (!frame)
            continue;
        if (visible)
            frame->show(true);
        else
            frame->hide();
    }
}

void CorvaneTableView::removeCellComment(const QModelIndex &index)
{
    auto *d = tableData();
    const auto found = d->commentFrames.find(QPersistentModelIndex(index));
    if (found == d->commentFrames.end())
        return;
    // deleteLater lets a call made from one of the frame's own signals return before the frame
    // goes. The entry is erased at once, so a later request builds a new frame.
    if (*found)
        (*found)->deleteLater();
    d->commentFrames.erase(found);
}

void CorvaneTableView::writeComment(const QString &value)
{
    auto *frame = qobject_cast<GCustomCommentFrame *>(sender());
    if (!frame || !model())
        return;
    // key() searches the map by value. It gives an invalid index for an unknown frame, and the key
    // is invalid as well once the cell has left the model; neither is written.
    const QPersistentModelIndex cell = tableData()->commentFrames.key(frame);
    if (cell.isValid())
        model()->setData(cell, value, CommentRole);
}

void CorvaneTableView::onDrawComment(const QModelIndex &index, bool &canShow)
{
    // The hover comment stays away from a cell whose editable comment is open.
    if (GCustomCommentFrame *frame = tableData()->commentFrames.value(index))
        canShow = canShow && !frame->isVisible();
}

// Frames follow their cells. A scroll moves each frame with its arrow by the distance its cell
// moved, which is nothing for frozen rows and columns; a layout change re-aims the arrows.
void CorvaneTableView::resetCommentPosition(bool isMove, int, int)
{
    auto *d = tableData();
    for (auto it = d->commentFrames.begin(); it != d->commentFrames.end(); ++it) {
        GCustomCommentFrame *frame = it.value();
        if (!frame || !it.key().isValid())
            continue;
        const QPoint anchor = commentAnchor(it.key());
        // The two frame positions cancel out, which leaves anchor minus arrow point: an anchor at
        // (200, 50) and an arrow at (10, 30) put the frame at (190, 20). Without a move the frame
        // stays put and its arrow takes the new anchor, relative to the frame.
        if (isMove)
            frame->move(frame->pos() + anchor - (frame->pos() + frame->arrowPoint()));
        else
            frame->setArrowPoint(anchor - frame->pos());
    }
}

// ---- ellipsis button -----------------------------------------------------------------------

bool CorvaneTableView::showEllipsisButton() const
{
    return tableData()->showEllipsisButton;
}

void CorvaneTableView::setShowEllipsisButton(bool show)
{
    auto *d = tableData();
    d->showEllipsisButton = show;
    if (!show) {
        if (d->ellipsisButton)
            d->ellipsisButton->hide();
        // The vertical range holds room for the button while it is shown, so it is computed again
        // without it.
        updateGeometries();
        return;
    }
    if (!d->ellipsisButton) {
        auto *button = new QPushButton(this);
        const QSize size = QPixmap(QStringLiteral(":/icons/EllipsisButton_Normal")).size();
        button->setFixedSize(size);
        const QString gap(44, QLatin1Char(' '));
        button->setStyleSheet(
            QStringLiteral("QPushButton{ border-image: url(:/icons/EllipsisButton_Normal);}") +
            gap +
            QStringLiteral(
                "QPushButton:hover { border-image: url(:/icons/EllipsisButton_Hover);}") +
            gap +
            QStringLiteral(
                "QPushButton:pressed {border-image: url(:/icons/EllipsisButton_Click);}"));
        button->setFixedSize(size);
        connect(button, &QPushButton::clicked, this, &CorvaneTableView::onEllipsisButtonClick);
        d->ellipsisButton = button;
    }
    // Needs the button to exist, as its height goes into the vertical range. It comes before the
    // placing because it can change the header geometry and offsets that the place is worked out
    // from.
    updateGeometries();
    placeEllipsisButton();
    d->ellipsisButton->show();
}

QPushButton *CorvaneTableView::ellipsisButton() const
{
    return tableData()->ellipsisButton;
}

// Just below the last row, at the right end of the last column.
void CorvaneTableView::placeEllipsisButton()
{
    auto *d = tableData();
    if (!d->showEllipsisButton || !d->ellipsisButton)
        return;
    CorvaneHeaderView *horizontal = horizontalHeader();
    CorvaneHeaderView *vertical = verticalHeader();
    const int left = viewport()->geometry().left();
    const int top = viewport()->geometry().top();
    // Length minus offset is where the last column ends in the viewport. With length 500, offset
    // 100, a viewport at 40 and a button 20 wide, x is 500 - 100 + 40 - 20 + 2 = 422.
    const int x =
        horizontal->length() - horizontal->offset() + left - d->ellipsisButton->width() + 2;
    const int y = vertical->length() - vertical->offset() + top;
    d->ellipsisButton->move(x, y);
}
