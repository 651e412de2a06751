// The text of an axis EDO in a package geometry file: the EDO's body list names a body whose
// data is a kind and a length-prefixed 8-bit text. The bytes come from a read-only view of the
// file or, where the file cannot be mapped, from reads of the open file. Every offset and length
// is checked against the file's size; what does not fit or cannot be read gives empty text.
#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

class DLXGeoAxisText
{
public:
    // The file's bytes, not copied: they must outlive the reader.
    DLXGeoAxisText(const uchar *data, qint64 size, qint64 bodyPoolOffset);
    // The open file, read where the texts lie: it must stay open while the reader is used.
    DLXGeoAxisText(QIODevice *file, qint64 size, qint64 bodyPoolOffset);

    QString textAt(quint64 bodyInfoOffset) const;

private:
    bool readBytes(quint64 offset, qint64 count, void *out) const;

    const uchar *m_data = nullptr;
    QIODevice *m_file = nullptr;
    qint64 m_size;
    qint64 m_bodyPoolOffset;
};
