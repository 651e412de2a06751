// Sink bases: objects of the system derive from one, register it in an event list and receive
// the engine's call as one virtual handler with facade values (TVQEventValues.h). One base per
// event of the engine's table: TVQ<Name>Impl with the handler on<Name>. They count no
// references: the owner removes the sink from its list before destroying it.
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
            return tvqCallEventHandler<Return>(this, &TVQ##Name##Impl::on##Name,                   \
                                               TVQ_EVENT_LIST Arguments);                          \
        }                                                                                          \
                                                                                                   \
    protected:                                                                                     \
        virtual TVQEventHandler<Return Parameters> on##Name = 0;                                   \
    };

TVQ_EVENTS(TVQ_SINK_BASE)

#undef TVQ_SINK_BASE
