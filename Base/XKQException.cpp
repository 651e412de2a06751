#include "XKQException.h"

XKQException::XKQException(const QString &message, int code)
    : m_message(message)
    , m_code(code)
{
}

// Anchors the vtable in this library.
XKQException::~XKQException() = default;
