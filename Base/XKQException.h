#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// The one exception type of the program's own code: a finished, user-visible message and a
// code (-1 unless a throw site says otherwise). Thrown by value, caught by reference.
class XKQException : public std::exception
{
public:
    explicit XKQException(const QString &message, int code = -1);
    XKQException(const XKQException &other) = default;
    XKQException &operator=(const XKQException &other) = default;
    ~XKQException() override;

    QString message() const { return m_message; }
    void setMessage(const QString &message);
    int code() const { return m_code; }
    // The message in UTF-8, so code that catches std::exception shows the real text.
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
    int m_code;
};

// Throws an XKQException with the message and the code.
[[noreturn]] void raiseXKQException(const QString &message, int code = -1);
// Throws an XKQException whose message is the format with its first "%d" replaced by the value.
[[noreturn]] void raiseXKQExceptionFmt(const QString &format, int value, int code = -1);
