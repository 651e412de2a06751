// An ordered list of event handlers of a data source. Not owning. Firing calls the handlers in
// order until one sets the stop flag; the size is read again after every call, so a handler
// appended while the list fires is called in the same firing.
#pragma once

#include <QVector>

template<class Handler>
class TVQHandlerList
{
public:
    void append(Handler *handler) { m_handlers.append(handler); }
    void removeOne(Handler *handler) { m_handlers.removeOne(handler); }
    bool isEmpty() const { return m_handlers.isEmpty(); }
    int count() const { return m_handlers.size(); }

    // Starts from the given flag (false for most events, the caller's for a few) and answers it.
    template<class Method, class... Args>
    bool fire(bool stop, Method method, Args &&...args) const
    {
        for (int i = 0; i < m_handlers.size(); ++i) {
            (m_handlers.at(i)->*method)(args..., stop);
            if (stop)
                break;
        }
        return stop;
    }

private:
    QVector<Handler *> m_handlers;
};
