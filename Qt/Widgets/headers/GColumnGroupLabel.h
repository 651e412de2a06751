#pragma once

#include <QLabel>
#include <QPointer>

#include <functional>

class QDrag;
class QDropEvent;

// A grouping column in the group header's bar: a white label with the column's caption that
// can be dragged within the bar, out of it onto the header, or in from the header.
class GColumnGroupLabel : public QLabel
{
    Q_OBJECT
public:
    using DragRunner = std::function<Qt::DropAction(QDrag *)>;

    GColumnGroupLabel(int column, const QString &text, QWidget *parent);

    int column() const { return m_column; }
    void setColumn(int column) { m_column = column; }
    void setStyleState(bool leaving);
    // Deletes the label later, and not before its own drag has ended: the drag's event loop
    // would otherwise delete it, and the drag it owns, while that drag still runs.
    void discard();

    // Runs a drag of a label (QDrag::exec by default). Tests hand in a runner that delivers the
    // drop at once, so no event loop of the drag runs.
    static void setDragRunner(DragRunner runner);
    static Qt::DropAction runDrag(GColumnGroupLabel *source, QDrag *drag);
    // The label a drop comes from, or null when it comes from anything else.
    static GColumnGroupLabel *sourceOf(const QDropEvent *event);
    // The drag of a label: caption on a translucent pixmap, moved on drop.
    static QDrag *makeDrag(GColumnGroupLabel *source);

signals:
    void leaveFrame();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    int m_column = -1;
    bool m_discarded = false;
};
