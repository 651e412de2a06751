/*
 * Keeps three views of one component in step: a table of its children, a small viewer and a
 * property panel. A bus command stores the component's id, and reloadComponent fills the table and
 * the viewer from it while refreshing is on. A click in the table acts on the viewer's visibility
 * and selection set. In the other direction the viewer is given a static callback, which finds the
 * window through the instance pointer, colours the rows and fills the panel. applyProject only
 * hands the project on; it does not reload.
 */
#include "DLXComponentDetailWnd.h"

#include "DLXAppPaths.h"
#include "DLXEdoData.h"
#include "DLXEdoPropertyPanel.h"
#include "DLXEdoTreeRecords.h"
#include "DLXModelDataManager.h"
#include "DLXPanelBusIds.h"
#include "DLXProject.h"
#include "DLXSelectionSet.h"
#include "DLXShellPictures.h"
#include "DLXSimpleViewer.h"

#include <QAction>
#include <QDockWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>

namespace {

// The child's EDO id in its row's item (QStandardItem's default data role).
constexpr int kComponentIdRole = Qt::UserRole + 1;
constexpr int kComponentDockWidth = 130, kPropertyDockWidth = 200;

// The dock cannot be closed, moved or floated, and the one area it allows is the one it is added
// to.
QDockWidget *fixedDock(const QString &title, QWidget *content, Qt::DockWidgetArea area,
                       int minimumWidth, QMainWindow *window)
{
    auto *dock = new QDockWidget(title, window);
    dock->setAllowedAreas(area);
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setWidget(content);
    dock->setMinimumWidth(minimumWidth);
    window->addDockWidget(area, dock);
    return dock;
}

QAction *modeAction(const QString &picture, const QString &text, QWidget *window)
{
    auto *action = new QAction(QIcon(shellPicture(toolbarIconPath(picture))), text, window);
    action->setCheckable(true);
    return action;
}

} // namespace

DLXComponentDetailWnd *DLXComponentDetailWnd::instance = nullptr;

DLXComponentDetailWnd::DLXComponentDetailWnd(QWidget *parent)
    : QMainWindow(parent)
    , m_viewer(new DLXSimpleViewer(this))
    , m_table(new QTableView(this))
    , m_propertyPanel(new DLXEdoPropertyPanel(this))
    , m_model(new QStandardItemModel(0, 1))
    , m_selectAction(modeAction(QStringLiteral("Select.png"), tr("Select"), this))
    , m_navigationAction(modeAction(QStringLiteral("Rotate.png"), tr("Navigation"), this))
    , m_panAction(modeAction(QStringLiteral("Move.png"), tr("Pan"), this))
{
    // Set before the callback is handed over: the callback receives only an id and a flag and has
    // no other way to find its window.
    instance = this;
    m_viewer->setSelectionCallback(&DLXComponentDetailWnd::selectionCallback);

    auto *toolBar = new QToolBar(this);
    toolBar->setMovable(false);
    toolBar->addAction(m_selectAction);
    toolBar->addAction(m_navigationAction);
    toolBar->addAction(m_panAction);

    QDockWidget *components =
        fixedDock(tr("Component"), m_table, Qt::LeftDockWidgetArea, kComponentDockWidth, this);
    QDockWidget *properties = fixedDock(tr("Property"), m_propertyPanel, Qt::RightDockWidgetArea,
                                        kPropertyDockWidth, this);
    // The viewer takes what the docks leave at their narrowest.
    resizeDocks({components, properties}, {kComponentDockWidth, kPropertyDockWidth},
                Qt::Horizontal);

    auto *inner = new QMainWindow(this, Qt::WindowFlags());
    // A QMainWindow makes itself a window of its own; here it is a plain child.
    inner->setWindowFlags(Qt::Widget);
    // The tool bar belongs to the inner window, so it sits above the viewer alone and not across
    // the docks.
    inner->addToolBar(Qt::TopToolBarArea, toolBar);
    // A QMainWindow otherwise offers a menu that hides docks and tool bars. This policy passes the
    // request on to the parent, so the outer window needs it too.
    inner->setContextMenuPolicy(Qt::NoContextMenu);
    inner->setCentralWidget(m_viewer);
    setContextMenuPolicy(Qt::NoContextMenu);
    setCentralWidget(inner);
    m_viewer->showMaximized();

    connect(m_selectAction, &QAction::triggered, this, &DLXComponentDetailWnd::slotSelect);
    connect(m_navigationAction, &QAction::triggered, this, &DLXComponentDetailWnd::slotNavigate);
    connect(m_panAction, &QAction::triggered, this, &DLXComponentDetailWnd::slotPan);
    connect(m_table, &QTableView::clicked, this, &DLXComponentDetailWnd::slotClicked);

    m_model->setHeaderData(0, Qt::Horizontal, tr("Component Name"), Qt::EditRole);
    m_table->setModel(m_model);
}

DLXComponentDetailWnd::~DLXComponentDetailWnd()
{
    // The selection callback must not reach a window that is gone.
    if (instance == this)
        instance = nullptr;
    // The table is a child widget and is deleted only after this body, so it is detached before
    // its model goes.
    m_table->setModel(nullptr);
    delete m_model;
}

void DLXComponentDetailWnd::handleCommand(int commandId, std::vector<quint64> *params)
{
    if (commandId != panelbus::SelectionChanged)
        return;
    // Only a selection of exactly one EDO names a component; none, several or null params give 0.
    // The id is stored even while refreshing is off, so that turning it on shows the latest one.
    m_componentEdoId = params && params->size() == 1 ? params->front() : 0;
    reloadComponent();
}

void DLXComponentDetailWnd::SetRefreshFlag(bool on)
{
    m_refresh = on;
    if (on)
        reloadComponent();
}

void DLXComponentDetailWnd::reloadComponent()
{
    if (!m_refresh)
        return;
    // Removing the rows keeps the column header, which clear() would drop.
    m_model->removeRows(0, m_model->rowCount());
    // The rows are about to be new ones; a row number kept from before would make slotClicked take
    // the first click on that row for a repeat.
    m_lastClickedRow = -1;
    DLXModelDataManager *data = project() ? project()->modelDataManager() : nullptr;
    // Without a project, model data or a known id the table stays empty. Only direct children
    // become rows, and each starts checked, whatever was hidden before the reload.
    if (const DLXEdoData *edo = data ? data->edo(m_componentEdoId) : nullptr) {
        for (const DLXEdoData *child : edo->m_children) {
            if (!child)
                continue;
            auto *item = new QStandardItem(elementName(child->elementId()));
            item->setCheckable(true);
            item->setCheckState(Qt::Checked);
            item->setData(QVariant::fromValue<quint64>(child->edoId()), kComponentIdRole);
            m_model->appendRow(item);
        }
    }
    // Runs even when no row was added, so the viewer also hears of id 0.
    m_viewer->showComponent(m_componentEdoId);
}

// Needs a project: reloadComponent calls it only after finding an EDO through one.
QString DLXComponentDetailWnd::elementName(quint64 elementId) const
{
    const TVQTable elements = project()->table(QStringLiteral("Element"));
    return DLXEdoTreeRecords::text(DLXEdoTreeRecords::byUniqueId(elements, elementId),
                                   QStringLiteral("Name"));
}

void DLXComponentDetailWnd::applyProject()
{
    m_viewer->setModelDataManager(project() ? project()->modelDataManager() : nullptr);
    m_propertyPanel->setProject(project());
}

// Clicking a checkable action flips it, so a click on the active mode would switch its button off;
// setting all three puts it back. setChecked does not emit triggered, so the slots are not entered
// again.
void DLXComponentDetailWnd::checkMode(QAction *mode)
{
    for (QAction *action : {m_selectAction, m_navigationAction, m_panAction})
        action->setChecked(action == mode);
}

void DLXComponentDetailWnd::slotSelect()
{
    checkMode(m_selectAction);
    m_viewer->startSelect();
}

void DLXComponentDetailWnd::slotNavigate()
{
    checkMode(m_navigationAction);
    m_viewer->startNavigate();
}

void DLXComponentDetailWnd::slotPan()
{
    checkMode(m_panAction);
    m_viewer->startPan();
}

// Serves clicks on the name and on the check box alike; the view has already flipped the box when
// clicked arrives, so the state read here is the new one.
void DLXComponentDetailWnd::slotClicked(const QModelIndex &index)
{
    const QStandardItem *item = m_model->item(index.row(), 0);
    if (!item)
        return;
    const quint64 id = item->data(kComponentIdRole).toULongLong();
    m_viewer->setEdoVisible(id, item->checkState() == Qt::Checked);
    // A repeated click on a row changes visibility only: clicking row 2 and then its check box
    // hides the part and leaves the selection alone.
    if (index.row() == m_lastClickedRow)
        return;
    DLXSelectionSet *selection = m_viewer->selectionSet();
    // Emptied first because toggle would deselect a part that is already selected.
    if (selection->count() > 0)
        selection->clear();
    selection->toggle(id);
    m_lastClickedRow = index.row();
}

void DLXComponentDetailWnd::selectionCallback(quint64 edoId, bool selected)
{
    DLXComponentDetailWnd *window = instance;
    if (!window)
        return;
    QStandardItemModel *model = window->m_model;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem *item = model->item(row, 0);
        if (item->data(kComponentIdRole).toULongLong() != edoId)
            continue;
        item->setBackground(QBrush(selected ? QColor(0, 255, 0) : QColor(255, 255, 255)));
        if (selected)
            window->m_table->scrollTo(item->index(), QAbstractItemView::EnsureVisible);
    }
    // Reached for a deselected id and for one without a row as well, so the panel follows the last
    // reported part in either case.
    window->m_propertyPanel->showEdo(edoId);
}
