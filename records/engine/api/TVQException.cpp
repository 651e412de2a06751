#include "TVQException.h"

TVQException::TVQException(const QString &message, int code)
    : XKQException(message, code)
{}
TVQException::~TVQException() = default;

TVQFieldException::TVQFieldException(const QString &message, int code)
    : TVQException(message, code)
{}
TVQFieldException::~TVQFieldException() = default;

TVQFieldSchemaException::TVQFieldSchemaException(const QString &message, int code)
    : TVQException(message, code)
{}
TVQFieldSchemaException::~TVQFieldSchemaException() = default;

void raiseTVQException(const QString &message, int code)
{
    throw TVQException(message, code);
}

void raiseTVQExceptionFmt(const QString &format, const QString &value, int code)
{
    const int at = format.indexOf(QLatin1String("%s"));
    if (at >= 0)
        throw TVQException(QString(format).replace(at, 2, value), code);
    throw TVQException(format.arg(value), code);
}
