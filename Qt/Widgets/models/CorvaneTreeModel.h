#pragma once

#include "CorvaneAbstractItemModel.h"

#include <QPointer>

class CorvaneTreeDrawInfo;

// A tree-shaped source model shown as flat rows, one per node in pre-order, so that a table can
// show a tree. The rows are those of the table view's draw info, which this model keeps in step
// with the source. Every change is announced before the rows change, one insertion or removal
// per contiguous block, so views keep their current cell, selection and editors on their rows.
class CorvaneTreeModel : public CorvaneAbstractItemModel
{
    Q_OBJECT
public:
    CorvaneTreeModel(QAbstractItemModel *sourceModel, QObject *parent = nullptr);
    ~CorvaneTreeModel() override;

    QAbstractItemModel *sourceModel() const { return m_source; }
    void setSourceModel(QAbstractItemModel *sourceModel);
    CorvaneTreeDrawInfo *drawInfo() const { return m_drawInfo; }
    // Not owned: the table view gives its draw info right after construction.
    void setDrawInfo(CorvaneTreeDrawInfo *drawInfo);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QMap<int, QVariant> itemData(const QModelIndex &index) const override;
    bool setItemData(const QModelIndex &index, const QMap<int, QVariant> &roles) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    QModelIndex mapToSource(int row, int column) const;
    QModelIndex mapToSource(const QModelIndex &index) const;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const;

public slots:
    int visualRowNo(const QModelIndex &sourceParent, int row) const;

private slots:
    void onRowInserted(const QModelIndex &parent, int first, int last);
    void onRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void onRowRemoved(const QModelIndex &parent, int first, int last);
    void onAboutToReset();
    void onResetModel();
    void onUpdate(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                  const QVector<int> &roles);

private:
    void connectSource(bool on);
    int insertSubtree(int parentRow, const QModelIndex &sourceIndex);
    int nodeCount(const QModelIndex &sourceIndex) const;
    int entryOf(const QModelIndex &sourceIndex) const;
    bool sourceFor(const QModelIndex &index, QModelIndex *source) const;

    QPointer<QAbstractItemModel> m_source;
    CorvaneTreeDrawInfo *m_drawInfo = nullptr;
    // The flat rows being removed, announced before the source removed them.
    int m_removingFrom = -1;
    int m_removingTo = -1;
    bool m_resetting = false;
};
