/*
 * Turns numbers and wide strings into little-endian bytes and back, on top of the raw Read, Write
 * and BytesLeft that a derived stream supplies. The overloads pass through two templates that
 * convert by way of a small byte buffer, so the host's byte order never reaches the stream. No
 * type is written with a value, so a reader must ask for the same widths in the same order as the
 * writer.
 */
#include "ByteStream.h"

#include <QString>
#include <QtEndian>

#include <cstring>
#include <vector>

namespace CorvaneNet {

// The private templates are defined here and not in the header, so they serve just the overloads
// of this file.
template<class T>
unsigned long ByteStream::writeRaw(T value)
{
    unsigned char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    return Write(bytes, sizeof(T));
}

template<class T>
unsigned long ByteStream::readRaw(T &value)
{
    unsigned char bytes[sizeof(T)];
    // Read throws before the assignment, so a stream that is too short leaves the value unchanged.
    Read(bytes, sizeof(T));
    value = qFromLittleEndian<T>(bytes);
    return sizeof(T);
}

std::uint32_t ByteStream::checkedLength(std::int64_t length, std::uint64_t unitSize) const
{
    // Dividing what is left avoids a product that could overflow. With 7 bytes left and units of
    // 2, 7 / 2 = 3: a count of 3 passes and 4 throws. The unit size must not be zero.
    if (length < 0 || std::uint64_t(length) > BytesLeft() / unitSize)
        throw StreamError("length " + std::to_string(length) + " beyond the bytes left");
    return std::uint32_t(length);
}

unsigned long ByteStream::WriteVal(bool value)
{
    return writeRaw<quint8>(value ? 1 : 0);
}
unsigned long ByteStream::WriteVal(char value)
{
    return writeRaw<qint8>(qint8(value));
}
unsigned long ByteStream::WriteVal(unsigned char value)
{
    return writeRaw<quint8>(value);
}
unsigned long ByteStream::WriteVal(short value)
{
    return writeRaw<qint16>(value);
}
unsigned long ByteStream::WriteVal(unsigned short value)
{
    return writeRaw<quint16>(value);
}
unsigned long ByteStream::WriteVal(int value)
{
    return writeRaw<qint32>(value);
}
unsigned long ByteStream::WriteVal(unsigned int value)
{
    return writeRaw<quint32>(value);
}
unsigned long ByteStream::WriteVal(std::int64_t value)
{
    return writeRaw<qint64>(value);
}
unsigned long ByteStream::WriteVal(std::uint64_t value)
{
    return writeRaw<quint64>(value);
}
unsigned long ByteStream::WriteVal(wchar_t value)
{
    // wchar_t has two or four bytes depending on the platform; the stream carries two on each.
    return writeRaw<quint16>(quint16(value));
}

unsigned long ByteStream::WriteVal(float value)
{
    quint32 bits;
    // The bit pattern is copied, not the number converted: 1.0f travels as the integer 0x3F800000.
    std::memcpy(&bits, &value, sizeof bits);
    return writeRaw(bits);
}

unsigned long ByteStream::WriteVal(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return writeRaw(bits);
}

unsigned long ByteStream::WriteVal(const std::wstring &value)
{
    // QString holds UTF-16, so the count is of code units even where wchar_t has four bytes.
    // U+1F600 is two units and takes 4 + 2 * 2 = 8 bytes.
    const QString text = QString::fromStdWString(value);
    unsigned long written = writeRaw<qint32>(text.size());
    for (const QChar unit : text)
        written += writeRaw<quint16>(unit.unicode());
    return written;
}

unsigned long ByteStream::ReadVal(bool &value)
{
    quint8 byte = 0;
    readRaw(byte);
    value = byte != 0;
    return 1;
}

unsigned long ByteStream::ReadVal(char &value)
{
    qint8 byte = 0;
    readRaw(byte);
    value = char(byte);
    return 1;
}

unsigned long ByteStream::ReadVal(unsigned char &value)
{
    return readRaw<quint8>(value);
}
unsigned long ByteStream::ReadVal(short &value)
{
    return readRaw<qint16>(value);
}
unsigned long ByteStream::ReadVal(unsigned short &value)
{
    return readRaw<quint16>(value);
}
unsigned long ByteStream::ReadVal(int &value)
{
    return readRaw<qint32>(value);
}
unsigned long ByteStream::ReadVal(unsigned int &value)
{
    return readRaw<quint32>(value);
}

unsigned long ByteStream::ReadVal(std::int64_t &value)
{
    // qint64 and std::int64_t can be different types of the same width, so the reference cannot be
    // passed straight on.
    qint64 raw = 0;
    readRaw(raw);
    value = raw;
    return 8;
}

unsigned long ByteStream::ReadVal(std::uint64_t &value)
{
    quint64 raw = 0;
    readRaw(raw);
    value = raw;
    return 8;
}

unsigned long ByteStream::ReadVal(float &value)
{
    quint32 bits = 0;
    readRaw(bits);
    std::memcpy(&value, &bits, sizeof value);
    return 4;
}

unsigned long ByteStream::ReadVal(double &value)
{
    quint64 bits = 0;
    readRaw(bits);
    std::memcpy(&value, &bits, sizeof value);
    return 8;
}

unsigned long ByteStream::ReadVal(wchar_t &value)
{
    quint16 unit = 0;
    readRaw(unit);
    value = wchar_t(unit);
    return 2;
}

unsigned long ByteStream::ReadVal(std::wstring &value)
{
    qint32 count = 0;
    readRaw(count);
    // The count is checked against the bytes after it before any memory is set aside for the text.
    const std::uint32_t units = checkedLength(count, 2);
    std::vector<quint16> buffer(units);
    if (units > 0)
        Read(buffer.data(), units * 2);
    // Left unfilled because the loop sets each unit.
    QString text(int(units), Qt::Uninitialized);
    for (std::uint32_t i = 0; i < units; ++i)
        text[int(i)] = QChar(qFromLittleEndian(buffer[i]));
    value = text.toStdWString();
    return 4 + units * 2;
}

} // namespace CorvaneNet
