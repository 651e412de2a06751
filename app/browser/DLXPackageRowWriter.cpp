/*
 * Copies project records into the tables of an open package database. A writer prepares its
 * statement, walks the ids it was given, finds each id's record in a project table and binds the
 * record's fields as one row. Failures travel from DLXPreparedInsert through the nested Insert
 * into m_lastError, which a later success does not clear, so the text means something only after a
 * writer has answered false. No transaction is opened here: rows inserted before a failure are
 * left for the caller to keep or roll back.
 */
#include "DLXPackageRowWriter.h"

#include "DLXPreparedInsert.h"
#include "DLXProject.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <QHash>
#include <QVariant>
#include <QVector>

namespace {

// A null variant, which Qt binds as SQL NULL. It also fills id columns such as [p_id] and
// [source_file_id], where a 0 would read as a real id.
QVariant nullValue()
{
    return QVariant(QVariant::String);
}

} // namespace

// The writer's prepared insert: its first failure becomes the writer's last error.
class DLXPackageRowWriter::Insert
{
public:
    // The error is taken over right after preparing, so a statement that cannot be prepared is
    // reported even when no row follows.
    Insert(DLXPackageRowWriter &writer, const QString &statement)
        : m_writer(writer)
        , m_insert(writer.m_db, statement)
    {
        keepError();
    }
    bool ok() const { return m_insert.ok(); }
    bool insert(const QVariantList &values)
    {
        const bool inserted = m_insert.insert(values);
        keepError();
        return inserted;
    }

private:
    // Copies the text only on failure. Calling it again after a refused row is harmless, because
    // the prepared insert still holds the text of its first failure.
    void keepError()
    {
        if (!m_insert.ok())
            m_writer.m_lastError = m_insert.lastError();
    }

    DLXPackageRowWriter &m_writer;
    DLXPreparedInsert m_insert;
};

// The project may be null: its tables then read as empty and the writers that look up records add
// no rows, while writeFiles and writeFileFloorTrades still work, since they use only their
// arguments. The database object is a handle that shares the caller's connection.
DLXPackageRowWriter::DLXPackageRowWriter(const DLXProject *project, const QSqlDatabase &db)
    : m_project(project)
    , m_db(db)
{}

namespace {

TVQTable projectTable(const DLXProject *project, const char *name)
{
    return project ? project->table(QLatin1String(name)) : TVQTable();
}

// An empty table gives an empty record without being searched, so callers have a single case to
// test for a missing id.
TVQRecord recordOf(const TVQTable &table, const char *idField, const QVariant &id)
{
    return table.isEmpty() ? TVQRecord() : table.locate(QLatin1String(idField), id);
}

} // namespace

// Every chunk gets the same project name. The loop ignores the result of each insert because a
// failed one makes the prepared insert refuse the rest, and ok() at the end still tells of it.
// With no chunks the answer depends on the preparation alone.
bool DLXPackageRowWriter::writeFiles(const QSet<quint64> &chunks, const QString &projectName)
{
    Insert files(*this, QStringLiteral("INSERT INTO [file] ([id], [name]) VALUES (?, ?)"));
    for (const quint64 chunk : chunks)
        files.insert({qint64(chunk), projectName});
    return files.ok();
}

bool DLXPackageRowWriter::writeFloorGroups(const QSet<quint64> &buildings)
{
    Insert groups(*this, QStringLiteral("INSERT INTO [floor_group] ([id], [name], [p_id], "
                                        "[source_file_id]) VALUES (?, ?, ?, ?)"));
    const TVQTable table = projectTable(m_project, "Building");
    for (const quint64 id : buildings) {
        const TVQRecord building = recordOf(table, "BuildingID", id);
        // The order of the test matters: an id without a record skips the insert and the loop goes
        // on, and only a failed insert breaks out.
        if (!building.isEmpty() &&
            !groups.insert(
                {qint64(id), building.asString(QStringLiteral("Name")), nullValue(), nullValue()}))
            break;
    }
    return groups.ok();
}

bool DLXPackageRowWriter::writeFloors(const QSet<quint64> &floors)
{
    Insert rows(*this, QStringLiteral("INSERT INTO [floor] ([id], [group_id], [name], [arch_elev], "
                                      "[struct_elev], [height], [is_first], [floor_index], "
                                      "[source_file_id]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const TVQTable table = projectTable(m_project, "Floor");
    for (const quint64 id : floors) {
        const TVQRecord floor = recordOf(table, "FloorID", id);
        // [group_id] takes the BuildingID, the same number writeFloorGroups uses as
        // [floor_group].[id], so the two tables join on it. [is_first] is true for FloorType 1
        // alone; 0 or 2 gives false.
        if (!floor.isEmpty() &&
            !rows.insert({qint64(id), qint64(floor.asUInt64(QStringLiteral("BuildingID"))),
                          floor.asString(QStringLiteral("Name")),
                          floor.asFloat(QStringLiteral("BuildingElevation")),
                          floor.asFloat(QStringLiteral("StructureElevation")),
                          floor.asFloat(QStringLiteral("Height")),
                          floor.asInteger(QStringLiteral("FloorType")) == 1,
                          floor.asInteger(QStringLiteral("OrderNo")), nullValue()}))
            break;
    }
    return rows.ok();
}

// The Code field goes to [name] and the Name field to [display_name]; writeElementTypes follows
// the same pattern.
bool DLXPackageRowWriter::writeTrades(const QSet<quint64> &specialties)
{
    Insert trades(
        *this,
        QStringLiteral("INSERT INTO [trade] ([id], [name], [display_name]) VALUES (?, ?, ?)"));
    const TVQTable table = projectTable(m_project, "Specialty");
    for (const quint64 id : specialties) {
        const TVQRecord specialty = recordOf(table, "SpecialtyID", id);
        if (!specialty.isEmpty() &&
            !trades.insert({qint64(id), specialty.asString(QStringLiteral("Code")),
                            specialty.asString(QStringLiteral("Name"))}))
            break;
    }
    return trades.ok();
}

bool DLXPackageRowWriter::writeElementTypes(const QSet<quint64> &elementTypes)
{
    Insert rows(*this, QStringLiteral("INSERT INTO [element_type] ([id], [trade_id], [name], "
                                      "[display_name], [category]) VALUES (?, ?, ?, ?, ?)"));
    const TVQTable types = projectTable(m_project, "ElementType");
    for (const quint64 id : elementTypes) {
        // The id is narrowed to int for the search, so one widened from a negative number still
        // finds its record: 18446744073709551611 is looked up as -5, and the row is also written
        // with id -5.
        const TVQRecord type = recordOf(types, "ElementTypeID", int(id));
        if (type.isEmpty())
            continue;
        const quint64 parentId = type.asUInt64(QStringLiteral("PID"));
        // PID refers to the parent's ID field, not to its ElementTypeID, hence the different
        // search field. A PID of 0, or one that matches no record, leaves [category] null.
        const TVQRecord parent = parentId == 0 ? TVQRecord() : recordOf(types, "ID", parentId);
        if (!rows.insert({qint64(id), qint64(type.asUInt64(QStringLiteral("SpecialtyID"))),
                          type.asString(QStringLiteral("Code")),
                          type.asString(QStringLiteral("Name")),
                          parent.isEmpty() ? nullValue()
                                           : QVariant(parent.asString(QStringLiteral("Name")))}))
            break;
    }
    return rows.ok();
}

// Writes one row per innermost specialty, in ascending order because the containers are sorted:
// chunk 1 with floor 10 and specialties 3 and 5 gives (1, 10, 3) and (1, 10, 5). A floor with an
// empty set gives no row. The return inside the loops leaves all three levels at once.
bool DLXPackageRowWriter::writeFileFloorTrades(const DLXChunkFloorSpecialties &triples)
{
    Insert rows(*this, QStringLiteral("INSERT INTO [file_floor_trade] ([file_id], [floor_id], "
                                      "[trade]) VALUES (?, ?, ?)"));
    for (const auto &chunk : triples)
        for (const auto &floor : chunk.second)
            for (const quint64 specialty : floor.second)
                if (!rows.insert({qint64(chunk.first), qint64(floor.first), qint64(specialty)}))
                    return false;
    return rows.ok();
}

bool DLXPackageRowWriter::writeElements(const QSet<quint64> &elements)
{
    Insert elementRows(*this, QStringLiteral("INSERT INTO [element] ([id], [name], [model_key], "
                                             "[element_type], [source_file_id], [floor_id]) "
                                             "VALUES (?, ?, ?, ?, ?, ?)"));
    Insert propertyRows(
        *this,
        QStringLiteral("INSERT INTO [element_property] ([ele_id], [name], [display_name], "
                       "[display_category], [value_type], [value], [is_display], [order_num]) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    // Both statements must be ready before the first row, so that no elements are written without
    // a way to write their properties. If both failed, the last error is that of the property
    // statement.
    if (!elementRows.ok() || !propertyRows.ok())
        return false;
    const TVQTable table = projectTable(m_project, "Element");
    const TVQTable floors = projectTable(m_project, "FloorElement");
    const TVQTable props = projectTable(m_project, "ElementProp");
    // A project without elements is a success with nothing to write.
    if (table.isEmpty())
        return true;
    // Each table read once: a filter per element scanned them whole for every element.
    QHash<quint64, quint64> floorOfElement; // the first floor row of each element
    for (int i = 0; !floors.isEmpty() && i < floors.recordCount(); ++i) {
        const TVQRecord row = floors.record(i);
        const quint64 elementId = row.asUInt64(QStringLiteral("ElementID"));
        // Later rows for the same element are ignored: with floor rows (7, 2) and (7, 3), element
        // 7 is written on floor 2.
        if (!floorOfElement.contains(elementId))
            floorOfElement.insert(elementId, row.asUInt64(QStringLiteral("FloorID")));
    }
    QHash<quint64, QVector<int>> propertyRowsOfElement; // in table order
    for (int i = 0; !props.isEmpty() && i < props.recordCount(); ++i)
        propertyRowsOfElement[props.record(i).asUInt64(QStringLiteral("ElementID"))].append(i);
    for (const quint64 elementId : elements) {
        const TVQRecord element = table.locate(QStringLiteral("ElementID"), elementId);
        if (element.isEmpty())
            continue;
        // An element without a floor row is still written, with a null [floor_id].
        const auto floor = floorOfElement.constFind(elementId);
        if (!elementRows.insert(
                {qint64(elementId), element.asString(QStringLiteral("Name")),
                 element.asString(QStringLiteral("DLXKey")),
                 qint64(element.asUInt64(QStringLiteral("ElementTypeID"))), nullValue(),
                 floor == floorOfElement.constEnd() ? nullValue() : QVariant(qint64(*floor))}))
            return false;
        // An element without properties yields an empty list here, so the loop does nothing and no
        // entry is added to the hash.
        for (const int row : propertyRowsOfElement.value(elementId)) {
            const TVQRecord prop = props.record(row);
            if (!propertyRows.insert({qint64(elementId), prop.asString(QStringLiteral("Name")),
                                      prop.asString(QStringLiteral("DisplayName")),
                                      prop.asString(QStringLiteral("DisplayCatalog")),
                                      prop.asInteger(QStringLiteral("ValueType")),
                                      prop.asString(QStringLiteral("Value")),
                                      prop.asBoolean(QStringLiteral("IsDisplay")),
                                      prop.asInteger(QStringLiteral("OrderNo"))}))
                return false;
        }
    }
    return true;
}
