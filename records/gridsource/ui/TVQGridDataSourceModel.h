// The item model of a grid: it makes its own grid data source and joins the frozen columns'
// texts into one row header text.
#pragma once

#include "TVQDataSourceModel.h"

class TVQGridDataSource;

class TVQGridDataSourceModel : public TVQDataSourceModel
{
    Q_OBJECT
public:
    explicit TVQGridDataSourceModel(QObject *parent = nullptr);
    ~TVQGridDataSourceModel() override;

    // Null when the bound data source is no grid.
    TVQGridDataSource *gridDataSource() const;
    QVariant rowHeaderText(TVQCustomRowNode *parent, int row) const override;
};
