// The item delegate of the EDO rule master tree: specialty and element-type rows open no
// editor, so only rule-type names are typed there.
#pragma once

// The base delegate's inline members need the complete model class.
#include "TVQDataSourceModel.h"
#include "TVQDefaultItemDelegate.h"

class DLXImportRuleSetDelegate : public TVQDefaultItemDelegate
{
    Q_OBJECT
public:
    using TVQDefaultItemDelegate::TVQDefaultItemDelegate;

    GDataType editorKind(TVQCustomRowNode *node, int column, bool &readOnly) const override;
};
