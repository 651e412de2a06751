// An open project for the quantity tests and benchmarks: the program's project template with a
// building, two floors and EDOs in memory, the element-type cache loaded from it, detail values
// built in code, and key properties and stored details in the local detail store. The program
// folder and an empty data folder are the caller's to set up first.
#pragma once

#include "DLXEdoDetailMap.h"
#include "DLXProject.h"
#include "ProjectLifecycle.h"
#include "TVQModel.h"
#include "TVQRecord.h"

#include <QVariant>

#include <QString>

#include <memory>
#include <vector>

class DLXEdoBarDetail;
class DLXEdoQuantity;

namespace quantitytest {

// An empty model of the local detail store's tables, from the program folder's template.
TVQModel emptyDetailModel();
// Appends a record of the named table of a detail model.
TVQRecord appendTo(const TVQModel &model, const char *table,
                   std::initializer_list<std::pair<const char *, QVariant>> values);

// Element types of the template: rebar (specialty 2) under the categories 墙 and 梁, civil
// (specialty 1) under 墙 and 梁 and one without a category, water (specialty 6) without one.
constexpr int kRebarWall = 2000, kRebarBeam = 2015;
constexpr int kWall = 1000, kBeam = 1015, kAxisGrid = 1074, kPipe = 6150;
constexpr quint64 kBuilding = 7, kFirstFloor = 71, kSecondFloor = 72;

class TestProject
{
public:
    // Throws when the project cannot be made.
    explicit TestProject(
        quint64 projectId = 11, const QString &name = QStringLiteral("Tower"),
        businesstest::ProjectLifecycle lifecycle = businesstest::ProjectLifecycle::New);
    ~TestProject();

    DLXProject *project() const { return m_project.get(); }

    // A further floor of the building.
    void addFloor(quint64 floorId, const QString &name);
    // Adds an EDO record; load() brings the EDOs into the model data manager.
    void addEdo(quint64 edoId, int elementTypeId, quint64 floorId = kFirstFloor,
                quint64 parentId = 0);
    void load();

    // Detail values of an EDO, owned by this object and listed in details().
    DLXEdoBarDetail &bar(quint64 edoId, double diameter, double weight, int joints = 0);
    DLXEdoQuantity &quantity(quint64 edoId, const QString &description, double value,
                             const QString &unit = QStringLiteral("m3"), bool billed = true);
    // An entry without details.
    void emptyEntry(quint64 edoId) { m_details[edoId]; }
    const EdoDetailMap &details() const { return m_details; }
    void clearDetails();

    void addKeyProperty(int elementTypeId, const QString &name, bool isKey = true);
    // Details in the local detail store, as an import leaves them; saveStoredDetails writes
    // what was added since the last save.
    void storeProperty(quint64 edoId, const QString &name, const QString &displayName,
                       const QString &value, bool displayed = true, int orderNumber = 0);
    void storeQuantity(quint64 edoId, const QString &code, const QString &description, double value,
                       const QString &unit);
    void saveStoredDetails();

private:
    template<class Detail>
    Detail &add(quint64 edoId);

    std::unique_ptr<DLXProject> m_project;
    std::vector<std::unique_ptr<DLXEdoDetailInfo>> m_owned;
    EdoDetailMap m_details;
    QList<quint64> m_floorsToLoad;
    TVQModel m_stored; // a chunk model of the EDO detail template
    int m_storedRows = 0;
    quint64 m_nextChunk;
};

} // namespace quantitytest
