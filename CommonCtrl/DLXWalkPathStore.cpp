/*
 * Keeps each walk path twice: as a row of the WalkPath table and as points in m_paths, whose
 * addresses are handed to the viewer in bus commands. Adding and loading fill m_paths first and
 * then announce the path; deleting and reloading send the removal command before the points are
 * released. A std::map leaves the address of an entry unchanged while others come and go, and the
 * commands depend on that. The speeds in m_speeds accompany each announced path, so they must be
 * set before paths are loaded.
 */
#include "DLXWalkPathStore.h"

#include "DLXCustomUIEvent.h"
#include "DLXObjectId.h"
#include "DLXProject.h"
#include "DLXStoredTexts.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include <cmath>
#include <stdexcept>

namespace {

const QString kWalkPath = QStringLiteral("WalkPath");
const QString kWalkPathId = QStringLiteral("WalkPathID");
const QString kWalkSetting = QStringLiteral("WalkSetting");

TVQRecord recordOf(const DLXProject *project, const QString &table, const QString &idField,
                   quint64 id)
{
    const TVQTable records = project ? project->table(table) : TVQTable();
    return records.isEmpty() ? TVQRecord() : records.locate(idField, QVariant(id));
}

// Bus parameters are unsigned whole numbers: the fraction is cut off, and zero, negative or NaN
// input becomes 0. Testing first also avoids converting a negative double to an unsigned type,
// which is undefined.
quint64 speedParameter(double speed)
{
    return speed > 0 ? quint64(speed) : 0;
}

} // namespace

double DLXWalkPathStore::Speeds::angular() const
{
    // Milliradians keep the angular speed usable after the cut to a whole number: 57 degrees give
    // 994.8 and are sent as 994, while in radians the same speed would be 0.99 and be sent as 0.
    return angularDegrees * 1000.0 * M_PI / 180.0;
}

DLXWalkPathStore::DLXWalkPathStore(Sender sender)
    : m_sender(std::move(sender))
{}

void DLXWalkPathStore::send(int commandId, std::vector<quint64> params) const
{
    if (m_sender)
        m_sender(commandId, std::move(params), 0);
}

QString DLXWalkPathStore::pointListText(const Points &points)
{
    QStringList items;
    for (const vmk::CVec3f &point : points)
        items << formatPointText(point);
    return joinPointList(items);
}

DLXWalkPathStore::Points DLXWalkPathStore::pointsFromText(const QString &text)
{
    return parsePointListText(text);
}

double DLXWalkPathStore::drawingBaseHeight(quint64 floorId) const
{
    const TVQRecord floor =
        recordOf(m_project, QStringLiteral("Floor"), QStringLiteral("FloorID"), floorId);
    if (floor.isEmpty())
        return 0;
    const double structure = floor.asFloat(QStringLiteral("StructureElevation"));
    const double building = floor.asFloat(QStringLiteral("BuildingElevation"));
    // An elevation of 0 counts as not set, so the other one is used. A plain maximum would go
    // wrong below ground: with structure 0 and building -3 it would give 0, where this gives -3.
    // With -3.5 and -3 both set, the result is -3.
    const double elevation = structure == 0  ? building
                             : building == 0 ? structure
                                             : std::max(structure, building);
    return elevation + floor.asFloat(QStringLiteral("Height"));
}

bool DLXWalkPathStore::loadSpeeds(Speeds &speeds) const
{
    const TVQTable settings = m_project ? m_project->table(kWalkSetting) : TVQTable();
    if (settings.isEmpty() || settings.recordCount() == 0)
        return false;
    // Only the first row is used. The result goes to the caller's struct alone; m_speeds changes
    // through setSpeeds() or applySpeeds().
    const TVQRecord setting = settings.record(0);
    // Each speed is read on its own: a broken linear speed leaves the angular one valid.
    speeds.angularDegrees =
        qBound(kMinAngular, setting.asInteger(QStringLiteral("AngularVelocity")), kMaxAngular);
    // The linear speed is not limited to the slider range, so a stored 5000 comes back as 5000,
    // whereas a stored angular speed of 400 becomes 180. Writing the test as a negated comparison
    // also refuses NaN.
    const double linear = setting.asFloat(QStringLiteral("LinearVelocity"));
    if (!(linear > 0) || !std::isfinite(linear))
        return false;
    speeds.linear = linear;
    return true;
}

void DLXWalkPathStore::applySpeeds(const Speeds &speeds)
{
    m_speeds = speeds;
    const TVQTable settings = m_project ? m_project->table(kWalkSetting) : TVQTable();
    // A table that is present may still have no rows, hence the separate recordCount() tests
    // below.
    if (!settings.isEmpty()) {
        TVQRecord setting = settings.recordCount() > 0 ? settings.record(0) : settings.newRecord();
        setting.setAsFloat(QStringLiteral("LinearVelocity"), speeds.linear);
        setting.setAsInteger(QStringLiteral("AngularVelocity"), speeds.angularDegrees);
        if (settings.recordCount() == 0)
            settings.appendRecord(setting);
    }
    // Sends the address of the whole map, not of one path, and does so even when there is no table
    // to store the speeds in.
    send(318, {busPointer(&m_paths), speedParameter(m_speeds.linear),
               speedParameter(m_speeds.angular())});
}

// The path must already be in m_paths: the subscript below would otherwise insert an empty one and
// send its address.
void DLXWalkPathStore::announce(quint64 pathId)
{
    const TVQRecord path = pathRecord(pathId);
    const TVQRecord floor = recordOf(m_project, QStringLiteral("Floor"), QStringLiteral("FloorID"),
                                     path.isEmpty() ? 0 : path.asUInt64(QStringLiteral("FloorID")));
    // The viewer reads the exact height from the floor record; this whole number is its fallback.
    const double height = floor.isEmpty() ? 0 : floor.asFloat(QStringLiteral("Height"));
    send(315, {pathId, busPointer(&m_paths[pathId]), speedParameter(height),
               speedParameter(m_speeds.linear), speedParameter(m_speeds.angular())});
}

quint64 DLXWalkPathStore::addWalkPath(const Points &points, const QString &name, quint64 floorId)
{
    const TVQTable paths = m_project ? m_project->table(kWalkPath) : TVQTable();
    if (paths.isEmpty())
        throw std::runtime_error(
            QCoreApplication::translate("DLXWalkPathCtrlWnd", "No project with walk paths is open.")
                .toStdString());
    const quint64 id = newObjectId();
    TVQRecord record = paths.newRecord();
    record.setAsUInt64(kWalkPathId, id);
    record.setAsUInt64(QStringLiteral("FloorID"), floorId);
    record.setAsString(QStringLiteral("Name"), name);
    record.setAsString(QStringLiteral("PathVertexList"), pointListText(points));
    record.setAsString(QStringLiteral("CreateTime"),
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd")));
    // The row is written before the map and the viewer learn of the path, so an exception here
    // leaves both as they were.
    paths.appendRecord(record);
    m_paths.emplace(id, points);
    announce(id);
    send(313, {id});
    send(268, {});
    return id;
}

QList<quint64> DLXWalkPathStore::loadWalkPaths()
{
    // The ids are collected now because the removal command needs them and the map is emptied
    // right after it.
    std::vector<quint64> old;
    for (const auto &path : m_paths)
        old.push_back(path.first);
    send(311, old);
    m_paths.clear();
    QList<quint64> ids;
    const TVQTable paths = m_project ? m_project->table(kWalkPath) : TVQTable();
    for (int i = 0, n = paths.isEmpty() ? 0 : paths.recordCount(); i < n; ++i) {
        const TVQRecord record = paths.record(i);
        const quint64 id = record.asUInt64(kWalkPathId);
        // Points are stored before announce() takes their address. If two rows share an id, the
        // later row's points replace the earlier ones and the id is returned twice.
        m_paths[id] = pointsFromText(record.asString(QStringLiteral("PathVertexList")));
        ids << id;
        announce(id);
    }
    return ids;
}

void DLXWalkPathStore::deleteWalkPath(quint64 pathId)
{
    const TVQRecord record = pathRecord(pathId);
    // A record that was found implies a project, so m_project needs no test of its own. The
    // removal command and the erase below run even when the row is already gone.
    if (!record.isEmpty())
        m_project->table(kWalkPath).deleteRecord(record);
    send(311, {pathId});
    send(268, {});
    // Erased last, since this frees the points whose address the viewer was given.
    m_paths.erase(pathId);
}

void DLXWalkPathStore::setName(quint64 pathId, const QString &name)
{
    // The change is made through the located record, with no append; an unknown id is ignored.
    const TVQRecord record = pathRecord(pathId);
    if (!record.isEmpty())
        record.setAsString(QStringLiteral("Name"), name);
}

void DLXWalkPathStore::setRemark(quint64 pathId, const QString &remark)
{
    const TVQRecord record = pathRecord(pathId);
    if (!record.isEmpty())
        record.setAsString(QStringLiteral("Remark"), remark);
}

TVQRecord DLXWalkPathStore::pathRecord(quint64 pathId) const
{
    return recordOf(m_project, kWalkPath, kWalkPathId, pathId);
}

// Goes from path to floor to building by id. A missing record leaves its part blank but the hyphen
// stays: building A and floor F2 give "A-F2", and without the building "-F2".
QString DLXWalkPathStore::floorText(quint64 pathId) const
{
    const TVQRecord path = pathRecord(pathId);
    const TVQRecord floor = recordOf(m_project, QStringLiteral("Floor"), QStringLiteral("FloorID"),
                                     path.isEmpty() ? 0 : path.asUInt64(QStringLiteral("FloorID")));
    const TVQRecord building =
        recordOf(m_project, QStringLiteral("Building"), QStringLiteral("BuildingID"),
                 floor.isEmpty() ? 0 : floor.asUInt64(QStringLiteral("BuildingID")));
    const auto name = [](const TVQRecord &record) {
        return record.isEmpty() ? QString() : record.asString(QStringLiteral("Name"));
    };
    return name(building) + QLatin1Char('-') + name(floor);
}
