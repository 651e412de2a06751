/*
 * Keeps viewpoints and their folders as records of the project's tables and has the viewer supply
 * or show their content through commands. Tables are reached by name through table(), which gives
 * an empty one while no project is set, so that lookups find nothing. Saving and deleting run
 * inside a transaction committed as the last step. A restore checks the record first, then sends
 * the content its LoaderType asks for, then the camera. The maps whose addresses travel with the
 * load commands are members, so they outlive the call and hold their content until the next load
 * of that kind.
 */
#include "DLXViewPointStore.h"

#include "DLXCameraParameter.h"
#include "DLXCustomUIEvent.h"
#include "DLXObjectId.h"
#include "DLXProject.h"
#include "DLXViewPointTransaction.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTable.h"

#include <algorithm>
#include <numeric>

namespace {

const QString kViewPoint = QStringLiteral("ViewPoint");
const QString kGroup = QStringLiteral("ViewPointGroup");
const QString kViewPointId = QStringLiteral("ViewPointID");
const QString kGroupId = QStringLiteral("ViewPointGroupID");
const QString kName = QStringLiteral("Name");
const QString kIsLast = QStringLiteral("IsLast");
const QString kLoaderType = QStringLiteral("LoaderType");
const QString kCamera = QStringLiteral("CameraParameter");
const QString kFloorRows = QStringLiteral("ViewPointFloorElementType");
const QString kModelFileRows = QStringLiteral("ViewPointModelFileElement");
constexpr int kSaverKind = 8;
// The least number of parts, split at single spaces, that restore() accepts in a non-empty camera
// text: 11 are refused, 12 or more go on to fromText().
constexpr int kCameraFieldCount = 12;

// Gives a filter such as "ViewPointID = 42" for selectRecords().
QString idFilter(const QString &field, quint64 id)
{
    return QStringLiteral("%1 = %2").arg(field).arg(id);
}

// A missing table and a missing id both end in an empty record, so callers need just one isEmpty()
// test before they use it.
TVQRecord recordWithId(const TVQTable &table, const QString &idField, quint64 id)
{
    return table.isEmpty() ? TVQRecord() : table.locate(idField, QVariant(id));
}

// The first record flagged IsLast, or an empty one when the project has none yet.
TVQRecord lastRecord(const TVQTable &viewPoints)
{
    for (int i = 0, n = viewPoints.isEmpty() ? 0 : viewPoints.recordCount(); i < n; ++i) {
        if (viewPoints.record(i).asBoolean(kIsLast))
            return viewPoints.record(i);
    }
    return {};
}

// The matching rows are selected before the first one goes, so the loop does not walk a table that
// shrinks under it.
void deleteRows(const TVQTable &table, const QString &filter)
{
    if (table.isEmpty())
        return;
    const TVQRecordList rows = table.selectRecords(filter);
    for (int i = 0; i < rows.count(); ++i)
        table.deleteRecord(rows.record(i));
}

} // namespace

// Splits the pairs into two parallel lists, where names[i] belongs to ids[i]; what names held
// before is dropped. Sorting compares character codes, so "View10" comes before "View2" and "B"
// before "a", and equal names keep the order of their records. The pairs are a copy, so the
// caller's order is untouched.
QList<quint64> DLXViewPointStore::listed(NamedIds pairs, QStringList &names, bool sorted)
{
    if (sorted)
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<quint64> ids;
    names.clear();
    for (const auto &pair : qAsConst(pairs)) {
        names << pair.first;
        ids << pair.second;
    }
    return ids;
}

DLXViewPointStore::DLXViewPointStore(Sender sender)
    : m_sender(std::move(sender))
{}

TVQTable DLXViewPointStore::table(const QString &name) const
{
    return m_project ? m_project->table(name) : TVQTable();
}

// Without a sender the commands are dropped, and the store still reads and writes its records.
void DLXViewPointStore::send(int commandId, std::vector<quint64> params, int senderKind) const
{
    if (m_sender)
        m_sender(commandId, std::move(params), senderKind);
}

// Finds the lowest free number for a default name. With the prefix "View" and the names View1,
// View2 and View4, the counter goes from 1 to 3, stops because 3 is below 4, and gives "View3". An
// empty table gives "View1".
QString DLXViewPointStore::nextDefaultName(const TVQTable &table, const QString &field,
                                           const QString &prefix) const
{
    std::vector<int> numbers;
    for (int i = 0, n = table.isEmpty() ? 0 : table.recordCount(); i < n; ++i) {
        // toInt() gives 0 for text that is no number or does not fit an int, so names chosen by
        // the user drop out below. So does the "0" name of the last viewpoint.
        const int number = table.record(i).asString(field).remove(prefix).toInt(nullptr, 10);
        if (number != 0)
            numbers.push_back(number);
    }
    // The search for a gap relies on ascending order. A number held twice moves the counter twice:
    // 1, 1, 3 gives 4, which is still free.
    std::sort(numbers.begin(), numbers.end());
    int counter = 1;
    for (const int number : numbers) {
        if (counter < number)
            break;
        ++counter;
    }
    return prefix + QString::number(counter);
}

// Saves the viewer's present camera, either as a new named viewpoint or, with isLast, into the one
// record flagged IsLast, which is made on first use. A reused record keeps its id, name and
// folder, and folderId and prefix are then ignored. Returns the id, or 0 when the table is
// missing; name is set only for a new viewpoint that is not the last.
quint64 DLXViewPointStore::saveViewPoint(quint64 folderId, QString &name, const QString &prefix,
                                         bool isLast)
{
    const TVQTable viewPoints = table(kViewPoint);
    if (viewPoints.isEmpty())
        return 0;
    DLXCameraParameter camera;
    // The receiver fills the local camera through its address, so the command has to be handled
    // before send() returns; the text stored below comes from it.
    send(337, {busPointer(&camera)}, kSaverKind);

    // The viewer manager appends the loaded content to whatever rows the viewpoint keeps, so a
    // refused deletion of the last viewpoint's old rows fails the whole save: the record and its
    // rows stay as they were and the error goes to the caller.
    DLXViewPointTransaction transaction(m_project);
    TVQRecord record = isLast ? lastRecord(viewPoints) : TVQRecord();
    if (!record.isEmpty()) {
        // The LoaderType stored with the record tells which table holds its old content: 1 the
        // floor rows, 2 the model file rows, the same split restore() uses.
        const int loaderType = record.asInteger(kLoaderType);
        if (loaderType == 1 || loaderType == 2)
            deleteRows(table(loaderType == 1 ? kFloorRows : kModelFileRows),
                       idFilter(kViewPointId, record.asUInt64(kViewPointId)));
        record.setAsString(kCamera, camera.toText());
    } else {
        record = viewPoints.newRecord();
        record.setAsString(kCamera, camera.toText());
        record.setAsUInt64(kViewPointId, newObjectId());
        // Left unset otherwise: a null folder id is what marks a viewpoint without folder in the
        // lists and in moveViewPoint().
        if (folderId != kNoFolder)
            record.setAsUInt64(kGroupId, folderId);
        // The last viewpoint gets the number 0, which nextDefaultName() skips, so it never uses up
        // a number of the named ones.
        const QString newName =
            isLast ? prefix + QLatin1Char('0') : nextDefaultName(viewPoints, kName, prefix);
        record.setAsString(kName, newName);
        record.setAsBoolean(kIsLast, isLast);
        viewPoints.appendRecord(record);
        if (!isLast)
            name = newName;
    }
    const quint64 id = record.asUInt64(kViewPointId);
    // Receivers get only the id, so the record must be in its table by now. It is sent before the
    // commit so that an error thrown here leaves the transaction uncommitted.
    send(320, {id}, kSaverKind);
    transaction.commit();
    return id;
}

quint64 DLXViewPointStore::lastViewPointId() const
{
    const TVQRecord last = lastRecord(table(kViewPoint));
    return last.isEmpty() ? 0 : last.asUInt64(kViewPointId);
}

// Here name is output only: it receives the generated name, and stays as it was when 0 is returned
// for a missing table.
quint64 DLXViewPointStore::createGroup(QString &name, const QString &prefix)
{
    const TVQTable groups = table(kGroup);
    if (groups.isEmpty())
        return 0;
    TVQRecord record = groups.newRecord();
    name = nextDefaultName(groups, kName, prefix);
    record.setAsString(kName, name);
    const quint64 id = newObjectId();
    record.setAsUInt64(kGroupId, id);
    groups.appendRecord(record);
    return id;
}

// False means one thing only: another record of the table has the name. A missing record and an
// unchanged name count as success. The old name is handed out before the check, so a caller can
// put it back after a refusal; for a missing record oldName is not touched.
bool DLXViewPointStore::rename(const QString &tableName, const QString &idField, quint64 id,
                               const QString &newName, QString &oldName)
{
    const TVQTable records = table(tableName);
    const TVQRecord record = recordWithId(records, idField, id);
    if (record.isEmpty())
        return true;
    oldName = record.asString(kName);
    if (newName == oldName)
        return true;
    if (!isNameUnique(records, kName, idField, id, newName))
        return false;
    record.setAsString(kName, newName);
    return true;
}

// Compares exactly, case included, and across the whole table, not within one folder. The last
// viewpoint's name counts too, although the lists leave it out. The record's own id is exempt, so
// a name does not clash with itself.
bool DLXViewPointStore::isNameUnique(const TVQTable &table, const QString &nameField,
                                     const QString &idField, quint64 ownId,
                                     const QString &name) const
{
    for (int i = 0, n = table.isEmpty() ? 0 : table.recordCount(); i < n; ++i) {
        const TVQRecord other = table.record(i);
        if (other.asString(nameField) == name && other.asUInt64(idField) != ownId)
            return false;
    }
    return true;
}

bool DLXViewPointStore::renameGroup(quint64 folderId, const QString &newName, QString &oldName)
{
    return rename(kGroup, kGroupId, folderId, newName, oldName);
}

bool DLXViewPointStore::renameViewPoint(quint64 viewPointId, const QString &newName,
                                        QString &oldName)
{
    return rename(kViewPoint, kViewPointId, viewPointId, newName, oldName);
}

// True only when the record was changed. From folder 7 to 7, or from no folder to kNoFolder, gives
// false, as does an unknown viewpoint. The target folder is not looked up, so the caller has to
// pass an existing one.
bool DLXViewPointStore::moveViewPoint(quint64 viewPointId, quint64 folderId)
{
    const TVQRecord record = recordWithId(table(kViewPoint), kViewPointId, viewPointId);
    if (record.isEmpty())
        return false;
    const bool inFolder = !record.isNull(kGroupId);
    if (inFolder ? record.asUInt64(kGroupId) == folderId : folderId == kNoFolder)
        return false;
    if (folderId == kNoFolder)
        record.setIsNull(kGroupId, true);
    else
        record.setAsUInt64(kGroupId, folderId);
    return true;
}

// Opens no transaction itself; both callers hold one, so that a viewpoint and its rows go
// together. The rows of all four content tables are cleared whatever the LoaderType, even for an
// id that has no record.
void DLXViewPointStore::removeViewPoints(const QList<quint64> &ids)
{
    const TVQTable viewPoints = table(kViewPoint);
    for (const quint64 id : ids) {
        for (const QString &rows :
             {kFloorRows, kModelFileRows, QStringLiteral("ViewPointOtherFilter"),
              QStringLiteral("ViewPointElementType")})
            deleteRows(table(rows), idFilter(kViewPointId, id));
        const TVQRecord record = recordWithId(viewPoints, kViewPointId, id);
        if (!record.isEmpty())
            viewPoints.deleteRecord(record);
    }
}

void DLXViewPointStore::deleteViewPoint(quint64 viewPointId)
{
    if (!m_project)
        return;
    DLXViewPointTransaction transaction(m_project);
    removeViewPoints({viewPointId});
    transaction.commit();
}

void DLXViewPointStore::deleteGroup(quint64 folderId)
{
    if (!m_project)
        return;
    DLXViewPointTransaction transaction(m_project);
    QStringList names;
    // The viewpoints are listed by their folder id and go before the folder's own record, so none
    // of those listed is left pointing to a deleted folder.
    removeViewPoints(viewPointList(folderId, names, false));
    // The last viewpoint is never in a folder, but a stale one would keep a dangling folder id.
    const TVQRecord group = recordWithId(table(kGroup), kGroupId, folderId);
    if (!group.isEmpty())
        table(kGroup).deleteRecord(group);
    transaction.commit();
}

// An unknown viewpoint gives kNoFolder as well, the same answer as for one without folder.
quint64 DLXViewPointStore::groupOfViewPoint(quint64 viewPointId) const
{
    const TVQRecord record = recordWithId(table(kViewPoint), kViewPointId, viewPointId);
    return record.isEmpty() || record.isNull(kGroupId) ? kNoFolder : record.asUInt64(kGroupId);
}

// An empty result can mean a missing table, a missing record or an empty field; callers cannot
// tell these apart.
QString DLXViewPointStore::fieldOf(const QString &tableName, const QString &idField, quint64 id,
                                   const QString &field) const
{
    const TVQRecord record = recordWithId(table(tableName), idField, id);
    return record.isEmpty() ? QString() : record.asString(field);
}

QString DLXViewPointStore::groupName(quint64 folderId) const
{
    return fieldOf(kGroup, kGroupId, folderId, kName);
}

QString DLXViewPointStore::viewPointName(quint64 viewPointId) const
{
    return fieldOf(kViewPoint, kViewPointId, viewPointId, kName);
}

QString DLXViewPointStore::viewPointCamera(quint64 viewPointId) const
{
    return fieldOf(kViewPoint, kViewPointId, viewPointId, kCamera);
}

QString DLXViewPointStore::viewPointRemark(quint64 viewPointId) const
{
    return fieldOf(kViewPoint, kViewPointId, viewPointId, QStringLiteral("Remark"));
}

void DLXViewPointStore::setViewPointRemark(quint64 viewPointId, const QString &remark)
{
    const TVQRecord record = recordWithId(table(kViewPoint), kViewPointId, viewPointId);
    // Equal text is not written, so an editor that loses the focus without an edit leaves the
    // record untouched.
    if (!record.isEmpty() && record.asString(QStringLiteral("Remark")) != remark)
        record.setAsString(QStringLiteral("Remark"), remark);
}

QList<quint64> DLXViewPointStore::groupList(QStringList &names, bool sorted) const
{
    const TVQTable groups = table(kGroup);
    NamedIds pairs;
    for (int i = 0, n = groups.isEmpty() ? 0 : groups.recordCount(); i < n; ++i) {
        const TVQRecord record = groups.record(i);
        pairs.append({record.asString(kName), record.asUInt64(kGroupId)});
    }
    return listed(pairs, names, sorted);
}

// Groups the viewpoints in one pass, in record order within each folder, with those whose folder
// id is null under kWithoutFolder. The last viewpoint is left out, which keeps it out of the lists
// and of deleteGroup().
QHash<quint64, DLXViewPointStore::NamedIds> DLXViewPointStore::viewPointsByFolder() const
{
    const TVQTable viewPoints = table(kViewPoint);
    QHash<quint64, NamedIds> folders;
    for (int i = 0, n = viewPoints.isEmpty() ? 0 : viewPoints.recordCount(); i < n; ++i) {
        const TVQRecord record = viewPoints.record(i);
        if (record.asBoolean(kIsLast))
            continue;
        const quint64 folder = record.isNull(kGroupId) ? kWithoutFolder : record.asUInt64(kGroupId);
        folders[folder].append({record.asString(kName), record.asUInt64(kViewPointId)});
    }
    return folders;
}

// An unknown or empty folder gives two empty lists. Each call groups the whole table again, so
// code that needs many folders does better with one viewPointsByFolder().
QList<quint64> DLXViewPointStore::viewPointList(quint64 folderId, QStringList &names,
                                                bool sorted) const
{
    return listed(viewPointsByFolder().value(folderId), names, sorted);
}

// Collects the element types per floor: rows (5, 2), (5, 3) and (6, 2) become 5 with 2 and 3, and
// 6 with 2. The three commands then get the address of the same map.
void DLXViewPointStore::sendFloorLoad(quint64 viewPointId)
{
    m_floorElementTypes.clear();
    const TVQRecordList rows = table(kFloorRows).selectRecords(idFilter(kViewPointId, viewPointId));
    for (int i = 0; i < rows.count(); ++i) {
        const TVQRecord row = rows.record(i);
        // By way of qint64 a negative type keeps its sign in the 64 bits, so -1 is read back as
        // -1.
        m_floorElementTypes[row.asUInt64(QStringLiteral("FloorID"))].append(
            quint64(qint64(row.asInteger(QStringLiteral("ElementTypeID")))));
    }
    for (const int command : {4357, 279, 281})
        send(command, {busPointer(&m_floorElementTypes)});
}

// Sends two maps: the elements per model file, and the model file per floor, found through the
// buildings linked to the file. File 3 linked to building 10 with floors 21 and 22 gives 21 to 3
// and 22 to 3.
void DLXViewPointStore::sendModelFileLoad(quint64 viewPointId)
{
    m_modelFileElements.clear();
    const TVQRecordList rows =
        table(kModelFileRows).selectRecords(idFilter(kViewPointId, viewPointId));
    for (int i = 0; i < rows.count(); ++i) {
        const TVQRecord row = rows.record(i);
        m_modelFileElements[row.asUInt64(QStringLiteral("ModelFileID"))].append(
            row.asUInt64(QStringLiteral("ElementID")));
    }
    // Cleared apart from the first map, or floors of an earlier restore would remain. When either
    // table is missing it stays empty and the commands still go out.
    m_floorModelFiles.clear();
    const TVQTable buildings = table(QStringLiteral("ModelFileBuilding"));
    const TVQTable floors = table(QStringLiteral("Floor"));
    for (auto file = m_modelFileElements.keyBegin(); file != m_modelFileElements.keyEnd(); ++file) {
        if (buildings.isEmpty() || floors.isEmpty())
            break;
        const TVQRecordList links =
            buildings.selectRecords(idFilter(QStringLiteral("ModelFileID"), *file));
        for (int i = 0; i < links.count(); ++i) {
            const TVQRecordList floorsOfBuilding = floors.selectRecords(
                idFilter(QStringLiteral("BuildingID"),
                         links.record(i).asUInt64(QStringLiteral("BuildingID"))));
            // One file per floor: when several files reach the same floor, the one visited last
            // stays.
            for (int j = 0; j < floorsOfBuilding.count(); ++j)
                m_floorModelFiles[floorsOfBuilding.record(j).asUInt64(QStringLiteral("FloorID"))] =
                    *file;
        }
    }
    send(4358, {busPointer(&m_modelFileElements)});
    send(284, {busPointer(&m_modelFileElements)});
    send(286, {busPointer(&m_floorModelFiles), busPointer(&m_modelFileElements)});
}

void DLXViewPointStore::sendOtherFilter(quint64 viewPointId, int listCommand)
{
    // MasterID is read as an unsigned 64-bit id, the other column as a signed int widened with its
    // sign. No matching rows give an empty list, which is sent all the same.
    const auto column = [&](const QString &tableName, const QString &field) {
        std::vector<quint64> values;
        const TVQRecordList rows =
            table(tableName).selectRecords(idFilter(kViewPointId, viewPointId));
        for (int i = 0; i < rows.count(); ++i)
            values.push_back(field == QLatin1String("MasterID")
                                 ? rows.record(i).asUInt64(field)
                                 : quint64(qint64(rows.record(i).asInteger(field))));
        return values;
    };
    // Announced before the lists are sent: 775, from LoaderType 3, gives 2, and 773, from
    // LoaderType 4, gives 3.
    if (m_loaderTypeChanged)
        m_loaderTypeChanged(listCommand == 775 ? 2 : 3);
    send(listCommand, column(QStringLiteral("ViewPointOtherFilter"), QStringLiteral("MasterID")));
    send(771, column(QStringLiteral("ViewPointElementType"), QStringLiteral("ElementTypeID")));
    send(266, {});
}

bool DLXViewPointStore::restore(quint64 viewPointId)
{
    const TVQRecord record = recordWithId(table(kViewPoint), kViewPointId, viewPointId);
    if (record.isEmpty())
        return false;
    // A camera text the program did not write in full is a damaged record: restore nothing.
    const QString text = record.asString(kCamera);
    const bool hasCamera = !text.isEmpty();
    if (hasCamera && text.split(QLatin1Char(' ')).size() < kCameraFieldCount)
        return false;
    // Set only after the checks above, so a refused viewpoint sends nothing and leaves the view as
    // it is. While it is set, the window ignores command 4101.
    m_restoring = true;
    switch (record.asInteger(kLoaderType)) {
    case 1:
        sendFloorLoad(viewPointId);
        break;
    case 2:
        sendModelFileLoad(viewPointId);
        break;
    case 3:
        sendOtherFilter(viewPointId, 775);
        break;
    case 4:
        sendOtherFilter(viewPointId, 773);
        break;
    default:
        break;
    }
    // Without a camera text only the content is restored, and neither the camera nor the
    // viewpoint's id is sent.
    if (hasCamera) {
        DLXCameraParameter camera = DLXCameraParameter::fromText(text);
        send(336, {busPointer(&camera)});
        send(321, {viewPointId}, kSaverKind);
    }
    m_restoring = false;
    return true;
}
