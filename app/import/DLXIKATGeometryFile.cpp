/*
 * Keeps two accesses to one package file: the handle from irGeoOpenFile, through which the
 * summary, floor map and EDO entries go, and a QFile on the same path that is opened only once
 * axisTexts() is called. open() comes first, and seekToEdos() precedes the run of readEdo() calls.
 * close() gives up both and also runs from the destructor, where its result is lost.
 */
#include "DLXIKATGeometryFile.h"

#include "DLXFailurePoints.h"
#include "DLXPackageRows.h"

DLXIKATGeometryFile::~DLXIKATGeometryFile()
{
    close();
}

bool DLXIKATGeometryFile::open(const QString &path)
{
    m_handle = irGeoOpenFile(packagePathText(path).c_str());
    m_file.setFileName(path);
    return m_handle != nullptr;
}

bool DLXIKATGeometryFile::readSummary(int *edoCount, qint64 *bodyPoolOffset) const
{
    int32_t version = 0, count = 0, bodyCount = 0, floorCount = 0;
    int64_t sectionSize = 0, dataSize = 0, sectionStart = 0, dataStart = 0;
    if (!irGeoGetSummaryInfo(m_handle, &version, &count, &sectionSize, &bodyCount, &dataSize,
                             &floorCount, &sectionStart, &dataStart))
        return false;
    *edoCount = count;
    *bodyPoolOffset = dataStart;
    return true;
}

bool DLXIKATGeometryFile::mapFloor(quint64 fileFloorId, quint64 projectFloorId) const
{
    return irGeoSetMapFileFloor2ProjectFloor(m_handle, fileFloorId, projectFloorId);
}

bool DLXIKATGeometryFile::seekToEdos() const
{
    return irGeoSeekToReadEDO(m_handle);
}

bool DLXIKATGeometryFile::readEdo(quint64 *edoId, int *bodyCount, quint64 *bodyInfoOffset) const
{
    uint64_t id = 0, parent = 0, floor = 0, position = 0;
    int32_t type = 0;
    uint32_t instances = 0;
    if (!irGeoReadEDO(m_handle, &id, &parent, &type, &floor, &instances, &position))
        return false;
    *edoId = id;
    *bodyCount = int(instances);
    *bodyInfoOffset = position;
    return true;
}

// Opens and maps the file on the first call; later calls reuse the view or, if mapping failed, go
// on reading through m_file.
DLXGeoAxisText DLXIKATGeometryFile::axisTexts(qint64 bodyPoolOffset)
{
    if (!m_file.isOpen() && m_file.open(QIODevice::ReadOnly) && m_file.size() > 0) {
        bool mappable = true;
        fiu_do_on("loftwise/import/geometry-map", mappable = false);
        if (mappable)
            m_bytes = m_file.map(0, m_file.size());
    }
    if (m_bytes)
        return DLXGeoAxisText(m_bytes, m_file.size(), bodyPoolOffset);
    // Without a view the texts are read from the file where they lie.
    return DLXGeoAxisText(m_file.isOpen() ? &m_file : nullptr, m_file.size(), bodyPoolOffset);
}

bool DLXIKATGeometryFile::close()
{
    // The view goes before the file is closed, and both pointers are cleared, so the destructor's
    // close() after an explicit one does nothing more and returns true.
    if (m_bytes) {
        m_file.unmap(m_bytes);
        m_bytes = nullptr;
    }
    m_file.close();
    if (!m_handle)
        return true;
    const bool written = irGeoCloseFile(m_handle);
    m_handle = nullptr;
    return written;
}
