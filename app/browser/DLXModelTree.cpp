#include "DLXModelTree.h"

#include "DLXAppPaths.h"
#include "DLXBrowserBusIds.h"
#include "DLXCentralProcessingEvent.h"
#include "DLXCentralProcessingUnit.h"
#include "DLXContainmentModel.h"
#include "DLXEdoAppearanceAssignment.h"
#include "DLXCustomUIEvent.h"
#include "DLXProgressBar.h"
#include "DLXProject.h"
#include "DLXTreeView.h"
#include "DLXUIEventDispatcher.h"
#include "TVQField.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "XKQMessageBox.h"

#include <QAction>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QToolBar>
#include <QVBoxLayout>

using namespace browserbus;

namespace {

const char *const kMaterialFields[] = {"SolidColor", "TextureID"};

} // namespace

DLXModelTree::DLXModelTree(QWidget *parent, DLXUIEventDispatcher *dispatcher)
    : QWidget(parent)
    , DLXCommonUIBase(dispatcher)
    , m_containmentModel(std::make_unique<DLXContainmentModel>())
{
    setupUi();
    if (dispatcher) {
        for (const int id : {ModelFileImported, ApplyCheckedFloors})
            dispatcher->registerEvent(id, this);
    }
    slotSwitchToContainmentView();
}

DLXModelTree::~DLXModelTree()
{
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
    auto *spacer = new QWidget(m_toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_toolBar->addWidget(spacer);
    m_containmentAction = m_toolBar->addAction(
        QIcon(toolbarIconPath(QStringLiteral("Containment.png"))), tr("ContainmentView"));
    m_containmentAction->setCheckable(true);
    m_containmentAction->setChecked(true);
    connect(m_containmentAction, &QAction::triggered, this,
            &DLXModelTree::slotSwitchToContainmentView);
    layout->addWidget(m_toolBar);

    m_containmentView = new DLXTreeView(this);
    m_containmentView->setObjectName(QStringLiteral("treeView"));
    m_containmentView->setMouseTracking(true);
    m_containmentView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_containmentView->setUniformRowHeights(true);
    m_containmentView->setAnimated(true);
    m_containmentView->setAlternatingRowColors(true);
    m_containmentView->header()->setVisible(false);
    m_containmentView->setModel(m_containmentModel.get());
    layout->addWidget(m_containmentView);

    connectCheckChanges(true);
    connect(m_containmentView, &QAbstractItemView::doubleClicked, this,
            &DLXModelTree::slotZoomToEDO);
    connect(m_containmentView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DLXModelTree::slotItemChecked);
    connect(m_containmentView, &DLXTreeView::signalKeyDeletePressed, this,
            [this](const QModelIndex &index, DLXTreeView *) { slotKeyDeletePressed(index); });
}

void DLXModelTree::connectCheckChanges(bool on)
{
    if (on)
        connect(m_containmentModel.get(), &DLXTreeItemModel::signalCheckStateChanged, this,
                &DLXModelTree::slotContainmentCheckedChanged, Qt::UniqueConnection);
    else
        disconnect(m_containmentModel.get(), &DLXTreeItemModel::signalCheckStateChanged, this,
                   &DLXModelTree::slotContainmentCheckedChanged);
}

void DLXModelTree::setProject(DLXProject *project)
{
    detachRecordHandlers();
    DLXBusinessManagerBase::setProject(project);
    m_containmentModel->bindTables(project);
    if (project)
        attachRecordHandlers();
}

// Both trees follow ModelFile records wherever they are made or removed, and EDO rows follow
// the colour and texture that the settings dialog writes.
void DLXModelTree::attachRecordHandlers()
{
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
    if (project() && m_insertHandler) {
        const TVQTable files = project()->table(QStringLiteral("ModelFile"));
        if (!files.isEmpty()) {
            removeAfterInsertRecordEventSink(files, m_insertHandler.get(), true);
            removeAfterDeleteRecordEventSink(files, m_deleteHandler.get(), true);
        }
        const TVQTable edos = project()->table(QStringLiteral("EDO"));
        if (!edos.isEmpty()) {
            for (const char *field : kMaterialFields)
                removeAfterUpdateFieldEventSink(edos, QLatin1String(field),
                                                m_materialHandler.get(), true);
        }
    }
    m_insertHandler.reset();
    m_deleteHandler.reset();
    m_materialHandler.reset();
}

void DLXModelTree::slotSwitchToContainmentView()
{
    sendUICommand(ContainmentScope);
    sendUICommand(Refresh);
    m_containmentAction->setChecked(true);
    sendUICommand(ModelTreeState, {currentModelFileRow() ? 1u : 0u, 0});
}

DLXTreeItemModel::TreeItem *DLXModelTree::currentModelFileRow() const
{
    const QItemSelectionModel *selection = m_containmentView->selectionModel();
    if (!selection || !selection->hasSelection())
        return nullptr;
    DLXTreeItemModel::TreeItem *item =
        m_containmentModel->itemFromIndex(selection->currentIndex());
    return item && item->level() == DLXContainmentModel::ModelFileLevel ? item : nullptr;
}

void DLXModelTree::slotItemChecked(const QItemSelection &selected, const QItemSelection &)
{
    const QModelIndexList indexes = selected.indexes();
    const DLXTreeItemModel::TreeItem *item =
        indexes.size() == 1 ? m_containmentModel->itemFromIndex(indexes.first()) : nullptr;
    const bool modelFile = item && item->level() == DLXContainmentModel::ModelFileLevel;
    sendUICommand(ModelTreeState, {modelFile ? 1u : 0u, 2});
}

// The command goes with the model tree's sender kind, then the refresh with the same
// parameters: 266 for a model file just imported, so the camera shows it, 267 otherwise.
void DLXModelTree::sendWithRefresh(int commandId, std::vector<quint64> params)
{
    sendUICommand(commandId, params, ModelTreeSender);
    sendUICommand(m_reload ? ZoomAll : Refresh, std::move(params), ModelTreeSender);
}

void DLXModelTree::slotContainmentCheckedChanged(DLXTreeItemModel::TreeItem *item, int state)
{
    if (!item)
        return;
    if (state == Qt::Checked) {
        m_elementTypeMap = m_containmentModel->elementTypeKeysByFloor(Qt::Checked, item);
        sendWithRefresh(ShowElementTypes, {busPointer(&m_elementTypeMap)});
        return;
    }
    switch (item->level()) {
    case DLXContainmentModel::ModelFileLevel:
    case DLXContainmentModel::BuildingLevel:
        m_floorList = m_containmentModel->keysAtLevelWithCheckState(
            DLXContainmentModel::FloorLevel, Qt::Unchecked, item);
        sendWithRefresh(HideFloors, {busPointer(&m_floorList)});
        break;
    case DLXContainmentModel::FloorLevel:
        m_floorList = {item->key()};
        sendWithRefresh(HideFloors, {busPointer(&m_floorList)});
        break;
    case DLXContainmentModel::SpecialtyLevel:
    case DLXContainmentModel::ElementTypeLevel:
        m_elementTypeMap = m_containmentModel->elementTypeKeysByFloor(Qt::Unchecked, item);
        sendWithRefresh(HideElementTypes, {busPointer(&m_elementTypeMap)});
        break;
    default:
        sendUICommand(m_reload ? ZoomAll : Refresh);
        break;
    }
}

// Only an EDO row zooms and selects: any other row clears the selection and nothing more.
void DLXModelTree::slotZoomToEDO(const QModelIndex &index)
{
    sendUICommand(ClearSelection);
    const DLXTreeItemModel::TreeItem *item = m_containmentModel->itemFromIndex(index);
    if (!m_containmentModel->isEdoRow(item))
        return;
    sendUICommand(ZoomToEdo, {item->key()});
    sendUICommand(SelectEdos, {item->key()});
}

void DLXModelTree::slotKeyDeletePressed(const QModelIndex &)
{
    if (currentModelFileRow()) {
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
    const DLXTreeItemModel::TreeItem *row = currentModelFileRow();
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

    // The bar closes on every way out. A removal that failed (the processing unit has shown
    // why) keeps the record, so the tree and the stored data still agree.
    DLXProgressBar progress(nullptr, 0, 30, 450, 30);
    progress.setProgressText(QObject::tr("Project deleting..."));
    progress.resetProgress(3);
    progress.showProgress();
    progress.step(0);
    project()->executeOperation(dlxop::RemoveModelFileGeometry, {modelFileId});
    if (project()->centralProcessingUnit()->lastOperationFailed())
        return;
    progress.step(1);
    const TVQTable files = project()->table(QStringLiteral("ModelFile"));
    const TVQRecord record = files.isEmpty() ? TVQRecord() : files.recordByUniqueId(modelFileId);
    if (!record.isEmpty())
        files.deleteRecord(record);
    progress.step(2);
}

void DLXModelTree::announceAppearance(const std::function<std::vector<quint64>()> &assign)
{
    try {
        sendUICommand(272, assign());
    } catch (const std::exception &error) {
        showError(QString::fromUtf8(error.what()));
    }
}

void DLXModelTree::assignColor(DLXTreeItemModel::TreeItem *row, const QColor &color)
{
    DLXEdoAppearanceAssignment assignment(project(), m_containmentModel.get());
    announceAppearance([&] { return assignment.assignColor(row, color); });
}

void DLXModelTree::assignTexture(DLXTreeItemModel::TreeItem *row, quint64 textureId)
{
    DLXEdoAppearanceAssignment assignment(project(), m_containmentModel.get());
    announceAppearance([&] { return assignment.assignTexture(row, textureId); });
}

void DLXModelTree::slotAfterInsertModelFileRecord(TVQRecord &record)
{
    m_containmentModel->addModelFile(record);
}

void DLXModelTree::slotAfterDeleteModelFileRecord(TVQRecord &record)
{
    m_containmentModel->removeModelFile(record);
}

void DLXModelTree::slotAfterUpdateMaterialField(TVQField &field, bool)
{
    const TVQRecord record = field.record();
    if (record.isEmpty())
        return;
    DLXTreeItemModel::TreeItem *item = m_containmentModel->findItem(
        record.asUInt64(QStringLiteral("EDOID")), m_containmentModel->rootItem());
    if (item && m_containmentModel->isEdoRow(item))
        m_containmentModel->loadEdoAppearance(item);
}

void DLXModelTree::handleCommand(int commandId, std::vector<quint64> *params)
{
    if (!params || params->empty())
        return;
    if (commandId == ModelFileImported) {
        m_reload = true;
        m_containmentModel->addModelFile(params->front());
        m_reload = false;
    } else if (commandId == ApplyCheckedFloors) {
        const auto *keys = busObject<QHash<quint64, QVector<quint64>>>(params->front());
        if (!keys)
            return;
        connectCheckChanges(false);
        m_containmentModel->applyCheckedKeys(*keys);
        slotSwitchToContainmentView();
        connectCheckChanges(true);
    }
}
