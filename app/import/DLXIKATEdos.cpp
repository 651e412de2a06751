// The package's EDOs: their places in the geometry file, EDO and axis EDO records on the mapped
// floors, the element types of each floor, the specialties of the revision and the links of
// EDOs to their elements.
#include "DLXIKATFileProcessor.h"

#include "DLXIKATGeometryFile.h"
#include "DLXPackageRows.h"
#include "DLXProject.h"
#include "DLXRecordFieldIndexes.h"
#include "IDLXBizObserver.h"
#include "TVQRecord.h"

#include <set>
#include <utility>

namespace {

// The fields of an EDO record the import sets, in the order of kEdoFieldNames.
enum EdoField {
    // The enumerators serve as positions in kEdoFieldNames, from 0 for "EDOID" to 11 for
    // "BodyNum". A new field must go in at the same place in both lists, or values land in the
    // wrong fields.
    EdoId,
    EdoParentId,
    EdoElementId,
    EdoElementTypeId,
    EdoChunkId,
    EdoFloorId,
    EdoKey,
    EdoName,
    EdoSolidColor,
    EdoTextureId,
    EdoBodyInfoOffset,
    EdoBodyNum
};
const char *const kEdoFieldNames[] = {"EDOID",      "ParentID",  "ElementID",      "ElementTypeID",
                                      "ChunkID",    "FloorID",   "DLXKey",         "Name",
                                      "SolidColor", "TextureID", "BodyInfoOffset", "BodyNum"};

QStringList edoFieldNames()
{
    QStringList names;
    for (const char *name : kEdoFieldNames)
        names << QLatin1String(name);
    return names;
}

bool isAxisElementType(int elementTypeId)
{
    // EDOs of these two types are written to the AxisEdo table with their text, all others to the
    // EDO table.
    return elementTypeId == 1074 || elementTypeId == 1075;
}

// The element type's colour with its transparency as the alpha byte.
int edoSolidColor(const TVQRecord &elementType)
{
    // The transparency is scaled as a percentage and the fraction cut off: 50 gives 127.5, stored
    // as 127.
    const int alpha = int(elementType.asInteger(QStringLiteral("Transparency")) * 2.55) & 0xff;
    // The shift is done on an unsigned value, since an alpha of 128 or more would reach the sign
    // bit of an int. Alpha 127 over the colour 0x102030 gives 0x7F102030.
    return int(quint32(elementType.asInteger(QStringLiteral("SolidColor"))) | quint32(alpha) << 24);
}

} // namespace

// Needs m_floorMap to be complete, because the floors are mapped in the geometry before its EDOs
// are read. The entries it collects by EDO id give importEdos the body count and the place of the
// body list.
void DLXIKATFileProcessor::readGeometryEntries()
{
    for (auto it = m_floorMap.cbegin(); it != m_floorMap.cend(); ++it)
        m_geometry->mapFloor(it.key(), it.value());
    // The geometry's EDOs are counted from a bar standing at 0: the seek before the first may take
    // a while on a large file.
    announceStep(5, m_geometryEdoCount, ZeroStep::AfterReset);
    if (!m_geometry->seekToEdos())
        failInPackage(tr("prepare to read edo error"));
    // A negative count is taken as 0 here, as the cast would turn it into a huge size. The loop
    // below then does not run either.
    m_geometryEntries.reserve(size_t(std::max(m_geometryEdoCount, 0)));
    for (int i = 0; i < m_geometryEdoCount; ++i) {
        quint64 edoId = 0;
        GeometryEntry entry;
        // The records are read one after another from where seekToEdos left off, so a failed read
        // ends the phase instead of skipping an entry.
        if (!m_geometry->readEdo(&edoId, &entry.bodyCount, &entry.bodyInfoOffset))
            failInPackage(tr("read edo error"));
        m_geometryEntries[edoId] = entry;
        m_observer->step(i + 1);
    }
}

// Joins each package EDO with its mapped floor, its geometry entry and the style of its type, and
// writes it as an axis or an ordinary EDO. What it notes in m_edoTypes decides which EDOs the
// linking, property and quantity phases accept, so it has to run before them.
void DLXIKATFileProcessor::importEdos()
{
    const DLXPackageIterator rows(m_package, IR_EDO);
    announceStep(6, rows.rowCount());
    const TVQTable edos = projectTable("EDO");
    const TVQTable axes = projectTable("AxisEdo");
    const TVQTable types = projectTable("ElementType");
    // The first element of each EDO, for the axis data of axis EDOs.
    std::unordered_map<quint64, quint64> elementOfEdo;
    // emplace leaves an existing entry alone: of the pairs (7, 3) and (9, 3), EDO 3 keeps element
    // 7.
    for (const auto &[elementId, edoId] : m_elementEdoPairs)
        elementOfEdo.emplace(edoId, elementId);
    // Colour and texture by element type; an unknown type is noted with no style.
    struct TypeStyle
    {
        bool known = false;
        int solidColor = 0;
        quint64 textureId = 0;
    };
    std::unordered_map<int, TypeStyle> styles;
    // Each type is looked up in the table once, and an unknown one is remembered too, so it is not
    // searched for again. The returned reference stays valid when more styles are added, as an
    // unordered_map does not move its elements.
    const auto styleOf = [&](int typeId) -> const TypeStyle & {
        const auto found = styles.find(typeId);
        if (found != styles.end())
            return found->second;
        TypeStyle style;
        if (const TVQRecord elementType = types.locate(QStringLiteral("ElementTypeID"), typeId)) {
            style = {true, edoSolidColor(elementType),
                     elementType.asUInt64(QStringLiteral("TextureID"))};
        }
        return styles.emplace(typeId, style).first->second;
    };
    const DLXGeoAxisText axisTexts = m_geometry->axisTexts(m_bodyPoolOffset);
    m_edoTypes.reserve(size_t(std::max(rows.rowCount(), 0)));
    DLXRecordFieldIndexes edoFields(edoFieldNames());
    uint64_t id = 0, floorId = 0, parentId = 0;
    const char16_t *name = nullptr, *modelKey = nullptr;
    int32_t type = 0;
    int handled = 0;
    int result;
    while ((result = irGetEDO(rows.get(), &id, &name, &modelKey, &type, &floorId, &parentId,
                              nullptr)) == IR_ROW) {
        const auto floor = m_floorMap.constFind(floorId);
        // An EDO on a floor that is not mapped is dropped before it reaches m_edoTypes, so its
        // properties, quantities and element link are passed over as well.
        if (floor == m_floorMap.cend())
            continue;
        const auto geometry = m_geometryEntries.find(id);
        const bool hasGeometry = geometry != m_geometryEntries.end();
        if (isAxisElementType(type)) {
            // An axis EDO without a body has no text to read. It is skipped entirely and not noted
            // as imported.
            if (!hasGeometry || geometry->second.bodyCount == 0)
                continue;
            const TVQRecord record = axes.newRecord();
            record.setAsUInt64(QStringLiteral("EDOID"), id);
            record.setAsUInt64(QStringLiteral("FloorID"), *floor);
            record.setAsInteger(QStringLiteral("ElementTypeID"), type);
            // Integer division: both axis types, 1074 and 1075, give specialty 1.
            record.setAsUInt64(QStringLiteral("SpecialtyID"), quint64(type / 1000));
            record.setAsString(QStringLiteral("Name"), packageText(name));
            record.setAsUInt64(QStringLiteral("ChunkID"), m_revisionId);
            bool hasRawId = false;
            const QString rawId = extensionValue(id, QStringLiteral("VOXAID"), &hasRawId);
            // toULongLong gives 0 for text that is not a number.
            if (hasRawId)
                record.setAsUInt64(QStringLiteral("AxisRawID"), rawId.toULongLong());
            const QString text = axisTexts.textAt(geometry->second.bodyInfoOffset);
            QString content = text;
            const auto element = elementOfEdo.find(id);
            if (element != elementOfEdo.end()) {
                bool hasAxisData = false;
                const QString axisData =
                    extensionValue(element->second, QStringLiteral("AxisData"), &hasAxisData);
                // The axis data of the EDO's first element goes in front of the text, with the
                // separator between them. Without axis data the content is the text alone and has
                // no separator.
                if (hasAxisData)
                    content = axisData + QStringLiteral("<*&*>") + text;
            }
            record.setAsText(QStringLiteral("Content"), content);
            axes.appendRecord(record);
        } else {
            // The record starts with ElementID 0, and linkEdosToElements fills it in later. An EDO
            // without a geometry entry is still written, with body offset and body count 0.
            const TVQRecord record = edos.newRecord();
            const auto set = [&](EdoField field, const QVariant &value) {
                edoFields.set(record, field, value);
            };
            set(EdoId, quint64(id));
            set(EdoParentId, quint64(parentId));
            set(EdoElementId, quint64(0));
            set(EdoElementTypeId, int(type));
            set(EdoChunkId, m_revisionId);
            set(EdoFloorId, *floor);
            set(EdoKey, packageText(modelKey));
            set(EdoName, packageText(name));
            const TypeStyle &style = styleOf(type);
            // For an element type the project does not know, colour and texture are left unset.
            if (style.known) {
                set(EdoSolidColor, style.solidColor);
                set(EdoTextureId, style.textureId);
            }
            set(EdoBodyInfoOffset, hasGeometry ? geometry->second.bodyInfoOffset : quint64(0));
            set(EdoBodyNum, hasGeometry ? geometry->second.bodyCount : 0);
            // Only EDOs without a parent add their type to the floor's list; children and axis
            // EDOs do not.
            if (parentId == 0)
                m_floorTypes[*floor].insert(type);
            edos.appendRecord(record);
        }
        // Unlike the floor's types, this set takes in axis EDOs and children too, so their
        // specialties are also listed for the revision.
        m_importedTypes.insert(type);
        m_edoTypes[id] = type;
        m_observer->step(++handled); // skipped rows take no step
    }
    failOnReadError(result);
    writeFloorTypesAndSpecialties();
}

void DLXIKATFileProcessor::writeFloorTypesAndSpecialties()
{
    const TVQTable floorTypes = projectTable("FloorElementType");
    // A floor that another model file already gives a type lists it once: the removal of a
    // model file, and the undoing of a failed import, keeps a floor's type rows while any EDO
    // left there has the type, so a second row would stay behind.
    std::set<std::pair<quint64, int>> listed;
    // With no types collected the existing rows are not read at all.
    for (int i = 0; !m_floorTypes.empty() && i < floorTypes.recordCount(); ++i) {
        const TVQRecord row = floorTypes.record(i);
        listed.emplace(row.asUInt64(QStringLiteral("FloorID")),
                       row.asInteger(QStringLiteral("ElementTypeID")));
    }
    for (const auto &[floorId, types] : m_floorTypes) {
        for (const int type : types) {
            // The insertion is also the test: it fails for a pair already in the table as well as
            // for one just added.
            if (!listed.emplace(floorId, type).second)
                continue;
            const TVQRecord record = floorTypes.newRecord();
            record.setAsUInt64(QStringLiteral("FloorID"), floorId);
            record.setAsInteger(QStringLiteral("ElementTypeID"), type);
            floorTypes.appendRecord(record);
        }
    }
    const TVQTable specialties = projectTable("ModelFileSpecialty");
    for (const int type : m_importedTypes) {
        quint64 specialty = 0;
        specialtyOfElementType(type, specialty);
        const QString filter = QStringLiteral("(ModelFileRevisionID = %1) AND (SpecialtyID = %2)")
                                   .arg(m_revisionId)
                                   .arg(specialty);
        // The table is searched anew for each type, after the rows appended for earlier ones, so
        // several types of one specialty give a single row.
        if (!specialties.findFirst(filter)) {
            const TVQRecord record = specialties.newRecord();
            record.setAsUInt64(QStringLiteral("ModelFileRevisionID"), m_revisionId);
            record.setAsUInt64(QStringLiteral("SpecialtyID"), specialty);
            specialties.appendRecord(record);
        }
    }
}

// Runs after importEdos, which creates the EDO records and fills m_edoTypes. The pairs are used up
// here, so whatever else needs them, such as the axis data in importEdos, must come earlier.
void DLXIKATFileProcessor::linkEdosToElements()
{
    announceStep(7, int(m_elementEdoPairs.size()));
    const TVQTable edos = projectTable("EDO");
    int linked = 0;
    for (const auto &[elementId, edoId] : m_elementEdoPairs) {
        // Pairs that name an EDO left out of the import are passed over without a table lookup.
        if (!m_edoTypes.count(edoId))
            continue;
        // Axis EDOs pass the test above, but their records are in AxisEdo, so a pair without a
        // record in this table is passed over and takes no step.
        if (const TVQRecord record = edos.recordByUniqueId(edoId)) {
            record.setAsUInt64(QStringLiteral("ElementID"), elementId);
            m_observer->step(++linked);
        }
    }
    m_elementEdoPairs.clear();
    // clear() alone keeps the capacity; this asks for the memory to be given back before the later
    // phases.
    m_elementEdoPairs.shrink_to_fit();
}
