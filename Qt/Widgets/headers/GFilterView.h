#pragma once

#include "CorvaneHeaderView.h"

#include <QPointer>

class QComboBox;
class QStandardItemModel;

// A one-row header under a filter grid's column header with one editable combo box per column:
// "NULL" (no filter) and the column's distinct texts in the order they first appear.
class GFilterView : public CorvaneHeaderView
{
    Q_OBJECT
public:
    explicit GFilterView(QWidget *parent = nullptr);
    ~GFilterView() override;

    using CorvaneHeaderView::moveSection;
    using CorvaneHeaderView::resizeSection;

    void setModel(QAbstractItemModel *model) override;
    // Shows the given model's row 0 as the filter row, boxes filled from `dataModel`, which stays.
    void setFilterModel(QAbstractItemModel *model);
    QAbstractItemModel *dataModel() const { return m_dataModel; }
    // The current text of a column's box; "NULL" when the column has none.
    QString filterText(int column) const;
    int filterRowHeight() const;
    QComboBox *filterBox(int column) const;
    void createFilterWidget(int column);
    QRect visualRect(const QModelIndex &index) const override;
    void hideSectionsFrom(int visualIndex) override;

public slots:
    void resizeSection(int logicalIndex, int oldSize, int size);
    void moveSection(int logicalIndex, int from, int to);
    void filterChanged();
    void hideHiddenSection(int hbarPos);
    void filterDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void initFilterWidget();

signals:
    void onFilterChanged(int column);
    QWidget *onQueryFilterWidget(int logicalIndex);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    // The width of the frozen columns, without their grid lines.
    int frozenWidth() const;
    void hideBoxesUnderFrozenColumns() const;
    // Installs the header model; `owned` is the one this view made, freed when it is replaced.
    void installHeaderModel(QAbstractItemModel *header, QStandardItemModel *owned);
    QModelIndex filterCell(int column) const;
    int filterColumnCount() const;

    QPointer<QAbstractItemModel> m_dataModel;
    QStandardItemModel *m_ownHeaderModel = nullptr;
    bool m_hidePending = false;
};
