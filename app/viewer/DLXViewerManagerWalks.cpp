// The viewer manager's walk paths: their lines in the view, their frames and animations, and
// the walking time and video name kept in their records.
#include "DLXViewerManager.h"

#include "DLXBasicVisibleFilter.h"
#include "DLXBusParameters.h"
#include "DLXDisplayStyleManager.h"
#include "DLXProject.h"
#include "DLXSimpleSceneObject.h"
#include "DLXWalkFrames.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTable.h"

#include <CViewer.h>

#include <QDir>

namespace {

// The walk-path window's defaults when it gives no speeds.
constexpr double kLinearVelocity = 1000.0, kAngularVelocity = 0.04;
// The time between two frames at the 25 frames per second that walkFrames produces.
constexpr double kFrameMilliseconds = 40.0;

// A record name as a part of a file name: no folder steps, separators or control characters.
QString videoNamePart(const QString &name)
{
    QString part;
    for (const QChar c : name)
        part +=
            c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control
                ? QLatin1Char('_')
                : c;
    // The double dots go last, on the whole text: a/../b first becomes a_.._b and then a___b.
    return part.replace(QLatin1String(".."), QLatin1String("_"));
}

} // namespace

// Null when the path has no entry. The pointer reaches into m_walkFrames and ends with the entry,
// which commands 311 and 318 erase.
const std::vector<DLXWalkPoint> *DLXViewerManager::walkFramesOf(quint64 walkPathId) const
{
    const auto found = m_walkFrames.find(walkPathId);
    return found != m_walkFrames.end() ? &found->second : nullptr;
}

// Draws the path as a line under the path's own id and then computes its frames; the animation is
// left to the caller. The result refers to the entry in m_walkFrames, so it must be used before
// that path is erased or made again.
const std::vector<DLXWalkPoint> &
DLXViewerManager::makeWalkPath(quint64 walkPathId, const std::vector<vmk::CVec3f> &vertices,
                               double floorHeight, double linearVelocity, double angularVelocity)
{
    // A path drawn again replaces its line.
    m_view->removeSceneObject(m_view->sceneObject(walkPathId));
    vmk::CRefPtr<DLXSimpleSceneObject> line(new DLXSimpleSceneObject);
    line->Tag().SetObjID(walkPathId);
    line->SetVertexArray(vertices);
    line->SetColorArray(std::vector<vmk::CColor>(vertices.size(), vmk::CColor(255, 0, 0, 255)));
    line->SetPrimitiveType(vmk::ePrimitiveLineStrip);
    line->SetStateSet(DLXDisplayStyleManager::walkPathStateSet().get());
    line->SetVisible(true);
    m_view->addSceneObject(line.get());
    setDirty();
    return makeWalkFrames(walkPathId, vertices, floorHeight, linearVelocity, angularVelocity);
}

const std::vector<DLXWalkPoint> &
DLXViewerManager::makeWalkFrames(quint64 walkPathId, const std::vector<vmk::CVec3f> &vertices,
                                 double floorHeight, double linearVelocity, double angularVelocity)
{
    // The assignment replaces earlier frames of the same path and yields the stored entry, not the
    // temporary. The entry is made even when walkFrames returns no frames.
    return m_walkFrames[walkPathId] =
               walkFrames(vertices, floorHeight, linearVelocity, angularVelocity);
}

TVQRecord DLXViewerManager::walkPathRecord(quint64 walkPathId) const
{
    const TVQTable paths = project()->table(QStringLiteral("WalkPath"));
    return paths.isEmpty() ? TVQRecord()
                           : paths.locate(QStringLiteral("WalkPathID"), QVariant(walkPathId));
}

// Follows the path's FloorID. An empty path record gives an empty floor record, so the lookups can
// be chained and tested once at the end.
TVQRecord DLXViewerManager::walkFloorRecord(const TVQRecord &path) const
{
    const TVQTable floors = project()->table(QStringLiteral("Floor"));
    return path.isEmpty() || floors.isEmpty()
               ? TVQRecord()
               : floors.locate(QStringLiteral("FloorID"),
                               QVariant(path.asUInt64(QStringLiteral("FloorID"))));
}

// The fallback serves only when the path or its floor has no record.
double DLXViewerManager::walkFloorHeight(quint64 walkPathId, double fallback) const
{
    // The stored height, not the whole number a bus parameter can carry (3.3 would walk at 3).
    const TVQRecord floor = walkFloorRecord(walkPathRecord(walkPathId));
    return floor.isEmpty() ? fallback : floor.asFloat(QStringLiteral("Height"));
}

// Every opened project builds its paths again: a duration as stored is no edit to save.
void DLXViewerManager::setWalkTime(quint64 walkPathId, double seconds)
{
    const TVQRecord path = walkPathRecord(walkPathId);
    if (!path.isEmpty() && path.asFloat(QStringLiteral("WalkTime")) != seconds)
        path.setAsFloat(QStringLiteral("WalkTime"), seconds);
}

// A walk on a floor the view does not hold would play through nothing: the floor is loaded and
// its element types join those shown.
void DLXViewerManager::showWalkFloor(quint64 walkPathId)
{
    const TVQRecord floor = walkFloorRecord(walkPathRecord(walkPathId));
    if (floor.isEmpty())
        return;
    const quint64 floorId = floor.asUInt64(QStringLiteral("FloorID"));
    // A floor that the view already holds is not built again.
    if (m_view->floorNodes().count(floorId) == 0)
        buildFloorNodes({floorId});
    // Without FloorElementType rows the list stays empty, and the floor is still passed to the
    // filter.
    QVector<quint64> types;
    const TVQTable links = project()->table(QStringLiteral("FloorElementType"));
    const TVQRecordList rows =
        links.isEmpty() ? TVQRecordList()
                        : links.selectRecords(QStringLiteral("FloorID = %1").arg(floorId));
    for (int i = 0; i < rows.count(); ++i)
        types.append(quint64(rows.record(i).asInteger(QStringLiteral("ElementTypeID"))));
    m_view->visibleFilter()->addFloorElementTypes({{floorId, types}});
    m_view->refreshScene(false);
}

// The commands read their arguments by position from p, a list of whole numbers in which pointerAt
// finds pointers to richer data. The size tests guard the positions that are read as plain
// numbers.
void DLXViewerManager::addWalkCommands()
{
    // Clears all that a path has in the viewer: its line, its frames and its animation. Its record
    // stays, and command 316 removes the animation alone.
    addCommand(311, [this](std::vector<quint64> &p) {
        for (const quint64 id : p) {
            m_view->removeSceneObject(m_view->sceneObject(id));
            m_walkFrames.erase(id);
            m_view->removeWalkPath(id);
        }
        setDirty();
    });
    // Takes path id, vertices and floor height. No animation is made here, so the time comes from
    // the frame count: 251 frames give 251 * 40 / 1000 = 10.04 seconds.
    addCommand(312, [this](std::vector<quint64> &p) {
        auto *vertices = pointerAt<std::vector<vmk::CVec3f>>(p, 1);
        if (!vertices || p.size() < 3)
            return;
        const std::vector<DLXWalkPoint> &frames =
            makeWalkPath(p[0], *vertices, double(p[2]), kLinearVelocity, kAngularVelocity);
        setWalkTime(p[0], double(frames.size()) * kFrameMilliseconds / 1000.0);
    });
    // Takes the linear and angular speeds at p[3] and p[4] as well, and creates the animation,
    // whose returned duration is stored. The height at p[2] is just the fallback for a path
    // without a floor record.
    addCommand(315, [this](std::vector<quint64> &p) {
        auto *vertices = pointerAt<std::vector<vmk::CVec3f>>(p, 1);
        if (!vertices || p.size() < 5)
            return;
        const std::vector<DLXWalkPoint> &frames = makeWalkPath(
            p[0], *vertices, walkFloorHeight(p[0], double(p[2])), double(p[3]), double(p[4]));
        setWalkTime(p[0], m_view->createWalkPath(p[0], m_view->walkMarker(), frames));
    });
    // New speeds for several paths, each on its floor's height; their lines stay as drawn.
    addCommand(318, [this](std::vector<quint64> &p) {
        using Paths = std::map<quint64, std::vector<vmk::CVec3f>>;
        // Entry 0 points to the vertices by path id; entries 1 and 2 are the speeds shared by all
        // these paths.
        const Paths *paths = pointerAt<Paths>(p, 0);
        if (!paths || p.size() < 3)
            return;
        for (const auto &[id, vertices] : *paths) {
            // The old frames and animation go before new ones are made under the same id. A path
            // without a floor record is reckoned from height 0.
            m_walkFrames.erase(id);
            m_view->removeWalkPath(id);
            const std::vector<DLXWalkPoint> &frames =
                makeWalkFrames(id, vertices, walkFloorHeight(id, 0.0), double(p[1]), double(p[2]));
            setWalkTime(id, m_view->createWalkPath(id, m_view->walkMarker(), frames));
        }
    });
    addCommand(313, [this](std::vector<quint64> &p) {
        if (!p.empty())
            showWalkFloor(p[0]);
    });
    // The view keeps no walk points an index could name.
    addCommand(314, [](std::vector<quint64> &p) {
        // The answer is written only if the caller passed a place for it.
        if (bool *out = pointerAt<bool>(p, 0))
            *out = false;
    });
    addCommand(316, [this](std::vector<quint64> &p) {
        for (const quint64 id : p)
            m_view->removeWalkPath(id);
    });
    // Plays path p[0]. The folder at p[2] is optional: without it, or without a path record, the
    // video name stays empty and no name is stored, but the walk is still played.
    addCommand(317, [this](std::vector<quint64> &p) {
        if (p.size() < 2)
            return;
        QString video;
        if (const QString *folder = pointerAt<QString>(p, 2)) {
            const TVQRecord path = walkPathRecord(p[0]);
            if (!path.isEmpty()) {
                const TVQRecord floor = walkFloorRecord(path);
                const TVQRecord building =
                    floor.isEmpty()
                        ? TVQRecord()
                        : project()
                              ->table(QStringLiteral("Building"))
                              .locate(QStringLiteral("BuildingID"),
                                      QVariant(floor.asUInt64(QStringLiteral("BuildingID"))));
                // A missing record gives an empty part and its dash stays: path Tour, building B1
                // and floor L2 give Tour-B1-L2.avi, while Tour without a floor gives Tour--.avi.
                const auto name = [](const TVQRecord &record) {
                    return record.isEmpty()
                               ? QString()
                               : videoNamePart(record.asString(QStringLiteral("Name")));
                };
                video =
                    QDir(*folder).filePath(name(path) + QLatin1Char('-') + name(building) +
                                           QLatin1Char('-') + name(floor) + QStringLiteral(".avi"));
                path.setAsString(QStringLiteral("VideoName"), video);
            }
        }
        m_view->playWalkPath(p[0], int(p[1]), m_view->walkMarker(), video);
    });
}
