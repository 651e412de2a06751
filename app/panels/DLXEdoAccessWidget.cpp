/*
 * Puts a tool bar above the accessory tree and links both to the rest of the application through
 * bus commands. A selection command stores the current EDO ids; adding a local file later attaches
 * the picked file to those ids, rebuilds the tree and announces the new accessory. In the other
 * direction, a signal from the tree reads the accessory's restored view and sends the commands
 * that load it, then selects its EDOs. Records and file copies are left to short-lived
 * DLXEdoAccessories objects made for the current project.
 */
#include "DLXEdoAccessWidget.h"

#include "DLXAppPaths.h"
#include "DLXEdoAccessTree.h"
#include "DLXCustomUIEvent.h"
#include "DLXEdoAccessories.h"
#include "DLXPanelBusIds.h"
#include "DLXShellPictures.h"
#include "XKQDialogs.h"
#include "XKQException.h"
#include "XKQMessageBox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QToolBar>
#include <QVBoxLayout>

DLXEdoAccessWidget::DLXEdoAccessWidget(QWidget *parent, DLXUIEventDispatcher *dispatcher)
    : QWidget(parent)
    , DLXCommonUIBase(dispatcher)
    , m_toolBar(new QToolBar(this))
    , m_addLocal(new QAction(shellPicture(toolbarIconPath(QStringLiteral("Add_Local.png"))),
                             tr("add local"), this))
    , m_tree(nullptr)
{
    setContentsMargins(0, 0, 1, 0);
    m_toolBar->setStyleSheet(QStringLiteral(
        "background:qlineargradient(x1:0, y1:1, x2:0, y2:0, stop:0 rgb(172,172,172), "
        "stop:1 rgb(224,224,224));"));
    m_toolBar->setIconSize(QSize(16, 16));
    auto *addCloud = new QAction(tr("add cloud"), this);
    // The action stays hidden, though it is part of the tool bar and connected to the tree like
    // the others.
    addCloud->setVisible(false);
    auto *open = new QAction(shellPicture(toolbarIconPath(QStringLiteral("Accessory_Open.png"))),
                             tr("open"), this);
    auto *remove = new QAction(shellPicture(toolbarIconPath(QStringLiteral("Accessory_Del.png"))),
                               tr("delete"), this);
    auto *exportFile = new QAction(
        shellPicture(toolbarIconPath(QStringLiteral("Accessory_Export.png"))), tr("export"), this);
    m_toolBar->addActions({m_addLocal, addCloud, open, remove, exportFile});

    m_tree = new DLXEdoAccessTree(project(), this);
    connect(m_addLocal, &QAction::triggered, this, &DLXEdoAccessWidget::slotNewLocalFile);
    connect(addCloud, &QAction::triggered, m_tree, &DLXEdoAccessTree::slotNewWebFile);
    // slotOpenFile is overloaded; the empty qOverload picks the version without arguments, since
    // the signal has no item or column to offer.
    connect(open, &QAction::triggered, m_tree, qOverload<>(&DLXEdoAccessTree::slotOpenFile));
    connect(remove, &QAction::triggered, m_tree, &DLXEdoAccessTree::slotDeleteFile);
    connect(exportFile, &QAction::triggered, m_tree, &DLXEdoAccessTree::slotExport);
    connect(m_tree, &DLXEdoAccessTree::onAccessorySelected, this,
            &DLXEdoAccessWidget::DoAccessorySelected);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_tree);
}

DLXEdoAccessWidget::~DLXEdoAccessWidget() = default;

void DLXEdoAccessWidget::setProject(DLXProject *project)
{
    // The base keeps the pointer that project() returns to the slots below, while the tree holds
    // its own; both are set before the refresh.
    DLXBusinessManagerBase::setProject(project);
    m_tree->setProject(project);
    // No row is current: the tool bar's actions wait until the user picks one.
    m_tree->refresh();
}

void DLXEdoAccessWidget::handleCommand(int commandId, std::vector<quint64> *params)
{
    // The ids are copied because the vector belongs to the sender. An empty list is stored too and
    // makes the next add ask for a selection; a null list leaves the ids as they were.
    if (commandId == panelbus::SelectionChanged && params)
        m_selectedEdoIds = *params;
}

void DLXEdoAccessWidget::slotNewLocalFile()
{
    if (m_selectedEdoIds.empty()) {
        XKQMessageBoxRequest box;
        box.icon = QMessageBox::Information;
        box.title = tr("select edo");
        box.text = tr("please select the edos to add accessory!");
        showMessageBox(box);
        return;
    }
    const QString picked =
        getOpenFileName(this, tr("open file dlg"), QCoreApplication::applicationDirPath());
    if (picked.isEmpty())
        return;
    quint64 accessId = 0;
    try {
        // attach throws before it appends a record when the tables are missing or the copy fails,
        // so the early return can leave the tree as it is.
        accessId = DLXEdoAccessories(project()).attach(picked, m_selectedEdoIds);
    } catch (const XKQException &error) {
        showWarning(error.message());
        return;
    }
    // The refresh comes first: selectAccessory can only make a row current that the tree has
    // built.
    m_tree->refresh();
    m_tree->selectAccessory(accessId);
    sendUICommand(panelbus::RecordAccessoryView, {accessId});
}

void DLXEdoAccessWidget::DoAccessorySelected(GOBJECTID accessId)
{
    const DLXEdoAccessories accessories(project());
    // An id without a record sends no command, so the current view stays.
    if (accessories.accessory(accessId).isEmpty())
        return;
    // The commands below carry pointers to maps inside this local object, so they are good only
    // until this method returns.
    DLXEdoAccessories::RestoredView view = accessories.restoredView(accessId);
    using View = DLXEdoAccessories::RestoredView;
    if (view.loader == View::FloorsAndElementTypes) {
        const quint64 floors = busPointer(&view.elementTypesByFloor);
        for (int id : {panelbus::CheckFloorsInTree, panelbus::ClearFloorFilter, panelbus::LoadFloors})
            sendUICommand(id, {floors});
    } else if (view.loader == View::ModelFilesAndElements) {
        const quint64 modelFiles = busPointer(&view.elementsByModelFile);
        sendUICommand(panelbus::CheckModelFilesInTree, {modelFiles});
        sendUICommand(panelbus::ClearModelFileFilter, {modelFiles});
        // This loader takes two maps: the model file of each floor, then the elements of each
        // model file.
        sendUICommand(panelbus::LoadModelFiles, {busPointer(&view.modelFileByFloor), modelFiles});
    }
    // This part also runs when the loader is Nothing: an accessory without a stored view still has
    // its EDOs zoomed to and selected.
    sendUICommand(panelbus::ClearSelection);
    sendUICommand(panelbus::ZoomToEdo, view.edoIds);
    sendUICommand(panelbus::SelectEdos, view.edoIds);
}
