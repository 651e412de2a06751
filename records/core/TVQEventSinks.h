// Sink bases: objects of the system derive from one, register it in an event list and receive
// the engine's call as one virtual handler with facade values. They count no references: the
// owner removes the sink from its list before destroying it.
#pragma once

#include "GNoRefInterfaceObject.h"
#include "TVQApplyUpdateCommands.h"
#include "TVQDatabase.h"
#include "TVQEnums.h"
#include "TVQExprEvaluator.h"
#include "TVQField.h"
#include "TVQModel.h"
#include "TVQRecord.h"
#include "TVQSubModelDef.h"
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

class TVQQueryDecimalImpl : public TVQSinkBase<ITVQQueryDecimalEvent, iidITVQQueryDecimalEvent>
{
public:
    void queryDecimal(ITVQField *field, int *decimals) final
    {
        onQueryDecimal(wrap<TVQField>(field), *decimals);
    }

protected:
    virtual void onQueryDecimal(const TVQField &field, int &decimals) = 0;
};

class TVQFilterRecordImpl : public TVQSinkBase<ITVQFilterRecordEvent, iidITVQFilterRecordEvent>
{
public:
    void filterRecord(ITVQRecord *record, bool *accept) final
    {
        onFilterRecord(wrap<TVQRecord>(record), *accept);
    }

protected:
    virtual void onFilterRecord(const TVQRecord &record, bool &accept) = 0;
};

class TVQEvaluatorRefreshValueImpl
    : public TVQSinkBase<ITVQEvaluatorRefreshValueEvent, iidITVQEvaluatorRefreshValueEvent>
{
public:
    void evaluatorRefreshValue(ITVQExprEvaluator *evaluator) final
    {
        onEvaluatorRefreshValue(wrap<TVQExprEvaluator>(evaluator));
    }

protected:
    virtual void onEvaluatorRefreshValue(const TVQExprEvaluator &evaluator) = 0;
};

// The result starts as tvq::crEqual; the handler writes a tvq::CompareResult.
class TVQRecordCompareImpl : public TVQSinkBase<ITVQRecordCompareEvent, iidITVQRecordCompareEvent>
{
public:
    int recordCompare(ITVQRecord *first, ITVQRecord *second) final
    {
        int result = tvq::crEqual;
        onRecordCompare(wrap<TVQRecord>(first), wrap<TVQRecord>(second), result);
        return result;
    }

protected:
    virtual void onRecordCompare(const TVQRecord &first, const TVQRecord &second, int &result) = 0;
};

class TVQBeforeGetSubModelImpl
    : public TVQSinkBase<ITVQBeforeGetSubModelEvent, iidITVQBeforeGetSubModelEvent>
{
public:
    void beforeGetSubModel(ITVQModel *model, ITVQSubModelInfo *info, bool *canCreate) final
    {
        onBeforeGetSubModel(wrap<TVQModel>(model), wrap<TVQSubModelInfo>(info), *canCreate);
    }

protected:
    virtual void onBeforeGetSubModel(const TVQModel &model, const TVQSubModelInfo &info,
                                     bool &canCreate) = 0;
};

class TVQAfterGetSubModelImpl
    : public TVQSinkBase<ITVQAfterGetSubModelEvent, iidITVQAfterGetSubModelEvent>
{
public:
    void afterGetSubModel(ITVQModel *model, ITVQModel *subModel, ITVQSubModelInfo *info) final
    {
        onAfterGetSubModel(wrap<TVQModel>(model), wrap<TVQModel>(subModel),
                           wrap<TVQSubModelInfo>(info));
    }

protected:
    virtual void onAfterGetSubModel(const TVQModel &model, const TVQModel &subModel,
                                    const TVQSubModelInfo &info) = 0;
};

class TVQBeforeApplyUpdateImpl
    : public TVQSinkBase<ITVQBeforeApplyUpdateEvent, iidITVQBeforeApplyUpdateEvent>
{
public:
    void beforeApplyUpdate(ITVQModel *model, ITVQApplyUpdateCommands *commands,
                           bool *canApplyUpdate) final
    {
        onBeforeApplyUpdate(wrap<TVQModel>(model), wrap<TVQApplyUpdateCommands>(commands),
                            *canApplyUpdate);
    }

protected:
    virtual void onBeforeApplyUpdate(const TVQModel &model, const TVQApplyUpdateCommands &commands,
                                     bool &canApplyUpdate) = 0;
};

class TVQAfterApplyUpdateImpl
    : public TVQSinkBase<ITVQAfterApplyUpdateEvent, iidITVQAfterApplyUpdateEvent>
{
public:
    void afterApplyUpdate(ITVQModel *model, ITVQApplyUpdateCommands *commands) final
    {
        onAfterApplyUpdate(wrap<TVQModel>(model), wrap<TVQApplyUpdateCommands>(commands));
    }

protected:
    virtual void onAfterApplyUpdate(const TVQModel &model,
                                    const TVQApplyUpdateCommands &commands) = 0;
};

class TVQBeforeInsertDatabaseImpl
    : public TVQSinkBase<ITVQBeforeInsertDatabaseEvent, iidITVQBeforeInsertDatabaseEvent>
{
public:
    void beforeInsertDatabase(int index, ITVQDatabase *database, bool *canInsert) final
    {
        onBeforeInsertDatabase(index, wrap<TVQDatabase>(database), *canInsert);
    }

protected:
    virtual void onBeforeInsertDatabase(int index, const TVQDatabase &database,
                                        bool &canInsert) = 0;
};

class TVQAfterInsertDatabaseImpl
    : public TVQSinkBase<ITVQAfterInsertDatabaseEvent, iidITVQAfterInsertDatabaseEvent>
{
public:
    void afterInsertDatabase(ITVQDatabase *database) final
    {
        onAfterInsertDatabase(wrap<TVQDatabase>(database));
    }

protected:
    virtual void onAfterInsertDatabase(const TVQDatabase &database) = 0;
};

class TVQBeforeDeleteDatabaseImpl
    : public TVQSinkBase<ITVQBeforeDeleteDatabaseEvent, iidITVQBeforeDeleteDatabaseEvent>
{
public:
    void beforeDeleteDatabase(ITVQDatabase *database, bool *canDelete) final
    {
        onBeforeDeleteDatabase(wrap<TVQDatabase>(database), *canDelete);
    }

protected:
    virtual void onBeforeDeleteDatabase(const TVQDatabase &database, bool &canDelete) = 0;
};

class TVQAfterDeleteDatabaseImpl
    : public TVQSinkBase<ITVQAfterDeleteDatabaseEvent, iidITVQAfterDeleteDatabaseEvent>
{
public:
    void afterDeleteDatabase(ITVQDatabase *database) final
    {
        onAfterDeleteDatabase(wrap<TVQDatabase>(database));
    }

protected:
    virtual void onAfterDeleteDatabase(const TVQDatabase &database) = 0;
};

class TVQBeforeMoveDatabaseImpl
    : public TVQSinkBase<ITVQBeforeMoveDatabaseEvent, iidITVQBeforeMoveDatabaseEvent>
{
public:
    void beforeMoveDatabase(ITVQModel *model, int from, int to, bool *canMove) final
    {
        onBeforeMoveDatabase(wrap<TVQModel>(model), from, to, *canMove);
    }

protected:
    virtual void onBeforeMoveDatabase(const TVQModel &model, int from, int to, bool &canMove) = 0;
};

class TVQAfterMoveDatabaseImpl
    : public TVQSinkBase<ITVQAfterMoveDatabaseEvent, iidITVQAfterMoveDatabaseEvent>
{
public:
    void afterMoveDatabase(ITVQModel *model, int from, int to) final
    {
        onAfterMoveDatabase(wrap<TVQModel>(model), from, to);
    }

protected:
    virtual void onAfterMoveDatabase(const TVQModel &model, int from, int to) = 0;
};

class TVQBeforeInsertTableImpl
    : public TVQSinkBase<ITVQBeforeInsertTableEvent, iidITVQBeforeInsertTableEvent>
{
public:
    void beforeInsertTable(int index, ITVQTable *table, bool *canInsert) final
    {
        onBeforeInsertTable(index, wrap<TVQTable>(table), *canInsert);
    }

protected:
    virtual void onBeforeInsertTable(int index, const TVQTable &table, bool &canInsert) = 0;
};

class TVQAfterInsertTableImpl
    : public TVQSinkBase<ITVQAfterInsertTableEvent, iidITVQAfterInsertTableEvent>
{
public:
    void afterInsertTable(ITVQTable *table) final { onAfterInsertTable(wrap<TVQTable>(table)); }

protected:
    virtual void onAfterInsertTable(const TVQTable &table) = 0;
};

class TVQBeforeDeleteTableImpl
    : public TVQSinkBase<ITVQBeforeDeleteTableEvent, iidITVQBeforeDeleteTableEvent>
{
public:
    void beforeDeleteTable(ITVQTable *table, bool *canDelete) final
    {
        onBeforeDeleteTable(wrap<TVQTable>(table), *canDelete);
    }

protected:
    virtual void onBeforeDeleteTable(const TVQTable &table, bool &canDelete) = 0;
};

class TVQAfterDeleteTableImpl
    : public TVQSinkBase<ITVQAfterDeleteTableEvent, iidITVQAfterDeleteTableEvent>
{
public:
    void afterDeleteTable(ITVQTable *table) final { onAfterDeleteTable(wrap<TVQTable>(table)); }

protected:
    virtual void onAfterDeleteTable(const TVQTable &table) = 0;
};

class TVQBeforeMoveTableImpl
    : public TVQSinkBase<ITVQBeforeMoveTableEvent, iidITVQBeforeMoveTableEvent>
{
public:
    void beforeMoveTable(ITVQDatabase *database, int from, int to, bool *canMove) final
    {
        onBeforeMoveTable(wrap<TVQDatabase>(database), from, to, *canMove);
    }

protected:
    virtual void onBeforeMoveTable(const TVQDatabase &database, int from, int to,
                                   bool &canMove) = 0;
};

class TVQAfterMoveTableImpl
    : public TVQSinkBase<ITVQAfterMoveTableEvent, iidITVQAfterMoveTableEvent>
{
public:
    void afterMoveTable(ITVQDatabase *database, int from, int to) final
    {
        onAfterMoveTable(wrap<TVQDatabase>(database), from, to);
    }

protected:
    virtual void onAfterMoveTable(const TVQDatabase &database, int from, int to) = 0;
};
