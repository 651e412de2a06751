/*
 * Frames a reply with the request package's key-value routines and puts status and message after
 * the list, so a reader learns the outcome only once the values have loaded.
 */
#include "DLXResponsePackage.h"

#include "ByteStream.h"
#include "DLXRequestPackage.h"

void DLXResponsePackage::add(const std::wstring &key, int type, const QVariant &value)
{
    m_values.emplace_back(key, type, value);
}

// Leaves the method and any values already added in place; writeTo still sends them.
void DLXResponsePackage::setFailure(int status, const std::wstring &message)
{
    m_status = status;
    m_message = message;
}

CorvaneNet::ByteStream &DLXResponsePackage::readFrom(CorvaneNet::ByteStream &stream)
{
    stream.ReadVal(m_method);
    int count = 0;
    stream.ReadVal(count);
    // Appends to the values already held.
    readKeyValues(stream, count, &m_values);
    stream.ReadVal(m_status);
    stream.ReadVal(m_message);
    return stream;
}

CorvaneNet::ByteStream &DLXResponsePackage::writeTo(CorvaneNet::ByteStream &stream) const
{
    stream.WriteVal(m_method);
    writeKeyValues(stream, m_values);
    stream.WriteVal(m_status);
    stream.WriteVal(m_message);
    return stream;
}
