/*
 * Builds the view tool bar's controls and turns what the user does with them into numbered
 * commands passed to sendUICommand. setupItems has to run first, since it creates the widgets that
 * the slots read. In the other direction handleCommand takes notices about projection and command
 * state and brings the controls in line. Walking and the walk-path window shut each other out: the
 * walk button is disabled while the window shows, and the path action is disabled once walking
 * starts. m_userOrtho keeps the user's own projection through a projection lock.
 */
#include "DLXViewToolBar.h"

#include "DLXBtnComboBox.h"
#include "DLXCommonCtrlRegistration.h"
#include "DLXCustomDockWidget.h"
#include "DLXCustomUIEvent.h"
#include "DLXMenuIconStyle.h"
#include "DLXProjectModuleBase.h"
#include "DLXToolBarIcons.h"
#include "DLXUIEventDispatcher.h"
#include "DLXUIFactory.h"
#include "DLXViewerCommandTypes.h"
#include "DLXWalkPathCtrlWnd.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QSlider>
#include <QToolButton>

#include <algorithm>

namespace {

// Command ids this bar sends; the ids it listens for are in its header and in viewercmd.
constexpr int kStandardViewId = 323;
constexpr int kDisplayModeId = 325;
constexpr int kProjectionId = 329;
constexpr int kWalkSpeedId = 367;
constexpr int kWalkOptionId = 368;
constexpr int kRedrawId = 268;
// First parameter of kWalkOptionId; the second is 1 for on and 0 for off, so switching gravity on
// sends {3, 1}.
enum WalkOption : quint64 { ShowModelOption = 1, CollisionOption = 2, GravityOption = 3 };

// One row of the view list. The text is only marked for translation here and goes through tr()
// when the box is built; viewCode becomes the row's item data.
struct StandardView
{
    const char *text;
    const char *icon;
    int viewCode;
};

// List order and the viewer's view codes differ.
const StandardView kStandardViews[] = {
    {QT_TRANSLATE_NOOP("DLXViewToolBar", "Top"), "TopView.png", 0},
    {QT_TRANSLATE_NOOP("DLXViewToolBar", "Bottom"), "BottomView.png", 1},
    {QT_TRANSLATE_NOOP("DLXViewToolBar", "Front"), "FrontView.png", 5},
    {QT_TRANSLATE_NOOP("DLXViewToolBar", "Back"), "BackView.png", 4},
    {QT_TRANSLATE_NOOP("DLXViewToolBar", "Left"), "LeftView.png", 2},
    {QT_TRANSLATE_NOOP("DLXViewToolBar", "Right"), "RightView.png", 3},
    {QT_TRANSLATE_NOOP("DLXViewToolBar", "WestSouth"), "WSView.png", 6},
    {QT_TRANSLATE_NOOP("DLXViewToolBar", "WestNorth"), "WNView.png", 7},
    {QT_TRANSLATE_NOOP("DLXViewToolBar", "EastSouth"), "ESView.png", 8},
    {QT_TRANSLATE_NOOP("DLXViewToolBar", "EastNorth"), "ENView.png", 9},
};
// The six face views fill rows 0 to 5, so the separator goes in at row 6 and pushes WestSouth from
// row 6 to row 7. Both indices must change with the table.
constexpr int kStandardViewSeparatorIndex = 6;
constexpr int kInitialStandardViewIndex = 7; // "WestSouth", after the separator

// Searches from the widget itself up through its parents and returns the nearest project module,
// or null when there is none.
DLXProjectModuleBase *enclosingProjectModule(QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (auto *module = dynamic_cast<DLXProjectModuleBase *>(widget))
            return module;
    }
    return nullptr;
}

// The central widget of nested main windows: a module's 3D view inside its workspace.
QWidget *innermostCentralWidget(QWidget *widget)
{
    // Goes down one main window at a time and stops at a widget that is not a main window, or at a
    // main window with no central widget, which is then the result.
    while (auto *window = qobject_cast<QMainWindow *>(widget)) {
        if (!window->centralWidget())
            break;
        widget = window->centralWidget();
    }
    return widget;
}

// The widget's own area in screen coordinates; for a top-level window this leaves out the title
// bar and frame.
QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// The room between the floating walk-path window and the view's edges.
constexpr int kWalkPathMargin = 8;

} // namespace

DLXViewToolBar::DLXViewToolBar(QWidget *parent, DLXUIEventDispatcher *dispatcher)
    : QToolBar(tr("View ToolBar"), parent)
    , DLXCommonUIBase(dispatcher)
    , m_menuStyle(std::make_unique<DLXMenuIconStyle>())
{
    // Without a dispatcher the bar registers for no notices.
    if (dispatcher) {
        for (int id : {viewercmd::CommandState, kProjectionLockId, kRedrawAndReprojectId})
            dispatcher->registerEvent(id, this);
    }
}

DLXViewToolBar::~DLXViewToolBar()
{
    // The widgets that use the menu style go before it.
    delete m_viewBox;
    // Members are destroyed before the QWidget base deletes its children, and setStyle takes no
    // ownership. Left to Qt, these widgets would outlive m_menuStyle and still point to it.
    delete m_displayBox;
    // The menu is a child of the bar, not of the button, and setMenu does not hand it over. It
    // must be fetched and deleted while the button still exists.
    if (m_walkButton)
        delete m_walkButton->menu();
    delete m_walkButton;
}

// Adds the items in list order and skips unknown codes. The build functions create new widgets and
// overwrite the member pointers, so a code should come up only once in the bar's life.
void DLXViewToolBar::setupItems(std::vector<int> itemCodes)
{
    // A list of {1, 8}, for example, gives the view box and the walk items, and the display box
    // and projection actions stay null.
    if (itemCodes.empty())
        itemCodes = {StandardViewItem, DisplayItem, WalkItem, ProjectionItem};
    m_itemCodes = itemCodes;
    for (int code : m_itemCodes) {
        switch (code) {
        case StandardViewItem:
            buildStandardViewBox();
            break;
        case DisplayItem:
            buildDisplayBox();
            break;
        case ProjectionItem:
            buildProjectionActions();
            break;
        case WalkItem:
            buildWalkItems();
            break;
        default:
            break;
        }
    }
}

void DLXViewToolBar::buildStandardViewBox()
{
    m_viewBox = new DLXBtnComboBox(this);
    for (const StandardView &view : kStandardViews)
        m_viewBox->addItem(toolbarIcon(QLatin1String(view.icon)), tr(view.text), view.viewCode);
    m_viewBox->insertSeparator(kStandardViewSeparatorIndex);
    // Every row shows, the separator included, so the list never scrolls.
    m_viewBox->setMaxVisibleItems(m_viewBox->count());
    // Only sets the row shown at the start: activated fires on a user's choice, so no view command
    // goes out.
    m_viewBox->setCurrentIndex(kInitialStandardViewIndex);
    // Unlike currentIndexChanged, activated also fires when the user picks the current row again,
    // which brings the view back after the model has been turned.
    connect(m_viewBox, QOverload<int>::of(&QComboBox::activated), this,
            &DLXViewToolBar::DoViewChange);
    // The button part shares the slot, so its argument is read as a row of the list too.
    connect(m_viewBox, &DLXBtnComboBox::clickButton, this, &DLXViewToolBar::DoViewChange);
    m_viewBox->setIconSize(QSize(24, 24));
    m_viewBox->setStyle(m_menuStyle.get());
    addWidget(m_viewBox);
}

void DLXViewToolBar::buildDisplayBox()
{
    m_displayBox = new QComboBox(this);
    m_displayBox->addItem(toolbarIcon(QStringLiteral("Texture.png")), tr("Texture"), 7);
    m_displayBox->addItem(toolbarIcon(QStringLiteral("Solid.png")), tr("Solid"), 1);
    // Set before the connect below, so building the box sends no display command.
    m_displayBox->setCurrentIndex(0);
    // Here a change made by code sends the command as well, while picking the current row again
    // sends nothing.
    connect(m_displayBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DLXViewToolBar::SetSolidWireState);
    m_displayBox->setIconSize(QSize(24, 24));
    m_displayBox->setStyle(m_menuStyle.get());
    addWidget(m_displayBox);
}

void DLXViewToolBar::buildProjectionActions()
{
    // Both actions belong to the bar, but only one is on it at a time; setProjection exchanges
    // them. Starting with Ortho on offer matches m_userOrtho being false.
    m_orthoAction = new QAction(toolbarIcon(QStringLiteral("Ortho.png")), tr("Ortho"), this);
    m_perspectiveAction =
        new QAction(toolbarIcon(QStringLiteral("Perspective.png")), tr("Perspective"), this);
    connect(m_orthoAction, &QAction::triggered, this, &DLXViewToolBar::SetOrthoProj);
    connect(m_perspectiveAction, &QAction::triggered, this, &DLXViewToolBar::SetPersProj);
    // The bar shows the one projection the user can switch to.
    addAction(m_orthoAction);
}

void DLXViewToolBar::buildWalkItems()
{
    m_walkButton = new QToolButton(this);
    m_walkButton->setIcon(toolbarIcon(QStringLiteral("Cruise.png")));
    m_walkButton->setToolTip(tr("Walk"));
    // Splits the button, so a click on its face reaches DoWalk and the arrow opens the menu.
    m_walkButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_walkButton->setCheckable(true);
    // clicked comes only from the user. The setChecked calls elsewhere in this class do not emit
    // it and so cannot start a walk.
    connect(m_walkButton, &QToolButton::clicked, this, &DLXViewToolBar::DoWalk);

    auto *menu = new QMenu(this);
    menu->setStyle(m_menuStyle.get());
    m_showModelAction = menu->addAction(tr("Show model"));
    m_showModelAction->setCheckable(true);
    m_showModelAction->setChecked(true);
    m_gravityAction = menu->addAction(tr("Enable gravity"));
    m_gravityAction->setCheckable(true);
    m_collisionAction = menu->addAction(tr("Enable collision"));
    m_collisionAction->setCheckable(true);
    menu->addSeparator();
    QMenu *speedMenu = menu->addMenu(tr("SpeedSetting"));
    // This submenu holds a row of widgets in a layout instead of menu actions.
    auto *speedRow = new QHBoxLayout(speedMenu);
    m_speedSlider = new QSlider(Qt::Horizontal, speedMenu);
    m_speedSlider->setRange(0, 100);
    m_speedSlider->setFixedSize(200, 20);
    // Position 5 stands for speed 1.0 in slotSpeedChanged. It is set before valueChanged is
    // connected, so no speed command is sent here.
    m_speedSlider->setValue(5);
    speedRow->addWidget(new QLabel(tr("Slow"), speedMenu));
    speedRow->addWidget(m_speedSlider);
    speedRow->addWidget(new QLabel(tr("Fast"), speedMenu));
    m_walkButton->setMenu(menu);
    addWidget(m_walkButton);

    // The dock needs a main window to live in and a project module to register its content with.
    // Otherwise the walk-path pointers stay null, which later code checks for.
    if (auto *mainWindow = qobject_cast<QMainWindow *>(parentWidget())) {
        if (enclosingProjectModule(mainWindow))
            buildWalkPathDock(mainWindow);
    }

    connect(m_speedSlider, &QSlider::valueChanged, this, &DLXViewToolBar::slotSpeedChanged);
    // triggered does not fire on setChecked, so the slots can adjust each other's check marks
    // without sending a second command.
    connect(m_showModelAction, &QAction::triggered, this, &DLXViewToolBar::slotShowModel);
    connect(m_gravityAction, &QAction::triggered, this, &DLXViewToolBar::slotEnableGravity);
    connect(m_collisionAction, &QAction::triggered, this, &DLXViewToolBar::slotEnableCollision);
}

void DLXViewToolBar::buildWalkPathDock(QMainWindow *mainWindow)
{
    // Null if the factory gives no object of this type. The dock and its action are still built,
    // and the steps that need the window are skipped.
    m_walkPathWindow = qobject_cast<DLXWalkPathCtrlWnd *>(
        DLXUIFactory::createByKind(this, dispatcher(), WalkPathCtrlWndKind));
    m_walkPathDock = new DLXCustomDockWidget(tr("WalkPath"), mainWindow);
    m_walkPathDock->setObjectName(QStringLiteral("WalkPath"));
    m_walkPathDock->setMinimumWidth(130);
    mainWindow->addDockWidget(Qt::RightDockWidgetArea, m_walkPathDock);
    m_walkPathDock->setAllowedAreas(Qt::RightDockWidgetArea);
    m_walkPathDock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                                QDockWidget::DockWidgetFloatable);
    m_walkPathDock->setWidget(m_walkPathWindow);
    m_walkPathDock->setFloating(true);
    // Hidden before the connections below exist, so this first hide reaches none of their slots.
    m_walkPathDock->hide();
    // The module is not checked for null here because buildWalkItems calls this method only after
    // finding one.
    if (m_walkPathWindow)
        enclosingProjectModule(mainWindow)->addBusinessManager(m_walkPathWindow);

    m_walkPathAction = new QAction(toolbarIcon(QStringLiteral("Walk.png")), tr("WalkPath"), this);
    m_walkPathAction->setCheckable(true);
    addAction(m_walkPathAction);
    // Keeps the check mark in step when the dock is shown or hidden without the action. setChecked
    // emits no triggered, so this does not loop back into showWalkPathWindow.
    connect(m_walkPathDock, &DLXCustomDockWidget::sigVisibility, m_walkPathAction,
            &QAction::setChecked);
    connect(m_walkPathAction, &QAction::triggered, this, &DLXViewToolBar::showWalkPathWindow);
    if (m_walkPathWindow) {
        connect(m_walkPathDock, &DLXCustomDockWidget::sigVisibility, m_walkPathWindow,
                qOverload<bool>(&DLXWalkPathCtrlWnd::slotHideAllPath));
        connect(m_walkPathAction, &QAction::triggered, m_walkPathWindow,
                qOverload<bool>(&DLXWalkPathCtrlWnd::slotHideAllPath));
    }
    connect(m_walkPathDock, &DLXCustomDockWidget::sigVisibility, this,
            &DLXViewToolBar::slotOnWalkPath);
}

void DLXViewToolBar::showWalkPathWindow(bool visible)
{
    // The place is set before the dock is shown, so it does not appear somewhere else first.
    if (visible)
        placeWalkPathWindow();
    m_walkPathDock->setVisible(visible);
}

// Floating, the window opens over the 3D view's top left, clear of the tool bars and the model
// tree (never at the screen's corner, where the window system puts a window it has no place
// for); moved by the user, it opens where it was left while the main window still holds it.
void DLXViewToolBar::placeWalkPathWindow()
{
    // A docked window gets its place from the main window's layout.
    if (!m_walkPathDock->isFloating())
        return;
    QWidget *owner = m_walkPathDock->parentWidget();
    const QRect window = globalRect(owner->window());
    // The whole frame has to lie within the main window. If even one edge sticks out, for instance
    // after the main window moved, the dock is placed anew.
    if (m_walkPathPlaced && window.contains(m_walkPathDock->frameGeometry()))
        return;
    // Sized to its content the first time only; later placings keep the size the user gave it.
    if (!m_walkPathPlaced)
        m_walkPathDock->adjustSize();
    const QRect view = globalRect(innermostCentralWidget(owner));
    QRect place(view.topLeft() + QPoint(kWalkPathMargin, kWalkPathMargin), m_walkPathDock->size());
    // Kept inside the main window, its top left corner first.
    place.moveRight(std::min(place.right(), window.right()));
    // With the main window covering rows 0 to 799, a dock 400 high placed at 508 would end at 907.
    // Moving its bottom to 799 puts its top at 400.
    place.moveBottom(std::min(place.bottom(), window.bottom()));
    // Comes last so that the top left corner wins when the dock is larger than the window: one 900
    // high would now start at -100 and is put back to 0, overhanging at the bottom.
    place.moveTopLeft(
        QPoint(std::max(place.left(), window.left()), std::max(place.top(), window.top())));
    m_walkPathDock->move(place.topLeft());
    m_walkPathPlaced = true;
}

void DLXViewToolBar::hideWalkPathWindow()
{
    if (!m_walkPathDock || !m_walkPathDock->isVisible())
        return;
    m_walkPathDock->hide();
    // The button exists whenever the dock does, since buildWalkItems creates it first.
    m_walkButton->setEnabled(true);
}

// Sends the code stored with the row, not the row number: row 7, WestSouth, sends 6.
void DLXViewToolBar::DoViewChange(int nIndex)
{
    sendUICommand(kStandardViewId, {quint64(m_viewBox->itemData(nIndex).toInt())});
}

// Row 0 sends 7 and row 1 sends 1.
void DLXViewToolBar::SetSolidWireState(int nIndex)
{
    sendUICommand(kDisplayModeId, {quint64(m_displayBox->itemData(nIndex).toInt())});
}

void DLXViewToolBar::SetOrthoProj()
{
    setProjection(true);
    // Recorded here and not in setProjection, so a projection forced by a lock does not count as
    // the user's choice.
    m_userOrtho = true;
}

void DLXViewToolBar::SetPersProj()
{
    setProjection(false);
    m_userOrtho = false;
}

// Puts the action for the other projection on the bar and sends the command. The command goes out
// even when the actions were not built or the bar already shows the right one.
void DLXViewToolBar::setProjection(bool orthographic)
{
    if (m_orthoAction && m_perspectiveAction) {
        QAction *shown = orthographic ? m_perspectiveAction : m_orthoAction;
        QAction *current = orthographic ? m_orthoAction : m_perspectiveAction;
        if (actions().contains(current)) {
            // Inserted before the old action is removed, because that action marks the position to
            // take over.
            insertAction(current, shown);
            removeAction(current);
        }
    }
    sendUICommand(kProjectionId, {orthographic ? 1u : 0u});
}

void DLXViewToolBar::slotSpeedChanged(int iValue)
{
    // Maps the slider's 0 to 100 onto 0.5 to 10.5; position 5 gives 1.0.
    float speed = float(iValue * 0.1 + 0.5);
    // The pointer is to a local variable, so a receiver has to read the value before this call
    // returns.
    sendUICommand(kWalkSpeedId, {busPointer(&speed)});
}

void DLXViewToolBar::slotShowModel(bool bShow)
{
    sendUICommand(kWalkOptionId, {ShowModelOption, bShow ? 1u : 0u});
}

// Ticking gravity also ticks collision, but setChecked triggers no slot, so only the gravity
// command is sent.
void DLXViewToolBar::slotEnableGravity(bool bEnable)
{
    // Walking with gravity needs collisions; the viewer applies the same rule.
    if (bEnable && !m_collisionAction->isChecked())
        m_collisionAction->setChecked(true);
    sendUICommand(kWalkOptionId, {GravityOption, bEnable ? 1u : 0u});
}

// The reverse of the gravity rule: taking collision away clears the gravity mark, and only {2, 0}
// is sent.
void DLXViewToolBar::slotEnableCollision(bool bEnable)
{
    if (!bEnable && m_gravityAction->isChecked())
        m_gravityAction->setChecked(false);
    sendUICommand(kWalkOptionId, {CollisionOption, bEnable ? 1u : 0u});
}

void DLXViewToolBar::DoWalk(bool bChecked)
{
    // Qt has already flipped the button when clicked arrives, so false means the user clicked
    // while walking was on.
    if (bChecked) {
        enterWalkMode();
        return;
    }
    // Walking ends only when the walk command announces its end.
    m_walkButton->setChecked(true);
}

void DLXViewToolBar::enterWalkMode()
{
    m_walkButton->setChecked(true);
    // Must stay alive until the start command has been sent, as only its character pointer is
    // passed.
    const std::wstring name = L"WalkEx";
    sendUICommand(viewercmd::StartCommand, {busPointer(name.c_str())});
    sendUICommand(viewercmd::CommandState, {viewercmd::Walk, 1});
    // Done after the sends because handleCommand enables this action on a Walk notice; if the
    // notice above comes back to this bar, disabling it earlier would be undone.
    if (m_walkPathAction)
        m_walkPathAction->setEnabled(false);
}

void DLXViewToolBar::slotOnWalkPath(bool bEnable)
{
    if (m_walkButton)
        m_walkButton->setEnabled(!bEnable);
}

void DLXViewToolBar::handleCommand(int commandId, std::vector<quint64> *params)
{
    // Handled before the parameter check, since this notice needs no parameters.
    if (commandId == kRedrawAndReprojectId) {
        // Under a lock the orthographic projection is sent again before the redraw, so the new
        // picture uses it.
        if (m_projectionLocked)
            setProjection(true);
        sendUICommand(kRedrawId);
        return;
    }
    if (!params || params->empty())
        return;
    if (commandId == kProjectionLockId) {
        const bool locked = (*params)[0] == 1;
        m_projectionLocked = locked;
        // With the user's own choice orthographic, a lock changes nothing. Otherwise locking with
        // 1 switches to orthographic and unlocking with 0 returns to perspective.
        if (!m_userOrtho)
            setProjection((*params)[0] != 0);
        // The user cannot switch projection while the lock holds; either action is null if the
        // item was not built.
        for (QAction *action : {m_perspectiveAction, m_orthoAction}) {
            if (action)
                action->setEnabled((*params)[0] == 0);
        }
        return;
    }
    const viewercmd::CommandStateChange change = viewercmd::commandStateChange(commandId, params);
    if (!change.valid)
        return;
    if (change.type == viewercmd::Walk) {
        if (change.state == 0 && m_walkButton)
            m_walkButton->setChecked(false);
        // Both the start and the end notice of walking get here, which is why enterWalkMode
        // disables the action only after sending.
        if (m_walkPathAction)
            m_walkPathAction->setEnabled(true);
    } else if (change.state == 1 && m_walkButton && m_walkButton->isChecked()) {
        // Another command has started, so the walk button goes off. The path action waits for a
        // notice of the walk command itself.
        m_walkButton->setChecked(false);
    }
}
