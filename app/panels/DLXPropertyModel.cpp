/*
 * Serves row items to Qt views as a flat table with a fixed number of columns. The model finds the
 * row and maps the role to a call, and the item supplies the text or background. Like clear(),
 * addItem sends no signals, so rows are to be added while no view is attached.
 */
#include "DLXPropertyModel.h"

QVariant DLXPropDataBase::background(int) const
{
    // An invalid variant leaves the cell's background to the view.
    return QVariant();
}

DLXPropertyModel::DLXPropertyModel(QObject *parent, int columnCount)
    : QAbstractTableModel(parent)
    , m_columnCount(columnCount)
{}

DLXPropertyModel::~DLXPropertyModel() = default;

void DLXPropertyModel::addHeader(const QString &text)
{
    m_headers.append(text);
}

void DLXPropertyModel::addItem(DLXPropDataBase *item)
{
    // The raw pointer goes into a unique_ptr, so the item must come from new and have no other
    // owner.
    m_items.emplace_back(item);
}

DLXPropDataBase *DLXPropertyModel::item(int row) const
{
    return row >= 0 && row < rowCount() ? m_items[size_t(row)].get() : nullptr;
}

void DLXPropertyModel::clear()
{
    m_items.clear();
}

int DLXPropertyModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

int DLXPropertyModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columnCount;
}

QVariant DLXPropertyModel::data(const QModelIndex &index, int role) const
{
    // An index of another model finds no row and reads as empty.
    const DLXPropDataBase *row = index.model() == this ? item(index.row()) : nullptr;
    if (!row || index.column() < 0)
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return row->text(index.column());
    if (role == Qt::BackgroundRole)
        return row->background(index.column());
    return QVariant();
}

QVariant DLXPropertyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < m_headers.size())
        return m_headers.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
