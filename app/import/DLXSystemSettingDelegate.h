// The item delegate of the systems grid: the names of the specialty rows open no editor.
#pragma once

// The base delegate's inline members need the complete model class.
#include "TVQDataSourceModel.h"
#include "TVQDefaultItemDelegate.h"

class DLXSystemSettingDelegate : public TVQDefaultItemDelegate
{
    Q_OBJECT
public:
    using TVQDefaultItemDelegate::TVQDefaultItemDelegate;

    GDataType editorKind(TVQCustomRowNode *node, int column, bool &readOnly) const override;
};
