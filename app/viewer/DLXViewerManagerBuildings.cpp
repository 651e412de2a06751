// The viewer manager's buildings: the building of an element, selected with a red box around
// its loaded floors, and its placement matrix applied to its floors and axis grids, stored in
// its record and in the model data.
#include "DLXViewerManager.h"

#include "AxisNode.h"
#include "CBoundingBoxSymbol.h"
#include "DLXBuildingParameters.h"
#include "DLXBusParameters.h"
#include "DLXEdoData.h"
#include "DLXModelDataManager.h"
#include "DLXProject.h"
#include "DLXSceneMatrix.h"
#include "DLXStoredTexts.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTable.h"

#include <CScene.h>
#include <CViewer.h>

#include <cmath>

namespace {

// The operation executed after command 353 has stored a placement and after command 355 has reset
// one.
constexpr int kBuildingTransformed = 285;

// Converts the 16 values to float in unchanged order; copyMatrix goes the other way. Digits beyond
// float precision do not survive the round trip.
DLXMatrix storedMatrix(const vmk::CMatrix4 &matrix)
{
    DLXMatrix stored;
    for (int i = 0; i < 16; ++i)
        stored[i] = float(matrix.m[i]);
    return stored;
}

void copyMatrix(const DLXMatrix &stored, vmk::CMatrix4 *out)
{
    // The output is optional: setBuildingTransform builds the cache without asking for the matrix.
    if (!out)
        return;
    for (int i = 0; i < 16; ++i)
        out->m[i] = stored[i];
}

// A placement keeps every number finite and does not flatten the building.
bool isPlacement(const DLXMatrix &matrix)
{
    for (const float value : matrix) {
        if (!std::isfinite(value))
            return false;
    }
    // The absolute value lets mirrored placements through. A scale of 0 along one axis gives a
    // determinant of 0 and is refused, as the box could not be taken back into the building's
    // frame.
    return std::fabs(sceneMatrix(matrix).Determinant3()) > 1e-12;
}

// Selects by a text condition such as "BuildingID = 7". A missing table gives an empty list, so
// callers simply loop zero times.
TVQRecordList selectedRows(DLXProject &project, const char *table, const char *field, quint64 id)
{
    const TVQTable rows = project.table(QLatin1String(table));
    return rows.isEmpty()
               ? TVQRecordList()
               : rows.selectRecords(QStringLiteral("%1 = %2").arg(QLatin1String(field)).arg(id));
}

} // namespace

// Goes from the element to its floor and from the floor's row to the building. A break in that
// chain gives 0, which selectBuilding takes as no building.
quint64 DLXViewerManager::buildingOfEdo(quint64 edoId) const
{
    DLXModelDataManager *data = m_view ? m_view->modelDataManager() : nullptr;
    const DLXEdoData *edo = data && edoId != 0 ? data->edo(edoId) : nullptr;
    if (!edo)
        return 0;
    const TVQTable floors = project()->table(QStringLiteral("Floor"));
    const TVQRecord floor =
        floors.isEmpty() ? TVQRecord() : floors.locate(QStringLiteral("FloorID"), edo->floorId());
    return floor.isEmpty() ? 0 : floor.asUInt64(QStringLiteral("BuildingID"));
}

void DLXViewerManager::releaseBuilding()
{
    m_building = nullptr;
}

// Drops the previous selection first. Without a building it hides the box and leaves matrix and
// box unwritten; otherwise the building's id is returned even when none of its floors is loaded.
quint64 DLXViewerManager::selectBuilding(quint64 edoId, vmk::CMatrix4 *matrix, float *box)
{
    releaseBuilding();
    const quint64 building = buildingOfEdo(edoId);
    if (building != 0) {
        buildBuildingCache(building, matrix, box);
    } else if (m_buildingBox) {
        m_buildingBox->SetVisible(false);
        setDirty();
    }
    return building;
}

// Measures the building by its loaded floor nodes and puts the box around them. Returns false,
// with the box hidden and no cache kept, when there is nothing to measure.
bool DLXViewerManager::buildBuildingCache(quint64 buildingId, vmk::CMatrix4 *matrix, float *box)
{
    if (!m_buildingBox) {
        m_buildingBox = new CBoundingBoxSymbol;
        m_buildingBox->SetVisible(false);
    }
    // Also after a cleared scene took it away.
    if (!m_buildingBox->GetParent())
        m_view->scene()->GetRootNode()->AddChild(m_buildingBox.get());
    releaseBuilding();
    vmk::CBox3f extent;
    const TVQRecordList floors = selectedRows(*project(), "Floor", "BuildingID", buildingId);
    for (int i = 0; i < floors.count(); ++i) {
        // A floor that is not loaded has no node and adds nothing to the extent.
        const auto node =
            m_view->floorNodes().find(floors.record(i).asUInt64(QStringLiteral("FloorID")));
        if (node != m_view->floorNodes().end())
            extent.Extend(node->second->GetBoundingBox());
    }
    const DLXMatrix transform = m_view->modelDataManager()->buildingTransform(buildingId);
    // Written before the empty test, so the caller gets the placement even when there is no box.
    copyMatrix(transform, matrix);
    if (extent.IsEmpty()) {
        m_buildingBox->SetVisible(false);
        setDirty();
        return false;
    }
    // Square in plan around the centre, in the building's own frame.
    vmk::CMatrix4f inverse;
    // A stored matrix that cannot be inverted is replaced by a default one, so the centre can
    // still be computed.
    if (!sceneMatrix(transform).Inverse(inverse))
        inverse = vmk::CMatrix4f();
    // The floors' bounds already contain the placement, while the symbol gets it again through
    // SetTransform. Taking the centre back through the inverse keeps it from being applied twice.
    const vmk::CVec3f centre = inverse.TransformPoint((extent.min + extent.max) * 0.5f);
    const vmk::CVec3f size = extent.max - extent.min;
    // Half the plan diagonal: an extent of 30000 by 40000 gives 25000, so a square of side 50000
    // that encloses the plan however it is turned about the vertical.
    const float half = std::sqrt(size.x * size.x / 4 + size.y * size.y / 4);
    m_building = new DLXBuildingCache(buildingId);
    const vmk::CVec3f reach(half, half, size.z / 2);
    const vmk::CVec3f min = centre - reach, max = centre + reach;
    // The order is min x, y, z, then max x, y, z; a caller's box needs room for these six floats.
    m_building->box = {min.x, min.y, min.z, max.x, max.y, max.z};
    if (box)
        std::copy(m_building->box.begin(), m_building->box.end(), box);
    m_buildingBox->SetTransform(sceneMatrix(transform));
    m_buildingBox->setBox(min, max, false, vmk::CColor::Red);
    m_buildingBox->SetVisible(true);
    setDirty();
    return true;
}

// Moves scene nodes only and stores nothing, so command 354 can use it to put the stored placement
// back on. The matrix replaces each node's transform and does not add to it.
void DLXViewerManager::applyBuildingTransform(quint64 buildingId, const DLXMatrix &matrix)
{
    const vmk::CMatrix4f placement = sceneMatrix(matrix);
    const TVQRecordList floors = selectedRows(*project(), "Floor", "BuildingID", buildingId);
    for (int i = 0; i < floors.count(); ++i) {
        const auto node =
            m_view->floorNodes().find(floors.record(i).asUInt64(QStringLiteral("FloorID")));
        if (node != m_view->floorNodes().end())
            node->second->SetTransform(placement);
    }
    // Axis nodes hang under the scene's root, not under a floor node, so moving the floors does
    // not carry them along.
    for (const auto &[id, record] : m_axisRecords.records()) {
        if (record->buildingId == buildingId && record->sceneNode)
            record->sceneNode->SetTransform(placement);
    }
    const TVQRecordList segments = selectedRows(*project(), "Segment", "BuildingID", buildingId);
    for (int i = 0; i < segments.count(); ++i) {
        const TVQRecordList lines =
            selectedRows(*project(), "SegmentLine", "SegmentID",
                         segments.record(i).asUInt64(QStringLiteral("SegmentID")));
        for (int j = 0; j < lines.count(); ++j) {
            if (vmk::CSceneNode *line = m_view->sceneObject(lines.record(j).uniqueId()))
                line->SetTransform(placement);
        }
    }
    setDirty();
}

// Checks first, then moves the nodes and the box, and writes the record and the model data last.
// On false no floor has moved and no placement has been stored.
bool DLXViewerManager::setBuildingTransform(quint64 buildingId, const DLXMatrix &matrix)
{
    if (!isPlacement(matrix))
        return false;
    // A cache for this building also means that m_buildingBox exists, which the use below depends
    // on. Building it here shows the box, and it fails when the building has no loaded floor to
    // measure.
    if ((!m_building || m_building->buildingId != buildingId) &&
        !buildBuildingCache(buildingId, nullptr, nullptr))
        return false;
    applyBuildingTransform(buildingId, matrix);
    // The box is kept in the building's own frame, so a new transform moves it without measuring
    // again.
    m_buildingBox->SetTransform(sceneMatrix(matrix));
    const TVQTable buildings = project()->table(QStringLiteral("Building"));
    const TVQRecord building = buildings.isEmpty()
                                   ? TVQRecord()
                                   : buildings.locate(QStringLiteral("BuildingID"), buildingId);
    if (!building.isEmpty())
        building.setAsString(QStringLiteral("Transformation"), buildingTransformationText(matrix));
    // Later reads come from here: commands 352, 354 and 356, and the transform of axis nodes built
    // afterwards.
    m_view->modelDataManager()->setBuildingTransform(buildingId, matrix);
    return true;
}

void DLXViewerManager::resetBuildingTransform(quint64 buildingId)
{
    if (buildingId != 0)
        setBuildingTransform(buildingId, storedMatrix(vmk::CMatrix4()));
}

void DLXViewerManager::addBuildingCommands()
{
    addCommand(352, [this](std::vector<quint64> &p) {
        if (auto *selection = pointerAt<DLXBuildingSelection>(p, 0)) {
            const quint64 building =
                selectBuilding(selection->edoId, selection->matrix, selection->box);
            // The building id is an optional output and receives 0 when the element has no
            // building.
            if (selection->buildingId)
                *selection->buildingId = building;
        }
    });
    // A refused matrix changed nothing, so nothing is announced.
    addCommand(353, [this](std::vector<quint64> &p) {
        const auto *change = pointerAt<DLXBuildingTransform>(p, 0);
        if (change && change->matrix &&
            setBuildingTransform(change->buildingId, storedMatrix(*change->matrix)))
            project()->executeOperation(kBuildingTransformed, {change->buildingId});
    });
    // The parameters are the building ids themselves, not an address. Each building gets the
    // placement held by the model data; nothing is stored or announced.
    addCommand(354, [this](std::vector<quint64> &p) {
        for (const quint64 id : p)
            applyBuildingTransform(id, m_view->modelDataManager()->buildingTransform(id));
    });
    addCommand(355, [this](std::vector<quint64> &p) {
        if (p.empty())
            return;
        // Only the first id is reset.
        resetBuildingTransform(p[0]);
        project()->executeOperation(kBuildingTransformed, p);
    });
    addCommand(356, [this](std::vector<quint64> &p) {
        if (const auto *request = pointerAt<DLXBuildingTransform>(p, 0))
            copyMatrix(m_view->modelDataManager()->buildingTransform(request->buildingId),
                       request->matrix);
    });
}
