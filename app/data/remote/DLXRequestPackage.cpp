/*
 * Frames a request as method, count and key-values. The two free functions hold the list format,
 * which the response package shares.
 */
#include "DLXRequestPackage.h"

#include "ByteStream.h"

namespace {

// A key-value needs at least its key's count and its type code.
constexpr std::uint64_t kSmallestKeyValue = 4 + 4;

} // namespace

void readKeyValues(CorvaneNet::ByteStream &stream, int count, std::vector<DLXKeyValue> *values)
{
    if (count <= 0)
        return;
    // Runs before the loop, so an impossible count is refused before a value is read: 1000 values
    // need at least 8000 bytes.
    stream.checkedLength(count, kSmallestKeyValue);
    for (int i = 0; i < count; ++i) {
        DLXKeyValue value;
        value.readFrom(stream);
        // Reached only after a full read; if a later value throws, the earlier ones stay in the
        // list.
        values->push_back(std::move(value));
    }
}

void writeKeyValues(CorvaneNet::ByteStream &stream, const std::vector<DLXKeyValue> &values)
{
    stream.WriteVal(int(values.size()));
    for (const DLXKeyValue &value : values)
        value.writeTo(stream);
}

DLXRequestPackage::DLXRequestPackage(const std::wstring &method)
    : m_method(method)
{}

void DLXRequestPackage::add(const std::wstring &key, int type, const QVariant &value)
{
    m_values.emplace_back(key, type, value);
}

CorvaneNet::ByteStream &DLXRequestPackage::readFrom(CorvaneNet::ByteStream &stream)
{
    stream.ReadVal(m_method);
    int count = 0;
    stream.ReadVal(count);
    // Appends, so values already in the package stay ahead of those read.
    readKeyValues(stream, count, &m_values);
    return stream;
}

CorvaneNet::ByteStream &DLXRequestPackage::writeTo(CorvaneNet::ByteStream &stream) const
{
    stream.WriteVal(m_method);
    writeKeyValues(stream, m_values);
    return stream;
}
