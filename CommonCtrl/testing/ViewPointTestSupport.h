// A project from the generated template with a bus that records every viewpoint and walk path
// command and answers the camera and loaded-floor requests, as the viewer manager would.
#pragma once

#include "DLXBusinessManagerBase.h"
#include "DLXCameraParameter.h"
#include "DLXUIEventDispatcher.h"
#include "DLXViewPointStore.h"
#include "DLXWalkPathStore.h"
#include "ViewerTestProject.h"

#include <QString>

#include <memory>
#include <vector>

namespace viewpointtest {

struct HeardCommand
{
    int commandId;
    std::vector<quint64> params;
};

class RecordingReceiver : public DLXBusinessManagerBase
{
public:
    void handleCommand(int commandId, std::vector<quint64> *params) override;
    std::vector<int> commandIds() const;

    std::vector<HeardCommand> heard;
    DLXCameraParameter camera;         // what 337 answers
    QString restoredCamera;            // what the last 336 carried
    std::vector<quint64> loadedFloors; // what 265 answers
    std::vector<quint64> namedPaths;   // the path ids the last 309 listed or 318's map held
};

// The commands a store or window sends.
extern const int kViewPointCommands[];

class ViewPointProject
{
public:
    ViewPointProject();
    // Saves, closes and opens the project again as the program does.
    void reopen() { m_project->reopen(); }
    // Sends to the project's bus as a window would.
    DLXViewPointStore::Sender sender();
    DLXProject *project() const { return m_project->project(); }
    viewertest::ViewerTestProject &model() { return *m_project; }
    // A floor with its elevations and height, in metres.
    void addFloor(quint64 floorId, quint64 buildingId, const QString &name, double structure,
                  double building, double height);
    DLXUIEventDispatcher *dispatcher() { return &m_dispatcher; }
    RecordingReceiver &receiver() { return m_receiver; }
    const RecordingReceiver &receiver() const { return m_receiver; }
    // Appends a ViewPoint record as a stored file would hold it.
    void addViewPoint(quint64 id, const QString &name, quint64 folderId = 0,
                      const QString &camera = QString(), int loaderType = 0);
    void addFolder(quint64 id, const QString &name);
    void addRow(const QString &table, quint64 viewPointId, const char *field, quint64 value,
                const char *secondField = nullptr, quint64 second = 0);
    int rowCount(const QString &table, quint64 viewPointId) const;

private:
    std::unique_ptr<viewertest::ViewerTestProject> m_project;
    DLXUIEventDispatcher m_dispatcher;
    RecordingReceiver m_receiver;
};

} // namespace viewpointtest
