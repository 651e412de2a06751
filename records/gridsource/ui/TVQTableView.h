// The grid widget of the record framework: shows a data-source model, keeps the view's current
// cell and the data source's current row in step both ways, lays itself out from the grid
// setting and hands the view's edits of row and column state back to the data source.
#pragma once

#include "CorvaneTableView.h"
#include "TVQRecordList.h"

class TVQDataSourceModel;
class TVQGridDataSource;
struct TVQDataSourceCell;

class TVQTableView : public CorvaneTableView
{
    Q_OBJECT
public:
    explicit TVQTableView(QWidget *parent = nullptr);
    ~TVQTableView() override;

    void setModel(QAbstractItemModel *model) override;
    // Null when the model is no data-source model or its data source no grid.
    TVQDataSourceModel *dataSourceModel() const { return m_model; }
    TVQGridDataSource *gridDataSource() const;
    // The records of the selected record rows, each once, in selection order.
    TVQRecordList selectedRecords() const;
    bool layoutApplied() const { return m_layoutApplied; }
    // Tells the grid which rows are in view (the frozen rows and those the viewport shows), so
    // that only they keep evaluators of their cells' expressions.
    void syncShownRows();

public slots:
    void setCurrentIndex(const QModelIndex &index) override;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void beforeMoveCurrent(const QModelIndex &oldIndex, const QModelIndex &newIndex,
                           QItemSelectionModel::SelectionFlags command, MoveReason reason,
                           bool &canMove) override;
    void afterMoveCurrent(const QModelIndex &oldIndex, const QModelIndex &newIndex,
                          QItemSelectionModel::SelectionFlags command, MoveReason reason) override;
    void afterReset() override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    void setFixedColCount(int count) override;
    bool canStartDrag(const QModelIndexList &indexes) const override;

private slots:
    void followDataSource(const QModelIndex &index);
    void repaintRowNode(const QModelIndex &index, int column);
    void storeColumnWidth(int column, int oldWidth, int newWidth, bool byUser);

private:
    TVQDataSourceCell cellOf(const QModelIndex &index) const;
    void refreshLayout(bool force);
    void applyLayout();
    void applyMerges();
    void restoreRows();

    TVQDataSourceModel *m_model = nullptr;
    bool m_suppressCurrent = false;
    bool m_settingModel = false;
    bool m_layoutApplied = false;
    bool m_applyingLayout = false;
};
