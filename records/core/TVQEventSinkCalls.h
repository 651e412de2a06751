// Call-throughs on a counted reference to a sink: TVQ<Name>Sink calls the sink's operation with
// facade values, passing their engine pointers, and a flag or value the sink may write by
// reference. One per event of the engine's table; TVQSinkOf<ITVQ<Name>Event>::type names it.
#pragma once

#include "TVQValue.h"

#include <type_traits>
#include <utility>

template<class Sink>
struct TVQSinkOf;

// How a facade argument reaches the engine parameter of type T: unchanged by default.
template<class T>
struct TVQSinkArgument
{
    template<class A>
    static T pass(A &&argument)
    {
        return std::forward<A>(argument);
    }
};

// An engine pointer: the facade value's interface, or the address of a value the sink writes.
template<class T>
struct TVQSinkArgument<T *>
{
    static T *pass(const TVQValue<std::remove_const_t<T>> &value) { return value.intf(); }
    static T *pass(T &value) { return &value; }
};

template<class Result, class Sink, class... Params, class... Args>
Result tvqCallSink(Sink *sink, Result (Sink::*call)(Params...), Args &&...arguments)
{
    return (sink->*call)(TVQSinkArgument<Params>::pass(std::forward<Args>(arguments))...);
}

#define TVQ_SINK_CALL(Name, method, Return, Parameters, Arguments, SignalParameters, Iid)          \
    class TVQ##Name##Sink : public TVQValue<ITVQ##Name##Event>                                     \
    {                                                                                              \
    public:                                                                                        \
        using TVQValue::TVQValue;                                                                  \
        template<class... Args>                                                                    \
        Return method(Args &&...arguments) const                                                   \
        {                                                                                          \
            return tvqCallSink(m_intf, &ITVQ##Name##Event::method,                                 \
                               std::forward<Args>(arguments)...);                                  \
        }                                                                                          \
    };                                                                                             \
                                                                                                   \
    template<>                                                                                     \
    struct TVQSinkOf<ITVQ##Name##Event>                                                            \
    {                                                                                              \
        using type = TVQ##Name##Sink;                                                              \
    };

TVQ_EVENTS(TVQ_SINK_CALL)

#undef TVQ_SINK_CALL
