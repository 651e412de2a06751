// Sink bases: objects of the system derive from one, register it in an event list and receive
// the engine's call as one virtual handler with facade values (TVQEventValues.h). One base per
// event of the engine's table: TVQ<Name>Impl, whose handler has the event's own name and the
// facade parameters (afterInsertRecord(TVQRecord &record)); an answer is written into a last
// reference parameter. They count no references: the owner removes the sink from its list
// before destroying it.
#pragma once

#include "GNoRefInterfaceObject.h"
#include "TVQEventValues.h"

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
};

#define TVQ_SINK_BASE(Name, method, Return, Parameters, Arguments, SignalParameters, Iid)          \
    class TVQ##Name##Impl : public TVQSinkBase<ITVQ##Name##Event, iidITVQ##Name##Event>            \
    {                                                                                              \
    public:                                                                                        \
        Return method Parameters final                                                             \
        {                                                                                          \
            using Handler = void(TVQ##Name##Impl::*) SignalParameters;                             \
            return tvqCallEventHandler<Return>(                                                    \
                this, static_cast<Handler>(&TVQ##Name##Impl::method), TVQ_EVENT_LIST Arguments);   \
        }                                                                                          \
        virtual void method SignalParameters = 0;                                                  \
    };

TVQ_EVENTS(TVQ_SINK_BASE)

#undef TVQ_SINK_BASE
