// What the settings dialog's axis grid shows and stores: the three level colours as colours,
// kept with the alpha that was chosen. Ray mode and label size use the grid's own display.
#pragma once

#include "TVQDataSourceHandlers.h"

class DLXAsixSettingDataSourceEvent : public TVQQueryCellValueEvent, public TVQQueryEditHideEvent
{
public:
    void queryCellValue(TVQCustomRowNode *node, int column, TVQField field, TVQRecord record,
                        QVariant &value, bool &handled) override;
    void queryEditHide(TVQCustomRowNode *node, int column, TVQField field, TVQRecord record,
                       QVariant &value, bool &result, bool &handled) override;
};
