// The one-operation interfaces through which the clipboard executer reports a copy or paste to
// the owner of its operator, and lets it steer the paste's transfer.
#pragma once

#include "TVQDataTransferContext.h"
#include "TVQModel.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "XKQString.h"

class TVQClipbrdRule;
class TVQDataTransfer;
class TVQDataTransferRule;

// The name is not read back.
class ITVQQueryClipbrdFmtStrEvent
{
public:
    virtual ~ITVQQueryClipbrdFmtStrEvent() = default;
    virtual void queryClipbrdFmtStr(int format, GString &name) = 0;
};

class ITVQBeforeCopyToClipbrdEvent
{
public:
    virtual ~ITVQBeforeCopyToClipbrdEvent() = default;
    virtual void beforeCopyToClipbrd(TVQClipbrdRule *rule, TVQModel clipboardModel) = 0;
};

class ITVQAfterBuildDataTransferRule
{
public:
    virtual ~ITVQAfterBuildDataTransferRule() = default;
    virtual void afterBuildDataTransferRule(TVQClipbrdRule *rule, TVQModel clipboardModel,
                                            TVQDataTransferRule *transferRule) = 0;
};

// proceed arrives true; false ends the paste before anything is written.
class ITVQBeforePasteFromClipbrdEvent
{
public:
    virtual ~ITVQBeforePasteFromClipbrdEvent() = default;
    virtual void beforePasteFromClipbrd(TVQClipbrdRule *rule, TVQModel clipboardModel,
                                        bool &proceed) = 0;
};

class ITVQClipbrdAfterInsertEvent
{
public:
    virtual ~ITVQClipbrdAfterInsertEvent() = default;
    virtual void clipbrdAfterInsert(TVQClipbrdRule *rule, TVQRecord record,
                                    TVQDataTransferContext *context) = 0;
};

class ITVQClipbrdBeforeInsertEvent
{
public:
    virtual ~ITVQClipbrdBeforeInsertEvent() = default;
    virtual void clipbrdBeforeInsert(TVQClipbrdRule *rule, TVQRecord record,
                                     TVQDataTransferContext *context, int &insertIndex,
                                     bool &insert) = 0;
};

class ITVQMatchRecordEvent
{
public:
    virtual ~ITVQMatchRecordEvent() = default;
    virtual void matchRecord(TVQDataTransfer *transfer, TVQClipbrdRule *rule,
                             TVQRecord sourceRecord, TVQTable targetTable, TVQRecord &matchedRecord,
                             bool &match, bool &apply) = 0;
};

// handled arrives false; true means the receiver inserted the record itself.
class ITVQClipbrdExecuteInsertEvent
{
public:
    virtual ~ITVQClipbrdExecuteInsertEvent() = default;
    virtual void executeInsert(TVQClipbrdRule *rule, TVQRecord record,
                               TVQDataTransferContext *context, bool &handled) = 0;
};
