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

class RecordEventLists : public EngineObject<ITVQRecordEventLists, iidITVQRecordEventLists>
{
public:
    enum Which {
        BeforeInsert,
        AfterInsert,
        BeforeDelete,
        AfterDelete,
        BeforeMove,
        AfterMove,
        Count
    };
    RecordEventLists();
    ITVQEventList *beforeInsertRecord() override { return m_lists[BeforeInsert].give(); }
    ITVQEventList *afterInsertRecord() override { return m_lists[AfterInsert].give(); }
    ITVQEventList *beforeDeleteRecord() override { return m_lists[BeforeDelete].give(); }
    ITVQEventList *afterDeleteRecord() override { return m_lists[AfterDelete].give(); }
    ITVQEventList *beforeMoveRecord() override { return m_lists[BeforeMove].give(); }
    ITVQEventList *afterMoveRecord() override { return m_lists[AfterMove].give(); }
    EventList &list(Which which) { return *m_lists[which]; }

private:
    Ref<EventList> m_lists[Count];
};

class FieldEventLists : public EngineObject<ITVQFieldEventLists, iidITVQFieldEventLists>
{
public:
    FieldEventLists();
    ITVQEventList *beforeUpdateField() override { return m_before.give(); }
    ITVQEventList *afterUpdateField() override { return m_after.give(); }
    EventList &before() { return *m_before; }
    EventList &after() { return *m_after; }

private:
    Ref<EventList> m_before;
    Ref<EventList> m_after;
};

class ModelEventLists : public EngineObject<ITVQModelEventLists, iidITVQModelEventLists>
{
public:
    ModelEventLists();
    ITVQEventList *beforeModeChange() override { return m_before.give(); }
    ITVQEventList *afterModeChange() override { return m_after.give(); }
    EventList &before() { return *m_before; }
    EventList &after() { return *m_after; }

private:
    Ref<EventList> m_before;
    Ref<EventList> m_after;
};

// The exception for a change that a before-event refused.
[[noreturn]] void throwVetoed(const QString &what);

} // namespace tvqe
