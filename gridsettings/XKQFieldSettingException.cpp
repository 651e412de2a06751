/*
 * Builds the exception from a message and two positions, passing a fixed -1 as XKQException's
 * second argument.
 */
#include "XKQFieldSettingException.h"

XKQFieldSettingException::XKQFieldSettingException(const QString &message, int tableIndex,
                                                   int fieldIndex)
    : XKQException(message, -1)
    , m_tableIndex(tableIndex)
    , m_fieldIndex(fieldIndex)
{}

XKQFieldSettingException::~XKQFieldSettingException() = default;
