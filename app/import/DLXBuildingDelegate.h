// The item delegate of the buildings grid.
#pragma once

// The base delegate's inline members need the complete model class.
#include "TVQDataSourceModel.h"
#include "TVQDefaultItemDelegate.h"

class DLXBuildingDelegate : public TVQDefaultItemDelegate
{
    Q_OBJECT
public:
    using TVQDefaultItemDelegate::TVQDefaultItemDelegate;
};
