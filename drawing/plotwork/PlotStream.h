#pragma once

#include "PlotworkGlobal.h"

#include <values/CVec2.h>

#include <QByteArray>
#include <QString>

#include <stdexcept>

// A drawing stream that cannot be read or written; never leaves the drawing library.
class PlotStreamError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The version of a stream: its text and the leading decimal number of that text, read the same
// under every locale ("1.9" is 1.9, "x" is 0).
struct PLOTWORK_EXPORT PlotStreamVersion
{
    static PlotStreamVersion fromText(const QString &text);
    bool isOnePointZero() const { return text == QLatin1String("1.0"); }

    QString text;
    double number = 0.0;
};

// Little-endian reads that check every length against the bytes left; a failure to read throws
// PlotStreamError. A number that is not finite reads as 0 and refuses the record it is in.
class PLOTWORK_EXPORT PlotStreamReader
{
public:
    explicit PlotStreamReader(QByteArray data);

    quint8 u8();
    qint16 i16();
    quint16 u16();
    qint32 i32();
    float f32();
    double f64();
    vmk::CVec2 point();
    QByteArray bytes(qint64 count);
    // A UTF-8 text behind a length of 1, 2 or 4 bytes.
    QString streamString(int lengthWidth);
    // A text in the stored 8-bit code page (GBK) behind a one-byte length.
    QString ansiText();
    // A record count that cannot exceed what the remaining bytes could hold.
    int count(qint64 value, int minRecordSize);
    qint64 remaining() const { return m_data.size() - m_pos; }

    // A record read to its end whose content cannot be used: the drawing skips it and reads on.
    // The first reason given since the last take is kept.
    void refuseRecord(const QString &reason);
    // Why the record read since the last call was refused, empty when it was not; clears it.
    QString takeRecordRefusal();

    const PlotStreamVersion &version() const { return m_version; }
    void setVersion(const PlotStreamVersion &version) { m_version = version; }

private:
    const char *take(qint64 count);

    double finiteOrRefused(double value);

    QByteArray m_data;
    qint64 m_pos = 0;
    PlotStreamVersion m_version;
    QString m_refusal;
};

// Little-endian writes; a text whose length does not fit its length field throws PlotStreamError
// instead of writing a corrupt stream.
class PLOTWORK_EXPORT PlotStreamWriter
{
public:
    void u8(quint8 value) { m_data.append(char(value)); }
    void i16(qint16 value);
    void i32(qint32 value);
    void f32(float value);
    void f64(double value);
    void point(const vmk::CVec2 &p);
    void streamString(const QString &text, int lengthWidth);
    void ansiText(const QString &text);

    const QByteArray &data() const { return m_data; }

private:
    void lengthField(qint64 length, int lengthWidth);

    QByteArray m_data;
};

// Texts in the stored 8-bit code page (GBK): magic, version and layer names. wideToAnsi throws
// PlotStreamError for a text the code page cannot hold rather than storing question marks.
PLOTWORK_EXPORT QByteArray wideToAnsi(const QString &text);
PLOTWORK_EXPORT QString ansiToWide(const QByteArray &bytes);

// The message of a malformed drawing stream.
PLOTWORK_EXPORT QString malformedPlotStreamMessage();
