#pragma once

#include "CorvaneFilterTableView.h"

class CorvaneFooterTableViewPrivate;
class GFooterView;

// A filter table whose last rows (the totals) are shown apart in a strip at the bottom that
// stays put while the body scrolls. Body and strip share column widths, order, horizontal
// scrolling, the row header's width and the current column.
class CorvaneFooterTableView : public CorvaneFilterTableView
{
    Q_OBJECT
public:
    explicit CorvaneFooterTableView(QWidget *parent = nullptr);
    ~CorvaneFooterTableView() override;

    using CorvaneTableView::setCurrentIndex;

    GFooterView *footerView() const;
    bool footerVisible() const override;
    void setFooterVisible(bool on);
    int footerRowCount() const;
    // The view keeps the count as given; the strip's models show no rows for a negative one.
    void setFooterRowCount(int count);
    QAbstractItemModel *sourceModel() const;
    // Shows another model in the strip (the strip's own model stays the view's).
    void setFooterViewModel(QAbstractItemModel *model);
    // The strip's row header takes the width of the body's, and the view is laid out again.
    void updateFooterRowHeaderWidth();

    void setModel(QAbstractItemModel *model) override;
    void setBackgroundColor(const QColor &color) override;
    void setFixedColCount(int count) override;
    void setHorizontalHeader(CorvaneHeaderView *header) override;
    void setGridColor(const QColor &color) override;
    void setGridLineColor(const QColor &color) override;
    void beforeReset() override;
    void doReset() override;

public slots:
    void setCurrentIndex(const QModelIndex &index) override;
    void setCurrentIndexForFooter(const QModelIndex &footerIndex);

protected:
    CorvaneFooterTableView(CorvaneFooterTableViewPrivate &d, QWidget *parent);

protected slots:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void updateGeometries() override;
    void columnResized(int column, int oldWidth, int newWidth, bool isManual = false) override;

private:
    CorvaneFooterTableViewPrivate *footerData() const;
    void createFooterView();
    void connectFooterHeaders();
    void connectFooterCurrent(bool on);
    void rebuildModels();
};
