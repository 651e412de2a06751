// Qt delegates of the engine's events: each is registered as a sink and turns the engine's call
// into one signal with facade values. A delegate lives as long as the engine holds it.
#pragma once

#include "QInterfaceObject.h"
#include "TVQApplyUpdateCommands.h"
#include "TVQDatabase.h"
#include "TVQEnums.h"
#include "TVQEventList.h"
#include "TVQExprEvaluator.h"
#include "TVQField.h"
#include "TVQModel.h"
#include "TVQRecord.h"
#include "TVQSubModelDef.h"
#include "TVQTable.h"

// The sink part of a delegate: its IUnknown operations are the object's.
template<class Sink, const IID &(*SinkId)()>
class TVQDelegateBase : public QInterfaceObject, public Sink
{
public:
    explicit TVQDelegateBase(QObject *parent = nullptr)
        : QInterfaceObject(parent)
    {}

    HRESULT QueryInterface(const IID &iid, void **out) override
    {
        if (out && iid == SinkId()) {
            AddRef();
            *out = static_cast<Sink *>(this);
            return S_OK;
        }
        return QInterfaceObject::QueryInterface(iid, out);
    }
    ULONG AddRef() override { return QInterfaceObject::AddRef(); }
    ULONG Release() override { return QInterfaceObject::Release(); }

    Sink *sink() { return this; }
    // Connects the signal to the receiver's member (as Qt's SLOT macro writes it) and keeps both
    // for disconnect, also when Qt refuses the connection; answers whether Qt made it. Only the
    // delegates of events with lists have these two.
    bool connect(QObject *receiver, const char *member);
    bool disconnect()
    {
        return QObject::disconnect(this, TVQDelegateOf<Sink>::signal(), receiver, member);
    }

    // The receiver and member that connect stored. The member text is the caller's (a literal).
    QObject *receiver = nullptr;
    const char *member = nullptr;

protected:
    template<class Value, class Interface>
    static Value wrap(Interface *intf)
    {
        if (intf)
            intf->AddRef();
        return Value(intf);
    }
};

class TVQBeforeModeChangeDelegate
    : public TVQDelegateBase<ITVQBeforeModeChangeEvent, iidITVQBeforeModeChangeEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void beforeModeChange(ITVQModel *model, int newMode, bool *canChange) override
    {
        TVQModel value = wrap<TVQModel>(model);
        emit beforeModeChange(value, newMode, *canChange);
    }
signals:
    void beforeModeChange(TVQModel &model, int newMode, bool &canChange);
};

class TVQAfterModeChangeDelegate
    : public TVQDelegateBase<ITVQAfterModeChangeEvent, iidITVQAfterModeChangeEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void afterModeChange(ITVQModel *model, int oldMode) override
    {
        TVQModel value = wrap<TVQModel>(model);
        emit afterModeChange(value, oldMode);
    }
signals:
    void afterModeChange(TVQModel &model, int oldMode);
};

class TVQBeforeInsertRecordDelegate
    : public TVQDelegateBase<ITVQBeforeInsertRecordEvent, iidITVQBeforeInsertRecordEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void beforeInsertRecord(int index, ITVQRecord *record, bool *canInsert) override
    {
        TVQRecord value = wrap<TVQRecord>(record);
        emit beforeInsertRecord(index, value, *canInsert);
    }
signals:
    void beforeInsertRecord(int index, TVQRecord &record, bool &canInsert);
};

class TVQAfterInsertRecordDelegate
    : public TVQDelegateBase<ITVQAfterInsertRecordEvent, iidITVQAfterInsertRecordEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void afterInsertRecord(ITVQRecord *record) override
    {
        TVQRecord value = wrap<TVQRecord>(record);
        emit afterInsertRecord(value);
    }
signals:
    void afterInsertRecord(TVQRecord &record);
};

class TVQBeforeDeleteRecordDelegate
    : public TVQDelegateBase<ITVQBeforeDeleteRecordEvent, iidITVQBeforeDeleteRecordEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void beforeDeleteRecord(ITVQRecord *record, bool *canDelete) override
    {
        TVQRecord value = wrap<TVQRecord>(record);
        emit beforeDeleteRecord(value, *canDelete);
    }
signals:
    void beforeDeleteRecord(TVQRecord &record, bool &canDelete);
};

class TVQAfterDeleteRecordDelegate
    : public TVQDelegateBase<ITVQAfterDeleteRecordEvent, iidITVQAfterDeleteRecordEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void afterDeleteRecord(ITVQRecord *record) override
    {
        TVQRecord value = wrap<TVQRecord>(record);
        emit afterDeleteRecord(value);
    }
signals:
    void afterDeleteRecord(TVQRecord &record);
};

class TVQBeforeMoveRecordDelegate
    : public TVQDelegateBase<ITVQBeforeMoveRecordEvent, iidITVQBeforeMoveRecordEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void beforeMoveRecord(ITVQTable *table, int from, int to, bool *canMove) override
    {
        TVQTable value = wrap<TVQTable>(table);
        emit beforeMoveRecord(value, from, to, *canMove);
    }
signals:
    void beforeMoveRecord(TVQTable &table, int fromIndex, int toIndex, bool &canMove);
};

class TVQAfterMoveRecordDelegate
    : public TVQDelegateBase<ITVQAfterMoveRecordEvent, iidITVQAfterMoveRecordEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void afterMoveRecord(ITVQTable *table, int from, int to) override
    {
        TVQTable value = wrap<TVQTable>(table);
        emit afterMoveRecord(value, from, to);
    }
signals:
    void afterMoveRecord(TVQTable &table, int fromIndex, int toIndex);
};

class TVQBeforeUpdateFieldDelegate
    : public TVQDelegateBase<ITVQBeforeUpdateFieldEvent, iidITVQBeforeUpdateFieldEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void beforeUpdateField(ITVQField *field, QVariant *newValue, bool isExprUpdate,
                           bool *canChange) override
    {
        TVQField value = wrap<TVQField>(field);
        emit beforeUpdateField(value, *newValue, isExprUpdate, *canChange);
    }
signals:
    void beforeUpdateField(TVQField &field, QVariant &newValue, bool isExprUpdate, bool &canChange);
};

class TVQAfterUpdateFieldDelegate
    : public TVQDelegateBase<ITVQAfterUpdateFieldEvent, iidITVQAfterUpdateFieldEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void afterUpdateField(ITVQField *field, bool isExprUpdate) override
    {
        TVQField value = wrap<TVQField>(field);
        emit afterUpdateField(value, isExprUpdate);
    }
signals:
    void afterUpdateField(TVQField &field, bool isExprUpdate);
};

class TVQQueryIDValueDelegate
    : public TVQDelegateBase<ITVQQueryIDValueEvent, iidITVQQueryIDValueEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void queryIDValue(ITVQRecord *record, QVariant *value) override
    {
        TVQRecord recordValue = wrap<TVQRecord>(record);
        emit queryIDValue(recordValue, *value);
    }
signals:
    void queryIDValue(TVQRecord &record, QVariant &idValue);
};

class TVQQueryDecimalDelegate
    : public TVQDelegateBase<ITVQQueryDecimalEvent, iidITVQQueryDecimalEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void queryDecimal(ITVQField *field, int *decimals) override
    {
        TVQField fieldValue = wrap<TVQField>(field);
        emit queryDecimal(fieldValue, *decimals);
    }
signals:
    void queryDecimal(TVQField &field, int &decimal);
};

class TVQFilterRecordDelegate
    : public TVQDelegateBase<ITVQFilterRecordEvent, iidITVQFilterRecordEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void filterRecord(ITVQRecord *record, bool *accept) override
    {
        TVQRecord recordValue = wrap<TVQRecord>(record);
        emit filterRecord(recordValue, *accept);
    }
signals:
    void filterRecord(TVQRecord &record, bool &accept);
};

class TVQEvaluatorRefreshValueDelegate
    : public TVQDelegateBase<ITVQEvaluatorRefreshValueEvent, iidITVQEvaluatorRefreshValueEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void evaluatorRefreshValue(ITVQExprEvaluator *evaluator) override
    {
        TVQExprEvaluator evaluatorValue = wrap<TVQExprEvaluator>(evaluator);
        emit evaluatorRefreshValue(evaluatorValue);
    }
signals:
    void evaluatorRefreshValue(TVQExprEvaluator &evaluator);
};

// Without a slot that writes the result the records compare equal.
class TVQRecordCompareDelegate
    : public TVQDelegateBase<ITVQRecordCompareEvent, iidITVQRecordCompareEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    int recordCompare(ITVQRecord *first, ITVQRecord *second) override
    {
        TVQRecord firstValue = wrap<TVQRecord>(first);
        TVQRecord secondValue = wrap<TVQRecord>(second);
        int result = tvq::crEqual;
        emit recordCompare(firstValue, secondValue, result);
        return result;
    }
signals:
    // The result is a tvq::CompareResult.
    void recordCompare(TVQRecord &record1, TVQRecord &record2, int &result);
};

class TVQBeforeGetSubModelDelegate
    : public TVQDelegateBase<ITVQBeforeGetSubModelEvent, iidITVQBeforeGetSubModelEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void beforeGetSubModel(ITVQModel *model, ITVQSubModelInfo *info, bool *canCreate) override
    {
        TVQModel modelValue = wrap<TVQModel>(model);
        TVQSubModelInfo infoValue = wrap<TVQSubModelInfo>(info);
        emit beforeGetSubModel(modelValue, infoValue, *canCreate);
    }
signals:
    void beforeGetSubModel(TVQModel &model, TVQSubModelInfo &info, bool &canCreate);
};

class TVQAfterGetSubModelDelegate
    : public TVQDelegateBase<ITVQAfterGetSubModelEvent, iidITVQAfterGetSubModelEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void afterGetSubModel(ITVQModel *model, ITVQModel *subModel, ITVQSubModelInfo *info) override
    {
        TVQModel modelValue = wrap<TVQModel>(model);
        TVQModel subModelValue = wrap<TVQModel>(subModel);
        TVQSubModelInfo infoValue = wrap<TVQSubModelInfo>(info);
        emit afterGetSubModel(modelValue, subModelValue, infoValue);
    }
signals:
    void afterGetSubModel(TVQModel &model, TVQModel &subModel, TVQSubModelInfo &info);
};

class TVQBeforeApplyUpdateDelegate
    : public TVQDelegateBase<ITVQBeforeApplyUpdateEvent, iidITVQBeforeApplyUpdateEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void beforeApplyUpdate(ITVQModel *model, ITVQApplyUpdateCommands *commands,
                           bool *canApplyUpdate) override
    {
        TVQModel modelValue = wrap<TVQModel>(model);
        TVQApplyUpdateCommands commandsValue = wrap<TVQApplyUpdateCommands>(commands);
        emit beforeApplyUpdate(modelValue, commandsValue, *canApplyUpdate);
    }
signals:
    void beforeApplyUpdate(TVQModel &model, TVQApplyUpdateCommands &commands, bool &canApplyUpdate);
};

class TVQAfterApplyUpdateDelegate
    : public TVQDelegateBase<ITVQAfterApplyUpdateEvent, iidITVQAfterApplyUpdateEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void afterApplyUpdate(ITVQModel *model, ITVQApplyUpdateCommands *commands) override
    {
        TVQModel modelValue = wrap<TVQModel>(model);
        TVQApplyUpdateCommands commandsValue = wrap<TVQApplyUpdateCommands>(commands);
        emit afterApplyUpdate(modelValue, commandsValue);
    }
signals:
    void afterApplyUpdate(TVQModel &model, TVQApplyUpdateCommands &commands);
};

class TVQBeforeInsertDatabaseDelegate
    : public TVQDelegateBase<ITVQBeforeInsertDatabaseEvent, iidITVQBeforeInsertDatabaseEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void beforeInsertDatabase(int index, ITVQDatabase *database, bool *canInsert) override
    {
        TVQDatabase databaseValue = wrap<TVQDatabase>(database);
        emit beforeInsertDatabase(index, databaseValue, *canInsert);
    }
signals:
    void beforeInsertDatabase(int index, TVQDatabase &database, bool &canInsert);
};

class TVQAfterInsertDatabaseDelegate
    : public TVQDelegateBase<ITVQAfterInsertDatabaseEvent, iidITVQAfterInsertDatabaseEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void afterInsertDatabase(ITVQDatabase *database) override
    {
        TVQDatabase databaseValue = wrap<TVQDatabase>(database);
        emit afterInsertDatabase(databaseValue);
    }
signals:
    void afterInsertDatabase(TVQDatabase &database);
};

class TVQBeforeDeleteDatabaseDelegate
    : public TVQDelegateBase<ITVQBeforeDeleteDatabaseEvent, iidITVQBeforeDeleteDatabaseEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void beforeDeleteDatabase(ITVQDatabase *database, bool *canDelete) override
    {
        TVQDatabase databaseValue = wrap<TVQDatabase>(database);
        emit beforeDeleteDatabase(databaseValue, *canDelete);
    }
signals:
    void beforeDeleteDatabase(TVQDatabase &database, bool &canDelete);
};

class TVQAfterDeleteDatabaseDelegate
    : public TVQDelegateBase<ITVQAfterDeleteDatabaseEvent, iidITVQAfterDeleteDatabaseEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void afterDeleteDatabase(ITVQDatabase *database) override
    {
        TVQDatabase databaseValue = wrap<TVQDatabase>(database);
        emit afterDeleteDatabase(databaseValue);
    }
signals:
    void afterDeleteDatabase(TVQDatabase &database);
};

class TVQBeforeMoveDatabaseDelegate
    : public TVQDelegateBase<ITVQBeforeMoveDatabaseEvent, iidITVQBeforeMoveDatabaseEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void beforeMoveDatabase(ITVQModel *model, int from, int to, bool *canMove) override
    {
        TVQModel modelValue = wrap<TVQModel>(model);
        emit beforeMoveDatabase(modelValue, from, to, *canMove);
    }
signals:
    void beforeMoveDatabase(TVQModel &model, int from, int to, bool &canMove);
};

class TVQAfterMoveDatabaseDelegate
    : public TVQDelegateBase<ITVQAfterMoveDatabaseEvent, iidITVQAfterMoveDatabaseEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void afterMoveDatabase(ITVQModel *model, int from, int to) override
    {
        TVQModel modelValue = wrap<TVQModel>(model);
        emit afterMoveDatabase(modelValue, from, to);
    }
signals:
    void afterMoveDatabase(TVQModel &model, int from, int to);
};

class TVQBeforeInsertTableDelegate
    : public TVQDelegateBase<ITVQBeforeInsertTableEvent, iidITVQBeforeInsertTableEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void beforeInsertTable(int index, ITVQTable *table, bool *canInsert) override
    {
        TVQTable tableValue = wrap<TVQTable>(table);
        emit beforeInsertTable(index, tableValue, *canInsert);
    }
signals:
    void beforeInsertTable(int index, TVQTable &table, bool &canInsert);
};

class TVQAfterInsertTableDelegate
    : public TVQDelegateBase<ITVQAfterInsertTableEvent, iidITVQAfterInsertTableEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void afterInsertTable(ITVQTable *table) override
    {
        TVQTable tableValue = wrap<TVQTable>(table);
        emit afterInsertTable(tableValue);
    }
signals:
    void afterInsertTable(TVQTable &table);
};

class TVQBeforeDeleteTableDelegate
    : public TVQDelegateBase<ITVQBeforeDeleteTableEvent, iidITVQBeforeDeleteTableEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void beforeDeleteTable(ITVQTable *table, bool *canDelete) override
    {
        TVQTable tableValue = wrap<TVQTable>(table);
        emit beforeDeleteTable(tableValue, *canDelete);
    }
signals:
    void beforeDeleteTable(TVQTable &table, bool &canDelete);
};

class TVQAfterDeleteTableDelegate
    : public TVQDelegateBase<ITVQAfterDeleteTableEvent, iidITVQAfterDeleteTableEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void afterDeleteTable(ITVQTable *table) override
    {
        TVQTable tableValue = wrap<TVQTable>(table);
        emit afterDeleteTable(tableValue);
    }
signals:
    void afterDeleteTable(TVQTable &table);
};

class TVQBeforeMoveTableDelegate
    : public TVQDelegateBase<ITVQBeforeMoveTableEvent, iidITVQBeforeMoveTableEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void beforeMoveTable(ITVQDatabase *database, int from, int to, bool *canMove) override
    {
        TVQDatabase databaseValue = wrap<TVQDatabase>(database);
        emit beforeMoveTable(databaseValue, from, to, *canMove);
    }
signals:
    void beforeMoveTable(TVQDatabase &database, int from, int to, bool &canMove);
};

class TVQAfterMoveTableDelegate
    : public TVQDelegateBase<ITVQAfterMoveTableEvent, iidITVQAfterMoveTableEvent>
{
    Q_OBJECT
public:
    using TVQDelegateBase::TVQDelegateBase;
    void afterMoveTable(ITVQDatabase *database, int from, int to) override
    {
        TVQDatabase databaseValue = wrap<TVQDatabase>(database);
        emit afterMoveTable(databaseValue, from, to);
    }
signals:
    void afterMoveTable(TVQDatabase &database, int from, int to);
};

// The delegate class and its signal, by sink interface.
template<class Sink>
struct TVQDelegateOf;

#define TVQ_DELEGATE_OF(Sink, Delegate, Signature)                                                 \
    template<>                                                                                     \
    struct TVQDelegateOf<Sink>                                                                     \
    {                                                                                              \
        using type = Delegate;                                                                     \
        static const char *signal() { return SIGNAL(Signature); }                                  \
    };

TVQ_DELEGATE_OF(ITVQBeforeModeChangeEvent, TVQBeforeModeChangeDelegate,
                beforeModeChange(TVQModel &, int, bool &))
TVQ_DELEGATE_OF(ITVQAfterModeChangeEvent, TVQAfterModeChangeDelegate,
                afterModeChange(TVQModel &, int))
TVQ_DELEGATE_OF(ITVQBeforeInsertRecordEvent, TVQBeforeInsertRecordDelegate,
                beforeInsertRecord(int, TVQRecord &, bool &))
TVQ_DELEGATE_OF(ITVQAfterInsertRecordEvent, TVQAfterInsertRecordDelegate,
                afterInsertRecord(TVQRecord &))
TVQ_DELEGATE_OF(ITVQBeforeDeleteRecordEvent, TVQBeforeDeleteRecordDelegate,
                beforeDeleteRecord(TVQRecord &, bool &))
TVQ_DELEGATE_OF(ITVQAfterDeleteRecordEvent, TVQAfterDeleteRecordDelegate,
                afterDeleteRecord(TVQRecord &))
TVQ_DELEGATE_OF(ITVQBeforeMoveRecordEvent, TVQBeforeMoveRecordDelegate,
                beforeMoveRecord(TVQTable &, int, int, bool &))
TVQ_DELEGATE_OF(ITVQAfterMoveRecordEvent, TVQAfterMoveRecordDelegate,
                afterMoveRecord(TVQTable &, int, int))
TVQ_DELEGATE_OF(ITVQBeforeUpdateFieldEvent, TVQBeforeUpdateFieldDelegate,
                beforeUpdateField(TVQField &, QVariant &, bool, bool &))
TVQ_DELEGATE_OF(ITVQAfterUpdateFieldEvent, TVQAfterUpdateFieldDelegate,
                afterUpdateField(TVQField &, bool))

TVQ_DELEGATE_OF(ITVQFilterRecordEvent, TVQFilterRecordDelegate, filterRecord(TVQRecord &, bool &))
TVQ_DELEGATE_OF(ITVQBeforeGetSubModelEvent, TVQBeforeGetSubModelDelegate,
                beforeGetSubModel(TVQModel &, TVQSubModelInfo &, bool &))
TVQ_DELEGATE_OF(ITVQAfterGetSubModelEvent, TVQAfterGetSubModelDelegate,
                afterGetSubModel(TVQModel &, TVQModel &, TVQSubModelInfo &))
TVQ_DELEGATE_OF(ITVQBeforeApplyUpdateEvent, TVQBeforeApplyUpdateDelegate,
                beforeApplyUpdate(TVQModel &, TVQApplyUpdateCommands &, bool &))
TVQ_DELEGATE_OF(ITVQAfterApplyUpdateEvent, TVQAfterApplyUpdateDelegate,
                afterApplyUpdate(TVQModel &, TVQApplyUpdateCommands &))
TVQ_DELEGATE_OF(ITVQBeforeInsertDatabaseEvent, TVQBeforeInsertDatabaseDelegate,
                beforeInsertDatabase(int, TVQDatabase &, bool &))
TVQ_DELEGATE_OF(ITVQAfterInsertDatabaseEvent, TVQAfterInsertDatabaseDelegate,
                afterInsertDatabase(TVQDatabase &))
TVQ_DELEGATE_OF(ITVQBeforeDeleteDatabaseEvent, TVQBeforeDeleteDatabaseDelegate,
                beforeDeleteDatabase(TVQDatabase &, bool &))
TVQ_DELEGATE_OF(ITVQAfterDeleteDatabaseEvent, TVQAfterDeleteDatabaseDelegate,
                afterDeleteDatabase(TVQDatabase &))
TVQ_DELEGATE_OF(ITVQBeforeMoveDatabaseEvent, TVQBeforeMoveDatabaseDelegate,
                beforeMoveDatabase(TVQModel &, int, int, bool &))
TVQ_DELEGATE_OF(ITVQAfterMoveDatabaseEvent, TVQAfterMoveDatabaseDelegate,
                afterMoveDatabase(TVQModel &, int, int))
TVQ_DELEGATE_OF(ITVQBeforeInsertTableEvent, TVQBeforeInsertTableDelegate,
                beforeInsertTable(int, TVQTable &, bool &))
TVQ_DELEGATE_OF(ITVQAfterInsertTableEvent, TVQAfterInsertTableDelegate,
                afterInsertTable(TVQTable &))
TVQ_DELEGATE_OF(ITVQBeforeDeleteTableEvent, TVQBeforeDeleteTableDelegate,
                beforeDeleteTable(TVQTable &, bool &))
TVQ_DELEGATE_OF(ITVQAfterDeleteTableEvent, TVQAfterDeleteTableDelegate,
                afterDeleteTable(TVQTable &))
TVQ_DELEGATE_OF(ITVQBeforeMoveTableEvent, TVQBeforeMoveTableDelegate,
                beforeMoveTable(TVQDatabase &, int, int, bool &))
TVQ_DELEGATE_OF(ITVQAfterMoveTableEvent, TVQAfterMoveTableDelegate,
                afterMoveTable(TVQDatabase &, int, int))

#undef TVQ_DELEGATE_OF

template<class Sink, const IID &(*SinkId)()>
bool TVQDelegateBase<Sink, SinkId>::connect(QObject *receiver, const char *member)
{
    this->receiver = receiver;
    this->member = member;
    return bool(QObject::connect(this, TVQDelegateOf<Sink>::signal(), receiver, member));
}

template<class Sink>
template<class S>
typename TVQDelegateOf<S>::type *TVQEventList<Sink>::addDelegate(QObject *receiver,
                                                                 const char *member) const
{
    auto *delegate = new typename TVQDelegateOf<S>::type;
    // The engine's reference keeps the delegate alive until removeDelegate.
    m_intf->add(delegate->sink(), QString(), false);
    delegate->connect(receiver, member);
    return delegate;
}

template<class Sink>
template<class S>
void TVQEventList<Sink>::removeDelegate(typename TVQDelegateOf<S>::type *delegate) const
{
    delegate->disconnect();
    m_intf->remove(delegate->sink());
}
