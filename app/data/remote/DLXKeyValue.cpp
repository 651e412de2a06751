/*
 * Turns one named, typed value into the byte form of a remote-call package and back. The key and
 * an int type code go first, and the code alone tells the reader how the payload is laid out, so
 * the switches in writeTo and readFrom must change together. Models and byte blocks travel as an
 * int byte count followed by the bytes, and models pass through a COM stream over a memory buffer
 * on the way. Most of the typed accessors compare the stored meta type, so the type a value is
 * stored under when read decides what they return.
 */
#include "DLXKeyValue.h"

#include "ByteStream.h"
#include "GIStreamImpl.h"
#include "LargeBuffer.h"
#include "TVQEngineApi.h"
#include "TVQEngineUtils.h"
#include "TVQPersist.h"
#include "XKQException.h"

#include <QBuffer>
#include <QCoreApplication>

#include <memory>

namespace {

// Deleter for a reference-counted object: it gives back one reference with Release and leaves
// destruction to the count.
struct StreamReleaser
{
    void operator()(GIStreamImpl *stream) const { stream->Release(); }
};

// A COM stream over the buffer, released on every path.
std::unique_ptr<GIStreamImpl, StreamReleaser> streamOver(QBuffer *buffer)
{
    auto *stream = new GIStreamImpl(buffer);
    // Takes the reference that StreamReleaser gives back, so the two calls must stay paired.
    stream->AddRef();
    return std::unique_ptr<GIStreamImpl, StreamReleaser>(stream);
}

// The byte count precedes the bytes on the wire, so the model is first saved to memory to learn
// its size. An empty model skips the save and goes out as count 0, which readModel turns into a
// default TVQModel.
void writeModel(CorvaneNet::ByteStream &stream, const TVQModel &model)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    // The temporary stream lives until the end of the save statement, so the raw pointer from
    // get() stays valid throughout the call.
    if (!model.isEmpty())
        TVQPersist::of(model.intf()).saveToStream(streamOver(&buffer).get(), true, 0);
    const QByteArray &bytes = buffer.data();
    stream.WriteVal(int(bytes.size()));
    stream.Write(bytes.constData(), unsigned(bytes.size()));
}

TVQModel readModel(CorvaneNet::ByteStream &stream)
{
    int count = 0;
    stream.ReadVal(count);
    // The count comes from the stream, so checkedLength vets it before it sizes an allocation.
    QByteArray bytes(int(stream.checkedLength(count)), Qt::Uninitialized);
    stream.Read(bytes.data(), unsigned(bytes.size()));
    // A count of 0 stands for an empty model and returns before the engine is asked for one.
    if (bytes.isEmpty())
        return TVQModel();
    TVQModel model = tvq::getEngine().createModel(true);
    // QBuffer works on bytes itself, not on a copy, so bytes must outlive the load.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TVQPersist::of(model.intf()).loadFromStream(streamOver(&buffer).get(), false, false);
    return model;
}

QByteArray readBytes(CorvaneNet::ByteStream &stream)
{
    int count = 0;
    stream.ReadVal(count);
    QByteArray bytes(int(stream.checkedLength(count)), Qt::Uninitialized);
    // Advised between allocation and reading, while no payload has yet been written to the block.
    CorvaneNet::adviseLargeBuffer(bytes.data(), std::size_t(bytes.size()));
    if (!bytes.isEmpty())
        stream.Read(bytes.data(), unsigned(bytes.size()));
    return bytes;
}

// Stores the value under T's own meta type, which the accessors test: readAs<bool> gives the
// QMetaType::Bool that asBool demands.
template<class T>
QVariant readAs(CorvaneNet::ByteStream &stream)
{
    T value{};
    stream.ReadVal(value);
    return QVariant::fromValue(value);
}

} // namespace

void registerRemoteCallTypes()
{
    qRegisterMetaType<TVQModel>("TVQModel");
    qRegisterMetaType<DLXChangelog>("DLXChangelog");
    qRegisterMetaType<std::wstring>("wstring");
    qRegisterMetaType<wchar_t>("wchar_t");
}

DLXKeyValue::DLXKeyValue() = default;

DLXKeyValue::DLXKeyValue(const std::wstring &key, int type, const QVariant &value)
    : m_key(key)
    , m_type(type)
    , m_value(value)
{}

CorvaneNet::ByteStream &DLXKeyValue::writeTo(CorvaneNet::ByteStream &stream) const
{
    stream.WriteVal(m_key);
    stream.WriteVal(m_type);
    switch (m_type) {
    case Bool:
        stream.WriteVal(m_value.toBool());
        break;
    case Char:
        stream.WriteVal(char(m_value.toInt()));
        break;
    case UChar:
        // The narrowing cast keeps the low 8 bits: 300 goes out as 44.
        stream.WriteVal(static_cast<unsigned char>(m_value.toUInt()));
        break;
    case Short:
        stream.WriteVal(short(m_value.toInt()));
        break;
    case UShort:
        stream.WriteVal(static_cast<unsigned short>(m_value.toUInt()));
        break;
    case Int:
        stream.WriteVal(m_value.toInt());
        break;
    case UInt:
        stream.WriteVal(m_value.toUInt());
        break;
    case Int64:
        stream.WriteVal(std::int64_t(m_value.toLongLong()));
        break;
    case UInt64:
        stream.WriteVal(std::uint64_t(m_value.toULongLong()));
        break;
    case Float:
        stream.WriteVal(m_value.toFloat());
        break;
    case Double:
        stream.WriteVal(m_value.toDouble());
        break;
    case WChar:
        stream.WriteVal(m_value.userType() == qMetaTypeId<wchar_t>() ? m_value.value<wchar_t>()
                                                                     : wchar_t(0));
        break;
    case Model:
        // If the value holds another type, asModel supplies a default TVQModel, so a model payload
        // still follows the type code.
        writeModel(stream, asModel());
        break;
    case Changelog:
        writeChangelog(stream, changelog());
        break;
    case WString:
        stream.WriteVal(asWString());
        break;
    case Bytes: {
        // toByteArray also converts, for example a QString to UTF-8, whereas asBytes accepts
        // nothing but a stored QByteArray.
        const QByteArray bytes = m_value.toByteArray();
        stream.WriteVal(int(bytes.size()));
        stream.Write(bytes.constData(), unsigned(bytes.size()));
        break;
    }
    default:
        break;
    }
    return stream;
}

// Key and type are overwritten before the payload is read, so an exception can leave them new
// beside the old value. readKeyValues therefore reads into a local object and keeps it only on
// success.
CorvaneNet::ByteStream &DLXKeyValue::readFrom(CorvaneNet::ByteStream &stream)
{
    stream.ReadVal(m_key);
    stream.ReadVal(m_type);
    switch (m_type) {
    case Bool:
        m_value = readAs<bool>(stream);
        break;
    case Char: {
        char value = 0;
        stream.ReadVal(value);
        // Plain char is unsigned on some platforms; going through signed char makes the byte 0xFF
        // read as -1 on all of them.
        m_value = QVariant(int(static_cast<signed char>(value)));
        break;
    }
    case UChar: {
        unsigned char value = 0;
        stream.ReadVal(value);
        // Widened to int without a sign: the byte 0xFF becomes 255.
        m_value = QVariant(int(value));
        break;
    }
    case Short: {
        short value = 0;
        stream.ReadVal(value);
        m_value = QVariant(int(value));
        break;
    }
    case UShort: {
        unsigned short value = 0;
        stream.ReadVal(value);
        m_value = QVariant(int(value));
        break;
    }
    case Int:
        m_value = readAs<int>(stream);
        break;
    case UInt:
        m_value = readAs<unsigned int>(stream);
        break;
    case Int64: {
        std::int64_t value = 0;
        stream.ReadVal(value);
        // The cast selects QVariant's qlonglong constructor; where std::int64_t is long, the call
        // would be ambiguous without it.
        m_value = QVariant(qlonglong(value));
        break;
    }
    case UInt64: {
        std::uint64_t value = 0;
        stream.ReadVal(value);
        m_value = QVariant(qulonglong(value));
        break;
    }
    case Float:
        m_value = readAs<float>(stream);
        break;
    case Double:
        m_value = readAs<double>(stream);
        break;
    case WChar: {
        wchar_t value = 0;
        stream.ReadVal(value);
        m_value = QVariant(int(value));
        break;
    }
    case Model:
        m_value = QVariant::fromValue(readModel(stream));
        break;
    case Changelog:
        // Read in place: a large log is never copied.
        m_value = QVariant::fromValue(DLXChangelog());
        // The cast is valid because the line before stored a DLXChangelog, so data() points at
        // one.
        readChangelog(stream, *static_cast<DLXChangelog *>(m_value.data()));
        break;
    case WString:
        m_value = readAs<std::wstring>(stream);
        break;
    case Bytes:
        m_value = QVariant(readBytes(stream));
        break;
    default:
        // The payload length of an unlisted code is unknown, so the bytes after it cannot be
        // placed and reading has to stop.
        raiseXKQException(
            QCoreApplication::translate("DLXKeyValue", "Unknown value type code %1 in a package")
                .arg(m_type));
    }
    return stream;
}

// Tests the type without converting: an int 1 gives false.
bool DLXKeyValue::asBool() const
{
    return m_value.userType() == QMetaType::Bool && m_value.toBool();
}

TVQModel DLXKeyValue::asModel() const
{
    return m_value.userType() == qMetaTypeId<TVQModel>() ? m_value.value<TVQModel>() : TVQModel();
}

std::wstring DLXKeyValue::asWString() const
{
    return m_value.userType() == qMetaTypeId<std::wstring>() ? m_value.value<std::wstring>()
                                                             : std::wstring();
}

QByteArray DLXKeyValue::asBytes() const
{
    return m_value.userType() == QMetaType::QByteArray ? m_value.toByteArray() : QByteArray();
}

// Converts instead of testing the type: an int 5 gives 5, the text "12" gives 12, and a value that
// does not convert gives 0.
quint64 DLXKeyValue::asUInt64() const
{
    return m_value.toULongLong();
}

const DLXChangelog &DLXKeyValue::changelog() const
{
    // Returning by reference needs an object that outlives the call, hence the static. A reference
    // to a held log lasts only until the value is replaced or destroyed.
    static const DLXChangelog empty;
    return m_value.userType() == qMetaTypeId<DLXChangelog>()
               ? *static_cast<const DLXChangelog *>(m_value.constData())
               : empty;
}
