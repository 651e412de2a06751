// State of TVQTableView; subclasses may bring a private part derived from it.
#pragma once

#include "CorvaneFooterTableView_p.h"

class TVQDataSourceModel;

class TVQTableViewPrivate : public CorvaneFooterTableViewPrivate
{
public:
    // The view's model when it is a data-source model, else null.
    TVQDataSourceModel *model = nullptr;
    // Set while the view itself pushes its current cell into the data source.
    bool suppressCurrent = false;
    bool settingModel = false;
};
