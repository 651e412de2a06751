// The viewer manager's axis grids: the project's AxisEdo records read into axis records, their
// nodes built under the scene's root with their building's transform, shown by the axis
// filter (floors and specialties) and coloured by the floors just above and below the camera.
#include "DLXViewerManager.h"

#include "ArcAxisGridNode.h"
#include "AuxAxisNode.h"
#include "DLXBasicVisibleFilter.h"
#include "DLXBusParameters.h"
#include "DLXDisplayStyleManager.h"
#include "DLXModelDataManager.h"
#include "DLXProject.h"
#include "DLXSceneMatrix.h"
#include "LineAxisGridNode.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTable.h"

#include <CScene.h>
#include <CViewer.h>

#include <QDebug>

#include <cmath>

namespace {

// Rows of AxisEdo with this ElementTypeID go to makeAuxiliaryNode; rows with another type go to
// makeGridNode.
constexpr int kAuxiliaryAxisType = 1075;
// Command 349 switches to this mode after setting the filters. In it refreshAxisAppearance looks
// for the upper and lower floor among the filtered floors alone and leaves visibility to
// applyAxisFilter.
constexpr int kAxisFilterMode = 4;

// The floor's elevation in millimetres, by the elevation system of the record's specialty;
// 0 when the floor is unknown.
double axisFloorElevation(DLXProject &project, quint64 floorId, quint64 specialtyId)
{
    // A missing Floor table and a missing floor row both end as an empty record, so the two cases
    // share the 0.0 below.
    const TVQTable floors = project.table(QStringLiteral("Floor"));
    const TVQRecord floor =
        floors.isEmpty() ? TVQRecord() : floors.locate(QStringLiteral("FloorID"), floorId);
    if (floor.isEmpty())
        return 0.0;
    const TVQTable specialties = project.table(QStringLiteral("Specialty"));
    const TVQRecord specialty =
        specialties.isEmpty() ? TVQRecord()
                              : specialties.locate(QStringLiteral("SpecialtyID"), specialtyId);
    // Only a specialty row with ElevationSystem 1 selects the building elevation; an unknown
    // specialty falls back to the structure elevation. A stored 3.6 is returned as 3600.
    const bool building =
        !specialty.isEmpty() && specialty.asInteger(QStringLiteral("ElevationSystem")) == 1;
    return floor.asFloat(building ? QStringLiteral("BuildingElevation")
                                  : QStringLiteral("StructureElevation")) *
           1000.0;
}

// Builds the grid in a fixed order: type and placement, axes row by row, a rebuild, trimming by
// the stored curves, and a second rebuild. The node is neither in the scene nor transformed yet;
// updateAxisGridNode does that.
vmk::CRefPtr<AxisNode> makeGridNode(const DLXAxisRecord &record)
{
    vmk::CRefPtr<AxisGridNode> grid;
    // Kind 2 is an arc grid. Everything else becomes a line grid, where kind 1 brings its own
    // included angle and other kinds get 90.
    if (record.kind == 2)
        grid = new ArcAxisGridNode(record.edoId, record.property("StartRadius").toDouble(),
                                   record.property("ClockWise").toInt() != 0);
    else
        grid = new LineAxisGridNode(
            record.edoId, record.kind == 1 ? record.property("IncludedAngle").toDouble() : 90.0);
    grid->setPlacement({record.basePoint.x, record.basePoint.y}, record.gridAngle);
    grid->setBasePoint({record.property("IPX").toDouble(), record.property("IPY").toDouble()});
    // Spacings lie between neighbours, so a row of n names uses n - 1 of them. Names A, B, C with
    // spacings 6000 and 7200 are added as A at 0, B at 6000 and C at 7200. Sides are indexed like
    // the names and must be as many; the first axis gets level 1 whatever is stored.
    for (int row = 0; row < DLXAxisRecord::kRowCount; ++row) {
        for (int j = 0; j < record.axisNames[row].size(); ++j) {
            grid->addAxis(row, j == 0 ? 0.0 : record.axisSpacings[row][j - 1],
                          record.axisSides[row][j], record.axisNames[row][j],
                          j == 0 ? 1 : record.axisLevels[row][j]);
        }
    }
    // The hit searches below look for the axes just added, so they are built first; the trims are
    // then taken up by the second rebuild.
    grid->rebuildAxes();
    // The stored curve of an axis is the part of it that is drawn.
    for (const std::vector<DLXAxisRecord::Curve> &stored : record.axisCurves) {
        for (const DLXAxisRecord::Curve &curve : stored) {
            // An axis without a stored curve is not trimmed here and keeps its full length.
            if (!curve)
                continue;
            AxisHits startHits, endHits;
            grid->findAxisHits(curve->StartPoint(), startHits);
            grid->findAxisHits(curve->EndPoint(), endHits);
            grid->trimAxes(startHits, endHits, true);
        }
    }
    grid->rebuildAxes();
    // The returned pointer takes its own reference to the node before the local one lets go, so
    // the node outlives this function.
    return vmk::CRefPtr<AxisNode>(grid.get());
}

// Null when the record's construction cannot be made (a missing or wrong reference).
vmk::CRefPtr<AxisNode> makeAuxiliaryNode(const DLXAxisRecord &record, AxisNode *referenced)
{
    // Held by a counted pointer from the start, so the early return for a failed construction also
    // releases the node.
    vmk::CRefPtr<AuxAxisNode> axis(new AuxAxisNode(record.edoId));
    const QString label = record.property("Label");
    const int row = record.property("Part").toInt();
    const int index = record.property("Index").toInt();
    const double offset = record.property("Offset").toDouble();
    const vmk::CVec2 base(record.basePoint.x, record.basePoint.y);
    bool made = false;
    // Kinds 0 and 1 stand alone. Kinds 2, 4 and 6 build on a grid axis found by row and index,
    // kinds 3 and 5 on another auxiliary axis; these five need the referenced node, which may
    // arrive as null. An unknown kind, such as the -1 of a failed parse, leaves made false.
    switch (record.kind) {
    case 0:
        made = axis->setFree(label, record.axisCurve);
        break;
    case 1:
        made = axis->setByPointAndAngle(label, base, record.angle, record.axisCurve);
        break;
    case 2:
        made = axis->setOffsetFromGridAxis(label, referenced, row, index, offset);
        break;
    case 3:
        made = axis->setOffsetFromAuxAxis(label, referenced, offset);
        break;
    case 4:
        made = axis->setAngleToGridAxis(label, referenced, row, index, record.secondPoint,
                                        record.angle, record.axisCurve);
        break;
    case 5:
        made = axis->setAngleToAuxAxis(label, referenced, record.secondPoint, record.angle,
                                       record.axisCurve);
        break;
    case 6:
        made = axis->setGridAxisAngle(label, referenced, row, index, record.axisCurve);
        break;
    default:
        break;
    }
    if (!made)
        return {};
    axis->setLabelSides(record.property("LabelStyle").toInt());
    // Drawn only between the ends of its stored visible segment.
    if (!record.axisCurves[0].empty() && record.axisCurves[0].front()) {
        const vmk::CCurve2d &visible = *record.axisCurves[0].front();
        AxisIntersection startHit, endHit;
        // Both ends must be found on the axis. If either is missed, the axis stays untrimmed
        // rather than cut at one end.
        if (axis->findSegmentHit(visible.StartPoint(), startHit) &&
            axis->findSegmentHit(visible.EndPoint(), endHit))
            axis->trimAxes(startHit, endHit, true);
    }
    return vmk::CRefPtr<AxisNode>(axis.get());
}

// The alpha of the style colour is dropped: axes are given a full 255.
vmk::CColor axisColour(const QColor &colour)
{
    return vmk::CColor(colour.red(), colour.green(), colour.blue(), 255);
}

} // namespace

// Reads the table into records without making nodes; updateAxisGridNode makes them later. It may
// run again on a filled set: rows already held are skipped and new ones added.
void DLXViewerManager::loadAxisRecords()
{
    const TVQTable axes = project()->table(QStringLiteral("AxisEdo"));
    if (axes.isEmpty())
        return;
    // Records name their referent by raw id, and the referent may stand further down the table, so
    // the whole map is filled before any record is read. When a raw id occurs twice, emplace keeps
    // the first row.
    std::map<qint64, quint64> edoOfRawId;
    for (int i = 0; i < axes.recordCount(); ++i) {
        const TVQRecord row = axes.record(i);
        edoOfRawId.emplace(row.asInt64(QStringLiteral("AxisRawID")),
                           row.asUInt64(QStringLiteral("EDOID")));
    }
    for (int i = 0; i < axes.recordCount(); ++i) {
        const TVQRecord row = axes.record(i);
        auto record = std::make_unique<DLXAxisRecord>();
        record->edoId = row.asUInt64(QStringLiteral("EDOID"));
        // The held record keeps its node and its parsed content; a changed row is not read again
        // under the same id.
        if (m_axisRecords.contains(record->edoId))
            continue;
        record->name = row.asString(QStringLiteral("Name"));
        record->buildingId = row.asUInt64(QStringLiteral("BuildingID"));
        record->floorId = row.asUInt64(QStringLiteral("FloorID"));
        record->specialtyId = row.asUInt64(QStringLiteral("SpecialtyID"));
        record->isAuxiliary = row.asInteger(QStringLiteral("ElementTypeID")) == kAuxiliaryAxisType;
        record->chunkId = row.asUInt64(QStringLiteral("ChunkID"));
        if (!record->parseContent(row.asString(QStringLiteral("Content")))) {
            qWarning().noquote() << QStringLiteral("The axis %1 has a description without its "
                                                   "values; it is not drawn.")
                                        .arg(record->edoId);
            // The record stays in the set, but its negative kind keeps updateAxisGridNode from
            // building a node for it.
            record->kind = -1;
        }
        // Written after parsing, so z is the floor's elevation whatever the content held. It later
        // lifts the node and decides which floor is above or below the camera.
        record->basePoint.z = axisFloorElevation(*project(), record->floorId, record->specialtyId);
        const qint64 rawGridId = record->property("RawGridID").toLongLong();
        // A raw id of 0 means no referent. If the row with AxisRawID 12 has EDOID 5001, a record
        // with RawGridID 12 gets refAxisEdoId 5001; a raw id missing from the table gives 0.
        if (rawGridId != 0) {
            const auto referent = edoOfRawId.find(rawGridId);
            record->refAxisEdoId = referent == edoOfRawId.end() ? 0 : referent->second;
        }
        m_axisRecords.add(std::move(record));
    }
    // Linking waits until the loop has added the rows, since a record can refer to one that comes
    // later.
    m_axisRecords.link();
    for (const QString &warning : m_axisRecords.warnings())
        qWarning().noquote() << warning;
    // The groups hold plain pointers to records that have nodes and do not know the new ones;
    // groupAxisNodesByFloor has to fill them again once the nodes exist.
    m_axisGroups.clear();
}

// Starts at the top records and lets updateAxisGridNode recurse into their dependents. It builds
// missing nodes as well as setting visibility, so it must run after loadAxisRecords for new axes
// to appear.
void DLXViewerManager::applyAxisFilter()
{
    if (!m_view)
        return;
    m_view->viewer()->LockAll();
    for (DLXAxisRecord *top : m_axisRecords.topRecords())
        updateAxisGridNode(*top);
    m_view->viewer()->UnlockAll();
    setDirty();
}

// Builds the node if there is none, sets its visibility, then goes on to the dependents. An
// existing node is not rebuilt or moved here, while a record whose construction failed is tried
// again on the next call.
void DLXViewerManager::updateAxisGridNode(DLXAxisRecord &record)
{
    if (!record.sceneNode && record.kind >= 0) {
        DLXAxisRecord *referent = m_axisRecords.find(record.refAxisEdoId);
        record.sceneNode =
            record.isAuxiliary
                ? makeAuxiliaryNode(record, referent ? referent->sceneNode.get() : nullptr)
                : makeGridNode(record);
        if (record.sceneNode) {
            // The elevation goes in before the display is rebuilt. The building's transform comes
            // on top as the node's own matrix, and applyBuildingTransform replaces it when the
            // building moves.
            record.sceneNode->setElevation(record.basePoint.z);
            record.sceneNode->rebuildDisplay();
            if (DLXModelDataManager *data = m_view->modelDataManager())
                record.sceneNode->SetTransform(
                    sceneMatrix(data->buildingTransform(record.buildingId)));
            m_view->scene()->GetRootNode()->AddChild(record.sceneNode.get());
        }
    }
    // Both the floor and the specialty must be in their filters, so an empty filter hides the
    // axis: floors {1, 2} with no specialties show nothing.
    if (record.sceneNode)
        record.sceneNode->SetVisible(m_axisFloorFilter.count(record.floorId) &&
                                     m_axisSpecialtyFilter.count(record.specialtyId));
    // Dependents come after their referent because makeAuxiliaryNode needs the referent's node.
    // Each is shown by its own floor and specialty, even when the axis it refers to is hidden.
    for (const auto &[id, dependent] : record.dependents)
        updateAxisGridNode(*dependent);
}

// Takes only records with a node, and refreshAxisAppearance relies on that when it uses sceneNode
// unchecked. Call it after applyAxisFilter, which makes the nodes.
void DLXViewerManager::groupAxisNodesByFloor()
{
    m_axisGroups.clear();
    for (const auto &[id, record] : m_axisRecords.records()) {
        if (record->sceneNode)
            m_axisGroups[record->floorId].push_back(record.get());
    }
}

void DLXViewerManager::removeAxisRecord(quint64 edoId)
{
    // Done before the record is taken out, because the floor id is read from it. Only the removal
    // of a root drops its floor from the filter.
    if (m_axisRecords.roots().count(edoId)) {
        if (const DLXAxisRecord *record = m_axisRecords.find(edoId))
            m_axisFloorFilter.erase(record->floorId);
    }
    // The record is now owned here and lives to the end of the function, so its node can be
    // detached and its address compared below.
    std::unique_ptr<DLXAxisRecord> record = m_axisRecords.remove(edoId);
    if (!record)
        return;
    if (record->sceneNode && record->sceneNode->GetParent())
        record->sceneNode->GetParent()->RemoveChild(record->sceneNode.get());
    // Takes the plain pointers out before the record is freed. A floor's list may end up empty,
    // which refreshAxisAppearance skips.
    for (auto &[floorId, records] : m_axisGroups)
        records.erase(std::remove(records.begin(), records.end(), record.get()), records.end());
}

// Works in two passes: the first finds the nearest group on either side of the camera, the second
// styles each group by whether it is one of those two. Without groups it does nothing.
void DLXViewerManager::refreshAxisAppearance()
{
    if (!m_view || m_axisGroups.empty())
        return;
    const double cameraZ = m_view->viewer()->ActiveCamera()->Position().z;
    // The floors just above and just below the camera, by their axes' elevation.
    const std::vector<DLXAxisRecord *> *upper = nullptr, *lower = nullptr;
    double above = INFINITY, below = INFINITY;
    for (const auto &[floorId, records] : m_axisGroups) {
        // The empty test protects front() below.
        if (records.empty() ||
            (m_axisDisplayMode == kAxisFilterMode && !m_axisFloorFilter.count(floorId)))
            continue;
        // The first record's elevation stands for its whole group. With the camera at 5000 and
        // floors at 0, 3600 and 7200, the lower floor is 3600 and the upper 7200. A floor exactly
        // at camera height counts as lower.
        const double elevation = records.front()->basePoint.z;
        if (elevation > cameraZ && elevation - cameraZ < above) {
            above = elevation - cameraZ;
            upper = &records;
        } else if (elevation <= cameraZ && cameraZ - elevation < below) {
            below = cameraZ - elevation;
            lower = &records;
        }
    }
    const DLXDisplayStyleManager *styles = DLXDisplayStyleManager::instance();
    const bool xRay = styles->xRay();
    const float textSize = styles->lableSize();
    const int mode = m_axisDisplayMode;
    for (const auto &[floorId, records] : m_axisGroups) {
        QColor colour = styles->otherColor();
        bool labels = false;
        // Mode 0 shows the upper and lower floor, 1 only the upper, 2 only the lower, and these
        // modes hide the other groups. Modes 3 and 4 keep the visibility that the filter set.
        int shows = -1; // -1 leaves visibility alone
        // Groups are recognised by address, which holds because the map is not changed between the
        // two loops.
        if (&records == upper && mode != 2) {
            colour = styles->upperColor();
            labels = true;
            shows = mode == 0 || mode == 1 ? 1 : -1;
        } else if (&records == lower && mode != 1) {
            colour = styles->lowerColor();
            labels = true;
            shows = mode == 0 || mode == 2 ? 1 : -1;
        } else if (mode <= 2) {
            shows = 0;
        }
        for (DLXAxisRecord *record : records) {
            AxisNode *node = record->sceneNode.get();
            if (shows >= 0)
                node->SetVisible(shows == 1);
            node->setColor(axisColour(colour));
            node->setXRay(xRay);
            node->setTextSize(textSize);
            node->setLabelsVisible(labels);
        }
    }
    setDirty();
}

void DLXViewerManager::addAxisCommands()
{
    // The lowest floor with axes of each building among the loaded floors.
    addCommand(345, [this](std::vector<quint64> &p) {
        auto *out = pointerAt<std::vector<quint64>>(p, 0);
        if (!out)
            return;
        out->clear();
        const auto &loaded = m_view->visibleFilter()->floorElementTypes();
        std::map<quint64, const DLXAxisRecord *> lowest;
        for (const auto &[id, record] : m_axisRecords.records()) {
            if (!loaded.contains(record->floorId))
                continue;
            // The reference is the building's slot in the map, created as null on first sight and
            // filled at once, so no null is left for the loop below. Of two floors at 0 and 3600,
            // the one at 0 stays.
            const DLXAxisRecord *&best = lowest[record->buildingId];
            if (!best || record->basePoint.z < best->basePoint.z)
                best = record.get();
        }
        for (const auto &[building, record] : lowest)
            out->push_back(record->floorId);
    });
    addCommand(346, [this](std::vector<quint64> &p) {
        if (const int *mode = pointerAt<int>(p, 0)) {
            // Out-of-range modes are pulled to the nearest end: 7 becomes 4 and -1 becomes 0.
            m_axisDisplayMode = std::clamp(*mode, 0, 4);
            // The filter runs first because refreshAxisAppearance then overrides its visibility in
            // modes 0 to 2; the other way round the filter would win.
            applyAxisFilter();
            refreshAxisAppearance();
        }
    });
    addCommand(347, [this](std::vector<quint64> &p) {
        if (int *out = pointerAt<int>(p, 0))
            *out = m_axisDisplayMode;
    });
    addCommand(348, [this](std::vector<quint64> &) {
        // The order matters: loading clears the groups, the filter builds the nodes, and grouping
        // takes only records with nodes.
        loadAxisRecords();
        applyAxisFilter();
        groupAxisNodesByFloor();
    });
    addCommand(349, [this](std::vector<quint64> &p) {
        const auto *floors = pointerAt<std::vector<quint64>>(p, 0);
        const auto *specialties = pointerAt<std::vector<quint64>>(p, 1);
        if (!floors || !specialties)
            return;
        // The new lists replace the old filters and lose order and duplicates: floors {3, 1, 3}
        // come back from command 350 as {1, 3}.
        m_axisFloorFilter = std::set<quint64>(floors->begin(), floors->end());
        m_axisSpecialtyFilter = std::set<quint64>(specialties->begin(), specialties->end());
        applyAxisFilter();
        m_axisDisplayMode = kAxisFilterMode;
    });
    addCommand(350, [this](std::vector<quint64> &p) {
        auto *floors = pointerAt<std::vector<quint64>>(p, 0);
        auto *specialties = pointerAt<std::vector<quint64>>(p, 1);
        if (!floors || !specialties)
            return;
        floors->assign(m_axisFloorFilter.begin(), m_axisFloorFilter.end());
        specialties->assign(m_axisSpecialtyFilter.begin(), m_axisSpecialtyFilter.end());
    });
}

// Nodes are detached while the records still lead to them; after m_axisRecords.clear() they could
// no longer be found from here. The display mode keeps its value.
void DLXViewerManager::clearAxes()
{
    for (const auto &[id, record] : m_axisRecords.records()) {
        if (record->sceneNode && record->sceneNode->GetParent())
            record->sceneNode->GetParent()->RemoveChild(record->sceneNode.get());
    }
    m_axisRecords.clear();
    m_axisGroups.clear();
    m_axisFloorFilter.clear();
    m_axisSpecialtyFilter.clear();
}
