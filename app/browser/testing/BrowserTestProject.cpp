/*
 * Fills the tables of a small project record by record, so that tests can choose every id and
 * name. New records are filled and then appended; those the base class makes are located by id and
 * completed. Two values carry over between calls: the first model file's id, which finish() gives
 * to the written chunk's revision, and the current chunk id, which addBoxEdo stamps on its
 * records. Model files therefore come before finish(), and an element type before the EDOs whose
 * elements take their specialty from it.
 */
#include "BrowserTestProject.h"

#include "DLXProject.h"
#include "TVQRecordList.h"
#include "TVQTable.h"

namespace browsertest {

BrowserTestProject::BrowserTestProject(quint64 projectId)
    : ViewerTestProject(projectId)
{
    // The template's specialties would stand beside the ones a test adds.
    table("Specialty").clear();
}

// The result works on the project's own table and not on a copy: callers append through a
// temporary and find the record again in the next call.
TVQTable BrowserTestProject::table(const char *name) const
{
    return project()->table(QLatin1String(name));
}

void BrowserTestProject::addModelFile(quint64 modelFileId, const QString &fileName,
                                      std::initializer_list<quint64> buildings)
{
    // Only the first call sets it, since 0 stands for none yet. A model file with the id 0 would
    // not be remembered.
    if (m_firstModelFile == 0)
        m_firstModelFile = modelFileId;
    TVQRecord file = table("ModelFile").newRecord();
    file.setAsUInt64(QStringLiteral("ModelFileID"), modelFileId);
    file.setAsString(QStringLiteral("FileName"), fileName);
    file.setAsString(QStringLiteral("Name"), fileName);
    table("ModelFile").appendRecord(file);
    // One link for each id in the list, with no check: an id given twice makes two links, and the
    // building itself may be added later.
    for (const quint64 building : buildings) {
        TVQRecord link = table("ModelFileBuilding").newRecord();
        link.setAsUInt64(QStringLiteral("ModelFileID"), modelFileId);
        link.setAsUInt64(QStringLiteral("BuildingID"), building);
        table("ModelFileBuilding").appendRecord(link);
    }
}

void BrowserTestProject::addRevision(quint64 modelFileId, quint64 revisionId,
                                     std::initializer_list<quint64> floors)
{
    const QString ofModelFile = QStringLiteral("ModelFileID = %1").arg(modelFileId);
    TVQRecord revision = table("ModelFileRevision").newRecord();
    revision.setAsUInt64(QStringLiteral("ModelFileRevisionID"), revisionId);
    revision.setAsUInt64(QStringLiteral("ModelFileID"), modelFileId);
    // Counted before the new record is appended. The first model file gets its revision 1 in
    // finish(), so a call for it after that counts 1 and numbers the new one 2.
    revision.setAsInteger(QStringLiteral("Revision"),
                          table("ModelFileRevision").selectRecords(ofModelFile).count() + 1);
    table("ModelFileRevision").appendRecord(revision);
    for (const quint64 floor : floors) {
        TVQRecord link = table("ModelFileFloor").newRecord();
        // Revision 7 on floor 12 gives 712. The ids stay apart while floor ids are below 100:
        // floor 112 of revision 7 would give 812, the same as floor 12 of revision 8.
        link.setAsUInt64(QStringLiteral("ModelFileFloorID"), revisionId * 100 + floor);
        link.setAsUInt64(QStringLiteral("ModelFileRevisionID"), revisionId);
        link.setAsUInt64(QStringLiteral("FloorID"), floor);
        table("ModelFileFloor").appendRecord(link);
    }
    // From here on addBoxEdo marks its EDOs and elements with this revision instead of the
    // geometry chunk.
    m_edoChunk = revisionId;
}

void BrowserTestProject::finish()
{
    // The chunk is written first, and its revision record is then located by the chunk id and tied
    // to the first model file.
    writeChunk();
    const TVQRecord revision =
        table("ModelFileRevision").locate(QStringLiteral("ModelFileRevisionID"), kChunkId);
    revision.setAsUInt64(QStringLiteral("ModelFileID"), m_firstModelFile);
    revision.setAsInteger(QStringLiteral("Revision"), 1);
}

void BrowserTestProject::addNamedBuilding(quint64 buildingId, const QString &name)
{
    // The base class makes the record, which must exist before it can be located and named.
    addBuilding(buildingId);
    table("Building")
        .locate(QStringLiteral("BuildingID"), buildingId)
        .setAsString(QStringLiteral("Name"), name);
}

void BrowserTestProject::addNamedFloor(quint64 floorId, quint64 buildingId, const QString &name)
{
    addFloor(floorId, buildingId);
    const TVQRecord floor = table("Floor").locate(QStringLiteral("FloorID"), floorId);
    floor.setAsString(QStringLiteral("Name"), name);
    // Odd ids get type 1 and even ids type 3, so floors 5 and 6 differ in type. The order number
    // is the id, so floors sort by id whatever order they were added in.
    floor.setAsInteger(QStringLiteral("FloorType"), floorId % 2 ? 1 : 3);
    floor.setAsInteger(QStringLiteral("OrderNo"), int(floorId));
    floor.setAsFloat(QStringLiteral("Height"), 3.0);
}

void BrowserTestProject::addSpecialty(quint64 specialtyId, const QString &name)
{
    TVQRecord specialty = table("Specialty").newRecord();
    specialty.setAsUInt64(QStringLiteral("SpecialtyID"), specialtyId);
    specialty.setAsString(QStringLiteral("Name"), name);
    // The first two letters in capitals: "Structure" gives "ST". A shorter name is used whole, and
    // names that begin alike share a code.
    specialty.setAsString(QStringLiteral("Code"), name.left(2).toUpper());
    table("Specialty").appendRecord(specialty);
}

// Puts the type on no floor by itself; that takes a call of listOnFloor for each floor.
void BrowserTestProject::addNamedElementType(int elementTypeId, quint64 specialtyId,
                                             const QString &name)
{
    addElementType(elementTypeId, 0x3070b0, 0x000000);
    const TVQRecord type =
        table("ElementType").locate(QStringLiteral("ElementTypeID"), elementTypeId);
    type.setAsUInt64(QStringLiteral("SpecialtyID"), specialtyId);
    type.setAsString(QStringLiteral("Name"), name);
    type.setAsString(QStringLiteral("Code"), name.toUpper());
}

// Neither the floor nor the type is looked up and repeats are not filtered, so a test can list a
// type twice or list one that has no record.
void BrowserTestProject::listOnFloor(quint64 floorId, int elementTypeId)
{
    TVQRecord link = table("FloorElementType").newRecord();
    link.setAsUInt64(QStringLiteral("FloorID"), floorId);
    link.setAsInteger(QStringLiteral("ElementTypeID"), elementTypeId);
    table("FloorElementType").appendRecord(link);
}

TVQRecord BrowserTestProject::addBoxEdo(quint64 edoId, quint64 floorId, int elementTypeId,
                                        const QString &elementName, quint64 parentId)
{
    // The corner is built into the box's own coordinates, so the EDO below is placed with a zero
    // translation. Moving it there as well would shift the box twice.
    const qint64 body =
        addBody(viewertest::boxBlob(m_nextCorner, m_nextCorner + vmk::CVec3(800, 800, 3000)));
    // The boxes are 800 wide and start 1000 apart, which leaves a gap of 200: the first spans 0 to
    // 800 in x, the second 1000 to 1800.
    m_nextCorner = m_nextCorner + vmk::CVec3(1000, 0, 0);
    TVQRecord edo = addEdo(edoId, floorId, elementTypeId,
                           {{body, datatest::translation(0, 0, 0)}}, parentId);
    edo.setAsUInt64(QStringLiteral("ParentID"), parentId); // as the import writes it, 0 included
    edo.setAsString(QStringLiteral("Name"), QStringLiteral("EDO %1").arg(edoId));
    edo.setAsString(QStringLiteral("DLXKey"), QStringLiteral("key-%1").arg(edoId));
    edo.setAsUInt64(QStringLiteral("ChunkID"), m_edoChunk);
    // Without a name the EDO belongs to no element: the id is overwritten with 0, and no element,
    // floor link or property is written.
    if (elementName.isEmpty()) {
        edo.setAsUInt64(QStringLiteral("ElementID"), 0);
        return edo;
    }
    // The element takes the id that addEdo has already put in the EDO, so the two records match.
    const quint64 elementId = edo.asUInt64(QStringLiteral("ElementID"));
    TVQRecord element = table("Element").newRecord();
    element.setAsUInt64(QStringLiteral("ElementID"), elementId);
    element.setAsString(QStringLiteral("Name"), elementName);
    element.setAsString(QStringLiteral("DLXKey"), QStringLiteral("element-%1").arg(elementId));
    element.setAsInteger(QStringLiteral("ElementTypeID"), elementTypeId);
    element.setAsUInt64(QStringLiteral("ChunkID"), m_edoChunk);
    const TVQRecord type = table("ElementType").locate(QStringLiteral("ElementTypeID"), elementTypeId);
    // A type that has no record gives specialty 0 instead of stopping the setup.
    element.setAsUInt64(QStringLiteral("SpecialtyID"),
                        type.isEmpty() ? 0 : type.asUInt64(QStringLiteral("SpecialtyID")));
    table("Element").appendRecord(element);
    TVQRecord onFloor = table("FloorElement").newRecord();
    onFloor.setAsUInt64(QStringLiteral("FloorID"), floorId);
    onFloor.setAsUInt64(QStringLiteral("ElementID"), elementId);
    table("FloorElement").appendRecord(onFloor);
    // One property for each named element, with the element's name as its value, so a test can
    // tell whose property it is reading.
    TVQRecord prop = table("ElementProp").newRecord();
    prop.setAsUInt64(QStringLiteral("ElementID"), elementId);
    prop.setAsString(QStringLiteral("Name"), QStringLiteral("Mark"));
    prop.setAsString(QStringLiteral("DisplayName"), QStringLiteral("Mark"));
    prop.setAsString(QStringLiteral("Value"), elementName);
    prop.setAsInteger(QStringLiteral("OrderNo"), 1);
    table("ElementProp").appendRecord(prop);
    return edo;
}

} // namespace browsertest
