// The project information grid shows the start and end dates, stored as "yyyy-MM-dd" text, as
// dates, and stores an edited date as that text again.
#pragma once

#include "TVQDataSourceHandlers.h"

class DLXProjectDateSourceEvent : public TVQQueryCellValueEvent, public TVQQueryEditHideEvent
{
public:
    void queryCellValue(TVQCustomRowNode *node, int column, TVQField field, TVQRecord record,
                        QVariant &value, bool &handled) override;
    void queryEditHide(TVQCustomRowNode *node, int column, TVQField field, TVQRecord record,
                       QVariant &value, bool &result, bool &handled) override;
};
