#pragma once

namespace vmk {

// Event types shared by all event arguments; the numbers are those the program's commands test.
enum EnEventType {
    eEventNone = 0,
    eMousePress = 1,
    eMouseRelease = 2,
    eMouseMove = 3,
    eMouseDoubleClick = 4,
    eMouseWheel = 5,
    eKeyDown = 6,
    eKeyUp = 7,
    eTick = 11
};

// Base of the arguments handed to a command's event handlers.
class CEventArgs
{
public:
    explicit CEventArgs(int eventType = eEventNone)
        : m_eventType(eventType)
    {}
    virtual ~CEventArgs() = default;

    int EventType() const { return m_eventType; }

protected:
    int m_eventType;
};

} // namespace vmk
