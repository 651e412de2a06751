// The record framework's exceptions. The engine library throws them across its interface and
// exports the one definition that the catch sites in the program meet. Every other module keeps
// its own copy to itself, so that no program exporting its symbols puts its copy in the place of
// the engine's when the engine is loaded.
#pragma once

#include "XKQException.h"

#ifdef TVQ_ENGINE_LIBRARY
#define TVQ_EXCEPTION_EXPORT __attribute__((visibility("default")))
#else
#define TVQ_EXCEPTION_EXPORT
#endif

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
