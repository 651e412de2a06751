#pragma once

#include "CorvaneTableView.h"

// The totals strip of a footer grid: a table without scroll bars or column header that shows
// the footer rows and follows the body's columns, order and horizontal scrolling.
class GFooterView : public CorvaneTableView
{
    Q_OBJECT
public:
    explicit GFooterView(QWidget *parent = nullptr);

    void setRowHeaderWidth(int width);
    // Height of all rows with their grid lines (the strip is made that high); 0 without rows.
    int totalRowHeight() const;
    // Makes the cell of the current footer row (or row 0) in the body index's column current.
    void syncCurrentColumn(const QModelIndex &bodyIndex);

public slots:
    void resizeSection(int logicalIndex, int oldSize, int size);
    void moveSection(int logicalIndex, int from, int to);
    void setOffset(int offset);

signals:
    void currentIndexChanged(const QModelIndex &current);

protected slots:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
};
