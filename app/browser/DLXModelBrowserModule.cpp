/*
 * Assembles the model browser page: a 3D view in the middle, docked panels around it and tool bars
 * above, plus an export of the tree's selection to a package file. The constructor creates and
 * connects the parts; afterwards the hooks for project, activation and deactivation bind the data,
 * refresh the scene and clear it. Parts exchange commands through the shared dispatcher, and those
 * for full screen and tree state end in handleCommand. The view chosen in the model tree decides
 * which selection is exported. The registration functions at the end have to run before a module
 * is created.
 */
#include "DLXModelBrowserModule.h"

#include "DLX3DSliceController.h"
#include "DLX3DSliceEditWnd.h"
#include "DLXAddModelCommand.h"
#include "DLXAdvancedFeaturesToolBar.h"
#include "DLXAppPaths.h"
#include "DLXAxisToolBar.h"
#include "DLXBrowserBusIds.h"
#include "DLXComponentModel.h"
#include "DLXContainmentModel.h"
#include "DLXCustomDockWidget.h"
#include "DLXEdoAccessWidget.h"
#include "DLXEdoInfoWnd.h"
#include "DLXEdoPropertyPanel.h"
#include "DLXFloorsTreeWidget.h"
#include "DLXMenuIconStyle.h"
#include "DLXMessages.h"
#include "DLXModelFileWindows.h"
#include "DLXModelLoaderWindow.h"
#include "DLXModelPackageExport.h"
#include "DLXModelTree.h"
#include "DLXModelViewerUI.h"
#include "DLXModuleRegistry.h"
#include "DLXPackageSelection.h"
#include "DLXProgressBar.h"
#include "DLXProject.h"
#include "DLXProjectModuleFactory.h"
#include "DLXSpecialtyElementTreeView.h"
#include "DLXUIEventDispatcher.h"
#include "DLXUIFactory.h"
#include "DLXViewPointManageWindow.h"
#include "DLXViewToolBar.h"
#include "DLXViewerCommonToolBar.h"
#include "DLXViewerManager.h"
#include "DLXViewerRegistration.h"
#include "DLXViewerToolBarAction.h"
#include "IDLXDataProxy.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "XKQDialogs.h"
#include "XKQException.h"
#include "XKQFile.h"
#include "XKQMessageBox.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

using namespace browserbus;

namespace {

const char *const kToolBarGradient =
    "background:qlineargradient(x1:0, y1:1, x2:0, y2:0, stop:0 rgb(153,153,153), stop:1 "
    "rgb(204,204,204))";

class DLXModelBrowserModuleFactory : public DLXProjectModuleFactory
{
public:
    DLXProjectModuleBase *createModule(QWidget *parent) override
    {
        return new DLXModelBrowserModule(parent);
    }
};

} // namespace

DLXModelBrowserModule::DLXModelBrowserModule(QWidget *parent)
    : DLXProjectModuleBase(parent)
    , m_view(qobject_cast<DLXModelViewerUI *>(
          DLXUIFactory::createByKind(this, dispatcher(), ModelViewerUIKind)))
    , m_manager(new DLXViewerManager(this))
    , m_modelTree(new DLXModelTree(this, dispatcher()))
    , m_propertyPanel(new DLXEdoPropertyPanel)
    , m_infoWindow(new DLXEdoInfoWnd(this, dispatcher()))
    , m_accessoryPanel(new DLXEdoAccessWidget(this, dispatcher()))
    , m_viewToolBar(DLXUIFactory::createByKind(this, dispatcher(), ViewBarKind))
    , m_viewPointWindow(DLXUIFactory::createByKind(this, dispatcher(), ViewPointWindowKind))
    , m_axisToolBar(DLXUIFactory::createByKind(this, dispatcher(), AxisToolBarKind))
    , m_buildingEditToolBar(DLXUIFactory::createByKind(this, dispatcher(), BuildingEditBarKind))
    , m_advancedToolBar(DLXUIFactory::createByKind(this, dispatcher(), AdvancedFeaturesBarKind))
    , m_captureFlagToolBar(DLXUIFactory::createByKind(this, dispatcher(), CaptureFlagBarKind))
    , m_loaderWindow(qobject_cast<DLXModelLoaderWindow *>(
          DLXUIFactory::createByKind(this, dispatcher(), LoaderWindowKind)))
{
    // The cast gives null when the factory made nothing or a widget of another class. Bars and
    // side windows can be left out that way, but the viewer manager, the overlay bar and the
    // window layout below all use the view, so construction stops here.
    if (!m_view)
        throw XKQException(tr("The 3D view is not available."));
    dispatcher()->registerEvent(1024, m_propertyPanel);
    if (auto *advanced = dynamic_cast<DLXBusinessManagerBase *>(m_advancedToolBar))
        dispatcher()->registerEvent(CommandState, advanced);
    dispatcher()->registerEvent(1024, m_accessoryPanel);
    // Both ids are handled in handleCommand, which ignores any other.
    for (const int id : {FullScreen, ModelTreeState})
        dispatcher()->registerEvent(id, this);
    addBusinessManager(m_modelTree);
    connect(m_modelTree, &DLXModelTree::sigUpdateModelRequested, this,
            &DLXModelBrowserModule::slotUpdateModelFile);
    connect(m_modelTree, &DLXModelTree::sigRevisionsRequested, this,
            &DLXModelBrowserModule::slotShowRevisions);
    addBusinessManager(m_propertyPanel);
    addBusinessManager(m_manager);
    if (auto *viewPoints = dynamic_cast<DLXBusinessManagerBase *>(m_viewPointWindow))
        addBusinessManager(viewPoints);
    addBusinessManager(m_infoWindow);
    // The factory hands out plain widgets, so the cast asks whether a bar is also a business
    // manager. A bar that was not created is null, and the cast of null is null as well, so it is
    // skipped.
    for (QWidget *bar : {m_advancedToolBar, m_captureFlagToolBar})
        if (auto *manager = dynamic_cast<DLXBusinessManagerBase *>(bar))
            addBusinessManager(manager);
    addBusinessManager(m_accessoryPanel);
    wireSliceFunctions();
    m_manager->setViewerUI(m_view);
    // The in-view tool bar, drawn over the 3D view, which holds it.
    m_inViewToolBar = new DLXViewerCommonToolBar(dispatcher());
    m_inViewToolBar->buildButtons();
    addBusinessManager(m_inViewToolBar);
    m_view->addOverlay(m_inViewToolBar);
    // Kept and bound to the project, shown by no button: floors reach the view through the
    // model tree's checks.
    if (m_loaderWindow) {
        // A child widget outside any layout would show up in the module's corner together with its
        // parent, hence the explicit hide.
        m_loaderWindow->hide();
        m_loaderWindow->addLoaders({FloorSpecLoader});
        connect(m_loaderWindow, &DLXModelLoaderWindow::hideLoaderWnd, m_loaderWindow,
                &QWidget::hide);
    }
    // QMainWindow's own context menu lists docks and tool bars and would let the user switch them
    // past the panel menu, so it is turned off here and on the nested windows.
    setContextMenuPolicy(Qt::NoContextMenu);
    // Has to run before the first addPanelDock call: it creates m_panelMenu, to which each panel
    // adds its action and the constructor its separators.
    buildToolBars();

    // A QMainWindow is made a window of its own: both are turned back into embedded widgets.
    m_viewWindow = new QMainWindow(this);
    m_viewWindow->setWindowFlags(Qt::Widget);
    m_viewWindow->setContextMenuPolicy(Qt::NoContextMenu);
    m_viewWindow->setCentralWidget(m_view);
    // Below the view, where the points a command picks are.
    if (auto *captureFlags = qobject_cast<QToolBar *>(m_captureFlagToolBar)) {
        // QMainWindow saves and restores tool bars by object name. The class name serves as one as
        // long as no two bars in the same window share a class.
        captureFlags->setObjectName(QLatin1String(captureFlags->metaObject()->className()));
        captureFlags->setFixedHeight(32);
        m_viewWindow->addToolBar(Qt::BottomToolBarArea, captureFlags);
        captureFlags->hide();
    }
    // Made without a parent so that it can cover the screen as a top-level window. No parent
    // deletes it, so the destructor does.
    m_fullScreenWindow = new QMainWindow(nullptr);
    m_fullScreenWindow->hide();

    auto *workspace = new QMainWindow(this);
    // The docks' layout is kept by the windows' names.
    workspace->setObjectName(QStringLiteral("Workspace"));
    workspace->setWindowFlags(Qt::Widget);
    workspace->setContextMenuPolicy(Qt::NoContextMenu);
    workspace->setCentralWidget(m_viewWindow);
    setCentralWidget(workspace);

    // The tree has to be the first panel added: handleCommand takes the dock at index 0 of
    // m_panelDocks when it changes the title between the two tree views.
    QDockWidget *tree =
        addPanelDock(QT_TR_NOOP("ContainmentView"), m_modelTree, Qt::LeftDockWidgetArea,
                     tr("ModelTree"), QStringLiteral("EDOTree.png"), true);
    m_panelMenu->addSeparator();
    workspace->addDockWidget(Qt::LeftDockWidgetArea, tree);
    QDockWidget *properties =
        addPanelDock(QT_TR_NOOP("PropertySheet"), m_propertyPanel, Qt::RightDockWidgetArea,
                     tr("PropertySheet"), QStringLiteral("Property.png"), false);
    workspace->addDockWidget(Qt::RightDockWidgetArea, properties);
    QDockWidget *info =
        addPanelDock(QT_TR_NOOP("EdoInfoWnd"), m_infoWindow, Qt::BottomDockWidgetArea,
                     tr("EdoInfoWnd"), QStringLiteral("Info.png"), false);
    info->setMinimumHeight(100);
    // Added to the module and not to the workspace, so the info panel runs below the whole
    // workspace, side docks included, rather than between them.
    addDockWidget(Qt::BottomDockWidgetArea, info);
    // Holds the last dock of the right-hand tab group. The accessories join the viewpoints if that
    // window exists, otherwise the property sheet.
    QDockWidget *previous = properties;
    if (m_viewPointWindow) {
        QDockWidget *viewPoints =
            addPanelDock(QT_TR_NOOP("ViewPointWnd"), m_viewPointWindow, Qt::RightDockWidgetArea,
                         tr("ViewPointWnd"), QStringLiteral("ViewPoint.png"), false);
        workspace->tabifyDockWidget(previous, viewPoints);
        previous = viewPoints;
        connect(viewPointWindow(), &DLXViewPointManageWindow::sigChangeLoaderType, this,
                &DLXModelBrowserModule::slotLoaderTypeChanged);
    }
    QDockWidget *accessories =
        addPanelDock(QT_TR_NOOP("EdoAccessory"), m_accessoryPanel, Qt::RightDockWidgetArea,
                     tr("EdoAccessoryWnd"), QStringLiteral("edofile.png"), false);
    workspace->tabifyDockWidget(previous, accessories);
    m_panelMenu->addSeparator();
    // Makes the property sheet the front tab once the others have joined its group.
    properties->raise();
}

DLXModelBrowserModule::~DLXModelBrowserModule()
{
    // Moves the view back into the module's own window first. As central widget of the full-screen
    // window it would be that window's child and be deleted with it on the next line.
    setFullScreen(false);
    delete m_fullScreenWindow;
    // The in-view buttons' textures belong to this view's context, which goes with it.
    DLXViewerToolBarAction::clearTextureCache();
}

// Links the slice controller with the advanced tool bar and the edit window. Without that bar
// there are no slice actions to follow, so no controller is created. With it, the bar's requests
// reach the controller by signal, and commands from other parts reach it through the two ids
// registered here.
void DLXModelBrowserModule::wireSliceFunctions()
{
    auto *bar = qobject_cast<DLXAdvancedFeaturesToolBar *>(m_advancedToolBar);
    if (!bar)
        return;
    m_slices = new DLX3DSliceController(dispatcher(), this);
    for (const int id : {DLX3DSliceController::CommandState, DLX3DSliceController::OpenSliceEdit})
        dispatcher()->registerEvent(id, m_slices);
    addBusinessManager(m_slices);
    m_slices->followActions(bar->defineSliceAction(), bar->manageSliceAction());
    auto *editWindow = new DLX3DSliceEditWnd(bar);
    m_slices->useEditWindow(editWindow);
    // The edit window's Save goes through the bar, which then shows "Manage Slice".
    connect(editWindow, &DLX3DSliceEditWnd::sigManageSlice, bar,
            &DLXAdvancedFeaturesToolBar::slotManage3DSlice);
    connect(bar, &DLXAdvancedFeaturesToolBar::defineSliceRequested, m_slices,
            &DLX3DSliceController::slotDefine3DSlice);
    connect(bar, &DLXAdvancedFeaturesToolBar::manageSliceRequested, m_slices,
            &DLX3DSliceController::slotManage3DSlice);
}

// Bars line up in the order of the addToolBar calls: model files, browser control, axis, view,
// advanced features, and last the building edit bar, which stays hidden. The panel menu is created
// empty here and filled later by addPanelDock.
void DLXModelBrowserModule::buildToolBars()
{
    m_importButton = makeButton(QStringLiteral("ImportModel.png"), tr("Import Model"));
    connect(m_importButton, &QToolButton::clicked, this, &DLXModelBrowserModule::slotAddModelFile);
    m_deleteButton = makeButton(QStringLiteral("DeleteModel.png"), tr("Delete Model"));
    // Off until a ModelTreeState command arrives with 1 as its first value.
    m_deleteButton->setEnabled(false);
    connect(m_deleteButton, &QToolButton::clicked, this, &DLXModelBrowserModule::slotDeleteFile);
    auto *files = new QToolBar(this);
    files->setObjectName(QStringLiteral("ModelFileBar"));
    files->setFixedHeight(32);
    files->addWidget(m_importButton);
    files->addWidget(m_deleteButton);
    files->setAutoFillBackground(true);
    files->setStyleSheet(QLatin1String(kToolBarGradient));
    addToolBar(Qt::TopToolBarArea, files);

    QToolButton *panels = makeButton(QStringLiteral("Window.png"), tr("BrowserViewCtrl"));
    // A widget does not take ownership of the style set on it, so the module keeps the style alive
    // in a member for as long as the menu uses it.
    m_menuStyle = std::make_unique<DLXMenuIconStyle>();
    m_panelMenu = new QMenu(this);
    m_panelMenu->setStyle(m_menuStyle.get());
    m_panelMenu->setStyleSheet(QLatin1String(kToolBarGradient));
    panels->setMenu(m_panelMenu);
    m_exportButton = makeButton(QStringLiteral("ExportIKAT.png"), tr("Export iKAT"));
    connect(m_exportButton, &QToolButton::clicked, this, &DLXModelBrowserModule::slotExportIkat);
    auto *control = new QToolBar(this);
    control->setObjectName(QStringLiteral("BrowserControlBar"));
    control->setFixedHeight(32);
    control->addWidget(panels);
    control->addWidget(m_exportButton);
    control->setAutoFillBackground(true);
    control->setStyleSheet(QLatin1String(kToolBarGradient));
    addToolBar(Qt::TopToolBarArea, control);
    // The viewer's tool bars come from the UI component factory; a kind nobody registered is
    // left out.
    if (auto *view = qobject_cast<DLXViewToolBar *>(m_viewToolBar))
        view->setupItems({DLXViewToolBar::StandardViewItem, DLXViewToolBar::DisplayItem,
                          DLXViewToolBar::WalkItem, DLXViewToolBar::ProjectionItem});
    // The order in this list is the order on screen. A null entry or a widget that is no QToolBar
    // fails the cast and is passed over.
    for (QWidget *widget : {m_axisToolBar, m_viewToolBar, m_advancedToolBar}) {
        if (auto *bar = qobject_cast<QToolBar *>(widget)) {
            bar->setObjectName(QLatin1String(bar->metaObject()->className()));
            bar->setFixedHeight(32);
            bar->setStyleSheet(QLatin1String(kToolBarGradient));
            addToolBar(Qt::TopToolBarArea, bar);
        }
    }
    // Shown only while a command asks for it.
    if (auto *bar = qobject_cast<QToolBar *>(m_buildingEditToolBar)) {
        bar->setObjectName(QLatin1String(bar->metaObject()->className()));
        bar->setFixedHeight(32);
        bar->setAutoFillBackground(true);
        addToolBar(Qt::TopToolBarArea, bar);
        bar->hide();
    }
}

QToolButton *DLXModelBrowserModule::makeButton(const QString &icon, const QString &text)
{
    auto *button = new QToolButton(this);
    // InstantPopup matters for a button that is given a menu, as the panel button is: a press
    // opens the menu at once. Buttons without a menu go on sending clicked.
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIcon(QIcon(toolbarIconPath(icon)));
    button->setText(text);
    return button;
}

// The menu's action shows (and raises) or hides the dock; a dock shown and hidden by itself sets
// the action's mark, but for the model tree's. The dock is known by its untranslated name, which
// its kept layout goes by.
QDockWidget *DLXModelBrowserModule::addPanelDock(const char *name, QWidget *content,
                                                 Qt::DockWidgetArea area, const QString &menuText,
                                                 const QString &menuIcon, bool shown)
{
    auto *dock = new DLXCustomDockWidget(tr(name), this);
    dock->setObjectName(QLatin1String(name));
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                      QDockWidget::DockWidgetFloatable);
    dock->setAllowedAreas(area);
    dock->setWidget(content);
    if (area != Qt::BottomDockWidgetArea)
        dock->setMinimumWidth(130);
    QAction *action = m_panelMenu->addAction(QIcon(toolbarIconPath(menuIcon)), menuText);
    action->setCheckable(true);
    action->setChecked(shown);
    // triggered comes from the user's choice and not from setChecked. The connection below can
    // therefore set the mark from the dock's visibility without calling setVisible again in a
    // circle.
    connect(action, &QAction::triggered, dock, &DLXCustomDockWidget::setVisible);
    if (!shown)
        connect(dock, &DLXCustomDockWidget::sigVisibility, action, &QAction::setChecked);
    dock->setVisible(shown);
    // Bottom docks are not registered with the base class; among the panels of this module that
    // concerns the info window.
    if (area != Qt::BottomDockWidgetArea)
        registerDock(dock);
    m_panelDocks.append(dock);
    return dock;
}

// Compares with the object name, which is the untranslated name given to addPanelDock, and not
// with the visible title, which is translated and, for the tree, changes with its view. The result
// is null when no panel has that name.
QDockWidget *DLXModelBrowserModule::dock(const QString &title) const
{
    for (QDockWidget *dock : m_panelDocks) {
        if (dock->objectName() == title)
            return dock;
    }
    return nullptr;
}

// Full screen reads one value, 1 for on and anything else for off. Tree state needs two: whether a
// model file can be deleted, and which view is shown. For example {1, 0} enables Delete Model and
// titles the dock ContainmentView, while {0, 1} disables it and titles the dock ComponentView. A
// second value other than 0 or 1 leaves the title alone, and an empty list is ignored.
void DLXModelBrowserModule::handleCommand(int commandId, std::vector<quint64> *params)
{
    if (!params || params->empty())
        return;
    if (commandId == FullScreen) {
        setFullScreen(params->front() == 1);
    } else if (commandId == ModelTreeState && params->size() >= 2) {
        m_deleteButton->setEnabled(params->at(0) == 1);
        if (QDockWidget *tree = m_panelDocks.value(0)) {
            if (params->at(1) == 0)
                tree->setWindowTitle(tr("ContainmentView"));
            else if (params->at(1) == 1)
                tree->setWindowTitle(tr("ComponentView"));
        }
    }
}

// Moves the one view widget between its embedded window and the full-screen window. Its current
// parent is the state that is tested, so a repeated request for the same state returns early
// without touching layout or focus.
void DLXModelBrowserModule::setFullScreen(bool on)
{
    if (on && m_view->parentWidget() != m_fullScreenWindow) {
        // Changing window flags hides a window, so this comes before showFullScreen.
        m_fullScreenWindow->setWindowFlags(Qt::WindowStaysOnTopHint);
        m_fullScreenWindow->setCentralWidget(m_view);
        m_view->fullScreen = true;
        m_fullScreenWindow->showFullScreen();
    } else if (!on && m_fullScreenWindow && m_view->parentWidget() == m_fullScreenWindow) {
        // Detaches the view without deleting it, which leaves it without a parent until the next
        // line gives it to the embedded window.
        m_fullScreenWindow->takeCentralWidget();
        m_viewWindow->setCentralWidget(m_view);
        m_view->fullScreen = false;
        // Qt hides a widget when its parent changes, so the view has to be shown again.
        m_view->show();
        m_fullScreenWindow->hide();
    } else {
        return;
    }
    // Keys go on reaching the view, Escape first of all.
    m_view->setFocus();
}

// Runs with a null project too: the view then gets a null data manager, which unbinds it from the
// previous project's. The loader page receives the project before refresh, since refresh reads its
// lists from it.
void DLXModelBrowserModule::onProjectSet()
{
    m_view->setModelDataManager(project() ? project()->modelDataManager() : nullptr);
    if (m_loaderWindow) {
        m_loaderWindow->setProject(project());
        m_loaderWindow->refresh();
    }
}

// Brings the page up to date each time it is entered, because data may have changed while another
// page was in front. The bars and windows from the factory are tested first, as they may be
// absent.
void DLXModelBrowserModule::onActivating(QWidget *)
{
    // No command runs yet, whatever the kept layout says of its bars.
    for (QWidget *bar : commandToolBars()) {
        if (bar)
            bar->hide();
    }
    // The tree is filled only by a reload: a project opened again lists its viewpoints.
    if (DLXViewPointManageWindow *viewPoints = viewPointWindow())
        viewPoints->refreshTree();
    m_view->refreshScene(false);
    // Floors imported since the last visit get their axis grids.
    if (auto *axes = qobject_cast<DLXAxisToolBar *>(m_axisToolBar))
        axes->setProject(project());
}

// The walk-path window belongs to the walk shown in the view, which goes with the module's page.
void DLXModelBrowserModule::tidyDocks()
{
    if (auto *view = qobject_cast<DLXViewToolBar *>(m_viewToolBar))
        view->hideWalkPathWindow();
    DLXProjectModuleBase::tidyDocks();
}

// Counterpart of onActivating: the scene is cleared here and refreshed there.
void DLXModelBrowserModule::onDeactivating()
{
    m_view->clearScene();
    // A floating dock is a window of its own and does not disappear with the page it belongs to,
    // so it is docked again.
    for (QDockWidget *dock : qAsConst(m_panelDocks)) {
        if (dock->isFloating())
            dock->setFloating(false);
    }
}

void DLXModelBrowserModule::slotAddModelFile()
{
    addModelFile(this, project());
}

// The update window is reached through a replaceable function. If none has been set, or no project
// is open, the request is dropped silently; slotShowRevisions follows the same rule.
void DLXModelBrowserModule::slotUpdateModelFile(quint64 modelFileId)
{
    if (project() && modelFileWindows().updateModel)
        modelFileWindows().updateModel(this, project(), modelFileId, modelPickerFolder(),
                                       QString());
}

void DLXModelBrowserModule::slotShowRevisions(quint64 modelFileId)
{
    if (project() && modelFileWindows().showRevisions)
        modelFileWindows().showRevisions(this, project(), modelFileId);
}

void DLXModelBrowserModule::startDefaultNavigation()
{
    m_inViewToolBar->activateRotate();
}

// Null when the factory made no such window or one of another class. Saving and restoring the last
// viewpoint and refreshing the list on activation test for that and do nothing.
DLXViewPointManageWindow *DLXModelBrowserModule::viewPointWindow() const
{
    return qobject_cast<DLXViewPointManageWindow *>(m_viewPointWindow);
}

// The camera at the save, kept in the project's last viewpoint (created as tr("ViewPoint") + "0")
// and updated in place.
void DLXModelBrowserModule::saveLastViewPoint()
{
    DLXViewPointManageWindow *window = viewPointWindow();
    if (!window || !project())
        return;
    QString name = tr("ViewPoint");
    window->saveViewPoint(0, name, tr("ViewPoint"), true);
}

// The viewpoint the save wrote, found by IsLast as the save finds it; without one the camera
// stays as it is.
void DLXModelBrowserModule::restoreLastViewPoint()
{
    DLXViewPointManageWindow *window = viewPointWindow();
    if (!window || !project())
        return;
    // An id of 0 means that no last viewpoint has been stored.
    const quint64 last = window->store().lastViewPointId();
    if (last != 0)
        window->DoViewPointSelected(last);
}

// Opens the import for a project that has no model files yet. isEmpty tells of a table that is not
// there, as without a project, while recordCount of 0 tells of a table without rows; the import is
// offered in the second case.
void DLXModelBrowserModule::promptModelImport()
{
    const TVQTable files = project() ? project()->table(QStringLiteral("ModelFile")) : TVQTable();
    if (!files.isEmpty() && files.recordCount() == 0)
        slotAddModelFile();
}

// Fills two parallel lists, so that ids[i] belongs to names[i]. Both are cleared first and stay
// empty without a project or without the group table.
void DLXModelBrowserModule::modelFileGroups(QList<quint64> &ids, QStringList &names) const
{
    ids.clear();
    names.clear();
    const TVQTable groups =
        project() ? project()->table(QStringLiteral("ModelFileGroup")) : TVQTable();
    for (int i = 0; !groups.isEmpty() && i < groups.recordCount(); ++i) {
        const TVQRecord group = groups.recordAt(i);
        ids.append(group.asUInt64(QStringLiteral("ModelFileGroupID")));
        // The first group goes by the project's name, whatever its record says. With groups named
        // A, B and C in a project called Tower, the names are Tower, B and C.
        names.append(i == 0 ? project()->name() : group.asString(QStringLiteral("Name")));
    }
}

void DLXModelBrowserModule::slotDeleteFile()
{
    m_modelTree->deleteSelectedModelFile();
}

void DLXModelBrowserModule::saveProjectThumbnail()
{
    if (!project())
        return;
    const QString path = projectThumbnailPath(project()->projectId());
    // Creates the folders on the way to the picture if they are missing, since writing a file does
    // not create them.
    QDir().mkpath(QFileInfo(path).absolutePath());
    m_view->saveThumbnail(path);
}

// An empty name means the file dialog was cancelled. The export then takes its selection from
// whichever tree view is switched on, so the same checks made in the other view have no effect.
void DLXModelBrowserModule::slotExportIkat()
{
    if (!project())
        return;
    const QString chosen =
        getSaveFileName(this, tr("Export iKAT"), QString(), tr("iKAT File(*.ikat)"));
    if (chosen.isEmpty())
        return;
    // A name typed without the suffix would be a file the import's filter does not list.
    const QString target = withFileSuffix(chosen, QStringLiteral("ikat"));
    if (m_modelTree->containmentViewAction()->isChecked())
        exportByContainment(target);
    else
        exportByComponent(target);
}

// Tests the project itself although slotExportIkat has done so, because exportPackage uses the
// project without a test. exportByComponent keeps to the same rule, and its selection also needs
// the project's Floor table.
void DLXModelBrowserModule::exportByContainment(const QString &targetPath)
{
    if (!project())
        return;
    exportPackage(containmentPackageSelection(*m_modelTree->containmentModel()), targetPath);
}

void DLXModelBrowserModule::exportByComponent(const QString &targetPath)
{
    if (!project())
        return;
    exportPackage(componentPackageSelection(*m_modelTree->componentModel(),
                                            project()->table(QStringLiteral("Floor"))),
                  targetPath);
}

// This and the write functions after it each create a row writer for the single call and return
// its result. Nothing is carried from one call to the next, so the caller has to pass the same
// database each time and check each result.
bool DLXModelBrowserModule::writeFiles(QSqlDatabase &db, const QSet<quint64> &chunks,
                                       const QString &projectName)
{
    return DLXPackageRowWriter(project(), db).writeFiles(chunks, projectName);
}

bool DLXModelBrowserModule::writeFloorGroups(QSqlDatabase &db, const QSet<quint64> &buildings)
{
    return DLXPackageRowWriter(project(), db).writeFloorGroups(buildings);
}

bool DLXModelBrowserModule::writeFloors(QSqlDatabase &db, const QSet<quint64> &floors)
{
    return DLXPackageRowWriter(project(), db).writeFloors(floors);
}

bool DLXModelBrowserModule::writeTrades(QSqlDatabase &db, const QSet<quint64> &specialties)
{
    return DLXPackageRowWriter(project(), db).writeTrades(specialties);
}

bool DLXModelBrowserModule::writeElementTypes(QSqlDatabase &db, const QSet<quint64> &elementTypes)
{
    return DLXPackageRowWriter(project(), db).writeElementTypes(elementTypes);
}

bool DLXModelBrowserModule::writeFileFloorTrades(QSqlDatabase &db,
                                                 const DLXChunkFloorSpecialties &triples)
{
    return DLXPackageRowWriter(project(), db).writeFileFloorTrades(triples);
}

bool DLXModelBrowserModule::writeElements(QSqlDatabase &db, const QSet<quint64> &elements)
{
    return DLXPackageRowWriter(project(), db).writeElements(elements);
}

// Runs the whole export with a progress bar and reports the outcome. It needs an open project, and
// the selection is taken by value because it is moved into the exporter. It ends in one of three
// messages: nothing selected, the text of the error, or export complete.
void DLXModelBrowserModule::exportPackage(DLXPackageSelection selection, const QString &targetPath)
{
    // The bar is up before the selection is tested: an empty one is told over the bar, which
    // goes when this returns.
    DLXProgressBar progress(QApplication::activeWindow(), 0, 30, 450, 30);
    progress.resetProgress(100);
    progress.setProgressText(tr("Exporting iKAT"));
    progress.showProgress();
    DLXModelPackageExport exporter(
        project(), std::move(selection), programFolderPath(),
        IDLXDataProxy::instance()->geoFolderPath(project()->projectId()));
    if (!exporter.hasSelection()) {
        showPrompt(tr("Please select the edos you want to export."));
        return;
    }
    // The handler refers to the local progress bar. The exporter is declared after the bar and so
    // is destroyed before it, which keeps that reference valid for as long as the handler can be
    // called.
    exporter.setProgressHandler([&progress](int value) { progress.step(value); });
    try {
        exporter.exportTo(targetPath);
    } catch (const std::exception &error) {
        // The bar is taken down before the message appears, here and after success; otherwise it
        // would stay up for as long as the message is open.
        progress.hide();
        showError(QString::fromUtf8(error.what()), this);
        return;
    }
    progress.hide();
    showInformationMessage(tr("Export complete."));
}

// Registers the factory under the name ModelBrowser along with its navigator icon. No module is
// built here; that happens when createModule is called with a parent.
void registerModelBrowserModuleFactory()
{
    registerModuleFactory(QStringLiteral("ModelBrowser"), new DLXModelBrowserModuleFactory,
                          navigatorIconPath(QStringLiteral("ModelBrowser.png")));
}

// Makes the module and the widget kinds it relies on known to their factories. This has to come
// before the first module is created: its constructor asks for the loader window by kind, and the
// floor page in turn asks for the floors tree. A kind that is not registered by then gives no
// widget, and the part is left out.
void registerModelBrowserModule()
{
    registerModelBrowserModuleFactory();
    registerUIFactory(LoaderWindowKind, new DLXUIComponentFactory<DLXModelLoaderWindow>);
    registerUIFactory(FloorsTreeKind, new DLXUIComponentFactory<DLXFloorsTreeWidget>);
    registerUIFactory(SpecialtyTreeKind, new DLXUIComponentFactory<DLXSpecialtyElementTreeView>);
    registerUIFactory(ModelTreeSender, new DLXUIComponentFactory<DLXModelTree>);
}
