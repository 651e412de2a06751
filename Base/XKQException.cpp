/*
 * Builds and throws the program's exception, setting the text and its UTF-8 copy together so that
 * message() and what() agree.
 */
#include "XKQException.h"

#include "XKQFormat.h"

XKQException::XKQException(const QString &message, int code)
    : m_message(message)
    , m_utf8(message.toUtf8())
    , m_code(code)
{}

void XKQException::setMessage(const QString &message)
{
    m_message = message;
    // Pointers that what() returned earlier are no longer valid after this.
    m_utf8 = message.toUtf8();
}

// Anchors the vtable in this library.
XKQException::~XKQException() = default;

void raiseXKQException(const QString &message, int code)
{
    throw XKQException(message, code);
}

void raiseXKQExceptionFmt(const QString &format, int value, int code)
{
    throw XKQException(formatInt(format, value), code);
}
