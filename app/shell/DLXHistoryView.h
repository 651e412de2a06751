// The start page's grid of recent project tiles; it reports when the mouse leaves a tile so that
// the delegate can drop its hover highlight.
#pragma once

#include <QListView>

class DLXHistoryView : public QListView
{
    Q_OBJECT

public:
    using QListView::QListView;

signals:
    void signalMouseLeaveHistoryView();

public slots:
    void slotMouseHoverItem();
    void slotMouseLeaveItem();

protected:
    bool event(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};
