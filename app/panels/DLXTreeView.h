// The tree view of the element trees; it reports the Delete key with the current index.
#pragma once

#include <QTreeView>

class DLXTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit DLXTreeView(QWidget *parent = nullptr);

signals:
    void signalKeyDeletePressed(const QModelIndex &current, DLXTreeView *view);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
