#pragma once

#include <QAbstractItemModel>
#include <QVector>

// A generated two-level tree: top-level rows with the given numbers of children, then plain
// total rows at the end. Texts are made on demand, so large trees cost no memory per cell.
class DemoTreeModel : public QAbstractItemModel
{
public:
    DemoTreeModel(QVector<int> childCounts, int totalRows, int columns, QObject *parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QVector<int> m_childCounts;
    int m_totalRows;
    int m_columns;
};
