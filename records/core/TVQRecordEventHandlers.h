// Record events received in an ordinary member function: a handler binds an object and one of
// its member functions to an engine sink, and the functions below attach such a sink to a table's
// record events or detach it. The engine never owns a sink: the owner detaches the handler before
// deleting it.
#pragma once

#include "TVQEventSinks.h"

class QString;
class TVQTable;

// The shared part of the handlers: the binding, and the call that an empty binding skips.
template<class Impl, class T, class... Args>
class TVQMemberEventHandler : public Impl
{
public:
    using Member = void (T::*)(Args...);
    // The object and its member, handed over as one value (and kept as one: it never changes).
    struct Binding
    {
        T *object;
        Member member;
    };

    explicit TVQMemberEventHandler(Binding binding)
        : m_binding(binding)
    {}
    TVQMemberEventHandler(T *object, Member member)
        : TVQMemberEventHandler(Binding{object, member})
    {}

protected:
    void call(Args... args) const
    {
        if (m_binding.object && m_binding.member)
            (m_binding.object->*m_binding.member)(args...);
    }

private:
    const Binding m_binding;
};

template<class T>
class TVQAfterInsertRecordEventHandler
    : public TVQMemberEventHandler<TVQAfterInsertRecordImpl, T, TVQRecord &>
{
public:
    using TVQMemberEventHandler<TVQAfterInsertRecordImpl, T, TVQRecord &>::TVQMemberEventHandler;
    void afterInsertRecord(TVQRecord &record) override { this->call(record); }
};

template<class T>
class TVQBeforeDeleteRecordEventHandler
    : public TVQMemberEventHandler<TVQBeforeDeleteRecordImpl, T, TVQRecord &, bool &>
{
public:
    using TVQMemberEventHandler<TVQBeforeDeleteRecordImpl, T, TVQRecord &,
                                bool &>::TVQMemberEventHandler;
    // canDelete starts true; the member sets it false to keep the record.
    void beforeDeleteRecord(TVQRecord &record, bool &canDelete) override
    {
        this->call(record, canDelete);
    }
};

template<class T>
class TVQAfterDeleteRecordEventHandler
    : public TVQMemberEventHandler<TVQAfterDeleteRecordImpl, T, TVQRecord &>
{
public:
    using TVQMemberEventHandler<TVQAfterDeleteRecordImpl, T, TVQRecord &>::TVQMemberEventHandler;
    void afterDeleteRecord(TVQRecord &record) override { this->call(record); }
};

template<class T>
class TVQAfterUpdateFieldEventHandler
    : public TVQMemberEventHandler<TVQAfterUpdateFieldImpl, T, TVQField &, bool>
{
public:
    using TVQMemberEventHandler<TVQAfterUpdateFieldImpl, T, TVQField &,
                                bool>::TVQMemberEventHandler;
    void afterUpdateField(TVQField &field, bool isExprUpdate) override
    {
        this->call(field, isExprUpdate);
    }
};

// With unique set, a sink the list holds already is not added again.
void addAfterInsertRecordEventSink(const TVQTable &table, ITVQAfterInsertRecordEvent *sink,
                                   bool flag, bool unique);
void addBeforeDeleteRecordEventSink(const TVQTable &table, ITVQBeforeDeleteRecordEvent *sink,
                                    bool flag, bool unique);
void addAfterDeleteRecordEventSink(const TVQTable &table, ITVQAfterDeleteRecordEvent *sink,
                                   bool flag, bool unique);
// With checkRegistered set, a sink the list does not hold is left alone.
void removeAfterInsertRecordEventSink(const TVQTable &table, ITVQAfterInsertRecordEvent *sink,
                                      bool checkRegistered);
void removeBeforeDeleteRecordEventSink(const TVQTable &table, ITVQBeforeDeleteRecordEvent *sink,
                                       bool checkRegistered);
void removeAfterDeleteRecordEventSink(const TVQTable &table, ITVQAfterDeleteRecordEvent *sink,
                                      bool checkRegistered);

// On the schema of one field of the table: only updates of that field reach the sink. A field
// the table does not have raises the engine's error.
void addAfterUpdateFieldEventSink(const TVQTable &table, const QString &fieldName,
                                  ITVQAfterUpdateFieldEvent *sink, bool flag, bool unique);
void removeAfterUpdateFieldEventSink(const TVQTable &table, const QString &fieldName,
                                     ITVQAfterUpdateFieldEvent *sink, bool checkRegistered);
