#pragma once

#include "XKQException.h"

// A field setting failed its checks when its layout left the design state: the position of its
// table setting (or record row) and its own position say which one.
class XKQFieldSettingException : public XKQException
{
public:
    XKQFieldSettingException(const QString &message, int tableIndex, int fieldIndex);
    ~XKQFieldSettingException() override;

    int tableIndex() const { return m_tableIndex; }
    int fieldIndex() const { return m_fieldIndex; }

private:
    int m_tableIndex;
    int m_fieldIndex;
};
