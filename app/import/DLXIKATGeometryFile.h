// The package geometry file while a package is imported: its summary, its EDO entries, its floor
// table remapped to project floors (written back on close) and its bytes for the axis texts: a
// read-only view of the file, or reads of the open file where it cannot be mapped.
#pragma once

#include "DLXGeoAxisText.h"

#include <iKAT.h>

#include <QFile>
#include <QString>

class DLXIKATGeometryFile
{
public:
    DLXIKATGeometryFile() = default;
    ~DLXIKATGeometryFile();
    DLXIKATGeometryFile(const DLXIKATGeometryFile &) = delete;
    DLXIKATGeometryFile &operator=(const DLXIKATGeometryFile &) = delete;

    bool open(const QString &path);
    // The EDO count and the offset of the body pool (the header and the EDO section before it).
    bool readSummary(int *edoCount, qint64 *bodyPoolOffset) const;
    bool mapFloor(quint64 fileFloorId, quint64 projectFloorId) const;
    bool seekToEdos() const;
    bool readEdo(quint64 *edoId, int *bodyCount, quint64 *bodyInfoOffset) const;
    // The bytes as they are on disk now, mapped or else read from the file; empty texts when the
    // file cannot be opened.
    DLXGeoAxisText axisTexts(qint64 bodyPoolOffset);
    // Writes the remapped floor table back; false when that failed.
    bool close();

private:
    IRGeoFile *m_handle = nullptr;
    QFile m_file;
    uchar *m_bytes = nullptr;
};
