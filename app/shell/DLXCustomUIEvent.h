// One command of a module's UI bus: an id and its positional 64-bit parameters. A parameter is
// an integer, a 0/1 flag or the address of an object the sender owns until sendEvent returns
// (receivers may write results into it).
#pragma once

#include <QEvent>

#include <vector>

class DLXCustomUIEvent : public QEvent
{
public:
    static constexpr QEvent::Type kType = QEvent::Type(QEvent::User + 2000);

    DLXCustomUIEvent()
        : QEvent(kType)
    {}

    int senderKind() const { return m_senderKind; }
    void setSenderKind(int kind) { m_senderKind = kind; }
    int commandId() const { return m_commandId; }
    void setCommandId(int id) { m_commandId = id; }
    std::vector<quint64> &params() { return m_params; }
    const std::vector<quint64> &params() const { return m_params; }

private:
    int m_senderKind = 0;
    int m_commandId = 0;
    std::vector<quint64> m_params;
};

// The bus parameter that carries the address of an object the sender owns.
template<typename T>
quint64 busPointer(T *object)
{
    return quint64(reinterpret_cast<quintptr>(object));
}

// The object whose address a bus parameter carries; null for 0.
template<typename T>
T *busObject(quint64 param)
{
    return reinterpret_cast<T *>(quintptr(param));
}
