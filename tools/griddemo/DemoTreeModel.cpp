/*
 * Serves a computed two-level tree: groups with children first, then childless total rows. No cell
 * is stored; texts and numbers follow from the position. The internal id alone tells a child from
 * a top-level row, so index(), parent() and data() must agree on it.
 */
#include "DemoTreeModel.h"

// Internal ids: 0 for a top-level row, group + 1 for a child of that group.
DemoTreeModel::DemoTreeModel(QVector<int> childCounts, int totalRows, int columns, QObject *parent)
    : QAbstractItemModel(parent)
    , m_childCounts(std::move(childCounts))
    , m_totalRows(totalRows)
    , m_columns(columns)
{}

QModelIndex DemoTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || row >= rowCount(parent) || column >= m_columns)
        return QModelIndex();
    // The third child of the second group gets row 2 and id 2.
    return createIndex(row, column, parent.isValid() ? quintptr(parent.row() + 1) : 0);
}

QModelIndex DemoTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return QModelIndex();
    // Id 2 leads back to row 1. Parents are given in column 0, the only one with children.
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int DemoTreeModel::rowCount(const QModelIndex &parent) const
{
    // Child counts {3, 5} with one total make three top-level rows.
    if (!parent.isValid())
        return m_childCounts.size() + m_totalRows;
    // Children, other columns and totals have no rows below them.
    if (parent.internalId() != 0 || parent.column() != 0 || parent.row() >= m_childCounts.size())
        return 0;
    return m_childCounts[parent.row()];
}

int DemoTreeModel::columnCount(const QModelIndex &) const
{
    return m_columns;
}

QVariant DemoTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const int column = index.column();
    if (index.internalId() != 0) {
        const int group = int(index.internalId() - 1);
        if (column == 0)
            return QStringLiteral("Element %1.%2").arg(group + 1).arg(index.row() + 1);
        // Group 1, row 2, column 3 gives 7 + 6 + 3 = 16.
        return QString::number((group * 7 + index.row() * 3 + column) % 1000);
    }
    // With two groups, row 2 is "Total 1" and its column 3 shows 3000.
    if (index.row() >= m_childCounts.size())
        return column == 0 ? QStringLiteral("Total %1").arg(index.row() - m_childCounts.size() + 1)
                           : QString::number(column * 1000);
    return column == 0 ? QStringLiteral("Storey %1").arg(index.row() + 1)
                       : QStringLiteral("G%1").arg(column);
}

QVariant DemoTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    // Row numbers start at 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    return section == 0 ? QStringLiteral("Name") : QStringLiteral("Value %1").arg(section);
}
