#pragma once

#include "CorvaneRowWindowModel.h"

// The totals strip under a grid: always footer rows rows (1 by default), the last of them the
// source's last rows; when the source has fewer rows, the first ones are blank.
class CorvaneFooterModel : public CorvaneRowWindowModel
{
    Q_OBJECT
public:
    explicit CorvaneFooterModel(QAbstractItemModel *sourceModel, QObject *parent = nullptr);

protected:
    Window window(int sourceRows) const override;
};
