/*
 * Takes the project's material tables once, at construction, and answers the material dialogs'
 * lookups from them. The lookups chain: a material id leads to its texture map, the map to the
 * texture, and the texture's image name joined to a folder chosen by the material's Editable flag
 * gives the picture file. Four tables are required and checked in the constructor; the element
 * type and EDO tables may be missing, so the code that searches them tests for that first.
 * Deleting a material changes the references in those two tables before its own records go.
 */
#include "DLXMaterialTables.h"

#include "DLXAppPaths.h"
#include "DLXProject.h"
#include "TVQFieldSchemas.h"
#include "TVQRecordList.h"
#include "TVQTableSchema.h"
#include "XKQException.h"
#include "XKQString.h"

#include <QDir>
#include <QSet>
#include <QVector>

#include <initializer_list>

namespace {

// A null project yields an empty table and so throws the same exception as a project that lacks
// the table.
TVQTable requiredMaterialTable(const DLXProject *project, const QString &name)
{
    const TVQTable table = project ? project->table(name) : TVQTable();
    if (table.isEmpty())
        throw XKQException(QStringLiteral("The project has no table %1").arg(name));
    return table;
}

// Appends the ids the records of the table hold in the fields that are not in 'seen' yet.
void collectMaterialIds(const TVQTable &table, std::initializer_list<const char *> fields,
                        QSet<quint64> &seen, QList<quint64> &ids)
{
    // ElementType and EDO are optional; an absent table adds no ids.
    if (table.isEmpty())
        return;
    // Read by place: a project has many EDOs.
    QVector<int> indexes;
    // The places are looked up once per table, and a field the table lacks is left out instead of
    // failing.
    for (const char *field : fields) {
        const int index = table.tableSchema().fieldSchemas().indexOf(QLatin1String(field));
        if (index >= 0)
            indexes << index;
    }
    for (int i = 0, count = table.recordCount(); i < count; ++i) {
        const TVQRecord record = table.record(i);
        // Ids come out record by record, with the fields in the given order: records holding (5,
        // 7) and (7, 9) append 5, 7, 9.
        for (const int index : qAsConst(indexes)) {
            const quint64 id = record.asUInt64At(index);
            if (!seen.contains(id)) {
                seen.insert(id);
                ids << id;
            }
        }
    }
}

} // namespace

// Members are initialised in the order the class declares them, so a null project throws at
// m_groups and never reaches the unchecked project-> calls for the two optional tables.
DLXMaterialTables::DLXMaterialTables(const DLXProject *project)
    : m_projectId(project ? project->projectId() : 0)
    , m_groups(requiredMaterialTable(project, QStringLiteral("MaterialGroup")))
    , m_materials(requiredMaterialTable(project, QStringLiteral("Material")))
    , m_textures(requiredMaterialTable(project, QStringLiteral("Texture")))
    , m_textureMaps(requiredMaterialTable(project, QStringLiteral("TextureMap")))
    , m_elementTypes(project->table(QStringLiteral("ElementType")))
    , m_edos(project->table(QStringLiteral("EDO")))
{}

TVQRecord DLXMaterialTables::material(quint64 materialId) const
{
    // 0 stands for no material and is answered without a search.
    return materialId == 0 ? TVQRecord()
                           : m_materials.locate(QStringLiteral("MaterialID"), materialId);
}

TVQRecord DLXMaterialTables::textureMapOf(quint64 materialId) const
{
    return materialId == 0 ? TVQRecord()
                           : m_textureMaps.locate(QStringLiteral("MaterialID"), materialId);
}

TVQRecord DLXMaterialTables::textureOf(quint64 materialId) const
{
    const TVQRecord map = textureMapOf(materialId);
    if (map.isEmpty())
        return TVQRecord();
    // A map that names no texture (0) gives an empty record, as a missing map does.
    const quint64 textureId = map.asUInt64(QStringLiteral("TextureID"));
    return textureId == 0 ? TVQRecord() : m_textures.locate(QStringLiteral("TextureID"), textureId);
}

QString DLXMaterialTables::pictureFolder(bool editable) const
{
    // Callers append the image name directly, so the folder has to end with a slash.
    return editable ? projectFolderPath(m_projectId)
                    : programFolderPath() + QStringLiteral("/Material/");
}

QString DLXMaterialTables::picturePath(const TVQRecord &material, const TVQRecord &texture) const
{
    if (material.isEmpty() || texture.isEmpty())
        return QString();
    return pictureFolder(material.asBoolean(QStringLiteral("Editable"))) +
           texture.asString(QStringLiteral("ImageName"));
}

QString DLXMaterialTables::texturePicturePath(const TVQRecord &texture) const
{
    if (texture.isEmpty())
        return QString();
    // Goes the way of textureOf() backwards, from the texture over its map to the owning material;
    // a missing link counts as not editable.
    const TVQRecord map = m_textureMaps.locate(QStringLiteral("TextureID"),
                                               texture.asUInt64(QStringLiteral("TextureID")));
    const TVQRecord owner =
        map.isEmpty() ? TVQRecord() : material(map.asUInt64(QStringLiteral("MaterialID")));
    const bool editable = !owner.isEmpty() && owner.asBoolean(QStringLiteral("Editable"));
    return pictureFolder(editable) + texture.asString(QStringLiteral("ImageName"));
}

QList<quint64> DLXMaterialTables::usedMaterialIds() const
{
    QList<quint64> ids;
    // Counting 0 as seen from the start keeps it out of the result. Both calls share the set, so a
    // material an element type names is not repeated for an EDO.
    QSet<quint64> seen{0};
    collectMaterialIds(m_elementTypes, {"SolidMaterialID", "TextureMaterialID"}, seen, ids);
    collectMaterialIds(m_edos, {"DefaultMaterialID"}, seen, ids);
    return ids;
}

// Only the name needs a listed group (above 1): a keyword finds a material of any group.
QList<TVQRecord> DLXMaterialTables::keywordMatches(const QString &text) const
{
    // The text is a quoted literal of the filter: "%" and "_" in it stay wildcards, a quote
    // stays a character.
    const QString pattern = quotedStr(QLatin1Char('%') + text + QLatin1Char('%'), '\'');
    // One arg() call fills both %1 places, and the percent signs inside the inserted pattern are
    // not expanded again.
    const TVQRecordList records = m_materials.selectRecords(
        QStringLiteral("(MaterialGroupID>1)and(Name like %1)or(KeyWord like %1)").arg(pattern));
    QList<TVQRecord> matches;
    for (int i = 0; i < records.count(); ++i)
        matches.append(records.record(i));
    return matches;
}

void DLXMaterialTables::deleteMaterial(quint64 materialId) const
{
    if (!m_elementTypes.isEmpty()) {
        const TVQRecordList types =
            m_elementTypes.selectRecords(QStringLiteral("TextureMaterialID = %1").arg(materialId));
        for (int i = 0; i < types.count(); ++i) {
            // A type with solid material 3 and texture material 8 shows 3 for both once 8 is
            // deleted.
            const TVQRecord type = types.record(i);
            type.setAsUInt64(QStringLiteral("TextureMaterialID"),
                             type.asUInt64(QStringLiteral("SolidMaterialID")));
        }
    }
    if (!m_edos.isEmpty()) {
        const TVQRecordList edos =
            m_edos.selectRecords(QStringLiteral("DefaultMaterialID = %1").arg(materialId));
        for (int i = 0; i < edos.count(); ++i)
            edos.record(i).setIsNull(QStringLiteral("DefaultMaterialID"), true);
    }
    // Looked up only after the repair above, so references to an id whose record is already gone
    // are cleared too.
    const TVQRecord record = material(materialId);
    if (record.isEmpty())
        return;
    const int type = record.asInteger(QStringLiteral("MaterialType"));
    if (type == 2) {
        // Both records are fetched before either is deleted: textureOf() finds the texture through
        // the map, so with the map gone it would return an empty record and the texture would stay
        // behind.
        const TVQRecord map = textureMapOf(materialId);
        const TVQRecord texture = textureOf(materialId);
        if (!map.isEmpty())
            m_textureMaps.deleteRecord(map);
        if (!texture.isEmpty())
            m_textures.deleteRecord(texture);
    } else if (type != 1) {
        return;
    }
    m_materials.deleteRecord(record);
}
