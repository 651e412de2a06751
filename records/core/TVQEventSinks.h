// Sink bases: objects of the system derive from one, register it in an event list and receive
// the engine's call as one virtual handler with facade values. They count no references: the
// owner removes the sink from its list before destroying it.
#pragma once

#include "GNoRefInterfaceObject.h"
#include "TVQField.h"
#include "TVQModel.h"
#include "TVQRecord.h"
#include "TVQTable.h"

template<class Sink, const IID &(*SinkId)()>
class TVQSinkBase : public GNoRefInterfaceObject, public Sink
{
public:
    XKQ_FORWARD_IUNKNOWN(GNoRefInterfaceObject)

    Sink *sink() { return this; }

protected:
    HRESULT DoQueryInterface(const IID &iid, void **out) override
    {
        if (iid == SinkId())
            return answerInterface(this, static_cast<Sink *>(this), out);
        return GNoRefInterfaceObject::DoQueryInterface(iid, out);
    }

    // The engine lends its pointers for the call; the values take their own reference.
    template<class Value, class Interface>
    static Value wrap(Interface *intf)
    {
        if (intf)
            intf->AddRef();
        return Value(intf);
    }
};

class TVQBeforeModeChangeImpl
    : public TVQSinkBase<ITVQBeforeModeChangeEvent, iidITVQBeforeModeChangeEvent>
{
public:
    void beforeModeChange(ITVQModel *model, int newMode, bool *canChange) final
    {
        onBeforeModeChange(wrap<TVQModel>(model), newMode, *canChange);
    }

protected:
    virtual void onBeforeModeChange(const TVQModel &model, int newMode, bool &canChange) = 0;
};

class TVQAfterModeChangeImpl
    : public TVQSinkBase<ITVQAfterModeChangeEvent, iidITVQAfterModeChangeEvent>
{
public:
    void afterModeChange(ITVQModel *model, int oldMode) final
    {
        onAfterModeChange(wrap<TVQModel>(model), oldMode);
    }

protected:
    virtual void onAfterModeChange(const TVQModel &model, int oldMode) = 0;
};

class TVQBeforeInsertRecordImpl
    : public TVQSinkBase<ITVQBeforeInsertRecordEvent, iidITVQBeforeInsertRecordEvent>
{
public:
    void beforeInsertRecord(int index, ITVQRecord *record, bool *canInsert) final
    {
        onBeforeInsertRecord(index, wrap<TVQRecord>(record), *canInsert);
    }

protected:
    virtual void onBeforeInsertRecord(int index, const TVQRecord &record, bool &canInsert) = 0;
};

class TVQAfterInsertRecordImpl
    : public TVQSinkBase<ITVQAfterInsertRecordEvent, iidITVQAfterInsertRecordEvent>
{
public:
    void afterInsertRecord(ITVQRecord *record) final
    {
        onAfterInsertRecord(wrap<TVQRecord>(record));
    }

protected:
    virtual void onAfterInsertRecord(const TVQRecord &record) = 0;
};

class TVQBeforeDeleteRecordImpl
    : public TVQSinkBase<ITVQBeforeDeleteRecordEvent, iidITVQBeforeDeleteRecordEvent>
{
public:
    void beforeDeleteRecord(ITVQRecord *record, bool *canDelete) final
    {
        onBeforeDeleteRecord(wrap<TVQRecord>(record), *canDelete);
    }

protected:
    virtual void onBeforeDeleteRecord(const TVQRecord &record, bool &canDelete) = 0;
};

class TVQAfterDeleteRecordImpl
    : public TVQSinkBase<ITVQAfterDeleteRecordEvent, iidITVQAfterDeleteRecordEvent>
{
public:
    void afterDeleteRecord(ITVQRecord *record) final
    {
        onAfterDeleteRecord(wrap<TVQRecord>(record));
    }

protected:
    virtual void onAfterDeleteRecord(const TVQRecord &record) = 0;
};

class TVQBeforeMoveRecordImpl
    : public TVQSinkBase<ITVQBeforeMoveRecordEvent, iidITVQBeforeMoveRecordEvent>
{
public:
    void beforeMoveRecord(ITVQTable *table, int from, int to, bool *canMove) final
    {
        onBeforeMoveRecord(wrap<TVQTable>(table), from, to, *canMove);
    }

protected:
    virtual void onBeforeMoveRecord(const TVQTable &table, int from, int to, bool &canMove) = 0;
};

class TVQAfterMoveRecordImpl
    : public TVQSinkBase<ITVQAfterMoveRecordEvent, iidITVQAfterMoveRecordEvent>
{
public:
    void afterMoveRecord(ITVQTable *table, int from, int to) final
    {
        onAfterMoveRecord(wrap<TVQTable>(table), from, to);
    }

protected:
    virtual void onAfterMoveRecord(const TVQTable &table, int from, int to) = 0;
};

class TVQBeforeUpdateFieldImpl
    : public TVQSinkBase<ITVQBeforeUpdateFieldEvent, iidITVQBeforeUpdateFieldEvent>
{
public:
    void beforeUpdateField(ITVQField *field, QVariant *newValue, bool isExprUpdate,
                           bool *canChange) final
    {
        onBeforeUpdateField(wrap<TVQField>(field), *newValue, isExprUpdate, *canChange);
    }

protected:
    virtual void onBeforeUpdateField(const TVQField &field, QVariant &newValue, bool isExprUpdate,
                                     bool &canChange) = 0;
};

class TVQAfterUpdateFieldImpl
    : public TVQSinkBase<ITVQAfterUpdateFieldEvent, iidITVQAfterUpdateFieldEvent>
{
public:
    void afterUpdateField(ITVQField *field, bool isExprUpdate) final
    {
        onAfterUpdateField(wrap<TVQField>(field), isExprUpdate);
    }

protected:
    virtual void onAfterUpdateField(const TVQField &field, bool isExprUpdate) = 0;
};

class TVQQueryIDValueImpl : public TVQSinkBase<ITVQQueryIDValueEvent, iidITVQQueryIDValueEvent>
{
public:
    void queryIDValue(ITVQRecord *record, QVariant *value) final
    {
        onQueryIDValue(wrap<TVQRecord>(record), *value);
    }

protected:
    virtual void onQueryIDValue(const TVQRecord &record, QVariant &value) = 0;
};
