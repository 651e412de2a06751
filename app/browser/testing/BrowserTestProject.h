// A project made in code for the model browser's tests and benchmarks: model files with their
// buildings, floors, specialties, element types and EDOs (boxes in one geometry chunk, the first
// model file's revision), named so that the trees' texts can be checked. Further revisions
// hold records only.
#pragma once

#include "ViewerTestProject.h"

#include <QString>

namespace browsertest {

class BrowserTestProject : public viewertest::ViewerTestProject
{
public:
    explicit BrowserTestProject(quint64 projectId);

    void addModelFile(quint64 modelFileId, const QString &fileName,
                      std::initializer_list<quint64> buildings);
    void addNamedBuilding(quint64 buildingId, const QString &name);
    void addNamedFloor(quint64 floorId, quint64 buildingId, const QString &name);
    void addSpecialty(quint64 specialtyId, const QString &name);
    // An element type of the specialty, named, listed on the floors given.
    void addNamedElementType(int elementTypeId, quint64 specialtyId, const QString &name);
    void listOnFloor(quint64 floorId, int elementTypeId);
    // An EDO with a box body (800 x 800 x 3000 mm, its lowest corner where the previous box's is
    // plus 1000 mm in x); with elementName it belongs to an element of that name.
    TVQRecord addBoxEdo(quint64 edoId, quint64 floorId, int elementTypeId,
                        const QString &elementName = QString(), quint64 parentId = 0);
    // Where the next box's lowest corner goes.
    void setNextBoxCorner(const vmk::CVec3 &corner) { m_nextCorner = corner; }
    // The next revision of a model file, on those floors; the EDOs and elements added from now
    // on are its own.
    void addRevision(quint64 modelFileId, quint64 revisionId, std::initializer_list<quint64> floors);
    // Writes the chunk file and makes it the first model file's revision (call once, after the
    // EDOs).
    void finish();

private:
    TVQTable table(const char *name) const;
    vmk::CVec3 m_nextCorner{0, 0, 0};
    quint64 m_firstModelFile = 0;
    quint64 m_edoChunk = kChunkId;
};

} // namespace browsertest
