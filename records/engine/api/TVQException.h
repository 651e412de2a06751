// The record framework's exceptions. The engine library throws them across its interface, so
// their type information is exported for the catch sites in the program.
#pragma once

#include "XKQException.h"

#define TVQ_EXCEPTION_EXPORT __attribute__((visibility("default")))

class TVQ_EXCEPTION_EXPORT TVQException : public XKQException
{
public:
    explicit TVQException(const QString &message, int code = -1);
    ~TVQException() override;
};

// A field refused a value or an operation.
class TVQ_EXCEPTION_EXPORT TVQFieldException : public TVQException
{
public:
    explicit TVQFieldException(const QString &message, int code = -1);
    ~TVQFieldException() override;
};

// A field schema refused a change.
class TVQ_EXCEPTION_EXPORT TVQFieldSchemaException : public TVQException
{
public:
    explicit TVQFieldSchemaException(const QString &message, int code = -1);
    ~TVQFieldSchemaException() override;
};

[[noreturn]] void raiseTVQException(const QString &message, int code = -1);
// The format's "%s" (or, without one, its lowest %n marker) replaced by the value text.
[[noreturn]] void raiseTVQExceptionFmt(const QString &format, const QString &value, int code = -1);
