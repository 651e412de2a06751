// The engine's list of sinks of one event, as a value class per sink interface. Registration
// hands the engine the sink pointer, a name and a flag; the facade keeps nothing.
#pragma once

#include "TVQEventSinkCalls.h"
#include "TVQValue.h"

class QObject;

// The Qt delegate of a sink interface (TVQEventDelegates.h).
template<class Sink>
struct TVQDelegateOf;

template<class Sink>
class TVQEventList : public TVQValue<ITVQEventList>
{
public:
    using TVQValue::TVQValue;

    // The program registers with an empty (not null) name.
    void add(Sink *sink, const QString &name = QLatin1String(""), bool flag = false) const
    {
        m_intf->add(sink, name, flag);
    }
    void remove(Sink *sink) const { m_intf->remove(sink); }
    bool contains(Sink *sink) const { return m_intf->contains(sink); }
    int count() const { return m_intf->count(); }
    // The sink at a position, as a counted reference.
    typename TVQSinkOf<Sink>::type item(int index) const
    {
        return typename TVQSinkOf<Sink>::type(static_cast<Sink *>(m_intf->item(index)));
    }

    // Registers a new delegate of the event and connects its signal to the receiver's member
    // (as Qt's SLOT macro writes it); defined in TVQEventDelegates.h.
    template<class S = Sink>
    typename TVQDelegateOf<S>::type *addDelegate(QObject *receiver, const char *member) const;
    // Disconnects the delegate and unregisters it; the engine's release deletes it.
    template<class S = Sink>
    void removeDelegate(typename TVQDelegateOf<S>::type *delegate) const;
};

// TVQ<Name>Events for every event of the engine's table. Some events have no list in the engine
// (filter record, for one); a holder of one offers these helpers.
#define TVQ_EVENT_LIST_NAME(Name, method, Return, Parameters, Arguments, SignalParameters, Iid)    \
    using TVQ##Name##Events = TVQEventList<ITVQ##Name##Event>;

TVQ_EVENTS(TVQ_EVENT_LIST_NAME)

#undef TVQ_EVENT_LIST_NAME

// The record events of a table schema.
class TVQRecordEventLists : public TVQValue<ITVQRecordEventLists>
{
public:
    using TVQValue::TVQValue;
    TVQBeforeInsertRecordEvents beforeInsertRecord() const
    {
        return TVQBeforeInsertRecordEvents(m_intf->beforeInsertRecord());
    }
    TVQAfterInsertRecordEvents afterInsertRecord() const
    {
        return TVQAfterInsertRecordEvents(m_intf->afterInsertRecord());
    }
    TVQBeforeDeleteRecordEvents beforeDeleteRecord() const
    {
        return TVQBeforeDeleteRecordEvents(m_intf->beforeDeleteRecord());
    }
    TVQAfterDeleteRecordEvents afterDeleteRecord() const
    {
        return TVQAfterDeleteRecordEvents(m_intf->afterDeleteRecord());
    }
    TVQBeforeMoveRecordEvents beforeMoveRecord() const
    {
        return TVQBeforeMoveRecordEvents(m_intf->beforeMoveRecord());
    }
    TVQAfterMoveRecordEvents afterMoveRecord() const
    {
        return TVQAfterMoveRecordEvents(m_intf->afterMoveRecord());
    }
};

// The field-update events of a table schema (every field) or of one field schema.
class TVQFieldEventLists : public TVQValue<ITVQFieldEventLists>
{
public:
    using TVQValue::TVQValue;
    TVQBeforeUpdateFieldEvents beforeUpdateField() const
    {
        return TVQBeforeUpdateFieldEvents(m_intf->beforeUpdateField());
    }
    TVQAfterUpdateFieldEvents afterUpdateField() const
    {
        return TVQAfterUpdateFieldEvents(m_intf->afterUpdateField());
    }
};

// The mode-change events of a model.
class TVQModelEventLists : public TVQValue<ITVQModelEventLists>
{
public:
    using TVQValue::TVQValue;
    TVQBeforeModeChangeEvents beforeModeChange() const
    {
        return TVQBeforeModeChangeEvents(m_intf->beforeModeChange());
    }
    TVQAfterModeChangeEvents afterModeChange() const
    {
        return TVQAfterModeChangeEvents(m_intf->afterModeChange());
    }
    TVQBeforeGetSubModelEvents beforeGetSubModel() const
    {
        return TVQBeforeGetSubModelEvents(m_intf->beforeGetSubModel());
    }
    TVQAfterGetSubModelEvents afterGetSubModel() const
    {
        return TVQAfterGetSubModelEvents(m_intf->afterGetSubModel());
    }
    TVQBeforeApplyUpdateEvents beforeApplyUpdate() const
    {
        return TVQBeforeApplyUpdateEvents(m_intf->beforeApplyUpdate());
    }
    TVQAfterApplyUpdateEvents afterApplyUpdate() const
    {
        return TVQAfterApplyUpdateEvents(m_intf->afterApplyUpdate());
    }
};

// The insert, delete and move events of a model's databases.
class TVQDatabaseEventLists : public TVQValue<ITVQDatabaseEventLists>
{
public:
    using TVQValue::TVQValue;
    TVQBeforeInsertDatabaseEvents beforeInsertDatabase() const
    {
        return TVQBeforeInsertDatabaseEvents(m_intf->beforeInsertDatabase());
    }
    TVQAfterInsertDatabaseEvents afterInsertDatabase() const
    {
        return TVQAfterInsertDatabaseEvents(m_intf->afterInsertDatabase());
    }
    TVQBeforeDeleteDatabaseEvents beforeDeleteDatabase() const
    {
        return TVQBeforeDeleteDatabaseEvents(m_intf->beforeDeleteDatabase());
    }
    TVQAfterDeleteDatabaseEvents afterDeleteDatabase() const
    {
        return TVQAfterDeleteDatabaseEvents(m_intf->afterDeleteDatabase());
    }
    TVQBeforeMoveDatabaseEvents beforeMoveDatabase() const
    {
        return TVQBeforeMoveDatabaseEvents(m_intf->beforeMoveDatabase());
    }
    TVQAfterMoveDatabaseEvents afterMoveDatabase() const
    {
        return TVQAfterMoveDatabaseEvents(m_intf->afterMoveDatabase());
    }
};

// The insert, delete and move events of the tables of a model's databases.
class TVQTableEventLists : public TVQValue<ITVQTableEventLists>
{
public:
    using TVQValue::TVQValue;
    TVQBeforeInsertTableEvents beforeInsertTable() const
    {
        return TVQBeforeInsertTableEvents(m_intf->beforeInsertTable());
    }
    TVQAfterInsertTableEvents afterInsertTable() const
    {
        return TVQAfterInsertTableEvents(m_intf->afterInsertTable());
    }
    TVQBeforeDeleteTableEvents beforeDeleteTable() const
    {
        return TVQBeforeDeleteTableEvents(m_intf->beforeDeleteTable());
    }
    TVQAfterDeleteTableEvents afterDeleteTable() const
    {
        return TVQAfterDeleteTableEvents(m_intf->afterDeleteTable());
    }
    TVQBeforeMoveTableEvents beforeMoveTable() const
    {
        return TVQBeforeMoveTableEvents(m_intf->beforeMoveTable());
    }
    TVQAfterMoveTableEvents afterMoveTable() const
    {
        return TVQAfterMoveTableEvents(m_intf->afterMoveTable());
    }
};
