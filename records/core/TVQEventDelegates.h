// Qt delegates of the engine's events: each is registered as a sink and turns the engine's call
// into one signal with facade values (TVQEventValues.h). One delegate per event of the engine's
// table: TVQ<Name>Delegate with the signal named as the call. A delegate lives as long as the
// engine holds it.
#pragma once

#include "QInterfaceObject.h"
#include "TVQEventList.h"
#include "TVQEventValues.h"

#include <QMetaMethod>

#include <cstring>
#include <type_traits>

// The name of each sink interface, as a delegate's meta-object cast answers it.
template<class Sink>
struct TVQSinkName;

#define TVQ_SINK_NAME(Name, ...)                                                                   \
    template<>                                                                                     \
    struct TVQSinkName<ITVQ##Name##Event>                                                          \
    {                                                                                              \
        static constexpr const char *value = "ITVQ" #Name "Event";                                 \
    };

TVQ_EVENTS(TVQ_SINK_NAME)

#undef TVQ_SINK_NAME

// The sink part of a delegate: its IUnknown operations are the object's, and the meta-object
// cast answers the sink interface's name with it (moc casts only to direct bases).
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

    void *qt_metacast(const char *name) override
    {
        if (name && std::strcmp(name, TVQSinkName<Sink>::value) == 0)
            return static_cast<Sink *>(this);
        return QInterfaceObject::qt_metacast(name);
    }

    Sink *sink() { return this; }
};

// A delegate that a receiver's member is connected to by name, and its event list's helpers.
template<class Sink, const IID &(*SinkId)()>
class TVQConnectableDelegate : public TVQDelegateBase<Sink, SinkId>
{
public:
    using TVQDelegateBase<Sink, SinkId>::TVQDelegateBase;

    // Connects the signal to the receiver's member (as Qt's SLOT macro writes it) and keeps both
    // for disconnect, also when Qt refuses the connection; answers whether Qt made it.
    bool connect(QObject *receiver, const char *member);
    bool disconnect()
    {
        return QObject::disconnect(this, TVQDelegateOf<Sink>::signal().constData(), receiver,
                                   member);
    }

    // The receiver and member that connect stored. The member text is the caller's (a literal).
    QObject *receiver = nullptr;
    const char *member = nullptr;
};

// The query, refresh and compare delegates are answered by one receiver a caller connects
// itself: they have no connect, no disconnect and no event-list helpers.
template<class Sink>
struct TVQDelegateConnects : std::true_type
{};
template<>
struct TVQDelegateConnects<ITVQQueryIDValueEvent> : std::false_type
{};
template<>
struct TVQDelegateConnects<ITVQQueryDecimalEvent> : std::false_type
{};
template<>
struct TVQDelegateConnects<ITVQEvaluatorRefreshValueEvent> : std::false_type
{};
template<>
struct TVQDelegateConnects<ITVQRecordCompareEvent> : std::false_type
{};

template<class Sink, const IID &(*SinkId)()>
using TVQDelegateBaseOf =
    std::conditional_t<TVQDelegateConnects<Sink>::value, TVQConnectableDelegate<Sink, SinkId>,
                       TVQDelegateBase<Sink, SinkId>>;

// moc reads the signal from the expansion, so the access specifier is Q_SIGNALS, not signals.
#define TVQ_DELEGATE(Name, method, Return, Parameters, Arguments, SignalParameters, Iid)           \
    class TVQ##Name##Delegate : public TVQDelegateBaseOf<ITVQ##Name##Event, iidITVQ##Name##Event>  \
    {                                                                                              \
        Q_OBJECT                                                                                   \
    public:                                                                                        \
        using Base = TVQDelegateBaseOf<ITVQ##Name##Event, iidITVQ##Name##Event>;                   \
        using Base::Base;                                                                          \
        using Signal = void(TVQ##Name##Delegate::*) SignalParameters;                              \
        Return method Parameters override                                                          \
        {                                                                                          \
            return tvqCallEventHandler<Return>(this,                                               \
                                               static_cast<Signal>(&TVQ##Name##Delegate::method),  \
                                               TVQ_EVENT_LIST Arguments);                          \
        }                                                                                          \
    Q_SIGNALS:                                                                                     \
        void method SignalParameters;                                                              \
    };                                                                                             \
                                                                                                   \
    /* The delegate class and its signal as Qt's SIGNAL macro writes it. */                        \
    template<>                                                                                     \
    struct TVQDelegateOf<ITVQ##Name##Event>                                                        \
    {                                                                                              \
        using type = TVQ##Name##Delegate;                                                          \
        static QByteArray signal()                                                                 \
        {                                                                                          \
            return QByteArray::number(QSIGNAL_CODE) +                                              \
                   QMetaMethod::fromSignal(static_cast<type::Signal>(&type::method))               \
                       .methodSignature();                                                         \
        }                                                                                          \
    };

TVQ_EVENTS(TVQ_DELEGATE)

#undef TVQ_DELEGATE

template<class Sink, const IID &(*SinkId)()>
bool TVQConnectableDelegate<Sink, SinkId>::connect(QObject *receiver, const char *member)
{
    this->receiver = receiver;
    this->member = member;
    return bool(
        QObject::connect(this, TVQDelegateOf<Sink>::signal().constData(), receiver, member));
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
