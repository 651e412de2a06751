// The text of an axis EDO in a package geometry file: the EDO's body list names a body whose
// data is a kind and a length-prefixed 8-bit text. Every offset and length is checked against
// the bytes of the file; what does not fit gives empty text.
#pragma once

#include <QByteArray>
#include <QString>

class DLXGeoAxisText
{
public:
    // The file's bytes, not copied: they must outlive the reader.
    DLXGeoAxisText(const uchar *data, qint64 size, qint64 bodyPoolOffset);

    QString textAt(quint64 bodyInfoOffset) const;

private:
    bool readBytes(quint64 offset, qint64 count, void *out) const;

    const uchar *m_data;
    qint64 m_size;
    qint64 m_bodyPoolOffset;
};
