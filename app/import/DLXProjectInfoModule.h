// The project module in which the project's make-up is edited: the project information record
// and the buildings (first page), the floors of each building (second page) and the systems of
// each trade (third page), each a record grid with its tool bar. It keeps the structure
// consistent while the user edits: a new building gets a letter code and its two fixed floors, a
// new system a numbered name, floor codes, names and elevations follow every floor change
// (DLXFloorRules), buildings that carry models are locked against floor changes, and renamed
// buildings and floors are announced through the central processing unit.
#pragma once

#include "DLXFloorRules.h"
#include "DLXProjectModuleBase.h"
#include "TVQEventSinks.h"
#include "TVQRecordEventHandlers.h"
#include "TVQView.h"

#include <functional>
#include <memory>

class DLXDeleteBuildingAction;
class DLXDeleteFloorAction;
class DLXInsertBuildingAction;
class DLXInsertFloorAction;
class DLXProjectDateSourceEvent;
class QAction;
class QModelIndex;
class QTabWidget;
class QToolBar;
class TVQCustomRowNode;
class TVQGridDataSource;
class TVQGridDataSourceModel;
class TVQGridDeleteAction;
class TVQInsertAction;
class TVQMoveDownAction;
class TVQMoveUpAction;
class TVQRecordDataSourceModel;
class TVQRecordGridDataSource;
class TVQRecordList;
struct FloorAutoCreateSettings;
class TVQRecordTableView;
class TVQTableView;

class DLXProjectInfoModule : public DLXProjectModuleBase
{
    Q_OBJECT
public:
    explicit DLXProjectInfoModule(QWidget *parent = nullptr);
    ~DLXProjectInfoModule() override;

    QTabWidget *pages() const { return m_pages; }
    QToolBar *moduleToolBar() const { return m_moduleToolBar; }
    QAction *importRulesAction() const { return m_importRules; }
    QAction *addModelAction() const { return m_addModel; }
    TVQRecordTableView *projectInfoView() const { return m_projectInfoView; }
    TVQRecordGridDataSource *projectInfoSource() const;
    TVQTableView *buildingView() const { return m_buildingView; }
    TVQGridDataSource *buildingSource() const;
    TVQTableView *floorView() const { return m_floorView; }
    TVQGridDataSource *floorSource() const;
    TVQTableView *systemView() const { return m_systemView; }
    TVQGridDataSource *systemSource() const;

    DLXInsertBuildingAction *insertBuildingAction() const { return m_insertBuilding; }
    DLXDeleteBuildingAction *deleteBuildingAction() const { return m_deleteBuilding; }
    TVQMoveUpAction *buildingUpAction() const { return m_buildingUp; }
    TVQMoveDownAction *buildingDownAction() const { return m_buildingDown; }
    DLXInsertFloorAction *insertFloorAction() const { return m_insertFloor; }
    DLXDeleteFloorAction *deleteFloorAction() const { return m_deleteFloor; }
    QAction *batchFloorHeightAction() const { return m_batchFloorHeight; }
    QAction *autoCreateFloorAction() const { return m_autoCreateFloor; }
    TVQInsertAction *insertSystemAction() const { return m_insertSystem; }
    TVQInsertAction *insertChildSystemAction() const { return m_insertChildSystem; }
    TVQGridDeleteAction *deleteSystemAction() const { return m_deleteSystem; }
    TVQMoveUpAction *systemUpAction() const { return m_systemUp; }
    TVQMoveDownAction *systemDownAction() const { return m_systemDown; }

    DLXFloorRules &floorRules() { return m_floorRules; }
    // The floor rules' bulk edits: the floor grid holds its rows while they run and is rebuilt
    // once at the end, not after every floor.
    void createFloors(const TVQRecord &building, const FloorAutoCreateSettings &settings);
    void setFloorHeights(const TVQRecordList &records, double height);

public slots:
    void autoCreateFloor();
    void batchSetFloorHeight();
    void canDeleteFloor(TVQRecord record, bool &can);
    // The delete actions' hooks before a record goes; the deletion needs nothing more.
    void beforeDeleteFloor(TVQRecord record, TVQCustomRowNode *row);
    void beforeDeleteBuilding(TVQRecord record, TVQCustomRowNode *row);
    void canDeleteSystem(TVQRecord record, bool &can);
    void onCanDeleteBuding(TVQRecord record, bool &can);
    void currentChangedFloor(const QModelIndex &index);
    // Kept for the module's slot interface; no page has a bill-of-quantities type grid.
    void currentChangedConnectBQType(const QModelIndex &index);
    void currentChangedSystem(const QModelIndex &index);
    void afterInsertFloorRecord(TVQRecord record);
    void onCanInsert(TVQView view, TVQCustomRowNode *row, bool before, bool &can);
    void slotCurrentRecordChanged(const QModelIndex &index);
    // The import rules of the project's model types, in their dialog.
    void editImportRules();

protected:
    void onProjectSet() override;
    void onActivating(QWidget *statusBar) override;
    void onDeactivating() override;

private:
    // Refuses a new height for a floor of a locked building, whoever writes it.
    class HeightLock : public TVQBeforeUpdateFieldImpl
    {
    public:
        void beforeUpdateField(TVQField &field, const QVariant &newValue, bool isExprUpdate,
                               bool &canChange) override;
    };

    void createPages();
    QWidget *createProjectInfoPage();
    QWidget *createFloorSettingPage();
    QWidget *createSystemSettingPage();
    void bindDataSources();
    void closeDataSources();
    void attachRecordEvents();
    void detachRecordEvents();
    void updateActionStates();

    void afterInsertBuilding(TVQRecord &record);
    void afterInsertSystem(TVQRecord &record);
    void afterDeleteFloor(TVQRecord &record);
    void afterUpdateFloorField(TVQField &field, bool isExprUpdate);
    void afterUpdateBuildingField(TVQField &field, bool isExprUpdate);

    TVQTable table(const QString &name) const;
    void withFloorGridHeld(const std::function<void()> &edit);

    QTabWidget *m_pages = nullptr;
    QToolBar *m_moduleToolBar = nullptr;
    QAction *m_importRules = nullptr;
    QAction *m_addModel = nullptr;

    TVQRecordTableView *m_projectInfoView = nullptr;
    TVQRecordDataSourceModel *m_projectInfoModel = nullptr;

    TVQTableView *m_buildingView = nullptr;
    TVQGridDataSourceModel *m_buildingModel = nullptr;
    DLXInsertBuildingAction *m_insertBuilding = nullptr;
    DLXDeleteBuildingAction *m_deleteBuilding = nullptr;
    TVQMoveUpAction *m_buildingUp = nullptr;
    TVQMoveDownAction *m_buildingDown = nullptr;

    TVQTableView *m_floorView = nullptr;
    TVQGridDataSourceModel *m_floorModel = nullptr;
    DLXInsertFloorAction *m_insertFloor = nullptr;
    DLXDeleteFloorAction *m_deleteFloor = nullptr;
    QAction *m_batchFloorHeight = nullptr;
    QAction *m_autoCreateFloor = nullptr;

    TVQTableView *m_systemView = nullptr;
    TVQGridDataSourceModel *m_systemModel = nullptr;
    TVQInsertAction *m_insertSystem = nullptr;
    TVQInsertAction *m_insertChildSystem = nullptr;
    TVQGridDeleteAction *m_deleteSystem = nullptr;
    TVQMoveUpAction *m_systemUp = nullptr;
    TVQMoveDownAction *m_systemDown = nullptr;

    TVQAfterInsertRecordEventHandler<DLXProjectInfoModule> m_buildingInserted;
    TVQAfterInsertRecordEventHandler<DLXProjectInfoModule> m_systemInserted;
    TVQAfterDeleteRecordEventHandler<DLXProjectInfoModule> m_floorDeleted;
    TVQAfterUpdateFieldEventHandler<DLXProjectInfoModule> m_floorFieldUpdated;
    TVQAfterUpdateFieldEventHandler<DLXProjectInfoModule> m_buildingFieldUpdated;
    HeightLock m_heightLock;
    std::unique_ptr<DLXProjectDateSourceEvent> m_dateEvent;
    DLXFloorRules m_floorRules;
    bool m_eventsAttached = false;
};
