// The selection model of the element trees.
#pragma once

#include <QItemSelectionModel>

class DLXTreeItemSelectionModel : public QItemSelectionModel
{
    Q_OBJECT
public:
    DLXTreeItemSelectionModel(QAbstractItemModel *model, QObject *parent)
        : QItemSelectionModel(model, parent)
    {}
};
