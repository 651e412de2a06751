/*
 * Sets up a test project and an event dispatcher on which one receiver is registered for a fixed
 * set of command ids. A command sent through sender() travels as an event to that receiver, which
 * answers or decodes the ids it knows and then logs the command. Parameters are 64-bit numbers,
 * and for several ids the first one is the address of an object the sending code holds, so answers
 * are written straight into that object. The other methods put rows into the project's tables
 * without using sender(), or count them.
 */
#include "ViewPointTestSupport.h"

#include "DLXCustomUIEvent.h"
#include "DLXProject.h"
#include "DataTestEnvironment.h"
#include "TVQModel.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTable.h"

namespace viewpointtest {

// The constructor registers the receiver for these ids, so a new branch in handleCommand also
// needs its id here. The header declares the array without a size, so a range-for over it compiles
// where this definition is visible.
const int kViewPointCommands[] = {265, 266, 268, 279, 281, 284, 286, 309, 311, 313, 315, 317,
                                  318, 320, 321, 322, 324, 336, 337, 344, 361, 513, 771, 773,
                                  775, 2306, 4357, 4358};

void RecordingReceiver::handleCommand(int commandId, std::vector<quint64> *params)
{
    // The assignment writes through the address in the first parameter, so the sender finds the
    // answer in its own object after the send. An empty vector holds no address to follow.
    if (commandId == 337 && !params->empty())
        *busObject<DLXCameraParameter>(params->front()) = camera;
    if (commandId == 265 && !params->empty())
        *busObject<std::vector<quint64>>(params->front()) = loadedFloors;
    // Kept as text, so the value outlives the sender's object.
    if (commandId == 336 && !params->empty())
        restoredCamera = busObject<DLXCameraParameter>(params->front())->toText();
    if (commandId == 309 && !params->empty())
        namedPaths = *busObject<std::vector<quint64>>(params->front());
    // Unlike 309, which assigns a whole list, this appends the map's keys one by one and so has to
    // clear the earlier ids first.
    if (commandId == 318 && !params->empty()) {
        namedPaths.clear();
        for (const auto &path : *busObject<DLXWalkPathStore::PathMap>(params->front()))
            namedPaths.push_back(path.first);
    }
    // The copy is taken after the answers are written. Addresses in it may be stale once the send
    // is over, so compare ids and plain numbers later, not what addresses point to.
    heard.push_back({commandId, *params});
}

std::vector<int> RecordingReceiver::commandIds() const
{
    std::vector<int> ids;
    for (const HeardCommand &command : heard)
        ids.push_back(command.commandId);
    return ids;
}

ViewPointProject::ViewPointProject()
{
    datatest::resetEnvironment();
    m_project = std::make_unique<viewertest::ViewerTestProject>(7070);
    for (const int id : kViewPointCommands)
        m_dispatcher.registerEvent(id, &m_receiver);
}

// The returned function captures this project by pointer and must not be called after the project
// is gone.
DLXViewPointStore::Sender ViewPointProject::sender()
{
    return [this](int commandId, std::vector<quint64> params, int senderKind) {
        DLXCustomUIEvent event;
        event.setCommandId(commandId);
        event.setSenderKind(senderKind);
        event.params() = std::move(params);
        m_dispatcher.dispatch(&event);
    };
}

void ViewPointProject::addViewPoint(quint64 id, const QString &name, quint64 folderId,
                                    const QString &camera, int loaderType)
{
    const TVQTable table = project()->table(QStringLiteral("ViewPoint"));
    TVQRecord record = table.newRecord();
    record.setAsUInt64(QStringLiteral("ViewPointID"), id);
    record.setAsString(QStringLiteral("Name"), name);
    // Folder id 0 means no folder: the column is left unset instead of being given 0.
    if (folderId)
        record.setAsUInt64(QStringLiteral("ViewPointGroupID"), folderId);
    record.setAsString(QStringLiteral("CameraParameter"), camera);
    record.setAsInteger(QStringLiteral("LoaderType"), loaderType);
    table.appendRecord(record);
}

void ViewPointProject::addFloor(quint64 floorId, quint64 buildingId, const QString &name,
                                double structure, double building, double height)
{
    m_project->addFloor(floorId, buildingId);
    // The row already exists after the call above, so it is looked up by its id and changed in
    // place, with no append.
    const TVQRecord floor =
        project()->table(QStringLiteral("Floor")).locate(QStringLiteral("FloorID"), QVariant(floorId));
    floor.setAsString(QStringLiteral("Name"), name);
    floor.setAsFloat(QStringLiteral("StructureElevation"), structure);
    floor.setAsFloat(QStringLiteral("BuildingElevation"), building);
    floor.setAsFloat(QStringLiteral("Height"), height);
}

void ViewPointProject::addFolder(quint64 id, const QString &name)
{
    const TVQTable table = project()->table(QStringLiteral("ViewPointGroup"));
    TVQRecord record = table.newRecord();
    record.setAsUInt64(QStringLiteral("ViewPointGroupID"), id);
    record.setAsString(QStringLiteral("Name"), name);
    table.appendRecord(record);
}

void ViewPointProject::addRow(const QString &tableName, quint64 viewPointId, const char *field,
                              quint64 value, const char *secondField, quint64 second)
{
    const TVQTable table = project()->table(tableName);
    TVQRecord row = table.newRecord();
    row.setAsUInt64(QStringLiteral("ViewPointID"), viewPointId);
    // ElementTypeID is written as a signed integer. Going through qint64 lets a negative value
    // passed as quint64 come back: 0xFFFFFFFFFFFFFFFF is stored as -1.
    const auto set = [&row](const QString &name, quint64 v) {
        if (name == QLatin1String("ElementTypeID"))
            row.setAsInteger(name, int(qint64(v)));
        else
            row.setAsUInt64(name, v);
    };
    set(QLatin1String(field), value);
    // A null secondField means one column; a named second column is written even when its value is
    // 0.
    if (secondField)
        set(QLatin1String(secondField), second);
    table.appendRecord(row);
}

int ViewPointProject::rowCount(const QString &tableName, quint64 viewPointId) const
{
    return project()
        ->table(tableName)
        .selectRecords(QStringLiteral("ViewPointID = %1").arg(viewPointId))
        .count();
}

} // namespace viewpointtest
