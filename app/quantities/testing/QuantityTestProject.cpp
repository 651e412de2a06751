/*
 * Sets up a project whose floors, EDOs and revision are records in its model, with one geometry
 * chunk file on disk. EDOs added by addEdo reach the model data manager only with load(). Detail
 * values made by bar() and quantity() stay in memory, whereas storeProperty and storeQuantity
 * collect rows in m_stored until saveStoredDetails writes them. The element-type cache is a shared
 * instance, so two of these projects alive at once would replace each other's model there.
 */
#include "QuantityTestProject.h"

#include "ChunkBuilder.h"
#include "DLXAppPaths.h"
#include "DLXEdoBarDetail.h"
#include "DLXEdoQuantity.h"
#include "DLXElementTypeCache.h"
#include "DLXModelDataManager.h"
#include "IDLXDataProxy.h"
#include "TVQDatabase.h"
#include "TVQEngineApi.h"
#include "TVQEngineUtils.h"
#include "TVQEnums.h"
#include "TVQPersist.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "XKQException.h"

#include <QDir>

namespace quantitytest {

namespace {

// The one geometry chunk that every EDO record names and load() reads.
constexpr quint64 kChunk = 9001;

} // namespace

// Each call reads the template again, so the returned models share no records. The mode is
// switched to operating only after the load.
TVQModel emptyDetailModel()
{
    const TVQModel model = tvq::getEngine().createModel(true);
    TVQPersist::of(model.intf())
        .loadFromFile(programFolderPath() + QStringLiteral("/DLXEDOTemplate.TVQ"), false, false);
    model.setMode(tvq::mmOperating);
    return model;
}

// The values are set before the record is appended, so the table receives it filled; fields not
// listed keep what newRecord gave them.
TVQRecord appendTo(const TVQModel &model, const char *table,
                   std::initializer_list<std::pair<const char *, QVariant>> values)
{
    const TVQTable target = model.database(0).tableByName(QLatin1String(table));
    const TVQRecord record = target.newRecord();
    for (const auto &[field, value] : values)
        record.setValue(QLatin1String(field), value);
    target.appendRecord(record);
    return record;
}

// Stored details are numbered from kChunk + 1, that is 9002, so they never take the geometry
// chunk's number.
TestProject::TestProject(quint64 projectId, const QString &name,
                         businesstest::ProjectLifecycle lifecycle)
    : m_project(businesstest::openProject(projectId, name, lifecycle))
    , m_nextChunk(kChunk + 1)
{
    IDLXDataProxy *proxy = IDLXDataProxy::instance();
    DLXElementTypeCache::instance()->setModel(m_project->model());

    datatest::ProjectRecords records(m_project->model());
    records.addBuilding(kBuilding, QString())
        .setAsString(QStringLiteral("Name"), QStringLiteral("B1"));
    records.addFloor(kFirstFloor, kBuilding)
        .setAsString(QStringLiteral("Name"), QStringLiteral("F1"));
    records.addFloor(kSecondFloor, kBuilding)
        .setAsString(QStringLiteral("Name"), QStringLiteral("F2"));
    datatest::ChunkBuilder chunk;
    const QString geoFolder = proxy->geoFolderPath(projectId);
    // The folder must exist before the chunk is written into it.
    QDir().mkpath(geoFolder);
    // Nothing is added to the builder: the file only gives the revision and the EDO records a
    // chunk to refer to.
    chunk.write(geoFolder + QStringLiteral("/%1.geo").arg(kChunk));
    records.addRevision(kChunk, chunk.poolOffset());
    m_stored = emptyDetailModel();
}

// The body runs before the members are destroyed, so the cache lets go of the model while the
// project still exists.
TestProject::~TestProject()
{
    // The cache would keep the model of a project that is gone.
    DLXElementTypeCache::instance()->setModel(TVQModel());
}

void TestProject::addFloor(quint64 floorId, const QString &name)
{
    datatest::ProjectRecords(m_project->model())
        .addFloor(floorId, kBuilding)
        .setAsString(QStringLiteral("Name"), name);
}

void TestProject::addEdo(quint64 edoId, int elementTypeId, quint64 floorId, quint64 parentId)
{
    datatest::ProjectRecords records(m_project->model());
    records.addEdo(edoId, floorId, kChunk, 0, 0, parentId)
        .setAsInteger(QStringLiteral("ElementTypeID"), elementTypeId);
    // Each waiting floor is listed once, so several EDOs on it cost one chunk load.
    if (!m_floorsToLoad.contains(floorId))
        m_floorsToLoad.append(floorId);
}

// Loads just the floors that received EDOs since the last call; an EDO added later needs another
// load().
void TestProject::load()
{
    for (const quint64 floor : qAsConst(m_floorsToLoad))
        m_project->modelDataManager()->loadFloorChunk(floor, kChunk, nullptr);
    m_floorsToLoad.clear();
}

// m_details lists the raw pointer and m_owned keeps the object alive. Moving the unique_ptr does
// not move the detail, so the returned reference holds until clearDetails() or the end of the
// project.
template<class Detail>
Detail &TestProject::add(quint64 edoId)
{
    auto detail = std::make_unique<Detail>();
    detail->m_edoId = edoId;
    Detail &added = *detail;
    m_details[edoId].push_back(detail.get());
    m_owned.push_back(std::move(detail));
    return added;
}

// Every bar gets level 3 with the name "C"; a test that needs another level changes it through the
// returned reference.
DLXEdoBarDetail &TestProject::bar(quint64 edoId, double diameter, double weight, int joints)
{
    DLXEdoBarDetail &bar = add<DLXEdoBarDetail>(edoId);
    bar.m_barDiam = diameter;
    bar.m_totalWeight = weight;
    bar.m_joint = joints;
    bar.m_level = 3;
    bar.m_levelName = QStringLiteral("C");
    return bar;
}

// The description doubles as the code, so quantities with equal descriptions also have equal codes
// unless the caller changes m_code.
DLXEdoQuantity &TestProject::quantity(quint64 edoId, const QString &description, double value,
                                      const QString &unit, bool billed)
{
    DLXEdoQuantity &quantity = add<DLXEdoQuantity>(edoId);
    quantity.m_code = description;
    quantity.m_description = description;
    quantity.m_quantity = value;
    quantity.m_unit = unit;
    quantity.m_isBillOfQuantities = billed;
    return quantity;
}

void TestProject::clearDetails()
{
    // The map goes first, so it never lists pointers to details already deleted.
    m_details.clear();
    m_owned.clear();
}

// Writes to the project's own model at once, unlike the store methods below, which wait for
// saveStoredDetails.
void TestProject::addKeyProperty(int elementTypeId, const QString &name, bool isKey)
{
    const TVQTable keys = m_project->table(QStringLiteral("UnFilterEDOProp"));
    const TVQRecord record = keys.newRecord();
    record.setAsInteger(QStringLiteral("ElementTypeID"), elementTypeId);
    record.setAsString(QStringLiteral("Name"), name);
    record.setAsBoolean(QStringLiteral("IsKeyProp"), isKey);
    keys.appendRecord(record);
}

void TestProject::storeProperty(quint64 edoId, const QString &name, const QString &displayName,
                                const QString &value, bool displayed, int orderNumber)
{
    // m_storedRows is not reset by a save, so property ids run on from 1 across all saved chunks.
    appendTo(m_stored, "EDOProp",
             {{"EDOPropID", ++m_storedRows},
              {"EDOID", QString::number(edoId)},
              {"Name", name},
              {"DisplayName", displayName},
              {"Value", value},
              {"IsDisplay", displayed},
              {"OrderNo", orderNumber}});
}

void TestProject::storeQuantity(quint64 edoId, const QString &code, const QString &description,
                                double value, const QString &unit)
{
    // Seventeen significant digits bring a double back exactly from its text: 0.1 is stored as
    // "0.10000000000000001".
    appendTo(m_stored, "EDOQuantity",
             {{"EDOID", QString::number(edoId)},
              {"Code", code},
              {"Description", description},
              {"Unit", unit},
              {"Quantity", QString::number(value, 'g', 17)},
              {"IsBQQuantity", true}});
}

void TestProject::saveStoredDetails()
{
    // Each attempt takes the next chunk number, 9002 and then 9003, even when it fails. After a
    // failure the throw leaves m_stored as it was, so the collected rows are still there.
    if (!IDLXDataProxy::instance()->saveModelData(m_project.get(), m_nextChunk++, nullptr,
                                                  m_stored))
        throw XKQException(QStringLiteral("The details cannot be stored"));
    // A fresh model keeps rows already saved out of the next chunk.
    m_stored = emptyDetailModel();
}

} // namespace quantitytest
