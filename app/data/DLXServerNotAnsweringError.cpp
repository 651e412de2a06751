/*
 * The type alone tells a silent server from other failures, as the message may be any text the
 * caller passes in.
 */
#include "DLXServerNotAnsweringError.h"

#include <QObject>

DLXServerNotAnsweringError::DLXServerNotAnsweringError()
    : XKQException(QObject::tr("ServerDisconnetError"))
{}

DLXServerNotAnsweringError::DLXServerNotAnsweringError(const QString &message)
    : XKQException(message)
{}

bool DLXServerNotAnsweringError::matches(const XKQException &error)
{
    return dynamic_cast<const DLXServerNotAnsweringError *>(&error) != nullptr;
}
