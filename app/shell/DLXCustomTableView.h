// A record table view over one grid data source laid out by a grid layout file. It owns or
// borrows the data source and its model, and tells its window of every selection change.
#pragma once

#include "TVQTableView.h"

class TVQGridDataSource;
class TVQGridDataSourceModel;

class DLXCustomTableView : public TVQTableView
{
    Q_OBJECT
public:
    // Creates what it is not given: a data source, loaded with the grid layout of gridName (a
    // full resource or file path; none when empty), and a model that the view owns.
    explicit DLXCustomTableView(const QString &gridName, QWidget *parent = nullptr,
                                TVQGridDataSource *dataSource = nullptr,
                                TVQGridDataSourceModel *model = nullptr);
    ~DLXCustomTableView() override;

    TVQGridDataSource *dataSource() const { return m_dataSource; }
    TVQGridDataSourceModel *gridModel() const { return m_model; }

signals:
    void sigSelectionChanged();

protected:
    void selectionChanged(const QItemSelection &selected,
                          const QItemSelection &deselected) override;

private:
    TVQGridDataSource *m_dataSource;
    TVQGridDataSourceModel *m_model;
};
