// The one-operation interfaces through which the edit operators ask their owner for permission
// and report what they did. A "can" flag arrives true (the operator's own check passed) and a
// receiver vetoes by clearing it; only the paste check also asks after its own refusal.
#pragma once

#include "TVQCustomRowNode.h"
#include "TVQRecord.h"
#include "TVQView.h"

class TVQClipbrdRule;

class ITVQDataSourceCanInsertEvent
{
public:
    virtual ~ITVQDataSourceCanInsertEvent() = default;
    virtual void canInsert(TVQView view, TVQCustomRowNode *row, bool before, bool &can) = 0;
};

class ITVQDataSourceCanInsertChildEvent
{
public:
    virtual ~ITVQDataSourceCanInsertChildEvent() = default;
    virtual void canInsertChild(TVQView view, TVQCustomRowNode *row, bool before, bool &can) = 0;
};

class ITVQDataSourceCanInsertParentEvent
{
public:
    virtual ~ITVQDataSourceCanInsertParentEvent() = default;
    virtual void canInsertParent(TVQView view, TVQCustomRowNode *row, bool before, bool &can) = 0;
};

class ITVQDataSourceBeforeInsertEvent
{
public:
    virtual ~ITVQDataSourceBeforeInsertEvent() = default;
    virtual void beforeInsertEvent(TVQRecord record, TVQCustomRowNode *row) = 0;
};

class ITVQDataSourceAfterInsertEvent
{
public:
    virtual ~ITVQDataSourceAfterInsertEvent() = default;
    virtual void afterInsert(TVQRecord record) = 0;
};

class ITVQDataSourceCanDeleteEvent
{
public:
    virtual ~ITVQDataSourceCanDeleteEvent() = default;
    virtual void canDelete(TVQRecord record, bool &can) = 0;
};

class ITVQDataSourceCanBatchDeleteEvent
{
public:
    virtual ~ITVQDataSourceCanBatchDeleteEvent() = default;
    virtual void canBatchDelete(TVQCustomRowNodeVector rowNodeArray, bool &can) = 0;
};

class ITVQDataSourceBeforeDeleteEvent
{
public:
    virtual ~ITVQDataSourceBeforeDeleteEvent() = default;
    virtual void beforeDelete(TVQRecord record, TVQCustomRowNode *row) = 0;
};

class ITVQDataSourceAfterDeleteEvent
{
public:
    virtual ~ITVQDataSourceAfterDeleteEvent() = default;
    virtual void afterDelete(TVQRecord record) = 0;
};

// Asked before a detail record's foreign key is cleared; a receiver that gives the key a value
// itself sets handled, and the key is then left alone.
class ITVQDataSourceQueryForeignKeyVal
{
public:
    virtual ~ITVQDataSourceQueryForeignKeyVal() = default;
    virtual void queryForeignKeyVal(TVQCustomRowNode *row, TVQRecord detail, bool &handled) = 0;
};

class ITVQDataSourceCanMoveUpEvent
{
public:
    virtual ~ITVQDataSourceCanMoveUpEvent() = default;
    virtual void canMoveUp(TVQCustomRowNode *row, bool &can) = 0;
};

class ITVQDataSourceCanMoveDownEvent
{
public:
    virtual ~ITVQDataSourceCanMoveDownEvent() = default;
    virtual void canMoveDown(TVQCustomRowNode *row, bool &can) = 0;
};

class ITVQDataSourceCanLevelUpEvent
{
public:
    virtual ~ITVQDataSourceCanLevelUpEvent() = default;
    virtual void canLevelUp(TVQCustomRowNode *row, bool &can) = 0;
};

class ITVQDataSourceCanLevelDownEvent
{
public:
    virtual ~ITVQDataSourceCanLevelDownEvent() = default;
    virtual void canLevelDown(TVQCustomRowNode *row, bool &can) = 0;
};

class ITVQDataSourceCanCopyEvent
{
public:
    virtual ~ITVQDataSourceCanCopyEvent() = default;
    virtual void canCopy(TVQCustomRowNodeVector rows, TVQClipbrdRule *rule, bool &can) = 0;
};

class ITVQDataSourceCanCutEvent
{
public:
    virtual ~ITVQDataSourceCanCutEvent() = default;
    virtual void canCut(TVQCustomRowNodeVector rows, TVQClipbrdRule *rule, bool &can) = 0;
};

// The flag arrives as the paste check answered, so a receiver may also allow a refused paste.
class ITVQDataSourceCanPasteEvent
{
public:
    virtual ~ITVQDataSourceCanPasteEvent() = default;
    virtual void canPaste(int format, bool &can) = 0;
};
