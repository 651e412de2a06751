// The handler classes of a data source's handler lists: one pure handler each, with the event's
// arguments and the stop flag last. Facade values reach every handler as its own copy.
#pragma once

#include "TVQCommand.h"
#include "TVQCustomRowNode.h"
#include "TVQField.h"

#include <QList>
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

// One cell as the current-cell events describe it.
struct TVQDataSourceCell
{
    TVQCustomRowNode *node = nullptr;
    int column = -1;
    TVQField field;
    TVQRecord record;
};

// A block of cells as the handlers see it: the row nodes of its top and bottom rows and its
// data-model columns from left to right (tree rows and moved columns already mapped).
struct TVQDataSourceCellRange
{
    TVQCustomRowNode *topNode = nullptr;
    TVQCustomRowNode *bottomNode = nullptr;
    QList<int> columns;
};

// A sort about to run or just run; a before-handler that stops skips the sort.
class TVQBeforeSortEvent
{
public:
    virtual ~TVQBeforeSortEvent() = default;
    virtual void beforeSort(int column, bool ascending, bool &handled) = 0;
};

class TVQAfterSortEvent
{
public:
    virtual ~TVQAfterSortEvent() = default;
    virtual void afterSort(int column, bool ascending, bool &handled) = 0;
};

// Whether the fill handle may be dragged from a cell range.
class TVQCanRangeFillEvent
{
public:
    virtual ~TVQCanRangeFillEvent() = default;
    virtual void canRangeFill(const TVQDataSourceCellRange &range, bool &answer, bool &handled) = 0;
};

// A fill from the source range over the destination; a handler that stops has filled it.
class TVQRangeFillEvent
{
public:
    virtual ~TVQRangeFillEvent() = default;
    virtual void rangeFill(const TVQDataSourceCellRange &source,
                           const TVQDataSourceCellRange &destination, bool &handled) = 0;
};

// Sorts by a 64-bit key; nothing raises them.
class TVQBeforeKeySortEvent
{
public:
    virtual ~TVQBeforeKeySortEvent() = default;
    virtual void beforeKeySort(qint64 key, bool ascending, bool &handled) = 0;
};

class TVQAfterKeySortEvent
{
public:
    virtual ~TVQAfterKeySortEvent() = default;
    virtual void afterKeySort(qint64 key, bool ascending, bool &handled) = 0;
};

// Whether a cell may be edited, preset from the field and the grid rules.
class TVQQueryEditableEvent
{
public:
    virtual ~TVQQueryEditableEvent() = default;
    virtual void queryEditable(TVQCustomRowNode *node, int column, TVQField field, TVQRecord record,
                               bool &editable, bool &handled) = 0;
};

// A cell's comment being written.
class TVQCommentEvent
{
public:
    virtual ~TVQCommentEvent() = default;
    virtual void comment(TVQCustomRowNode *node, int column, TVQField field, TVQRecord record,
                         int role, QVariant &value, bool &handled) = 0;
};

// A logged cell edit: old and new value and the command the engine recorded.
class TVQCellEditLogEvent
{
public:
    virtual ~TVQCellEditLogEvent() = default;
    virtual void cellEditLog(TVQCustomRowNode *node, int column, QVariant oldValue,
                             QVariant newValue, TVQCommand command, bool &handled) = 0;
};

// Writing a cell failed with the exception's code and message.
class TVQSetEditDataEvent
{
public:
    virtual ~TVQSetEditDataEvent() = default;
    virtual void setEditData(TVQCustomRowNode *node, int column, TVQField field, TVQRecord record,
                             int code, QString message, bool &handled) = 0;
};

// The current cell about to move; a handler vetoes the move by clearing *canMove.
class TVQBeforeCurrentChangeEvent
{
public:
    virtual ~TVQBeforeCurrentChangeEvent() = default;
    virtual void beforeCurrentChange(TVQDataSourceCell oldCell, TVQDataSourceCell newCell,
                                     int reason, bool *canMove, bool &handled) = 0;
};

class TVQAfterCurrentChangeEvent
{
public:
    virtual ~TVQAfterCurrentChangeEvent() = default;
    virtual void afterCurrentChange(TVQDataSourceCell oldCell, TVQDataSourceCell newCell,
                                    int reason, bool &handled) = 0;
};

// Whether rows may be dragged; the view presets the answer.
class TVQCanDragEvent
{
public:
    virtual ~TVQCanDragEvent() = default;
    virtual void canDrag(TVQCustomRowNodeVector nodes, bool &answer, bool &handled) = 0;
};

// Whether rows may be dropped on the target row; the answer starts false.
class TVQCanDropEvent
{
public:
    virtual ~TVQCanDropEvent() = default;
    virtual void canDrop(TVQCustomRowNodeVector nodes, TVQCustomRowNode *target, bool &answer,
                         bool &handled) = 0;
};

class TVQDropEvent
{
public:
    virtual ~TVQDropEvent() = default;
    virtual void drop(TVQCustomRowNodeVector nodes, TVQCustomRowNode *target, bool &handled) = 0;
};
