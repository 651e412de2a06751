// How an engine event reaches the facade: each parameter the engine passes becomes the value a
// sink base's handler or a delegate's signal takes, and the handler is called with them.
//   interface pointer  the facade value class holding it (its own reference), as a lvalue
//   pointer to a value a reference to the engine's value, which the handler may write
//   anything else      itself
#pragma once

#include "TVQApplyUpdateCommands.h"
#include "TVQDatabase.h"
#include "TVQExprEvaluator.h"
#include "TVQField.h"
#include "TVQModel.h"
#include "TVQRecord.h"
#include "TVQSubModelDef.h"
#include "TVQTable.h"

#include <tuple>
#include <type_traits>
#include <utility>

template<class T>
struct TVQEventValue
{
    using Held = T;
    using Handler = T;
    static T hold(T value) { return value; }
    static void release(Held &) {}
};

template<class T>
struct TVQEventValue<T *>
{
    using Held = T &;
    using Handler = T &;
    static T &hold(T *value) { return *value; }
    static void release(Held) {}
};

// The engine lends its pointers for the call; the value takes its own reference.
#define TVQ_EVENT_INTERFACE_VALUE(Interface, Value)                                                \
    template<>                                                                                     \
    struct TVQEventValue<Interface *>                                                              \
    {                                                                                              \
        using Held = Value;                                                                        \
        using Handler = const Value &;                                                             \
        static Value hold(Interface *intf)                                                         \
        {                                                                                          \
            if (intf)                                                                              \
                intf->AddRef();                                                                    \
            return Value(intf);                                                                    \
        }                                                                                          \
        static void release(Value &value) { value = Value(); }                                     \
    };

TVQ_EVENT_INTERFACE_VALUE(ITVQModel, TVQModel)
TVQ_EVENT_INTERFACE_VALUE(ITVQDatabase, TVQDatabase)
TVQ_EVENT_INTERFACE_VALUE(ITVQTable, TVQTable)
TVQ_EVENT_INTERFACE_VALUE(ITVQRecord, TVQRecord)
TVQ_EVENT_INTERFACE_VALUE(ITVQField, TVQField)
TVQ_EVENT_INTERFACE_VALUE(ITVQSubModelInfo, TVQSubModelInfo)
TVQ_EVENT_INTERFACE_VALUE(ITVQApplyUpdateCommands, TVQApplyUpdateCommands)
TVQ_EVENT_INTERFACE_VALUE(ITVQExprEvaluator, TVQExprEvaluator)

#undef TVQ_EVENT_INTERFACE_VALUE

// The function type of a sink base's handler for a sink call of type Call: the call's answer,
// when it has one, comes back through a last reference parameter.
template<class Call>
struct TVQEventHandlerOf;

template<class... Args>
struct TVQEventHandlerOf<void(Args...)>
{
    using type = void(typename TVQEventValue<Args>::Handler...);
};

template<class Return, class... Args>
struct TVQEventHandlerOf<Return(Args...)>
{
    using type = void(typename TVQEventValue<Args>::Handler..., Return &);
};

template<class Call>
using TVQEventHandler = typename TVQEventHandlerOf<Call>::type;

// Lets the wrapped values go, the last wrapped first.
template<class... Args, class Held, std::size_t... I>
void tvqReleaseEventValues(Held &held, std::index_sequence<I...>)
{
    constexpr std::size_t last = sizeof...(I) - 1;
    using Types = std::tuple<Args...>;
    (TVQEventValue<std::tuple_element_t<last - I, Types>>::release(std::get<last - I>(held)), ...);
}

// Calls the object's handler (a sink base's handler or a delegate's signal) with the values of
// the engine's arguments, wrapped in order and released in reverse order, also when the handler
// throws. An answer starts as its type's zero (tvq::crEqual for a comparison).
template<class Return, class Object, class Handler, class... Args>
Return tvqCallEventHandler(Object *object, Handler handler, Args... args)
{
    using Held = std::tuple<typename TVQEventValue<Args>::Held...>;
    Held held{TVQEventValue<Args>::hold(args)...};
    struct ReleaseInReverse
    {
        Held &held;
        ~ReleaseInReverse()
        {
            tvqReleaseEventValues<Args...>(held, std::index_sequence_for<Args...>{});
        }
    } release{held};
    if constexpr (std::is_void_v<Return>) {
        std::apply([&](auto &...values) { (object->*handler)(values...); }, held);
    } else {
        Return result{};
        std::apply([&](auto &...values) { (object->*handler)(values..., result); }, held);
        return result;
    }
}
