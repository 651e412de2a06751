// A record grid data source behind Qt's model/view interface. The grid is flat: a top-level
// index (row, column) is a data cell of the setting and carries the data source's root node.
// The model holds a reference to its data source and observes it.
#pragma once

#include "TVQAbstractItemModel.h"
#include "TVQDataSourceObserver.h"
#include "TVQField.h"

#include <QIcon>
#include <QVector>

class TVQRecordGridDataSource;

class TVQRecordDataSourceModel : public TVQAbstractItemModel, public TVQDataSourceViewObserver
{
    Q_OBJECT
public:
    // The item roles of the record grid's views beyond Qt's.
    enum Role {
        MarginsRole = 262,
        CornerTextRole = 269,
        CornerAlignmentRole = 271,
        HeaderCellAlignmentRole = 272,
    };

    explicit TVQRecordDataSourceModel(QObject *parent = nullptr);
    ~TVQRecordDataSourceModel() override;

    TVQRecordGridDataSource *dataSource() const { return m_dataSource; }
    // Resets the model around the switch, so that no view keeps indexes of the old grid.
    void setDataSource(TVQRecordGridDataSource *dataSource);
    const QVector<QIcon *> *imageList() const { return m_imageList; }
    void setImageList(const QVector<QIcon *> *images) { m_imageList = images; }

    // The row node of the record the cell shows; null for an index of another model.
    TVQCustomRowNode *rowNode(const QModelIndex &index) const;
    TVQField cellField(const QModelIndex &index, int role) const;
    // The cell of the data source's current position.
    QModelIndex currentIndex() const;
    void setCurrentIndex(const QModelIndex &current) override;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // A write the data source refuses with an error is shown in the prompt box.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int, Qt::Orientation, const QVariant &, int) override { return false; }
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // TVQDataSourceViewObserver
    void currentChanged(TVQCustomRowNode *node, int column) override;
    void rowInserted(TVQCustomRowNode *parent, int row) override;
    void rowRemoved(TVQCustomRowNode *parent, int row) override;
    void rowMoved(TVQCustomRowNode *parent, int from, int to) override;
    void cellChanged(TVQCustomRowNode *parent, int row, int column) override;
    void reset() override;
    void nodesChanged(const TVQCustomRowNodeVector &, int) override {}
    void updateRowNode(TVQCustomRowNode *, int) override {}

Q_SIGNALS:
    void currentChanged(const QModelIndex &index);

private:
    // An index of this model inside the grid as it is now.
    bool isLive(const QModelIndex &index) const;

    TVQRecordGridDataSource *m_dataSource = nullptr;
    const QVector<QIcon *> *m_imageList = nullptr;
};
