// The events through which a caller watches and steers a data transfer. Arguments passed by
// reference arrive preset and are read back after the call.
#pragma once

#include "TVQDataTransferContext.h"
#include "TVQField.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "TVQView.h"

// Both numbers arrive by value and nothing is returned, so a handler can watch the run here but
// has no way to steer it.
class ITVQDataTransferProgressEvent
{
public:
    // Virtual, so that a handler deleted through a pointer to this interface runs its own
    // destructor; the other interfaces follow the same pattern.
    virtual ~ITVQDataTransferProgressEvent() = default;
    virtual void progress(int done, int total) = 0;
};

class ITVQDataTransferBeforeTableEvent
{
public:
    virtual ~ITVQDataTransferBeforeTableEvent() = default;
    virtual void beforeTransferTable(TVQView sourceView, TVQTable targetTable) = 0;
};

class ITVQDataTransferAfterTableEvent
{
public:
    virtual ~ITVQDataTransferAfterTableEvent() = default;
    virtual void afterTransferTable(TVQView sourceView, TVQTable targetTable) = 0;
};

// A handler answers through insertIndex and insert; assigning to targetRecord or context changes
// only its own parameters.
class ITVQDataTransferBeforeInsertEvent
{
public:
    virtual ~ITVQDataTransferBeforeInsertEvent() = default;
    virtual void beforeInsert(TVQRecord targetRecord, TVQDataTransferContext context,
                              int &insertIndex, bool &insert) = 0;
};

// Only handled carries an answer back; a handler that leaves it alone keeps the preset.
class ITVQDataTransferExecuteInsertEvent
{
public:
    virtual ~ITVQDataTransferExecuteInsertEvent() = default;
    virtual void executeInsert(TVQRecord targetRecord, TVQDataTransferContext context,
                               bool &handled) = 0;
};

class ITVQDataTransferAfterInsertEvent
{
public:
    virtual ~ITVQDataTransferAfterInsertEvent() = default;
    virtual void afterInsert(TVQRecord targetRecord, TVQDataTransferContext context) = 0;
};

class ITVQDataTransferBeforeOverrideEvent
{
public:
    virtual ~ITVQDataTransferBeforeOverrideEvent() = default;
    // The word override is reserved only after a member function's declarator, so it is legal as a
    // parameter name here.
    virtual void beforeOverride(TVQRecord targetRecord, TVQDataTransferContext context,
                                bool &override) = 0;
};

class ITVQDataTransferAfterOverrideEvent
{
public:
    virtual ~ITVQDataTransferAfterOverrideEvent() = default;
    virtual void afterOverride(TVQRecord targetRecord, TVQDataTransferContext context) = 0;
};

// The text in expression is the only answer; both fields come by value.
class ITVQDataTransferSetExpressionEvent
{
public:
    virtual ~ITVQDataTransferSetExpressionEvent() = default;
    virtual void beforeSetExpression(TVQField sourceField, TVQField targetField,
                                     QString &expression) = 0;
};

// Answers: 0 rolls the run back, 1 or 2 go on, anything else gives up the current record.
class ITVQDataTransferErrorEvent
{
public:
    virtual ~ITVQDataTransferErrorEvent() = default;
    virtual void transferError(int kind, int code, int &answer, TVQDataTransferContext context) = 0;
};

// Three answers go back together: matchedRecord, match and apply. A handler that sets one leaves
// the other two at their presets.
class ITVQDataTransferMatchRecordEvent
{
public:
    virtual ~ITVQDataTransferMatchRecordEvent() = default;
    virtual void matchRecord(TVQRecord sourceRecord, TVQTable targetTable, TVQRecord &matchedRecord,
                             bool &match, bool &apply) = 0;
};
