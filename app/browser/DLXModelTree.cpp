/*
 * Shows the project's model files in two trees, one by containment and one by component, and turns
 * what the user does in them into commands for the 3D view. Checks become show and hide commands
 * followed by a refresh, and picked colours or textures are written through an assignment object
 * that gets both trees. In the other direction, record events and bus commands keep the two models
 * in step with the project. The record handlers are tied to the current project and must be
 * detached before it is exchanged. Maps and lists sent over the bus travel as addresses, so they
 * are kept in members.
 */
#include "DLXModelTree.h"

#include "DLXAppPaths.h"
#include "DLXBrowserBusIds.h"
#include "DLXCentralProcessingEvent.h"
#include "DLXColorMenu.h"
#include "DLXComponentModel.h"
#include "DLXContainmentModel.h"
#include "DLXCustomUIEvent.h"
#include "DLXEdoAppearanceAssignment.h"
#include "DLXModelTreeItemDelegate.h"
#include "DLXProgressBar.h"
#include "DLXProject.h"
#include "DLXTextureMenu.h"
#include "DLXTreeView.h"
#include "DLXUIEventDispatcher.h"
#include "TVQField.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "XKQMessageBox.h"

#include <QAction>
#include <QCursor>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QMenu>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>

using namespace browserbus;

namespace {

// Attaching and detaching both loop over this list, so a field added here gets its sink and loses
// it again.
const char *const kMaterialFields[] = {"SolidColor", "TextureID"};
// How often rows waiting for an open edit look whether it ended.
constexpr int kEditEndCheckMs = 100;

} // namespace

DLXModelTree::DLXModelTree(QWidget *parent, DLXUIEventDispatcher *dispatcher)
    : QWidget(parent)
    , DLXCommonUIBase(dispatcher)
    , m_containmentModel(std::make_unique<DLXContainmentModel>())
    , m_componentModel(std::make_unique<DLXComponentModel>())
    , m_menuRunner([](QMenu *menu, const QPoint &at) { menu->exec(at); })
{
    // The widgets must exist before the view switch below, which uses the stack and both actions.
    // That switch also brings the page, the pressed action and the colouring scope of the 3D view
    // into agreement from the start.
    setupUi();
    if (dispatcher) {
        for (const int id :
             {ModelFileImported, ApplyCheckedFloors, ApplyCheckedElements, RevisionsChanged})
            dispatcher->registerEvent(id, this);
    }
    slotSwitchToContainmentView();
}

DLXModelTree::~DLXModelTree()
{
    // The tables were given raw pointers to the handlers, so the sinks have to come off before the
    // handlers are destroyed.
    detachRecordHandlers();
}

void DLXModelTree::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DLXModelTree"));
    resize(253, 388);
    setMouseTracking(true);
    setWindowTitle(tr("DLXModelTree"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_3"));
    layout->setSpacing(0);
    layout->setContentsMargins(11, 11, 11, 11);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("toolbar"));
    m_toolBar->setWindowTitle(tr("toolbar"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setStyleSheet(QStringLiteral(
        "background:qlineargradient(x1:0, y1:1, x2:0, y2:0, stop:0 rgb(172,172,172), stop:1 "
        "rgb(224,224,224));"));
    layout->addWidget(m_toolBar);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setMouseTracking(true);
    layout->addWidget(m_stack);

    auto *containmentDelegate = new DLXContainmentItemDelegate(this);
    connect(containmentDelegate, &DLXModelTreeItemDelegate::signalColorButtonClicked, this,
            &DLXModelTree::slotContainmentColorButtonClicked);
    connect(containmentDelegate, &DLXModelTreeItemDelegate::signalTextureButtonClicked, this,
            &DLXModelTree::slotContainmentTextureButtonClicked);
    m_containmentView = addTreePage("stackedWidgetPage1", "verticalLayout", "treeView",
                                    m_containmentModel.get(), containmentDelegate);
    m_containmentView->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto *componentDelegate = new DLXComponentItemDelegate(this);
    connect(componentDelegate, &DLXModelTreeItemDelegate::signalColorButtonClicked, this,
            &DLXModelTree::slotComponentColorButtonClicked);
    connect(componentDelegate, &DLXModelTreeItemDelegate::signalTextureButtonClicked, this,
            &DLXModelTree::slotComponentTextureButtonClicked);
    m_componentView = addTreePage("stackedWidgetPage2", "verticalLayout_2", "treeView_2",
                                  m_componentModel.get(), componentDelegate);
    connectCheckChanges(true);
    connectComponentCheckChanges(true);

    // The actions sit at the right end of the tool bar.
    auto *spacer = new QWidget(m_toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_toolBar->addWidget(spacer);
    // setChecked() raises toggled and not triggered, so checking an action in code does not run
    // the switch slots.
    m_containmentAction = addViewAction("Containment.png", tr("ContainmentView"));
    m_containmentAction->setChecked(true);
    connect(m_containmentAction, &QAction::triggered, this,
            &DLXModelTree::slotSwitchToContainmentView);
    m_componentAction = addViewAction("Component.png", tr("ComponentView"));
    connect(m_componentAction, &QAction::triggered, this, &DLXModelTree::slotSwitchToComponentView);
}

QAction *DLXModelTree::addViewAction(const char *icon, const QString &text)
{
    QAction *action = m_toolBar->addAction(QIcon(toolbarIconPath(QLatin1String(icon))), text);
    action->setCheckable(true);
    return action;
}

// Makes one page of the stack with its view and wires it. The order of the calls gives the page
// numbers: containment is added first and becomes 0, component becomes 1, and switchToView relies
// on these numbers.
DLXTreeView *DLXModelTree::addTreePage(const char *pageName, const char *layoutName,
                                       const char *viewName, DLXEdoTreeModel *model,
                                       DLXModelTreeItemDelegate *delegate)
{
    auto *page = new QWidget(m_stack);
    page->setObjectName(QLatin1String(pageName));
    auto *layout = new QVBoxLayout(page);
    layout->setObjectName(QLatin1String(layoutName));
    layout->setSpacing(0);
    layout->setContentsMargins(11, 11, 11, 11);
    auto *view = new DLXTreeView(page);
    view->setObjectName(QLatin1String(viewName));
    view->setMouseTracking(true);
    // Lets the view measure one row and take its height for the others, which keeps large trees
    // quick; a delegate must therefore not give rows different heights.
    view->setUniformRowHeights(true);
    view->setAnimated(true);
    view->setAlternatingRowColors(true);
    view->header()->setVisible(false);
    view->setModel(model);
    view->setItemDelegate(delegate);
    layout->addWidget(view);
    m_stack->addWidget(page);

    connect(view, &QAbstractItemView::doubleClicked, this, &DLXModelTree::slotZoomToEDO);
    // The selection model is created by setModel(), so this connection has to come after it, and
    // setting another model later would leave it on the old one.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DLXModelTree::slotItemChecked);
    connect(view, &DLXTreeView::signalKeyDeletePressed, this, &DLXModelTree::slotKeyDeletePressed);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal brings only a position, so the view it belongs to is captured; both pages share
    // showContextMenu.
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint &at) { showContextMenu(view, at); });
    return view;
}

void DLXModelTree::connectCheckChanges(bool on)
{
    // A unique connection makes switching on twice harmless: the slot still runs once per change.
    // Switching off is for restoring checks in bulk, see handleCommand.
    if (on)
        connect(m_containmentModel.get(), &DLXTreeItemModel::signalCheckStateChanged, this,
                &DLXModelTree::slotContainmentCheckedChanged, Qt::UniqueConnection);
    else
        disconnect(m_containmentModel.get(), &DLXTreeItemModel::signalCheckStateChanged, this,
                   &DLXModelTree::slotContainmentCheckedChanged);
}

void DLXModelTree::connectComponentCheckChanges(bool on)
{
    // Separate from the containment tree's switch, so that restoring checks in one tree leaves the
    // other reporting its own.
    if (on)
        connect(m_componentModel.get(), &DLXTreeItemModel::signalCheckStateChanged, this,
                &DLXModelTree::slotComponentCheckedChanged, Qt::UniqueConnection);
    else
        disconnect(m_componentModel.get(), &DLXTreeItemModel::signalCheckStateChanged, this,
                   &DLXModelTree::slotComponentCheckedChanged);
}

// Moves both trees to another project, or to none with null, in which case no handlers are
// attached.
void DLXModelTree::setProject(DLXProject *project)
{
    // Must run before the base class takes the new project: the sinks are removed from the tables
    // of the project that project() still returns here.
    detachRecordHandlers();
    // Ids still waiting belong to the old project; a call of addInsertedModelFiles already queued
    // then finds an empty list.
    m_insertedModelFiles.clear();
    DLXBusinessManagerBase::setProject(project);
    m_containmentModel->bindTables(project);
    m_componentModel->bindTables(project);
    if (project)
        attachRecordHandlers();
}

// Both trees follow ModelFile records wherever they are made or removed, and EDO rows follow
// the colour and texture that the settings dialog writes.
void DLXModelTree::attachRecordHandlers()
{
    // The handlers are made even if a table is missing, and detachRecordHandlers takes
    // m_insertHandler as the sign that attaching took place.
    m_insertHandler = std::make_unique<TVQAfterInsertRecordEventHandler<DLXModelTree>>(
        this, &DLXModelTree::slotAfterInsertModelFileRecord);
    m_deleteHandler = std::make_unique<TVQAfterDeleteRecordEventHandler<DLXModelTree>>(
        this, &DLXModelTree::slotAfterDeleteModelFileRecord);
    m_materialHandler = std::make_unique<TVQAfterUpdateFieldEventHandler<DLXModelTree>>(
        this, &DLXModelTree::slotAfterUpdateMaterialField);
    const TVQTable files = project()->table(QStringLiteral("ModelFile"));
    if (!files.isEmpty()) {
        addAfterInsertRecordEventSink(files, m_insertHandler.get(), true, true);
        addAfterDeleteRecordEventSink(files, m_deleteHandler.get(), true, true);
    }
    const TVQTable edos = project()->table(QStringLiteral("EDO"));
    if (!edos.isEmpty()) {
        for (const char *field : kMaterialFields)
            addAfterUpdateFieldEventSink(edos, QLatin1String(field), m_materialHandler.get(), true,
                                         true);
    }
}

void DLXModelTree::detachRecordHandlers()
{
    // With no project or nothing attached only the resets below run, so detaching twice in a row
    // does no harm.
    if (project() && m_insertHandler) {
        const TVQTable files = project()->table(QStringLiteral("ModelFile"));
        if (!files.isEmpty()) {
            removeAfterInsertRecordEventSink(files, m_insertHandler.get(), true);
            removeAfterDeleteRecordEventSink(files, m_deleteHandler.get(), true);
        }
        const TVQTable edos = project()->table(QStringLiteral("EDO"));
        if (!edos.isEmpty()) {
            for (const char *field : kMaterialFields)
                removeAfterUpdateFieldEventSink(edos, QLatin1String(field), m_materialHandler.get(),
                                                true);
        }
    }
    // Only now may the handlers go, as no table refers to them any more.
    m_insertHandler.reset();
    m_deleteHandler.reset();
    m_materialHandler.reset();
}

void DLXModelTree::slotSwitchToContainmentView()
{
    switchToView(0, ContainmentScope);
}

void DLXModelTree::slotSwitchToComponentView()
{
    switchToView(1, ComponentScope);
}

// The view's colouring scope and a refresh go to the 3D view first; 2308 then tells the module
// the view shown (0 containment, 1 component) and whether a model file is selected in it.
void DLXModelTree::switchToView(int view, int scopeCommand)
{
    sendUICommand(scopeCommand);
    sendUICommand(Refresh);
    m_stack->setCurrentIndex(view);
    // The two actions are not in an exclusive group. A click on the one already pressed would
    // release it, and setting both here from the view number presses it again.
    m_containmentAction->setChecked(view == 0);
    m_componentAction->setChecked(view == 1);
    sendUICommand(ModelTreeState, {currentModelFileRow(view) ? 1u : 0u, quint64(view)});
}

bool DLXModelTree::isComponentViewCurrent() const
{
    return m_stack->currentIndex() == 1;
}

DLXTreeView *DLXModelTree::currentView() const
{
    return isComponentViewCurrent() ? m_componentView : m_containmentView;
}

DLXEdoTreeModel *DLXModelTree::currentModel() const
{
    if (isComponentViewCurrent())
        return m_componentModel.get();
    return m_containmentModel.get();
}

// The selected model-file row of a view (0 containment, 1 component).
DLXTreeItemModel::TreeItem *DLXModelTree::currentModelFileRow(int view) const
{
    // The view is a parameter because a caller may ask about a page by number; it is not read from
    // the stack.
    const DLXTreeView *tree = view == 1 ? m_componentView : m_containmentView;
    const DLXEdoTreeModel *model = view == 1
                                       ? static_cast<DLXEdoTreeModel *>(m_componentModel.get())
                                       : m_containmentModel.get();
    const QItemSelectionModel *selection = tree->selectionModel();
    // A view can keep a current index after its selection was cleared, so the selection is tested
    // before the current row is used.
    if (!selection || !selection->hasSelection())
        return nullptr;
    DLXTreeItemModel::TreeItem *item = model->itemFromIndex(selection->currentIndex());
    return item && item->level() == 1 ? item : nullptr;
}

// Runs when the selection changes, not when a box is checked. It looks at the newly selected
// indexes alone: exactly one, on level 1, counts as a model file, while clearing the selection or
// taking in several rows at once reports none.
void DLXModelTree::slotItemChecked(const QItemSelection &selected, const QItemSelection &)
{
    const QModelIndexList indexes = selected.indexes();
    const DLXTreeItemModel::TreeItem *item =
        indexes.size() == 1 ? currentModel()->itemFromIndex(indexes.first()) : nullptr;
    const bool modelFile = item && item->level() == 1;
    // The second value is 2 here, which is neither of the view numbers 0 and 1 that switchToView
    // sends with the same command.
    sendUICommand(ModelTreeState, {modelFile ? 1u : 0u, 2});
}

// The command goes with the model tree's sender kind, then the refresh with the same
// parameters: 266 for a model file just imported, so the camera shows it, 267 otherwise.
void DLXModelTree::sendWithRefresh(int commandId, std::vector<quint64> params)
{
    // The first command gets a copy, because the refresh needs the same parameters again; only the
    // second may move them away.
    sendUICommand(commandId, params, ModelTreeSender);
    sendUICommand(m_reload ? ZoomAll : Refresh, std::move(params), ModelTreeSender);
}

// Turns a check change into one show or hide command for the whole branch instead of one per row.
// A checked row sends the checked element types by floor below it; any other state takes the
// hiding path, where the row's level decides whether floors or element types are sent.
void DLXModelTree::slotContainmentCheckedChanged(DLXTreeItemModel::TreeItem *item, int state)
{
    if (!item)
        return;
    // The rows below a model file stand for its live revision's objects only.
    const quint64 chunk = m_containmentModel->chunkOf(item);
    if (state == Qt::Checked) {
        // The command carries the address of this member, not its content. A local map would be
        // gone once the slot returns, and the next change overwrites this one.
        m_elementTypeMap = m_containmentModel->elementTypeKeysByFloor(Qt::Checked, item);
        sendWithRefresh(ShowElementTypes, {busPointer(&m_elementTypeMap), chunk});
        return;
    }
    switch (item->level()) {
    case DLXContainmentModel::ModelFileLevel:
    case DLXContainmentModel::BuildingLevel:
        // For a file or a building the unchecked floors below it are enough; element types need
        // not be listed.
        m_floorList = m_containmentModel->keysAtLevelWithCheckState(DLXContainmentModel::FloorLevel,
                                                                    Qt::Unchecked, item);
        sendWithRefresh(HideFloors, {busPointer(&m_floorList), chunk});
        break;
    case DLXContainmentModel::FloorLevel:
        // The floor row stands for itself, so the list holds its single key.
        m_floorList = {item->key()};
        sendWithRefresh(HideFloors, {busPointer(&m_floorList), chunk});
        break;
    case DLXContainmentModel::SpecialtyLevel:
    case DLXContainmentModel::ElementTypeLevel:
        // Below floor level a floor may stay partly visible, so what is hidden is named by element
        // type for each floor.
        m_elementTypeMap = m_containmentModel->elementTypeKeysByFloor(Qt::Unchecked, item);
        sendWithRefresh(HideElementTypes, {busPointer(&m_elementTypeMap), chunk});
        break;
    default:
        // A row of another level has nothing of its own to hide; the view is just redrawn, or
        // zoomed during an import.
        sendUICommand(m_reload ? ZoomAll : Refresh);
        break;
    }
}

// The component tree's counterpart, working with elements by model file. It sends a plain refresh
// even during an import, so the zoom to a new file comes from the containment tree's slot.
void DLXModelTree::slotComponentCheckedChanged(DLXTreeItemModel::TreeItem *item, int state)
{
    if (!item)
        return;
    if (state == Qt::Checked) {
        // Showing needs two maps: the floors concerned with their model files, and the checked
        // elements by model file. Both are members for the same reason as in the containment slot.
        m_floorMap = m_componentModel->floorModelFileMap(item);
        m_elementMap = m_componentModel->elementKeysByModelFile(Qt::Checked, item);
        sendUICommand(ShowElements, {busPointer(&m_floorMap), busPointer(&m_elementMap)},
                      ModelTreeSender);
        sendUICommand(Refresh, {busPointer(&m_floorMap), busPointer(&m_elementMap)},
                      ModelTreeSender);
        return;
    }
    switch (item->level()) {
    case DLXComponentModel::ModelFileLevel:
        // Hiding a whole file goes by its floors together with the file's key, which saves listing
        // its elements.
        m_floorList = m_componentModel->floorIds(item);
        sendUICommand(HideModelFileFloors, {busPointer(&m_floorList), item->key()},
                      ModelTreeSender);
        sendUICommand(Refresh, {busPointer(&m_floorList), item->key()}, ModelTreeSender);
        break;
    case DLXComponentModel::SpecialtyLevel:
    case DLXComponentModel::ElementTypeLevel:
    case DLXComponentModel::ElementLevel:
        m_elementMap = m_componentModel->elementKeysByModelFile(Qt::Unchecked, item);
        sendUICommand(HideElements, {busPointer(&m_elementMap)}, ModelTreeSender);
        sendUICommand(Refresh, {busPointer(&m_elementMap)}, ModelTreeSender);
        break;
    default:
        sendUICommand(Refresh);
        break;
    }
}

void DLXModelTree::slotZoomToEDO(const QModelIndex &index)
{
    const DLXTreeItemModel::TreeItem *item = currentModel()->itemFromIndex(index);
    // Only an EDO row has an id to show. For other rows 0 is sent, and the commands still go out,
    // so a double click there also clears the selection.
    const quint64 edoId = currentModel()->isEdoRow(item) ? item->key() : 0;
    // Clearing comes first, so that the EDO selected last does not join an earlier selection.
    sendUICommand(ClearSelection);
    sendUICommand(ZoomToEdo, {edoId});
    sendUICommand(SelectEdos, {edoId});
}

void DLXModelTree::slotKeyDeletePressed(const QModelIndex &, DLXTreeView *)
{
    // The key acts on the selected model file of the visible page; on any other row the user is
    // told to select one.
    if (currentModelFileRow(isComponentViewCurrent() ? 1 : 0)) {
        deleteSelectedModelFile();
        return;
    }
    XKQMessageBoxRequest request;
    request.icon = QMessageBox::Information;
    request.title = tr("Warning");
    request.text = tr("Please select a ModelFileItem ");
    showMessageBox(request);
}

void DLXModelTree::deleteSelectedModelFile()
{
    const DLXTreeItemModel::TreeItem *row = currentModelFileRow(isComponentViewCurrent() ? 1 : 0);
    // The id is copied now because the row disappears together with the record during the removal.
    // An id of 0 is treated like no row.
    const quint64 modelFileId = row ? row->key() : 0;
    if (modelFileId == 0 || !project())
        return;
    XKQMessageBoxRequest question;
    question.icon = QMessageBox::Question;
    question.title = tr("Confirm");
    question.text = tr("Are you sure to delete this file?");
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    if (showMessageBox(question) != QMessageBox::Yes)
        return;

    // The bar closes on every way out. The removal takes the model file whole, its record
    // last (whose deletion takes the row away), or on failure (the processing unit has shown
    // why) nothing, so the tree and the stored data still agree.
    DLXProgressBar progress(nullptr, 0, 30, 450, 30);
    progress.setProgressText(QObject::tr("Project deleting..."));
    progress.resetProgress(3);
    progress.showProgress();
    progress.step(0);
    // Nothing is taken out of the trees here: deleting the record calls
    // slotAfterDeleteModelFileRecord, which removes the file from both models.
    project()->executeOperation(dlxop::RemoveModelFileGeometry, {modelFileId});
    progress.step(1);
    progress.step(2);
}

void DLXModelTree::setMenuRunner(std::function<void(QMenu *, const QPoint &)> runner)
{
    // Replaces the way menus are run, for the context menu as well as the colour and texture
    // menus. The function must not be empty, since calling an empty std::function throws, and it
    // should return when the menu is finished, because the choice is read right after it.
    m_menuRunner = std::move(runner);
}

void DLXModelTree::showContextMenu(DLXTreeView *view, const QPoint &at)
{
    DLXEdoTreeModel *model = view == m_componentView
                                 ? static_cast<DLXEdoTreeModel *>(m_componentModel.get())
                                 : m_containmentModel.get();
    const QModelIndex index = view->indexAt(at);
    const DLXTreeItemModel::TreeItem *item = model->itemFromIndex(index);
    // Only level 1, the model files, has a menu; empty space and deeper rows open nothing.
    if (!index.isValid() || !item || item->level() != 1)
        return;
    // Makes the clicked row the current one, so that the selection shown matches the file the menu
    // acts on.
    view->setCurrentIndex(index);
    // Taken before the menu opens: events run while it is up, and the row could be gone when it
    // closes.
    const quint64 modelFileId = item->key();
    QMenu menu(this);
    QAction *update = menu.addAction(tr("Update Model..."));
    QAction *revisions = menu.addAction(tr("Revisions..."));
    // Answered once the menu is closed, so a dialog opened for it runs outside the menu.
    QAction *chosen = nullptr;
    connect(&menu, &QMenu::triggered, this, [&chosen](QAction *action) { chosen = action; });
    m_menuRunner(&menu, view->viewport()->mapToGlobal(at));
    // With the menu dismissed, chosen is still null and equals neither action, so no signal goes
    // out.
    if (chosen == update)
        emit sigUpdateModelRequested(modelFileId);
    else if (chosen == revisions)
        emit sigRevisionsRequested(modelFileId);
}

DLXEdoTreeModel *DLXModelTree::otherTree(DLXEdoTreeModel *tree) const
{
    // An EDO appears in both trees, so an assignment made in one is given the other as its
    // partner.
    if (tree == m_containmentModel.get())
        return m_componentModel.get();
    return m_containmentModel.get();
}

// Runs an assignment and sends what it returns to the 3D view as the appearance refresh. If the
// assignment throws a std::exception, the error is shown and no refresh is sent.
void DLXModelTree::announceAppearance(const std::function<std::vector<quint64>()> &assign)
{
    // While this is set, slotAfterUpdateMaterialField ignores the field changes which the
    // assignment itself causes. It is cleared on the failure path too, or later changes from
    // elsewhere would no longer reach the rows.
    m_assigning = true;
    try {
        std::vector<quint64> written = assign();
        m_assigning = false;
        sendUICommand(RefreshAppearance, std::move(written));
    } catch (const std::exception &error) {
        m_assigning = false;
        showError(QString::fromUtf8(error.what()));
    }
}

void DLXModelTree::assignColor(DLXEdoTreeModel *tree, DLXTreeItemModel::TreeItem *row,
                               const QColor &color)
{
    DLXEdoAppearanceAssignment assignment(project(), tree, otherTree(tree));
    // The lambda may capture by reference, as it runs inside this call and is not kept.
    announceAppearance([&] { return assignment.assignColor(row, color); });
}

void DLXModelTree::assignTexture(DLXEdoTreeModel *tree, DLXTreeItemModel::TreeItem *row,
                                 quint64 textureId)
{
    DLXEdoAppearanceAssignment assignment(project(), tree, otherTree(tree));
    announceAppearance([&] { return assignment.assignTexture(row, textureId); });
}

// The menu opens at the pointer with the row's colour and its element type's as the default;
// only a new colour picked writes anything.
void DLXModelTree::pickColor(DLXEdoTreeModel *tree, DLXTreeItemModel::TreeItem *row)
{
    if (!row)
        return;
    // Reading the offer changes nothing, so this temporary assignment object is made without the
    // partner tree.
    const DLXAppearanceOffer offer = DLXEdoAppearanceAssignment(project(), tree).offerFor(row);
    DLXColorMenu menu(offer.currentColor, offer.defaultColor, offer.showDefault, nullptr);
    m_menuRunner(&menu, QCursor::pos());
    // The flag is what counts, not the colour: a menu closed without a pick leaves the records
    // untouched.
    if (menu.isColorChanged)
        assignColor(tree, row, menu.color);
}

void DLXModelTree::pickTexture(DLXEdoTreeModel *tree, DLXTreeItemModel::TreeItem *row)
{
    // The texture menu is built from the project, so without one there is nothing to offer.
    if (!row || !project())
        return;
    const DLXAppearanceOffer offer = DLXEdoAppearanceAssignment(project(), tree).offerFor(row);
    DLXTextureMenu menu(offer.currentTexture, offer.defaultTexture, offer.showDefault, project(),
                        nullptr);
    m_menuRunner(&menu, QCursor::pos());
    if (menu.isTextureChanged)
        assignTexture(tree, row, menu.textureId);
}

void DLXModelTree::slotContainmentColorButtonClicked(DLXTreeItem *item)
{
    // The model is named outright and not taken from currentModel(): the row comes from this
    // tree's delegate and has to be used with its own model.
    pickColor(m_containmentModel.get(), item);
}

void DLXModelTree::slotContainmentTextureButtonClicked(DLXTreeItem *item)
{
    pickTexture(m_containmentModel.get(), item);
}

void DLXModelTree::slotComponentColorButtonClicked(DLXTreeItem *item)
{
    pickColor(m_componentModel.get(), item);
}

void DLXModelTree::slotComponentTextureButtonClicked(DLXTreeItem *item)
{
    pickTexture(m_componentModel.get(), item);
}

void DLXModelTree::slotAfterInsertModelFileRecord(TVQRecord &record)
{
    // The edit that inserted the record may still be rolled back (a refused or cancelled import
    // is), which raises no event: the rows come once the edit is over, for records still there.
    if (m_insertedModelFiles.isEmpty())
        QMetaObject::invokeMethod(this, &DLXModelTree::addInsertedModelFiles, Qt::QueuedConnection);
    // The id is kept and not the record, which a rollback may remove. Appending comes after the
    // test for an empty list, so three files inserted in one go queue a single call that handles
    // all three.
    m_insertedModelFiles.append(record.uniqueId());
}

void DLXModelTree::addInsertedModelFiles()
{
    // A dialog inside the edit (the building matching of an import) runs events before the edit
    // ends: the rows wait for its end, which a rollback does not announce.
    if (project() && project()->model().isInTransaction()) {
        // The list stays filled while waiting, so inserts that arrive meanwhile are added to it
        // without queuing a second call.
        QTimer::singleShot(kEditEndCheckMs, this, &DLXModelTree::addInsertedModelFiles);
        return;
    }
    // The list is emptied before any row is added; an insert happening during the loop then finds
    // it empty and queues a new run.
    const QVector<quint64> inserted = std::exchange(m_insertedModelFiles, {});
    const TVQTable files = project() ? project()->table(QStringLiteral("ModelFile")) : TVQTable();
    if (files.isEmpty())
        return;
    for (const quint64 modelFileId : inserted) {
        // An id whose insert was rolled back, or whose record has been deleted since, finds no
        // record and is dropped.
        const TVQRecord record = files.recordByUniqueId(modelFileId);
        if (!record.isEmpty()) {
            m_containmentModel->addModelFile(record);
            m_componentModel->addModelFile(record);
        }
    }
}

void DLXModelTree::slotAfterDeleteModelFileRecord(TVQRecord &record)
{
    // Rows are removed at once, unlike inserted ones, which wait for the end of the edit.
    m_containmentModel->removeModelFile(record);
    m_componentModel->removeModelFile(record);
}

void DLXModelTree::slotAfterUpdateMaterialField(TVQField &field, bool)
{
    const TVQRecord record = field.record();
    // During an assignment made from these trees the change is already being handled there; only
    // writes from elsewhere go on.
    if (m_assigning || record.isEmpty())
        return;
    const quint64 edoId = record.asUInt64(QStringLiteral("EDOID"));
    for (DLXEdoTreeModel *tree : {static_cast<DLXEdoTreeModel *>(m_containmentModel.get()),
                                  static_cast<DLXEdoTreeModel *>(m_componentModel.get())}) {
        // The EDO may have no row in one of the trees, so each is searched on its own and reloaded
        // only if an EDO row was found.
        DLXTreeItemModel::TreeItem *item = tree->findItem(edoId, tree->rootItem());
        if (tree->isEdoRow(item))
            tree->loadEdoAppearance(item);
    }
}

void DLXModelTree::handleCommand(int commandId, std::vector<quint64> *params)
{
    // Handled ahead of the parameter check because this command needs no parameters; the ones
    // below read the first.
    if (commandId == RevisionsChanged) {
        m_containmentModel->followLiveRevisions();
        m_componentModel->followLiveRevisions();
        return;
    }
    if (!params || params->empty())
        return;
    if (commandId == ModelFileImported) {
        // Adding the file reports its check changes while this is set, and sendWithRefresh then
        // sends the zoom in place of the refresh.
        m_reload = true;
        m_containmentModel->addModelFile(params->front());
        m_componentModel->addModelFile(params->front());
        m_reload = false;
    } else if (commandId == ApplyCheckedFloors) {
        const auto *keys = busObject<QHash<quint64, QVector<quint64>>>(params->front());
        // Tested before the signals are disconnected, so that this early return cannot leave the
        // tree silent.
        if (!keys)
            return;
        // Restoring the checks would otherwise send show and hide commands for rows as they
        // change. The switch below sends the scope and one refresh instead, and reporting resumes
        // after it.
        connectCheckChanges(false);
        m_containmentModel->applyCheckedKeys(*keys);
        slotSwitchToContainmentView();
        connectCheckChanges(true);
    } else if (commandId == ApplyCheckedElements) {
        const auto *keys = busObject<QHash<quint64, QVector<quint64>>>(params->front());
        if (!keys)
            return;
        // The same sequence for the component tree, with its own connection.
        connectComponentCheckChanges(false);
        m_componentModel->applyCheckedKeys(*keys);
        slotSwitchToComponentView();
        connectComponentCheckChanges(true);
    }
}
