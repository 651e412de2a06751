/*
 * Builds the small floor-and-room model the operator tests act on, opens data sources over it, and
 * turns rows, tables and whole models into text or bytes that a test can compare. A test can show
 * the model through a data source, run an action, and then check the tree text, the names, the
 * stream bytes or the orphaned keys. Records and rows are found by their Name field, and the
 * database is "DB" throughout.
 */
#include "ActionModels.h"

#include "GIStreamImpl.h"
#include "TVQClipbrdRule.h"
#include "TVQDataSourceNodeDef.h"
#include "TVQEnums.h"
#include "TVQForeignKeyFieldSchema.h"
#include "TVQPersist.h"
#include "TVQViewNode.h"
#include "XKQException.h"

#include <QBuffer>
#include <QHash>

namespace actionmodels {

QString rowName(const TVQCustomRowNode *row)
{
    const TVQRecord record = row->record();
    if (!record.isEmpty())
        return record.asString(QStringLiteral("Name"));
    // Without a record, kind 1 gives the header mark and every other kind the total mark.
    return row->rowKind() == 1 ? QStringLiteral("<header>") : QStringLiteral("<total>");
}

TVQModel siteModel()
{
    const TVQModel model = testmodel::floorModel();
    const TVQTable floors = table(model, "Floor");
    const TVQTable rooms = table(model, "Room");
    // The ids are kept because the floors and rooms below name their parent by them, so a floor
    // has to be added before whatever refers to it.
    const int a = testmodel::addFloor(floors, QStringLiteral("A"), 0, 0).id();
    const int a1 = testmodel::addFloor(floors, QStringLiteral("A1"), 0, 0, a).id();
    const int a1a = testmodel::addFloor(floors, QStringLiteral("A1a"), 0, 0, a1).id();
    // A2 is the one floor without a room, so the fixture also holds a master with no details.
    testmodel::addFloor(floors, QStringLiteral("A2"), 0, 0, a);
    const int b = testmodel::addFloor(floors, QStringLiteral("B"), 0, 0).id();
    testmodel::addRoom(rooms, QStringLiteral("rA"), a, 10);
    testmodel::addRoom(rooms, QStringLiteral("rA1"), a1, 11);
    testmodel::addRoom(rooms, QStringLiteral("rA1a"), a1a, 12);
    testmodel::addRoom(rooms, QStringLiteral("rB"), b, 13);
    return model;
}

TVQTable table(const TVQModel &model, const char *name)
{
    return model.tableByName(QStringLiteral("DB"), QLatin1String(name));
}

// Works in two passes: the first gives every floor its code and notes it by ID, the second swaps
// the references. The map has to be complete first, since a ParentID may name any floor. With A
// and A1 first and second in the table, A1's ParentID changes from A's ID to 100, and rA1's
// FloorID from A1's ID to 200. The IDs themselves stay.
void keyFloorsByType(const TVQModel &model)
{
    const TVQTable floors = table(model, "Floor");
    QHash<qint64, int> codeOfId;
    for (int i = 0; i < floors.recordCount(); ++i) {
        const TVQRecord floor = floors.record(i);
        floor.setAsInteger(QStringLiteral("FloorType"), (i + 1) * 100);
        codeOfId.insert(floor.asInteger(QStringLiteral("ID")), (i + 1) * 100);
    }
    const auto recode = [&](const TVQTable &records, const QString &key) {
        for (int i = 0; i < records.recordCount(); ++i) {
            const TVQRecord record = records.record(i);
            // A null key stays null; a key whose ID is not in the map would become 0.
            if (!record.isNull(key))
                record.setAsInteger(key, codeOfId.value(record.asInteger(key)));
        }
    };
    recode(floors, QStringLiteral("ParentID"));
    recode(table(model, "Room"), QStringLiteral("FloorID"));
}

TVQRecord recordNamed(const TVQTable &table, const QString &name)
{
    return table.locate(QStringLiteral("Name"), name);
}

void showFloors(TVQDataSource &source, const TVQModel &model, bool withRooms)
{
    QVector<TVQView> views{table(model, "Floor").createView(QString())};
    if (withRooms)
        views << table(model, "Room").createView(QString());
    source.setViews(views);
    source.setActive(true);
}

void showFloorsByKeys(TVQDataSource &source, const TVQModel &model, const QString &parentKeyName,
                      const QString &ownKeyName)
{
    TVQDataSourceNodeDef floorNode;
    floorNode.autoLink = false;
    floorNode.view = table(model, "Floor").createView(QString());
    floorNode.parentKeyName = parentKeyName;
    floorNode.ownKeyName = ownKeyName;
    source.setNodeDefs({floorNode});
    source.setActive(true);
}

// Returns the first match in row order, or null when there is none; of two rows with the same name
// only the earlier is found.
TVQCustomRowNode *rowNamed(const TVQDataSource &source, const QString &name)
{
    for (TVQCustomRowNode *row = source.firstNode(); row; row = row->nextNode()) {
        if (rowName(row) == name)
            return row;
    }
    return nullptr;
}

QString printRows(const TVQDataSource &source)
{
    QString text;
    for (TVQCustomRowNode *row = source.firstNode(); row; row = row->nextNode()) {
        text += QString(row->level() * 2, QLatin1Char(' '));
        text +=
            row->viewNode()->table().name() + QLatin1Char(':') + rowName(row) + QLatin1Char('\n');
    }
    return text;
}

namespace {

// Header and total rows hold no record; like the grid's rules, refuse only record rows.
bool showsNamed(const TVQCustomRowNode *node, const QSet<QString> &names)
{
    const TVQRecord record = node->record();
    return record && names.contains(record.asString(QStringLiteral("Name")));
}

} // namespace

bool RejectingSource::matchRejectDelete(TVQCustomRowNode *node, int)
{
    return showsNamed(node, refused);
}

bool RejectingSource::matchRejectInsert(TVQCustomRowNode *node, const TVQView &, int, int, int)
{
    return showsNamed(node, refusedInserts);
}

void addFloorsWithRooms(TVQClipbrdRule &rule)
{
    rule.mainTable()->setDatabaseName(QStringLiteral("DB"));
    rule.mainTable()->setTableName(QStringLiteral("Floor"));
    TVQClipbrdTable *rooms = rule.tables()->add(-1);
    rooms->setDatabaseName(QStringLiteral("DB"));
    rooms->setTableName(QStringLiteral("Room"));
    // The two lists pair up: a room goes with a floor when its FloorID equals that floor's ID.
    rooms->setFilterByMasterFieldNames({QStringLiteral("FloorID")});
    rooms->setFilterMasterFieldNames({QStringLiteral("ID")});
}

namespace {

QString childrenText(const TVQCustomRowNode *row)
{
    QStringList parts;
    for (int i = 0; i < row->childCount(); ++i) {
        const TVQCustomRowNode *child = row->childAt(i);
        // A row without children yields an empty text and so gets no brackets: A1 with the child
        // A1a becomes "A1 (A1a)", while A1a stays bare.
        const QString below = childrenText(child);
        parts << rowName(child) +
                     (below.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(below));
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

QString treeText(const TVQDataSource &source)
{
    return childrenText(source.rootNode());
}

QStringList names(const TVQTable &table)
{
    QStringList list;
    for (int i = 0; i < table.recordCount(); ++i)
        list << table.record(i).asString(QStringLiteral("Name"));
    return list;
}

QString fieldValues(const TVQTable &table, const QString &field)
{
    QStringList list;
    for (int i = 0; i < table.recordCount(); ++i) {
        const TVQRecord record = table.record(i);
        list << record.asString(QStringLiteral("Name")) + QLatin1Char('=') + record.asString(field);
    }
    return list.join(QLatin1Char(' '));
}

QByteArray modelBytes(const TVQModel &model)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    GIStreamImpl *stream = new GIStreamImpl(&buffer);
    // The stream is reference-counted: the reference taken here is given back by Release after the
    // save, while the buffer it writes to still exists.
    stream->AddRef();
    TVQPersist::of(model.intf()).saveToStream(stream->stream(), false, 0);
    stream->Release();
    return bytes;
}

QStringList orphanKeys(const TVQModel &model)
{
    QStringList orphans;
    const TVQTables tables = model.databaseByName(QStringLiteral("DB")).tables();
    for (int t = 0; t < tables.count(); ++t) {
        const TVQTable detail = tables.tableAt(t);
        const TVQFieldSchemas fields = detail.tableSchema().fieldSchemas();
        for (int f = 0; f < fields.count(); ++f) {
            if (fields.item(f).fieldKind() != tvq::fkForeignKey)
                continue;
            const QString name = fields.item(f).fieldName();
            // The last part after a dot is taken as the table name, so "DB.Floor" and "Floor"
            // would both give "Floor".
            const QString masterName =
                TVQForeignKeyFieldSchema::from(fields.item(f)).masterTableName();
            const TVQTable master =
                model.findTable(masterName.section(QLatin1Char('.'), -1), QStringLiteral("DB"));
            for (int r = 0; r < detail.recordCount(); ++r) {
                const TVQRecord record = detail.record(r);
                // A null key refers to nothing and therefore is no orphan.
                if (!record.isNull(name) && master.findRecordByKey(record.value(name)).isEmpty())
                    orphans << QStringLiteral("%1.%2=%3")
                                   .arg(detail.tableName(), name, record.asString(name));
            }
        }
    }
    return orphans;
}

// Only an XKQException is turned into text; an exception outside that type passes through to the
// test. One raised with an empty message looks the same as success.
QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const XKQException &e) {
        return e.message();
    }
    return {};
}

} // namespace actionmodels
