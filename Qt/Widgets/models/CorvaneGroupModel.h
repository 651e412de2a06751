#pragma once

#include "CorvaneGroupModelItems.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QVector>

#include <climits>

// Groups the top-level rows of a source model by the display texts of chosen columns, one
// level of group rows per grouping column; the source rows hang below the innermost level with
// their own source subtrees. Groups come in the order their first row has in the source and
// rows keep their source order. Every change of the source rebuilds the tree inside a model
// reset, so no index of this model outlives the items it points at.
class CorvaneGroupModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    // Data role answering the kind of a row (1 for a data row).
    static constexpr int RowKindRole = 91;

    explicit CorvaneGroupModel(QAbstractItemModel *sourceModel, QObject *parent = nullptr);
    ~CorvaneGroupModel() override;

    QAbstractItemModel *sourceModel() const { return m_sourceModel; }
    // A different source drops the grouping.
    void setSourceModel(QAbstractItemModel *sourceModel);
    void cacheColumnValues(int column);
    QVector<int> groupColumns() const { return m_groupColumns; }
    int captionColumns() const { return m_captionColumns; }

    QModelIndex mapToSource(const QModelIndex &index) const;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

public slots:
    void groupChanged(const QVector<int> &groupColumns);
    // The source was reset: the rows are read again, the grouping stays.
    void onResetModel();

signals:
    void modelRebuild();

private:
    using Item = CorvaneGroupModelAbstractItem;

    void connectSource();
    void beginSourceChange();
    void endSourceChange();
    void onSourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void rebuild();
    void buildLevel(int depth, const QVector<int> &rows, Item *parent);
    void appendDataItem(int row, Item *parent);
    void buildSubtree(const QModelIndex &sourceIndex, Item *item);
    Item *itemOf(const QModelIndex &index) const;

    QPointer<QAbstractItemModel> m_sourceModel;
    QVector<int> m_groupColumns;
    QMap<int, QMultiHash<QString, int>> m_columnValueCache;
    CorvaneGroupModelGroupItem m_root;
    // Data items of the top-level source rows, by source row, for mapping from the source.
    QVector<CorvaneGroupModelDataItem *> m_topLevelItems;
    int m_captionColumns = INT_MAX;
    bool m_resetting = false;
};
