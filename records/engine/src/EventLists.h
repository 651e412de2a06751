// The engine's event lists: the sinks registered for one event, and the containers that group
// a table schema's record events, a schema's field events and a model's events.
#pragma once

#include "EngineObject.h"

#include <QVector>

namespace tvqe {

class EventList : public EngineObject<ITVQEventList, iidITVQEventList>
{
public:
    void add(IUnknown *sink, const QString &name, bool flag) override;
    void remove(IUnknown *sink) override;
    bool contains(IUnknown *sink) override;
    int count() override { return m_sinks.size(); }
    IUnknown *item(int index) override;

    bool isEmpty() const { return m_sinks.isEmpty(); }
    // Calls every sink, as the list stood when the event began; sinks may unregister meanwhile.
    template<class Sink, class Call>
    void fire(Call call)
    {
        const QVector<Ref<IUnknown>> sinks = m_sinks;
        for (const Ref<IUnknown> &sink : sinks)
            call(static_cast<Sink *>(sink.get()));
    }

private:
    QVector<Ref<IUnknown>> m_sinks;
};

// A fixed set of event lists answering one container interface; the getters hand out the list
// at their position.
template<class Interface, const IID &(*Iid)(), int N>
class EventListGroup : public EngineObject<Interface, Iid>
{
public:
    EventListGroup()
    {
        for (Ref<EventList> &list : m_lists)
            list = Ref<EventList>(new EventList);
    }
    EventList &list(int which) { return *m_lists[which]; }

protected:
    ITVQEventList *give(int which) { return m_lists[which].give(); }

private:
    Ref<EventList> m_lists[N];
};

class RecordEventLists : public EventListGroup<ITVQRecordEventLists, iidITVQRecordEventLists, 6>
{
public:
    enum Which { BeforeInsert, AfterInsert, BeforeDelete, AfterDelete, BeforeMove, AfterMove };
    ITVQEventList *beforeInsertRecord() override { return give(BeforeInsert); }
    ITVQEventList *afterInsertRecord() override { return give(AfterInsert); }
    ITVQEventList *beforeDeleteRecord() override { return give(BeforeDelete); }
    ITVQEventList *afterDeleteRecord() override { return give(AfterDelete); }
    ITVQEventList *beforeMoveRecord() override { return give(BeforeMove); }
    ITVQEventList *afterMoveRecord() override { return give(AfterMove); }
};

class FieldEventLists : public EventListGroup<ITVQFieldEventLists, iidITVQFieldEventLists, 2>
{
public:
    ITVQEventList *beforeUpdateField() override { return give(0); }
    ITVQEventList *afterUpdateField() override { return give(1); }
    EventList &before() { return list(0); }
    EventList &after() { return list(1); }
};

class ModelEventLists : public EventListGroup<ITVQModelEventLists, iidITVQModelEventLists, 6>
{
public:
    enum Which {
        BeforeModeChange,
        AfterModeChange,
        BeforeGetSubModel,
        AfterGetSubModel,
        BeforeApplyUpdate,
        AfterApplyUpdate
    };
    ITVQEventList *beforeModeChange() override { return give(BeforeModeChange); }
    ITVQEventList *afterModeChange() override { return give(AfterModeChange); }
    ITVQEventList *beforeGetSubModel() override { return give(BeforeGetSubModel); }
    ITVQEventList *afterGetSubModel() override { return give(AfterGetSubModel); }
    ITVQEventList *beforeApplyUpdate() override { return give(BeforeApplyUpdate); }
    ITVQEventList *afterApplyUpdate() override { return give(AfterApplyUpdate); }
    EventList &before() { return list(BeforeModeChange); }
    EventList &after() { return list(AfterModeChange); }
};

// The positions of the insert, delete and move lists of databases and of tables.
enum ContainerEvent { BeforeInsert, AfterInsert, BeforeDelete, AfterDelete, BeforeMove, AfterMove };

class DatabaseEventLists
    : public EventListGroup<ITVQDatabaseEventLists, iidITVQDatabaseEventLists, 6>
{
public:
    ITVQEventList *beforeInsertDatabase() override { return give(BeforeInsert); }
    ITVQEventList *afterInsertDatabase() override { return give(AfterInsert); }
    ITVQEventList *beforeDeleteDatabase() override { return give(BeforeDelete); }
    ITVQEventList *afterDeleteDatabase() override { return give(AfterDelete); }
    ITVQEventList *beforeMoveDatabase() override { return give(BeforeMove); }
    ITVQEventList *afterMoveDatabase() override { return give(AfterMove); }
};

class TableEventLists : public EventListGroup<ITVQTableEventLists, iidITVQTableEventLists, 6>
{
public:
    ITVQEventList *beforeInsertTable() override { return give(BeforeInsert); }
    ITVQEventList *afterInsertTable() override { return give(AfterInsert); }
    ITVQEventList *beforeDeleteTable() override { return give(BeforeDelete); }
    ITVQEventList *afterDeleteTable() override { return give(AfterDelete); }
    ITVQEventList *beforeMoveTable() override { return give(BeforeMove); }
    ITVQEventList *afterMoveTable() override { return give(AfterMove); }
};

// The exception for a change that a before-event refused.
[[noreturn]] void throwVetoed(const QString &what);

// Raises a before-event whose sinks may clear the flag they are given; a cleared flag refuses
// the change.
template<class Sink, class Call>
void fireBefore(EventList &list, const QString &what, Call call)
{
    bool allowed = true;
    list.fire<Sink>([&call, &allowed](Sink *sink) { call(sink, &allowed); });
    if (!allowed)
        throwVetoed(what);
}

} // namespace tvqe
