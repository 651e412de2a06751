// The grid widget of the record framework: shows a data-source model, keeps the view's current
// cell and the data source's current row in step both ways, lays itself out from the grid
// setting (display options, title rows as a multi-row column header, the row header, total rows
// in the footer strip, tree mode) and hands the view's edits of row and column state back to
// the data source.
#pragma once

#include "CorvaneFooterTableView.h"
#include "TVQRecordList.h"

class CorvaneFooterBodyModel;
class TVQCustomRowNode;
class TVQDataSourceModel;
class TVQGridDataSource;
class TVQTableViewPrivate;
struct TVQDataSourceCell;
struct TVQDataSourceCellRange;

class TVQTableView : public CorvaneFooterTableView
{
    Q_OBJECT
public:
    explicit TVQTableView(QWidget *parent = nullptr);
    ~TVQTableView() override;

    void setModel(QAbstractItemModel *model) override;
    void setSelectionModel(QItemSelectionModel *selectionModel) override;
    // Null when the model is no data-source model.
    TVQDataSourceModel *dataSourceModel() const;
    TVQGridDataSource *gridDataSource() const;
    // The records of the selected record rows, each once, in selection order.
    TVQRecordList selectedRecords() const;
    bool layoutApplied() const { return m_layoutApplied; }
    // Tells the grid which rows are in view (the frozen rows, those the viewport shows and the
    // total rows of the footer), so that only they keep evaluators of their cells' expressions.
    void syncShownRows();

    // Between the view's indexes and those of the data-source model: through the tree proxy
    // and the footer's body model.
    QModelIndex toDataIndex(const QModelIndex &viewIndex) const;
    QModelIndex viewIndexOf(const QModelIndex &dataIndex) const override;
    // Ranges are handed over in the view's rows and columns.
    void fillRange(QRect src, QRect dest) override;
    bool canFillRange(const QRect &visualRange) const override;

public slots:
    // Takes indexes of the data-source model as well as of the view's own model.
    void setCurrentIndex(const QModelIndex &index) override;
    void beforeReset() override;
    void afterReset() override;
    // Repaints what the data source asked for: a cell, a whole row (negative column), or
    // everything when the index is not in view.
    void updateRowNode(const QModelIndex &index, int column);

protected:
    TVQTableView(TVQTableViewPrivate &d, QWidget *parent);

    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void beforeMoveCurrent(const QModelIndex &oldIndex, const QModelIndex &newIndex,
                           QItemSelectionModel::SelectionFlags command, MoveReason reason,
                           bool &canMove) override;
    void afterMoveCurrent(const QModelIndex &oldIndex, const QModelIndex &newIndex,
                          QItemSelectionModel::SelectionFlags command, MoveReason reason) override;
    void refreshLayoutCache() override;
    // Rows shown after an expansion, a collapse or a resized row or column.
    void visibleRowsChanged(const QModelIndexList &rows) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    void setFixedColCount(int count) override;
    bool canStartDrag(const QModelIndexList &indexes) const override;
    void rowExpandChanged(int row, bool expanded, bool notify) override;
    void columnResized(int column, int oldWidth, int newWidth, bool isManual = false) override;

private slots:
    void restoreAfterReset();
    void storeRowHeight(int row, int oldHeight, int newHeight, bool isManual);

private:
    TVQTableViewPrivate *tableData() const;
    void followResetsLast();
    TVQDataSourceCell cellOf(const QModelIndex &viewIndex) const;
    TVQDataSourceCellRange cellRangeOf(const QRect &visualRange) const;
    TVQCustomRowNode *rowNodeAt(int viewRow) const;
    CorvaneFooterBodyModel *bodyModel() const;
    // The grid data source while it is active, else null.
    TVQGridDataSource *activeGrid() const;
    // TVQTableViewLayout.cpp
    void applyDisplayOptions();
    void refreshLayout(bool reapply, bool force);
    void applyLayout();
    void applyMerges();
    void applyRowHeader();
    void applyHeaderHeights();
    void restoreRows();
    void restoreExpandedRows();
    void restoreRowHeights();

    bool m_layoutApplied = false;
    bool m_applyingLayout = false;
};
