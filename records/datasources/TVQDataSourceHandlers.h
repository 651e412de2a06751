// The handler classes of a data source's handler lists: one pure handler each, with the event's
// arguments and the stop flag last. Facade values reach every handler as its own copy.
#pragma once

#include "TVQCustomRowNode.h"
#include "TVQField.h"

#include <QVariant>

class TVQQueryCellValueEvent
{
public:
    virtual ~TVQQueryCellValueEvent() = default;
    virtual void queryCellValue(TVQCustomRowNode *node, int column, TVQField field,
                                TVQRecord record, QVariant &value, bool &handled) = 0;
};

class TVQGetEditTextEvent
{
public:
    virtual ~TVQGetEditTextEvent() = default;
    virtual void getEditText(TVQCustomRowNode *node, int column, TVQField field, TVQRecord record,
                             QVariant &value, bool &handled) = 0;
};

class TVQQueryEditHideEvent
{
public:
    virtual ~TVQQueryEditHideEvent() = default;
    virtual void queryEditHide(TVQCustomRowNode *node, int column, TVQField field, TVQRecord record,
                               QVariant &value, bool &result, bool &handled) = 0;
};

class TVQQueryCellAttributeEvent
{
public:
    virtual ~TVQQueryCellAttributeEvent() = default;
    virtual void queryCellAttribute(TVQCustomRowNode *node, int column, TVQField field,
                                    TVQRecord record, int role, QVariant &value, bool &handled) = 0;
};

class TVQExpandChangedEvent
{
public:
    virtual ~TVQExpandChangedEvent() = default;
    virtual void expandChanged(TVQCustomRowNode *node, bool &expanded, bool &handled) = 0;
};

// Offered every row's record after a refresh, with whether the row starts expanded.
class TVQRestoreExpandedEvent
{
public:
    virtual ~TVQRestoreExpandedEvent() = default;
    virtual void restoreExpanded(TVQRecord record, bool &expanded, bool &handled) = 0;
};

class TVQSaveExpandedEvent
{
public:
    virtual ~TVQSaveExpandedEvent() = default;
    virtual void saveExpanded(TVQRecord record, bool &flag, bool &handled) = 0;
};

// Offered every row created while the data source opens, with whether it starts expanded.
class TVQNewRowExpandedEvent
{
public:
    virtual ~TVQNewRowExpandedEvent() = default;
    virtual void newRowExpanded(TVQCustomRowNode *node, bool &expanded, bool &handled) = 0;
};
