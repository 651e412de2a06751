/*
 * Builds a small project for tests: one floor with a component EDO, its parts as child EDOs, and
 * one EDO outside the component. The constructor works in a fixed order: it resets the
 * environment, adds the records, writes them to storage, then loads materials, styles and finally
 * the floor from the project. The parts' names go both into the Element table and into a separate
 * property chunk.
 */
#include "ComponentTestProject.h"

#include "ChunkBuilder.h"
#include "DLXDisplayStyleManager.h"
#include "DLXMaterialManager.h"
#include "DLXModelDataManager.h"
#include "DLXProject.h"
#include "DataTestEnvironment.h"
#include "IDLXDataProxy.h"
#include "QuantityTestProject.h"
#include "TVQTable.h"
#include "ViewerTestProject.h"

#include <stdexcept>

namespace componenttest {

namespace {

constexpr quint64 kProjectId = 7070, kBuilding = 1, kFloor = 10;
constexpr quint64 kDetailsChunk = 9002;
constexpr int kComponentType = 102;
// The element record of an EDO, as the viewer's test project links them.
constexpr quint64 kElementIdOffset = 1000000;

std::vector<Part> partsInARow(int count)
{
    std::vector<Part> parts = {
        {501, QStringLiteral("Column C1"), {0, 0, 0}, {600, 600, 3000}, 0xc83232},
        {502, QStringLiteral("Beam B1"), {800, 0, 2400}, {4800, 400, 3000}, 0xe0a020},
        {503, QStringLiteral("Slab S1"), {800, 600, 0}, {4800, 3000, 200}, 0x32c832}};
    // Cuts the fixed parts down for a small count: 2 keeps the column and the beam. The min keeps
    // resize from adding blank parts.
    parts.resize(std::min<std::size_t>(parts.size(), std::size_t(count)));
    // With a count of 5, i = 3 adds id 504, "Part 4", from x = 8400 to 9000 and 1030 high; the
    // next starts at 9200, so the boxes stand 200 apart.
    for (int i = int(parts.size()); i < count; ++i) {
        const double x = 6000.0 + 800.0 * i;
        parts.push_back({quint64(501 + i), QStringLiteral("Part %1").arg(i + 1), {x, 0, 0},
                         {x + 600, 600, 1000 + 10.0 * i}, 0x808080});
    }
    return parts;
}

} // namespace

ComponentTestProject::ComponentTestProject(int partCount)
    : m_parts(partsInARow(partCount))
{
    datatest::resetEnvironment();
    m_project = std::make_unique<viewertest::ViewerTestProject>(kProjectId);
    viewertest::ViewerTestProject &p = *m_project;
    p.addBuilding(kBuilding);
    p.addFloor(kFloor, kBuilding);
    p.addElementType(kComponentType, 0x808080, 0x000000);
    // The component has no body of its own, so its node is a group that can take the parts.
    p.addEdo(kComponentId, kFloor, kComponentType, {});
    // This EDO has a body but no parent and no children, so showComponent shows nothing for it.
    const qint64 lone = p.addBody(viewertest::boxBlob({-2000, 0, 0}, {-1000, 500, 500}));
    p.addEdo(kLoneEdoId, kFloor, kComponentType, {{lone, datatest::translation(0, 0, 0)}});
    const TVQTable elements = p.project()->table(QStringLiteral("Element"));
    const TVQModel details = quantitytest::emptyDetailModel();
    int typeId = 1000;
    for (const Part &part : m_parts) {
        // Each part gets an element type of its own, from 1001 up, because the colour belongs to
        // the type.
        p.addElementType(++typeId, part.colour, 0x000000);
        const qint64 body = p.addBody(viewertest::boxBlob(part.min, part.max));
        p.addEdo(part.edoId, kFloor, typeId, {{body, datatest::translation(0, 0, 0)}},
                 kComponentId);
        TVQRecord element = elements.newRecord();
        // Part 501 gets element record 1000501.
        element.setAsUInt64(QStringLiteral("ElementID"), part.edoId + kElementIdOffset);
        element.setAsString(QStringLiteral("Name"), part.name);
        elements.appendRecord(element);
        quantitytest::appendTo(details, "EDOProp",
                               {{"EDOPropID", qint64(part.edoId)},
                                {"EDOID", QString::number(part.edoId)},
                                {"Name", QStringLiteral("Name")},
                                {"DisplayName", QStringLiteral("Name")},
                                {"Value", part.name},
                                {"IsDisplay", true},
                                {"OrderNo", 0}});
    }
    p.writeChunk();
    // A throw here skips the destructor, which is harmless to the two managers: they are loaded
    // further down.
    if (!IDLXDataProxy::instance()->saveModelData(p.project(), kDetailsChunk, nullptr, details))
        throw std::runtime_error("the parts' properties cannot be stored");
    const TVQModel model = p.project()->model();
    DLXMaterialManager::instance()->loadProject(model);
    DLXDisplayStyleManager::instance()->loadProject(model);
    p.project()->modelDataManager()->loadFloors({kFloor});
}

ComponentTestProject::~ComponentTestProject()
{
    // The managers are singletons that outlive this object, so they are given an empty model while
    // the project, a member, still exists.
    DLXDisplayStyleManager::instance()->loadProject(TVQModel());
    DLXMaterialManager::instance()->loadProject(TVQModel());
}

DLXProject *ComponentTestProject::project() const
{
    return m_project->project();
}

} // namespace componenttest
