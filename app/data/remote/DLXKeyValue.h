// One named, typed value of a remote-call package. Type codes: 0 bool, 1 char, 2 unsigned char,
// 3 short, 4 unsigned short, 5 int, 6 unsigned int, 7 int64, 8 uint64 (every id), 9 float,
// 10 double, 11 wchar_t, 12 record model, 13 change log, 14 wide string, 15 byte block.
#pragma once

#include "DLXChangelog.h"
#include "TVQModel.h"

#include <QByteArray>
#include <QMetaType>
#include <QVariant>

#include <string>

namespace CorvaneNet {
class ByteStream;
}

Q_DECLARE_METATYPE(TVQModel)
Q_DECLARE_METATYPE(DLXChangelog)
Q_DECLARE_METATYPE(std::wstring)
Q_DECLARE_METATYPE(wchar_t)

class DLXKeyValue
{
public:
    enum TypeCode {
        Bool = 0,
        Char = 1,
        UChar = 2,
        Short = 3,
        UShort = 4,
        Int = 5,
        UInt = 6,
        Int64 = 7,
        UInt64 = 8,
        Float = 9,
        Double = 10,
        WChar = 11,
        Model = 12,
        Changelog = 13,
        WString = 14,
        Bytes = 15
    };

    DLXKeyValue();
    DLXKeyValue(const std::wstring &key, int type, const QVariant &value = QVariant());
    virtual ~DLXKeyValue() = default;

    const std::wstring &key() const { return m_key; }
    int type() const { return m_type; }
    const QVariant &value() const { return m_value; }
    void setValue(const QVariant &value) { m_value = value; }

    // Reading throws CorvaneNet::StreamError on a short stream and XKQException on an unknown
    // type code or a record model or change log that does not load.
    virtual CorvaneNet::ByteStream &readFrom(CorvaneNet::ByteStream &stream);
    virtual CorvaneNet::ByteStream &writeTo(CorvaneNet::ByteStream &stream) const;

    // The value read as the proxy reads results: the neutral value when it holds another type.
    bool asBool() const;
    TVQModel asModel() const;
    std::wstring asWString() const;
    QByteArray asBytes() const;
    quint64 asUInt64() const;
    // The change log held, without a copy; an empty one when the value holds another type.
    const DLXChangelog &changelog() const;

private:
    std::wstring m_key;
    int m_type = -1;
    QVariant m_value;
};

// Registers the package value types with Qt's meta-type system (once per run).
void registerRemoteCallTypes();
