// The common base of the record framework's item models (the data-source and record-grid
// models): a class of its own that code can ask a model for.
#pragma once

#include "CorvaneAbstractItemModel.h"

class TVQAbstractItemModel : public CorvaneAbstractItemModel
{
    Q_OBJECT
public:
    explicit TVQAbstractItemModel(QObject *parent = nullptr);
    ~TVQAbstractItemModel() override;
};
