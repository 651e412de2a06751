// A remote call's request: the method name and its key-values. Written as the method (wide
// string), an int32 count and the key-values.
#pragma once

#include "DLXKeyValue.h"

#include <vector>

class DLXRequestPackage
{
public:
    explicit DLXRequestPackage(const std::wstring &method = std::wstring());
    virtual ~DLXRequestPackage() = default;

    const std::wstring &method() const { return m_method; }
    std::vector<DLXKeyValue> &values() { return m_values; }
    const std::vector<DLXKeyValue> &values() const { return m_values; }
    void add(const std::wstring &key, int type, const QVariant &value);

    // Throws as DLXKeyValue::readFrom; a count above what the stream can hold is refused.
    virtual CorvaneNet::ByteStream &readFrom(CorvaneNet::ByteStream &stream);
    virtual CorvaneNet::ByteStream &writeTo(CorvaneNet::ByteStream &stream) const;

private:
    std::wstring m_method;
    std::vector<DLXKeyValue> m_values;
};

// Reads 'count' key-values (none when it is 0 or negative) and appends them.
void readKeyValues(CorvaneNet::ByteStream &stream, int count, std::vector<DLXKeyValue> *values);
void writeKeyValues(CorvaneNet::ByteStream &stream, const std::vector<DLXKeyValue> &values);
