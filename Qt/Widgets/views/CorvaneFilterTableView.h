#pragma once

#include "CorvaneTableView.h"

class CorvaneFilterTableViewPrivate;
class GFilterView;

// A table with an optional filter row between the column header and the cells: one filter box
// per column; a row stays visible while each filtered column's text contains its filter text.
class CorvaneFilterTableView : public CorvaneTableView
{
    Q_OBJECT
public:
    explicit CorvaneFilterTableView(QWidget *parent = nullptr);
    ~CorvaneFilterTableView() override;

    void setShowFilter(bool show);
    GFilterView *filterView() const;
    bool filterVisible() const override;
    bool isFilterRowHidden() const;

    void setModel(QAbstractItemModel *model) override;
    void setBackgroundColor(const QColor &color) override;
    void setFixedColCount(int count) override;
    void setHorizontalHeader(CorvaneHeaderView *header) override;
    void setGridColor(const QColor &color) override;
    void setGridLineColor(const QColor &color) override;

signals:
    void onFilterData(int column, bool &result);

public slots:
    // Every row is evaluated again, whichever column changed.
    void changeViewItemsForFilter(int column);

protected:
    CorvaneFilterTableView(CorvaneFilterTableViewPrivate &d, QWidget *parent);

    // Places the headers and the filter row; footerHeight is kept free under the cells.
    void layoutFilterRow(int footerHeight);
    // The filter row repaints with the columns whose widths changed.
    void timerEvent(QTimerEvent *event) override;
    // The empty band says that no row passes the filter.
    void drawPlaceholderRow(QPainter *painter, const QStyleOptionViewItem &option) override;

protected slots:
    void updateGeometries() override;
    void columnResized(int column, int oldWidth, int newWidth, bool isManual = false) override;

private:
    CorvaneFilterTableViewPrivate *filterData() const;
    void createFilterView();
    void connectFilterHeader();
};
