/*
 * Builds the project settings pages (project data with buildings, floors, systems) and keeps their
 * grids in step with the project. The pages are made once, for the first project set; each
 * activation binds the four data sources to the project's tables and then attaches the record
 * event sinks, and deactivation closes and detaches them. Actions on the tool bars change records;
 * the sinks and action signals answer by completing new rows, handing floor changes to
 * m_floorRules or running a project operation. Code that touches the sources relies on the pages
 * existing.
 */
#include "DLXProjectInfoModule.h"

#include "DLXAddModelCommand.h"
#include "DLXAppContext.h"
#include "DLXAppPaths.h"
#include "DLXBuildingDelegate.h"
#include "DLXBuildingLock.h"
#include "DLXDeleteBuildingAction.h"
#include "DLXDeleteFloorAction.h"
#include "DLXImportPictures.h"
#include "DLXImportRuleSetting.h"
#include "DLXInsertBuildingAction.h"
#include "DLXInsertFloorAction.h"
#include "DLXModelImport.h"
#include "DLXProject.h"
#include "DLXProjectDateSourceEvent.h"
#include "DLXRowTable.h"
#include "DLXStructureNaming.h"
#include "DLXSystemSettingDelegate.h"
#include "TVQEventList.h"
#include "TVQField.h"
#include "TVQFieldSchema.h"
#include "TVQGridDataSource.h"
#include "TVQGridDataSourceModel.h"
#include "TVQLevelDownAction.h"
#include "TVQLevelUpAction.h"
#include "TVQMoveDownAction.h"
#include "TVQMoveUpAction.h"
#include "TVQRecordDataSourceModel.h"
#include "TVQRecordGridDataSource.h"
#include "TVQRecordTableView.h"
#include "TVQTable.h"
#include "TVQTableSchema.h"
#include "TVQTableView.h"
#include "XKQDialogs.h"
#include "XKQException.h"
#include "XKQGridLayouts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kLayoutFolder = QStringLiteral("ProjectInfo");
const QString kOrderNo = QStringLiteral("OrderNo");
constexpr int kArrowCursor = 29;
// Project operations, run with the unique id of the renamed record as their only argument.
constexpr int kFloorNameChanged = 286;
constexpr int kBuildingNameChanged = 287;

QString layoutPath(const char *file)
{
    return configResourceFilePath(kLayoutFolder, QLatin1String(file));
}

QToolBar *pageToolBar(QWidget *page)
{
    auto *toolBar = new QToolBar(page);
    toolBar->setMovable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return toolBar;
}

// The tool bar above the grid, in a vertical layout of its own.
QVBoxLayout *toolBarAboveGrid(QToolBar *toolBar, QWidget *grid)
{
    auto *layout = new QVBoxLayout;
    layout->addWidget(toolBar);
    layout->addWidget(grid);
    return layout;
}

// For action classes constructed from icon, text and parent. The tool bar is the parent and so
// owns the action. The delete actions are constructed without an icon and are therefore set up by
// hand.
template<class Action>
Action *iconAction(const char *icon, const QString &text, QToolBar *toolBar)
{
    auto *action = new Action(importToolbarIcon(QLatin1String(icon)), text, toolBar);
    toolBar->addAction(action);
    return action;
}

} // namespace

// The sinks are only tied to their handlers here; they hear nothing until attachRecordEvents
// registers them. The date event must exist before the pages, because createProjectInfoPage hands
// its raw pointer to the grid's source.
DLXProjectInfoModule::DLXProjectInfoModule(QWidget *parent)
    : DLXProjectModuleBase(parent)
    , m_buildingInserted(this, &DLXProjectInfoModule::afterInsertBuilding)
    , m_systemInserted(this, &DLXProjectInfoModule::afterInsertSystem)
    , m_floorDeleted(this, &DLXProjectInfoModule::afterDeleteFloor)
    , m_floorFieldUpdated(this, &DLXProjectInfoModule::afterUpdateFloorField)
    , m_buildingFieldUpdated(this, &DLXProjectInfoModule::afterUpdateBuildingField)
    , m_dateEvent(std::make_unique<DLXProjectDateSourceEvent>())
{}

// The project window deletes its modules without deactivating them.
DLXProjectInfoModule::~DLXProjectInfoModule()
{
    // Does the work of onDeactivating in case it never ran. The sinks call back into this object,
    // so they must leave the project's tables before it goes.
    if (m_pages)
        closeDataSources();
    detachRecordEvents();
    // The source belongs to the pages, which are deleted as child widgets after the members,
    // m_dateEvent among them. Taking the handler out of both lists keeps the source from holding a
    // dangling pointer in between.
    if (m_projectInfoModel && projectInfoSource()) {
        projectInfoSource()->queryCellValueHandlers.removeOne(m_dateEvent.get());
        projectInfoSource()->queryEditHideHandlers.removeOne(m_dateEvent.get());
    }
}

// Without a project the answer is a default TVQTable, not an error.
TVQTable DLXProjectInfoModule::table(const QString &name) const
{
    return project() ? project()->table(name) : TVQTable();
}

// Like the three accessors below, null until its page has been built.
TVQRecordGridDataSource *DLXProjectInfoModule::projectInfoSource() const
{
    return m_projectInfoModel ? m_projectInfoModel->dataSource() : nullptr;
}

TVQGridDataSource *DLXProjectInfoModule::buildingSource() const
{
    return m_buildingModel ? m_buildingModel->gridDataSource() : nullptr;
}

TVQGridDataSource *DLXProjectInfoModule::floorSource() const
{
    return m_floorModel ? m_floorModel->gridDataSource() : nullptr;
}

TVQGridDataSource *DLXProjectInfoModule::systemSource() const
{
    return m_systemModel ? m_systemModel->gridDataSource() : nullptr;
}

// The floor rules follow each change of project, a null one included, but the pages are built only
// once. Nothing is bound to the new project's tables here: that happens in onActivating.
void DLXProjectInfoModule::onProjectSet()
{
    m_floorRules.setProject(project());
    if (project() && !m_pages)
        createPages();
}

void DLXProjectInfoModule::createPages()
{
    registerGridLayouts();
    // A non-null m_pages is what the other methods test before using the data sources, which the
    // three page builders below create.
    m_pages = new QTabWidget(this);
    setCursor(appContext() ? appContext()->cursor(kArrowCursor) : QCursor(Qt::ArrowCursor));
    m_pages->addTab(createProjectInfoPage(), tr("ProjectInfo"));
    m_pages->addTab(createFloorSettingPage(), tr("FloorSetting"));
    m_pages->addTab(createSystemSettingPage(), tr("SystemSetting"));
    setCentralWidget(m_pages);

    m_moduleToolBar = new QToolBar(this);
    m_moduleToolBar->setMovable(false);
    m_moduleToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_importRules = m_moduleToolBar->addAction(importToolbarIcon(QStringLiteral("ImportRules.png")),
                                               tr("ImportRules"));
    connect(m_importRules, &QAction::triggered, this, &DLXProjectInfoModule::editImportRules);
    m_addModel = m_moduleToolBar->addAction(tr("Add Model"));
    // The project is read when the action is triggered, so the command gets the one set at that
    // moment rather than the one the pages were built for.
    connect(m_addModel, &QAction::triggered, this, [this] { addModelFile(this, project()); });
    addToolBar(Qt::TopToolBarArea, m_moduleToolBar);
}

QWidget *DLXProjectInfoModule::createProjectInfoPage()
{
    auto *page = new QWidget;
    m_projectInfoModel = new TVQRecordDataSourceModel(page);
    auto *info = new TVQRecordGridDataSource;
    // The source must be in the model before projectInfoSource() can find it, as the destructor
    // does to unregister the date event.
    m_projectInfoModel->setDataSource(info);
    info->loadRecordGridSetting(layoutPath("ProjectInfo.RGF"));
    // One object serves as both handlers, so it goes into two lists and has to be removed from
    // both.
    info->queryCellValueHandlers.append(m_dateEvent.get());
    info->queryEditHideHandlers.append(m_dateEvent.get());
    m_projectInfoView = new TVQRecordTableView(page);
    m_projectInfoView->setModel(m_projectInfoModel);
    auto *infoGroup = new QGroupBox(tr("ProjectInfo"), page);
    auto *infoLayout = new QHBoxLayout(infoGroup);
    infoLayout->addWidget(m_projectInfoView);

    m_buildingModel = new TVQGridDataSourceModel(page);
    buildingSource()->loadGridSetting(layoutPath("BuildingSetting.TVF"));
    m_buildingView = new TVQTableView(page);
    m_buildingView->setModel(m_buildingModel);
    auto *delegate = new DLXBuildingDelegate(m_buildingView);
    delegate->setModel(m_buildingModel);
    m_buildingView->setItemDelegate(delegate);
    m_buildingView->setContextMenuPolicy(Qt::NoContextMenu);
    connect(m_buildingModel, qOverload<const QModelIndex &>(&TVQDataSourceModel::currentChanged),
            this, &DLXProjectInfoModule::slotCurrentRecordChanged);

    QToolBar *toolBar = pageToolBar(page);
    toolBar->setIconSize(QSize(20, 20));
    m_insertBuilding =
        iconAction<DLXInsertBuildingAction>("AddBuilding.png", tr("NewBuilding"), toolBar);
    m_insertBuilding->setDataSource(buildingSource());
    // Index into the view list set in bindDataSources: the building grid has a single view, so
    // buildings are view 0.
    m_insertBuilding->insertViewIndex = 0;
    m_insertBuilding->setInsertFlag(false);
    // The same field sorts the building view in bindDataSources, so the grid's order follows what
    // the insert and move actions write there.
    m_insertBuilding->setOrderFieldName(kOrderNo);
    toolBar->addSeparator();
    m_deleteBuilding = new DLXDeleteBuildingAction(QString(), toolBar);
    m_deleteBuilding->setIcon(importToolbarIcon(QStringLiteral("Delete.png")));
    m_deleteBuilding->setToolTip(tr("DeleteBuilding"));
    m_deleteBuilding->setGridView(m_buildingView);
    m_deleteBuilding->confirmText = tr("ConfirmDeleteMsg");
    connect(m_deleteBuilding, &TVQGridDeleteAction::canDelete, this,
            &DLXProjectInfoModule::onCanDeleteBuding);
    connect(m_deleteBuilding, &TVQGridDeleteAction::beforeDelete, this,
            &DLXProjectInfoModule::beforeDeleteBuilding);
    toolBar->addAction(m_deleteBuilding);
    m_buildingUp = iconAction<TVQMoveUpAction>("Up.png", QString(), toolBar);
    m_buildingDown = iconAction<TVQMoveDownAction>("Down.png", QString(), toolBar);
    m_buildingUp->setToolTip(tr("MoveUp"));
    m_buildingDown->setToolTip(tr("MoveDown"));
    // The casts give the braced list one element type; without them the two different pointer
    // types would not compile.
    for (TVQMoveAction *move : {static_cast<TVQMoveAction *>(m_buildingUp),
                                static_cast<TVQMoveAction *>(m_buildingDown)}) {
        move->setDataSource(buildingSource());
        move->setOrderFieldName(kOrderNo);
    }
    auto *buildingGroup = new QGroupBox(tr("BuildingInfo"), page);
    buildingGroup->setLayout(toolBarAboveGrid(toolBar, m_buildingView));

    auto *splitter = new QSplitter(Qt::Horizontal, page);
    splitter->addWidget(infoGroup);
    splitter->addWidget(buildingGroup);
    // The sizes act as proportions: a splitter 1200 pixels wide gives about 400 to the project
    // data and 800 to the buildings, as far as minimum sizes allow.
    splitter->setSizes({300, 600});
    auto *layout = new QHBoxLayout(page);
    layout->addWidget(splitter);
    return page;
}

QWidget *DLXProjectInfoModule::createFloorSettingPage()
{
    auto *page = new QWidget;
    m_floorModel = new TVQGridDataSourceModel(page);
    floorSource()->loadGridSetting(layoutPath("FloorSetting.TVF"));
    // This signal gets a second slot below, and Qt calls slots in the order of connection. The
    // delete action is first set by the floor's type, then updateActionStates can still switch it
    // off when there is no current record.
    connect(m_floorModel, qOverload<const QModelIndex &>(&TVQDataSourceModel::currentChanged), this,
            &DLXProjectInfoModule::currentChangedFloor);
    m_floorView = new TVQTableView(page);
    m_floorView->setModel(m_floorModel);
    m_floorView->setContextMenuPolicy(Qt::NoContextMenu);
    connect(m_floorModel, qOverload<const QModelIndex &>(&TVQDataSourceModel::currentChanged), this,
            &DLXProjectInfoModule::slotCurrentRecordChanged);

    QToolBar *toolBar = pageToolBar(page);
    m_insertFloor = iconAction<DLXInsertFloorAction>("InsertFloor.png", tr("NewFloor"), toolBar);
    m_insertFloor->setDataSource(floorSource());
    // The floor grid has two views, buildings (0) and floors (1), in the order bindDataSources
    // lists them. Changing that order there would make this action insert into the wrong table.
    m_insertFloor->insertViewIndex = 1;
    // Gives an inserted floor the type that the delete action's enabled expression below asks for,
    // so a floor added here can be deleted again. The two values must change together.
    m_insertFloor->insertOperator()->addFieldValue(QStringLiteral("FloorType"),
                                                   QStringLiteral("3"));
    m_insertFloor->setOrderFieldName(kOrderNo);
    // onCanInsert can refuse before the record exists; afterInsertFloorRecord names the floor once
    // it does.
    connect(m_insertFloor, &TVQInsertAction::canInsert, this, &DLXProjectInfoModule::onCanInsert);
    connect(m_insertFloor, &TVQInsertAction::afterInsert, this,
            &DLXProjectInfoModule::afterInsertFloorRecord);
    m_deleteFloor = new DLXDeleteFloorAction(tr("DeleteFloor"), toolBar);
    m_deleteFloor->setIcon(importToolbarIcon(QStringLiteral("Delete.png")));
    m_deleteFloor->setGridView(m_floorView);
    m_deleteFloor->confirmText = tr("ConfirmDeleteMsg");
    m_deleteFloor->setEnabledExpression(QStringLiteral("FloorType=3"));
    connect(m_deleteFloor, &TVQGridDeleteAction::canDelete, this,
            &DLXProjectInfoModule::canDeleteFloor);
    connect(m_deleteFloor, &TVQGridDeleteAction::beforeDelete, this,
            &DLXProjectInfoModule::beforeDeleteFloor);
    toolBar->addAction(m_deleteFloor);
    m_batchFloorHeight = toolBar->addAction(
        importToolbarIcon(QStringLiteral("BatchSetFloorHeight.png")), tr("batchCreateFloor"));
    connect(m_batchFloorHeight, &QAction::triggered, this,
            &DLXProjectInfoModule::batchSetFloorHeight);
    m_autoCreateFloor = toolBar->addAction(importToolbarIcon(QStringLiteral("AutoGenFloor.png")),
                                           tr("AutoCreateFloor"));
    connect(m_autoCreateFloor, &QAction::triggered, this, &DLXProjectInfoModule::autoCreateFloor);
    page->setLayout(toolBarAboveGrid(toolBar, m_floorView));
    return page;
}

QWidget *DLXProjectInfoModule::createSystemSettingPage()
{
    auto *page = new QWidget;
    m_systemModel = new TVQGridDataSourceModel(page);
    systemSource()->loadGridSetting(layoutPath("SystemSetting.TVF"));
    connect(m_systemModel, qOverload<const QModelIndex &>(&TVQDataSourceModel::currentChanged),
            this, &DLXProjectInfoModule::currentChangedSystem);
    m_systemView = new TVQTableView(page);
    m_systemView->setModel(m_systemModel);
    auto *delegate = new DLXSystemSettingDelegate(m_systemView);
    delegate->setModel(m_systemModel);
    m_systemView->setItemDelegate(delegate);

    QToolBar *toolBar = pageToolBar(page);
    m_insertSystem = iconAction<TVQInsertAction>("AddSystem.png", tr("NewSystem"), toolBar);
    m_insertChildSystem =
        iconAction<TVQInsertAction>("AddSubSystem.png", tr("NewChildSystem"), toolBar);
    // The only setting in which the two insert actions differ: this one puts the new system
    // beneath the current row.
    m_insertChildSystem->setInsertKind(TVQInsertAction::UnderRow);
    for (TVQInsertAction *insert : {m_insertSystem, m_insertChildSystem}) {
        insert->setDataSource(systemSource());
        // View 1 of the system grid holds the systems; view 0 holds the specialties they are
        // listed under.
        insert->insertViewIndex = 1;
        insert->setInsertFlag(false);
        insert->setOrderFieldName(kOrderNo);
    }
    toolBar->addSeparator();
    m_deleteSystem = new TVQGridDeleteAction(QString(), toolBar);
    m_deleteSystem->setIcon(importToolbarIcon(QStringLiteral("Delete.png")));
    m_deleteSystem->setToolTip(tr("DeleteSystem"));
    m_deleteSystem->setGridView(m_systemView);
    m_deleteSystem->confirmText = tr("ConfirmDeleteMsg");
    connect(m_deleteSystem, &TVQGridDeleteAction::canDelete, this,
            &DLXProjectInfoModule::canDeleteSystem);
    toolBar->addAction(m_deleteSystem);
    m_systemUp = iconAction<TVQMoveUpAction>("Up.png", QString(), toolBar);
    m_systemDown = iconAction<TVQMoveDownAction>("Down.png", QString(), toolBar);
    auto *levelUp = iconAction<TVQLevelUpAction>("LevelUp.png", QString(), toolBar);
    auto *levelDown = iconAction<TVQLevelDownAction>("LevelDown.png", QString(), toolBar);
    m_systemUp->setToolTip(tr("MoveUp"));
    m_systemDown->setToolTip(tr("MoveDown"));
    levelUp->setToolTip(tr("LevelUp"));
    levelDown->setToolTip(tr("LevelDown"));
    // As with the building moves, the casts bring different action classes to one type for the
    // list.
    for (TVQDataSourceAction *action : {static_cast<TVQDataSourceAction *>(m_systemUp),
                                        static_cast<TVQDataSourceAction *>(m_systemDown),
                                        static_cast<TVQDataSourceAction *>(levelUp),
                                        static_cast<TVQDataSourceAction *>(levelDown)})
        action->setDataSource(systemSource());
    page->setLayout(toolBarAboveGrid(toolBar, m_systemView));
    return page;
}

// The order matters: updateActionStates reads the current records, which come from the sources
// just bound. Before the first project there are no pages and nothing to do.
void DLXProjectInfoModule::onActivating(QWidget *)
{
    if (!m_pages)
        return;
    bindDataSources();
    attachRecordEvents();
    updateActionStates();
}

// From here until the next activation this module does not react to record changes: new buildings
// are not completed and renames run no operation through it.
void DLXProjectInfoModule::onDeactivating()
{
    if (!m_pages)
        return;
    closeDataSources();
    detachRecordEvents();
}

// Bound again on every activation: edits made elsewhere meanwhile show.
void DLXProjectInfoModule::bindDataSources()
{
    // Each source is closed before its view list is replaced and opened again afterwards, so it
    // never runs on a half-changed list.
    TVQRecordGridDataSource *info = projectInfoSource();
    info->setActive(false);
    info->setViewList({table(QStringLiteral("ProjectInfo")).createView(QString())});
    info->setActive(true);

    // This view is sorted here before the source gets it; the building view of the floor grid
    // further down is a separate one and stays unsorted.
    const TVQView buildings = table(QStringLiteral("Building")).createView(QString());
    buildings.sort(kOrderNo);
    buildingSource()->setActive(false);
    buildingSource()->setViewList({buildings});
    buildingSource()->setActive(true);

    floorSource()->setActive(false);
    // The position in this list is the view index the insert action uses: Building is 0, Floor is
    // 1.
    floorSource()->setViewList({table(QStringLiteral("Building")).createView(QString()),
                                table(QStringLiteral("Floor")).createView(QString())});
    floorSource()->setActive(true);

    systemSource()->setActive(false);
    // Only six specialties appear as parent rows. A specialty with a code outside this list is not
    // shown in the grid.
    systemSource()->setViewList(
        {table(QStringLiteral("Specialty"))
             .createView(QStringLiteral("Code in [ 'FeedDrainageWater', 'Heating', 'Electric', "
                                        "'Fire', 'Ventilation', 'WeakCurrent' ]")),
         table(QStringLiteral("System")).createView(QString())});
    systemSource()->setActive(true);
}

// Calls the sources without null checks, so callers must test m_pages first.
void DLXProjectInfoModule::closeDataSources()
{
    projectInfoSource()->setActive(false);
    buildingSource()->setActive(false);
    floorSource()->setActive(false);
    systemSource()->setActive(false);
}

// The flag keeps a second activation without a deactivation from registering the sinks twice,
// which would complete each new building twice. Whatever is added here needs its counterpart in
// detachRecordEvents.
void DLXProjectInfoModule::attachRecordEvents()
{
    if (m_eventsAttached || !project())
        return;
    const TVQTable buildings = table(QStringLiteral("Building"));
    const TVQTable floors = table(QStringLiteral("Floor"));
    // Registered on the table, not on the grid's action, so records inserted by other code can
    // arrive as well. That is why the insert handlers ask whether a model import is running.
    addAfterInsertRecordEventSink(buildings, m_buildingInserted.sink(), true, true);
    addAfterUpdateFieldEventSink(buildings, QStringLiteral("Name"), m_buildingFieldUpdated.sink(),
                                 true, true);
    addAfterInsertRecordEventSink(table(QStringLiteral("System")), m_systemInserted.sink(), true,
                                  true);
    addAfterDeleteRecordEventSink(floors, m_floorDeleted.sink(), true, true);
    // Five fields share one sink; afterUpdateFloorField tells the name from the four that concern
    // the floor rules.
    for (const char *field : {"Name", "BuildingElevation", "StructureElevation", "Height", "Code"})
        addAfterUpdateFieldEventSink(floors, QLatin1String(field), m_floorFieldUpdated.sink(), true,
                                     true);
    // Registered for the moment before the update, unlike the sinks above, because the lock has to
    // stop a height before it is written.
    floors.tableSchema()
        .fieldSchemaByName(QStringLiteral("Height"))
        .fieldEvents()
        .beforeUpdateField()
        .add(m_heightLock.sink(), QLatin1String(""), true);
    m_eventsAttached = true;
}

// Mirrors attachRecordEvents with the same tables, fields and sinks. The tables are reached
// through the project, so the project must still be set when this runs.
void DLXProjectInfoModule::detachRecordEvents()
{
    if (!m_eventsAttached || !project())
        return;
    const TVQTable buildings = table(QStringLiteral("Building"));
    const TVQTable floors = table(QStringLiteral("Floor"));
    removeAfterInsertRecordEventSink(buildings, m_buildingInserted.sink(), true);
    removeAfterUpdateFieldEventSink(buildings, QStringLiteral("Name"),
                                    m_buildingFieldUpdated.sink(), true);
    removeAfterInsertRecordEventSink(table(QStringLiteral("System")), m_systemInserted.sink(),
                                     true);
    removeAfterDeleteRecordEventSink(floors, m_floorDeleted.sink(), true);
    for (const char *field : {"Name", "BuildingElevation", "StructureElevation", "Height", "Code"})
        removeAfterUpdateFieldEventSink(floors, QLatin1String(field), m_floorFieldUpdated.sink(),
                                        true);
    const TVQBeforeUpdateFieldEvents heightEvents = floors.tableSchema()
                                                        .fieldSchemaByName(QStringLiteral("Height"))
                                                        .fieldEvents()
                                                        .beforeUpdateField();
    if (heightEvents.contains(m_heightLock.sink()))
        heightEvents.remove(m_heightLock.sink());
    m_eventsAttached = false;
}

// The building actions and the floor insert and delete actions are only ever switched off here,
// never on. The batch height and automatic floor actions are set both ways, and a building row in
// the floor grid is enough to enable them, since it is a current record too.
void DLXProjectInfoModule::updateActionStates()
{
    if (buildingSource()->currentRecord().isEmpty()) {
        m_deleteBuilding->setEnabled(false);
        m_buildingDown->setEnabled(false);
        m_buildingUp->setEnabled(false);
    }
    const bool floorCurrent = !floorSource()->currentRecord().isEmpty();
    m_batchFloorHeight->setEnabled(floorCurrent);
    m_autoCreateFloor->setEnabled(floorCurrent);
    if (!floorCurrent) {
        m_insertFloor->setEnabled(false);
        m_deleteFloor->setEnabled(false);
    }
}

void DLXProjectInfoModule::slotCurrentRecordChanged(const QModelIndex &)
{
    updateActionStates();
}

// Floors of type 1 and 2 cannot be deleted. For a building row the type is not read and stays 0,
// and the table test alone disables the action. A floor inserted here has type 3, so selecting it
// enables the action.
void DLXProjectInfoModule::currentChangedFloor(const QModelIndex &)
{
    const TVQRecord record = floorSource()->currentRecord();
    const int type =
        isRecordOf(record, "Floor") ? record.asInteger(QStringLiteral("FloorType")) : 0;
    m_deleteFloor->setEnabled(isRecordOf(record, "Floor") && type != 1 && type != 2);
}

// The grid mixes specialties and systems. On a specialty row delete, up and down go off, so the
// fixed parent rows stay as they are.
void DLXProjectInfoModule::currentChangedSystem(const QModelIndex &)
{
    const bool system = isRecordOf(systemSource()->currentRecord(), "System");
    m_deleteSystem->setEnabled(system);
    m_systemUp->setEnabled(system);
    m_systemDown->setEnabled(system);
}

void DLXProjectInfoModule::currentChangedConnectBQType(const QModelIndex &) {}

void DLXProjectInfoModule::beforeDeleteFloor(TVQRecord, TVQCustomRowNode *) {}

void DLXProjectInfoModule::beforeDeleteBuilding(TVQRecord, TVQCustomRowNode *) {}

// Decides again at the moment of deletion, whatever state the action's button has: specialties are
// refused.
void DLXProjectInfoModule::canDeleteSystem(TVQRecord record, bool &can)
{
    can = isRecordOf(record, "System");
}

void DLXProjectInfoModule::onCanDeleteBuding(TVQRecord record, bool &can)
{
    can = isRecordOf(record, "Building");
}

// Writes the answer only to refuse an insert at a building row. In other cases the value that came
// in is kept, so a refusal made elsewhere stands.
void DLXProjectInfoModule::onCanInsert(TVQView, TVQCustomRowNode *row, bool, bool &can)
{
    if (rowTableName(row) == QLatin1String("Building"))
        can = false;
}

// Called by the insert action of the floor grid, whereas buildings and systems are completed from
// table events. A deleted or empty record has nothing to name, and floors that arrive during a
// model import keep the names the model gives them.
void DLXProjectInfoModule::afterInsertFloorRecord(TVQRecord record)
{
    if (!record.isEmpty() && !record.isDeleted() && !DLXModelImport::isRunning())
        m_floorRules.nameInsertedFloor(record, floorSource()->currentRecord());
}

// Dereferences the project without a test: the sink is attached only while one is set. Buildings
// brought by a model import are left as the import wrote them.
void DLXProjectInfoModule::afterInsertBuilding(TVQRecord &record)
{
    if (!DLXModelImport::isRunning())
        completeNewBuilding(*project(), record);
}

void DLXProjectInfoModule::afterInsertSystem(TVQRecord &record)
{
    if (!DLXModelImport::isRunning())
        nameNewSystem(*project(), record);
}

// The floor rules also receive the floor grid's current record, or an empty record when the grid
// has not been built.
void DLXProjectInfoModule::afterDeleteFloor(TVQRecord &record)
{
    m_floorRules.floorDeleted(record, floorSource() ? floorSource()->currentRecord() : TVQRecord());
}

// A rename runs operation 286 with the floor's id and skips the floor rules. A change of
// elevation, structure elevation, height or code goes to the rules instead and runs no operation
// from here.
void DLXProjectInfoModule::afterUpdateFloorField(TVQField &field, bool)
{
    if (field.fieldName() == QLatin1String("Name"))
        project()->executeOperation(kFloorNameChanged, {field.record().uniqueId()});
    else
        m_floorRules.floorFieldChanged(field);
}

// Only the Name field is registered for buildings. Its change runs operation 287 with the
// building's id.
void DLXProjectInfoModule::afterUpdateBuildingField(TVQField &field, bool)
{
    if (field.fieldName() == QLatin1String("Name"))
        project()->executeOperation(kBuildingNameChanged, {field.record().uniqueId()});
}

// Refuses by throwing rather than through the flag parameter, so the user gets the reason as a
// message. The check is per building: floors of a building that is not locked can still get new
// heights. The text is translated in the module's context, hence the qualified tr.
void DLXProjectInfoModule::HeightLock::beforeUpdateField(TVQField &field, const QVariant &, bool,
                                                         bool &)
{
    if (isBuildingLocked(buildingOfRecord(field.record())))
        throw XKQException(
            DLXProjectInfoModule::tr("You have already added a model. Cannot set floor heights."));
}

void DLXProjectInfoModule::editImportRules()
{
    if (!project())
        return;
    DLXImportRuleSetting dialog(this);
    // The dialog needs the project's model before initialize, which prepares it for display.
    dialog.setModel(project()->model());
    dialog.initialize();
    execDialog(dialog);
}
