#pragma once

#include "XKQException.h"

// A data server that does not answer a call, or cannot be reached: tr("ServerDisconnetError")
// with code -1, as the server's own failures. Callers that keep the user's edits for a later
// save tell it from those by its type.
class DLXServerNotAnsweringError : public XKQException
{
public:
    DLXServerNotAnsweringError();
    // An operation the server's silence ended, told in the operation's own words.
    explicit DLXServerNotAnsweringError(const QString &message);

    static bool matches(const XKQException &error);
};
