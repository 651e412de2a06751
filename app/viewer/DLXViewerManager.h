// The controller of one 3D view: answers the viewer commands of the module's bus (ids 265 to
// 368), keeps what outlives single commands (the current viewpoint, segment and schedule
// filters, mark-up results, display flags), reads and writes the project's records for them,
// and drives the bound view. The module binds it to its view with setViewerUI and keeps it as
// a child, so that it outlives the module base's last reset.
#pragma once

#include "CBoundingBoxSymbol.h"
#include "DLXAxisRecordSet.h"
#include "DLXBuildingCache.h"
#include "DLXBusinessManagerBase.h"
#include "DLXModelViewerUI.h"
#include "TVQRecord.h"

#include <CCamera.h>
#include <CRefPtr.h>
#include <IObserver.h>

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class DLXViewerManager : public QObject, public vmk::IObserver, public DLXBusinessManagerBase
{
public:
    explicit DLXViewerManager(QObject *parent = nullptr);
    // Stops listening to the camera, so that it never calls a manager that is gone.
    ~DLXViewerManager() override;

    // Listens to the view's main camera and receives the view's viewer commands.
    void setViewerUI(DLXModelViewerUI *view);
    DLXModelViewerUI *viewerUI() const { return m_view; }

    void handleCommand(int commandId, std::vector<quint64> *params) override;
    void reset() override;
    // Camera changes.
    void Update(unsigned code, void *data) override;

    // "CurViewPointID" and "CurCollisionID"; -1 when none is set.
    // The current id a key holds when nothing is current.
    static constexpr quint64 kNone = quint64(-1);
    quint64 currentId(const std::wstring &key) const;
    int displayFlags() const { return m_displayFlags; }
    const std::vector<quint64> &segmentIds() const { return m_segmentIds; }
    const std::vector<quint64> &scheduleIds() const { return m_scheduleIds; }
    const std::vector<DLXWalkPoint> *walkFramesOf(quint64 walkPathId) const;
    // Measure results that can become red-lines, by node id.
    std::map<quint64, QString> &markupResults() { return m_markupResults; }
    bool viewpointApplied() const { return m_viewpointApplied; }
    // Red-lines: a node stored with the current viewpoint under a new id (id 0), or shown
    // again under its own; answers the id.
    quint64 saveRedline(vmk::CSceneNode *node, const QString &shape, quint64 id);
    void rebuildRedlineGraphics();
    // Shows the red-lines of the current viewpoint and hides the others' (applyVisibility
    // follows).
    void showCurrentRedlines();
    void deleteRedline(quint64 id);
    // Ends an active red-line command (polyline, rectangle, label, deleting).
    void removeActiveRedlineCommand();
    // Hands an active measure command the right press that ends its measurement.
    void finishActiveMeasurement();
    // Whether a viewpoint or clash result is current to store red-lines with; without one the
    // message says so.
    bool hasSavedTarget(QString *message) const;
    // Whether the id is a red-line's shown in the view (not a walk path's or a measure mark's).
    bool isRedline(quint64 id) const { return m_redlineIds.count(id) != 0; }
    // Measure results that may become red-lines.
    quint64 addMarkupResult(vmk::CSceneNode *node, const QString &text);
    void removeMarkupResult(vmk::CSceneNode *node);
    void removeMarkupResultById(quint64 id);
    bool isMarkupResult(quint64 id) const { return m_markupResults.count(id) != 0; }
    void clearMarkupResults();
    // Axis grids.
    const DLXAxisRecordSet &axisRecords() const { return m_axisRecords; }
    const std::map<quint64, std::vector<DLXAxisRecord *>> &axisGroups() const
    {
        return m_axisGroups;
    }
    // The floors just above and below the camera get their colours (after every camera move).
    void refreshAxisAppearance();
    // Buildings: the EDO's building (0 when unknown), selected with a box around its loaded
    // floors; false when none of them is loaded.
    quint64 buildingOfEdo(quint64 edoId) const;
    quint64 selectBuilding(quint64 edoId, vmk::CMatrix4 *matrix, float *box);
    bool buildBuildingCache(quint64 buildingId, vmk::CMatrix4 *matrix, float *box);
    void applyBuildingTransform(quint64 buildingId, const DLXMatrix &matrix);
    // Refuses a matrix that is not finite or whose 3x3 part is singular.
    bool setBuildingTransform(quint64 buildingId, const DLXMatrix &matrix);
    // Takes the building's placement away (the identity, stored as any other); 0 names no
    // building, and the current one stays selected.
    void resetBuildingTransform(quint64 buildingId);
    const DLXBuildingCache *currentBuilding() const { return m_building.get(); }
    CBoundingBoxSymbol *buildingBox() const { return m_buildingBox.get(); }

protected:
    // A command's handler with the parameters it was sent; exactCount, when not -1, is the only
    // number of parameters the command takes.
    using Handler = std::function<void(std::vector<quint64> &params)>;
    void addCommand(int commandId, Handler handler, int exactCount = -1);

private:
    struct Command
    {
        Handler handler;
        int exactCount;
    };

    // The commands, by concern.
    void addViewCommands();
    void addFilterCommands();
    void addSceneCommands();
    void addCameraCommands();
    void addCommandStarts();
    void addViewpointCommands();
    void addWalkCommands();
    void addAxisCommands();
    void addBuildingCommands();

    void sendToView(int commandId, std::vector<quint64> params);
    void setDirty();
    // The floors' model data read and their nodes built into the scene.
    void buildFloorNodes(const QList<quint64> &floorIds);
    // The floors' element types of one chunk (a model file's revision), or of every chunk (0).
    void loadFloors(const QHash<quint64, QVector<quint64>> &floorTypes, quint64 chunkId);
    void loadModelFiles(const QHash<quint64, quint64> &floorModelFiles,
                        const QHash<quint64, QVector<quint64>> &modelFileElements);
    void rebuildElementFilter();
    void storeLoadedContent(quint64 ownerId, bool accessory);
    void setDisplayFlags(int flags);
    void startCommand(const wchar_t *name, void *context);
    void hideAllRedlines();
    // A walk path's line in the view and its frames; answers the frames.
    const std::vector<DLXWalkPoint> &makeWalkPath(quint64 walkPathId,
                                                  const std::vector<vmk::CVec3f> &vertices,
                                                  double floorHeight, double linearVelocity,
                                                  double angularVelocity);
    // The frames alone, the line left as it is.
    const std::vector<DLXWalkPoint> &makeWalkFrames(quint64 walkPathId,
                                                    const std::vector<vmk::CVec3f> &vertices,
                                                    double floorHeight, double linearVelocity,
                                                    double angularVelocity);
    void setWalkTime(quint64 walkPathId, double seconds);
    // The path's record and its floor's; empty when there is none.
    TVQRecord walkPathRecord(quint64 walkPathId) const;
    TVQRecord walkFloorRecord(const TVQRecord &path) const;
    // The Height of the path's floor record; the fallback when the path or floor has none.
    double walkFloorHeight(quint64 walkPathId, double fallback) const;
    // Loads the path's floor when the view lacks it and shows the floor's element types.
    void showWalkFloor(quint64 walkPathId);
    void loadAxisRecords();
    void applyAxisFilter();
    void updateAxisGridNode(DLXAxisRecord &record);
    void groupAxisNodesByFloor();
    void removeAxisRecord(quint64 edoId);
    void clearAxes();
    std::vector<quint64> redlineIds() const;
    void deleteViewpointRedlines(quint64 viewpointId);
    void convertMarkupResults();
    void convertMarkupPart(vmk::CSceneNode &part, const QString &text);
    void releaseBuilding();

    std::unordered_map<int, Command> m_commands;
    QPointer<DLXModelViewerUI> m_view;
    vmk::CRefPtr<vmk::CCamera> m_camera; // the camera listened to
    std::map<std::wstring, quint64> m_currentIds;
    std::vector<quint64> m_segmentIds;
    std::vector<quint64> m_segmentIdsCopy;
    std::vector<quint64> m_scheduleIds;
    std::map<quint64, QString> m_markupResults;
    std::set<quint64> m_redlineIds;
    std::map<quint64, std::vector<DLXWalkPoint>> m_walkFrames;
    int m_displayFlags = 7;
    bool m_redlinesShown = false;
    bool m_viewpointApplied = false;
    DLXAxisRecordSet m_axisRecords;
    std::map<quint64, std::vector<DLXAxisRecord *>> m_axisGroups; // by floor id
    int m_axisDisplayMode = 4;
    std::set<quint64> m_axisFloorFilter;
    std::set<quint64> m_axisSpecialtyFilter;
    vmk::CRefPtr<DLXBuildingCache> m_building;
    vmk::CRefPtr<CBoundingBoxSymbol> m_buildingBox;
};
