// A data source behind Qt's model/view interface: every question Qt asks is answered by the
// data source, every change it reports becomes a model signal. An index carries its parent row
// node as internal pointer; only column 0 has children.
#pragma once

#include "TVQAbstractItemModel.h"
#include "TVQDataSource.h"

#include <QIcon>
#include <QVector>

class TVQDataSourceModel : public TVQAbstractItemModel, public TVQDataSourceViewObserver
{
    Q_OBJECT
public:
    // The item roles the framework's views and delegates ask for beyond Qt's.
    enum Role {
        ExpandedRole = 257,
        RowHeightRole = 259,
        ColumnWidthRole = 260,
        CommentRole = 261,
        MarginsRole = 262,
        RowHeaderTextRole = 263,
        TotalRowCountRole = 264,
        DataRowHeightRole = 267,
        MergeRole = 268,
        RowImageRole = 270,
        RowAlignmentRole = 272,
        RowFontRole = 273,
        BoundLinesRole = 274,
        CellAttributeRole = 275,
        ColumnValueRole = 384,
    };
    static const QString mimeType;

    explicit TVQDataSourceModel(QObject *parent = nullptr);
    ~TVQDataSourceModel() override;

    TVQDataSource *dataSource() const { return m_dataSource; }
    // Resets the model around the switch, so that no view keeps indexes into the old tree.
    void setDataSource(TVQDataSource *dataSource);
    // Null for an invalid index, an index of another model or no data source.
    TVQCustomRowNode *rowNode(const QModelIndex &index) const;
    QModelIndex indexOfNode(TVQCustomRowNode *node, int column) const;
    const QVector<QIcon *> *imageList() const { return m_imageList; }
    void setImageList(const QVector<QIcon *> *images) { m_imageList = images; }

    void setCurrentIndex(const QModelIndex &current) override;
    virtual QVariant rowHeaderText(TVQCustomRowNode *parent, int row) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int, Qt::Orientation, const QVariant &, int) override { return false; }
    QHash<int, QByteArray> roleNames() const override { return m_roleNames; }
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Drag and drop inside this process only: a payload names this model's tree as it is now
    // and is resolved against the live rows; anything else is refused.
    QStringList mimeTypes() const override { return {mimeType}; }
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    // The live rows a payload names; false when it is not one of this model's current tree.
    bool decodeRows(const QMimeData *data, TVQCustomRowNodeVector &nodes) const;

    // TVQDataSourceViewObserver
    void currentChanged(TVQCustomRowNode *node, int column) override;
    void rowInserted(TVQCustomRowNode *parent, int row) override;
    void rowRemoved(TVQCustomRowNode *parent, int row) override;
    void rowMoved(TVQCustomRowNode *parent, int from, int to) override;
    void cellChanged(TVQCustomRowNode *parent, int row, int column) override;
    void reset() override;
    void nodesChanged(const TVQCustomRowNodeVector &nodes, int role) override;
    void updateRowNode(TVQCustomRowNode *node, int column) override;

Q_SIGNALS:
    void currentChanged(const QModelIndex &index);
    void updateRowNode(QModelIndex index, int column);
    void afterCurrentChange(const QModelIndex &index);

private:
    bool isOwn(const QModelIndex &index) const { return index.isValid() && index.model() == this; }
    // An index names its parent row by a slot of m_parents, stamped with the generation it was
    // made in: once rows may have been deleted, older indexes name no row at all.
    QModelIndex makeIndex(int row, int column, TVQCustomRowNode *parent) const;
    // The parent row of one of this model's indexes of the current generation, else null.
    TVQCustomRowNode *parentNodeOf(const QModelIndex &index) const;
    void nextGeneration();
    // Roles 3 and 275: the handlers' answer as a text or an int; invalid without a row or
    // without handlers.
    QVariant cellAttribute(const QModelIndex &index, int role) const;
    QVariant headerAttribute(int section, int role, const QVariant &start) const;
    void rebuildRoleNames();

    TVQDataSource *m_dataSource = nullptr;
    const QVector<QIcon *> *m_imageList = nullptr;
    // Qt's standard names until an active data source is bound or the model is reset; then the
    // column captions only.
    QHash<int, QByteArray> m_roleNames;
    // Changes whenever rows may have been deleted: indexes and payloads of an older tree are
    // refused.
    quint64 m_generation = 0;
    mutable QVector<TVQCustomRowNode *> m_parents;
    mutable QHash<TVQCustomRowNode *, int> m_parentSlots;
};
