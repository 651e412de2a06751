// A project geometry chunk file opened for reading: mapped into memory when the system allows,
// read through the file otherwise. Sizes are 64-bit.
#pragma once

#include <QFile>
#include <QString>

#include <memory>

class IDataReader;

class DLXChunkFile
{
public:
    // False when the file is missing or unreadable.
    bool open(const QString &path);
    // The reader over the whole file; valid while the file is open.
    IDataReader &reader() const { return *m_reader; }
    bool isMapped() const { return m_view != nullptr; }
    // Whether the open file is laid out as a geometry file whose body pool starts at the
    // offset: its mark, the sizes its header gives within the file, and the pool where the
    // header says the data starts. A file cut short, emptied or overwritten fails; what it
    // still holds may be read all the same.
    bool hasSoundLayout(qint64 bodyPoolOffset) const;

    static constexpr qint64 kHeaderSize = 36;

    ~DLXChunkFile();

private:
    QFile m_file;
    uchar *m_view = nullptr;
    std::unique_ptr<IDataReader> m_reader;
};
