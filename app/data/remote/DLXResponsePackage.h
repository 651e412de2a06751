// A remote call's reply: the method name, the result key-values, a status (0 success) and the
// server's failure text. Written as method, int32 count, key-values, int32 status, message.
#pragma once

#include "DLXKeyValue.h"

#include <vector>

class DLXResponsePackage
{
public:
    // The status of a save refused because the save it says it follows ("AfterSave") was not
    // made: its client then sends all its edits.
    static constexpr int NotAfterSave = 4;

    DLXResponsePackage() = default;
    virtual ~DLXResponsePackage() = default;

    const std::wstring &method() const { return m_method; }
    void setMethod(const std::wstring &method) { m_method = method; }
    std::vector<DLXKeyValue> &values() { return m_values; }
    const std::vector<DLXKeyValue> &values() const { return m_values; }
    void add(const std::wstring &key, int type, const QVariant &value);
    int status() const { return m_status; }
    const std::wstring &message() const { return m_message; }
    void setFailure(int status, const std::wstring &message);

    virtual CorvaneNet::ByteStream &readFrom(CorvaneNet::ByteStream &stream);
    virtual CorvaneNet::ByteStream &writeTo(CorvaneNet::ByteStream &stream) const;

private:
    std::wstring m_method;
    std::vector<DLXKeyValue> m_values;
    int m_status = 0;
    std::wstring m_message;
};
