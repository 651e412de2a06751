#pragma once

#include <QByteArray>
#include <QString>

// Builds drawing streams byte by byte for tests, independently of the library's writer.
class StreamBuilder
{
public:
    StreamBuilder &u8(int v);
    StreamBuilder &i16(int v);
    StreamBuilder &u16(int v);
    StreamBuilder &i32(qint64 v);
    StreamBuilder &f32(float v);
    StreamBuilder &f64(double v);
    StreamBuilder &raw(const QByteArray &bytes);
    // UTF-8 text behind a length of the given width.
    StreamBuilder &text(const QByteArray &utf8, int lengthWidth);

    // Magic, version, colour, width, height, remark and (unless "1.0") extended data.
    StreamBuilder &header(const QByteArray &version, int backColor = 0, int width = 0,
                          int height = 0);
    StreamBuilder &layerZeroBlock();
    // Kind byte and the common header as the given version carries it; layer 0, colour 0xFF.
    StreamBuilder &itemHeader(const QByteArray &version, int kind, int id, int layerId = 0);
    // The width and marks every line-drawn item (line, polyline) starts its payload with;
    // versions "1.0" and "1.1" store the marks in their older four bytes.
    StreamBuilder &lineStyle(int width = -1, const QByteArray &version = "2.0");
    // A line's payload: its style, then its two ends.
    StreamBuilder &linePayload(double x1, double y1, double x2, double y2, int width = -1,
                               const QByteArray &version = "2.0");

    const QByteArray &bytes() const { return m_bytes; }

private:
    template<typename T>
    StreamBuilder &little(T v);
    QByteArray m_bytes;
};
