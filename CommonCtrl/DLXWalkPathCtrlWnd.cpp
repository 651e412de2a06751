/*
 * Runs the walk-path panel: it lists a project's paths, starts the drawing of new ones, edits
 * names, remarks and speeds, and plays a path, filmed if wanted. m_store holds the paths and
 * speeds; the table mirrors them, and m_currentRow is the row that delete and play act on.
 * Commands leave over the bus, and handleCommand takes the reports that reload the list, release
 * the draw button or end a recorded play. m_playState decides which controls are enabled, so each
 * change of it is followed by updateControlStates. m_filling marks the code's own table changes,
 * so they are not stored as user edits.
 */
#include "DLXWalkPathCtrlWnd.h"

#include "DLXCustomUIEvent.h"
#include "DLXMessages.h"
#include "DLXProject.h"
#include "DLXToolBarIcons.h"
#include "DLXUIEventDispatcher.h"
#include "DLXWalkPathParamSettingDlg.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "XKQDialogs.h"
#include "XKQMessageBox.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>
#include <stdexcept>

namespace {

// The view's report that a recorded walk has written its last frame [path id].
constexpr int kWalkRecordedId = 2309;

// Two decimals and the unit: 12.5 becomes "12.50(s)".
QString walkTimeText(double seconds)
{
    return QString::number(seconds, 'f', 2) + QStringLiteral("(s)");
}

QToolButton *walkToolButton(QWidget *parent, const char *icon, const QString &tip)
{
    auto *button = new QToolButton(parent);
    button->setIcon(toolbarIcon(icon));
    button->setToolTip(tip);
    button->setPopupMode(QToolButton::InstantPopup);
    return button;
}

} // namespace

DLXWalkPathCtrlWnd::DLXWalkPathCtrlWnd(QWidget *parent, DLXUIEventDispatcher *dispatcher)
    : QMainWindow(parent)
    , DLXCommonUIBase(dispatcher)
    , m_store([this](int commandId, std::vector<quint64> params, int senderKind) {
        // The store sends its commands through this window. The base that does the sending is
        // constructed before m_store, so the store may call this at once.
        sendUICommand(commandId, std::move(params), senderKind);
    })
    , m_model(new QStandardItemModel(0, 5, this))
    , m_endTimer(new QTimer(this))
    , m_videoFolder(QStandardPaths::writableLocation(QStandardPaths::MoviesLocation))
{
    // A play starts the timer with its walking time; its timeout stops the play and the timer.
    m_endTimer->setInterval(40);
    connect(m_endTimer, &QTimer::timeout, this, &DLXWalkPathCtrlWnd::slotDoAnimation);
    // Must come before the registration and updateControlStates, since both handleCommand and
    // updateControlStates use the widgets made here without testing them.
    buildUi();
    if (dispatcher) {
        dispatcher->registerEvent(2304, this);
        dispatcher->registerEvent(2306, this);
        dispatcher->registerEvent(kWalkRecordedId, this);
    }
    updateControlStates();
}

DLXWalkPathCtrlWnd::~DLXWalkPathCtrlWnd() = default;

void DLXWalkPathCtrlWnd::buildUi()
{
    // No context menu: the tool bar cannot be hidden by a right click.
    setContextMenuPolicy(Qt::NoContextMenu);
    auto *toolBar = new QToolBar(tr("Draw Path Tool Bar"), this);
    toolBar->setMovable(false);
    m_drawPath = toolBar->addAction(toolbarIcon("PolyLine.png"), tr("DrawPath"));
    m_drawPath->setCheckable(true);
    m_hidePaths = toolBar->addAction(toolbarIcon("HidePlane.png"), tr("HidePath"));
    m_deletePath = toolBar->addAction(toolbarIcon("Delete.png"), tr("DeletePath"));
    addToolBar(Qt::TopToolBarArea, toolBar);
    // triggered reports the user's action but not setChecked, so the code can release the button
    // without starting slotDrawPath again.
    connect(m_drawPath, &QAction::triggered, this, &DLXWalkPathCtrlWnd::slotDrawPath);
    // The overload without parameters is chosen so that the action's checked flag is not passed on
    // as the visible argument.
    connect(m_hidePaths, &QAction::triggered, this,
            qOverload<>(&DLXWalkPathCtrlWnd::slotHideAllPath));
    connect(m_deletePath, &QAction::triggered, this, &DLXWalkPathCtrlWnd::slotDeletePath);

    m_model->setHorizontalHeaderLabels(
        {tr("Name"), tr("Floor"), tr("WalkTime"), tr("CreateTime"), tr("Remark")});
    m_table = new QTableView(this);
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    const int widths[] = {80, 80, 80, 80, 140};
    for (int column = 0; column < int(std::size(widths)); ++column)
        m_table->setColumnWidth(column, widths[column]);
    // clicked comes from the mouse only. Making a row current in code, as appendPathRow does,
    // therefore sends no show command for every row loaded.
    connect(m_table, &QTableView::clicked, this, &DLXWalkPathCtrlWnd::slotCurrentPathChanged);
    connect(m_model, &QStandardItemModel::dataChanged, this,
            &DLXWalkPathCtrlWnd::slotCurrentPathNameChanged);

    // Each speed's label above its slider and value; the apply button under the values.
    auto *speedBox = new QGroupBox(tr("Speed Setting"), this);
    auto *speedLayout = new QGridLayout(speedBox);
    // The label goes to the given row, slider and value to the next one. Starting at 0 and 2, the
    // two speeds fill rows 0 to 3, which leaves row 4 for the apply button.
    const auto speedRows = [&](int row, QSlider *&slider, QLineEdit *&value, int min, int max,
                               const QString &label) {
        slider = new QSlider(Qt::Horizontal, speedBox);
        slider->setRange(min, max);
        slider->setTickPosition(QSlider::TicksBelow);
        value = new QLineEdit(speedBox);
        value->setReadOnly(true);
        // 40 wide, or wider where the system font needs it for four digits.
        value->setFixedWidth(
            qMax(40, value->fontMetrics().horizontalAdvance(QStringLiteral("00000"))));
        speedLayout->addWidget(new QLabel(label, speedBox), row, 0);
        speedLayout->addWidget(slider, row + 1, 0);
        speedLayout->addWidget(value, row + 1, 1);
    };
    speedRows(0, m_linearSlider, m_linearValue, DLXWalkPathStore::kMinLinear,
              DLXWalkPathStore::kMaxLinear, tr("Linear Velocity(mm/s):"));
    speedRows(2, m_angularSlider, m_angularValue, DLXWalkPathStore::kMinAngular,
              DLXWalkPathStore::kMaxAngular, tr("Angular Velocity(deg/s):"));
    m_apply = walkToolButton(speedBox, "CollisionGreen.png", tr("Apply speed change"));
    m_apply->setFixedWidth(40);
    speedLayout->addWidget(m_apply, 4, 1);
    // Connected after the ranges are set: setRange can move the value, and the slot would then
    // call updateControlStates while the play buttons do not exist yet.
    connect(m_linearSlider, &QSlider::valueChanged, this, &DLXWalkPathCtrlWnd::slotLSpdChanged);
    connect(m_angularSlider, &QSlider::valueChanged, this, &DLXWalkPathCtrlWnd::slotASpdChanged);
    connect(m_apply, &QToolButton::clicked, this, &DLXWalkPathCtrlWnd::slotApplySpeedChanged);

    m_videoGroup = new QGroupBox(tr("VideoRecord"), this);
    auto *videoLayout = new QVBoxLayout(m_videoGroup);
    auto *folderRow = new QHBoxLayout;
    m_videoEdit = new QLineEdit(m_videoFolder, m_videoGroup);
    m_chooseFolder = new QToolButton(m_videoGroup);
    m_chooseFolder->setText(QStringLiteral("..."));
    m_chooseFolder->setToolTip(tr("Choose video save path."));
    m_chooseFolder->setFixedWidth(35);
    m_chooseFolder->setPopupMode(QToolButton::InstantPopup);
    folderRow->addWidget(m_videoEdit);
    folderRow->addWidget(m_chooseFolder);
    m_record = walkToolButton(m_videoGroup, "CollisionRed.png", tr("Enable video recording"));
    m_record->setCheckable(true);
    m_record->setPopupMode(QToolButton::DelayedPopup); // the one tool button without instant popup
    auto *recordRow = new QHBoxLayout;
    recordRow->addStretch();
    recordRow->addWidget(m_record);
    m_playRecord =
        walkToolButton(m_videoGroup, "Play.png", tr("Play record using Windows Media Player"));
    recordRow->addWidget(m_playRecord);
    videoLayout->addLayout(folderRow);
    videoLayout->addLayout(recordRow);
    // Checked once the user is done typing, not at every keystroke.
    connect(m_videoEdit, &QLineEdit::editingFinished, this,
            &DLXWalkPathCtrlWnd::checkVideoFolderText);
    connect(m_chooseFolder, &QToolButton::clicked, this,
            qOverload<>(&DLXWalkPathCtrlWnd::slotSetVideoPath));
    connect(m_record, &QToolButton::clicked, this, &DLXWalkPathCtrlWnd::slotEnableRecord);
    // Hidden as a whole, but its widgets must still be made, because updateControlStates sets
    // their enabled state.
    m_videoGroup->hide();

    m_play = walkToolButton(this, "Play.png", tr("Play"));
    m_pause = walkToolButton(this, "CollisionYellow.png", tr("Pause"));
    m_stop = walkToolButton(this, "CollisionRed.png", tr("Stop"));
    connect(m_play, &QToolButton::clicked, this, &DLXWalkPathCtrlWnd::slotPlay);
    connect(m_pause, &QToolButton::clicked, this, &DLXWalkPathCtrlWnd::slotPause);
    connect(m_stop, &QToolButton::clicked, this, &DLXWalkPathCtrlWnd::slotStop);
    auto *playRow = new QHBoxLayout;
    playRow->addStretch();
    playRow->addWidget(m_play);
    playRow->addWidget(m_pause);
    playRow->addWidget(m_stop);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(m_table);
    layout->addWidget(speedBox);
    layout->addWidget(m_videoGroup);
    layout->addLayout(playRow);
    setCentralWidget(central);
}

// A null project is handed to the base and the store, and then nothing more happens here: the rows
// stay in the table until reset or loadWalkPaths removes them.
void DLXWalkPathCtrlWnd::setProject(DLXProject *project)
{
    DLXBusinessManagerBase::setProject(project);
    m_store.setProject(project);
    if (!project)
        return;
    // Without a usable stored speed the sliders' values are the speeds; Apply stores them.
    DLXWalkPathStore::Speeds speeds;
    // The sliders' values go in first, so that they stand when loadSpeeds finds nothing usable;
    // m_speedChanged then makes Apply available.
    speeds.linear = m_linearSlider->value();
    speeds.angularDegrees = m_angularSlider->value();
    if (!m_store.loadSpeeds(speeds))
        m_speedChanged = true;
    m_store.setSpeeds(speeds);
    showSpeeds();
    loadWalkPaths();
    updateControlStates();
}

void DLXWalkPathCtrlWnd::showSpeeds()
{
    // A slider that moves to a stored speed reports it as any move does, and Apply is offered.
    m_angularSlider->setValue(m_store.speeds().angularDegrees);
    // The slider takes whole numbers within its range, so a stored 750.8 shows as 750 if the range
    // allows it. The store keeps its own value until Apply.
    m_linearSlider->setValue(
        int(qBound(double(DLXWalkPathStore::kMinLinear), m_store.speeds().linear,
                   double(DLXWalkPathStore::kMaxLinear))));
    // Written here as well because a slider already at the value sends no valueChanged, and the
    // field would keep its old text.
    m_linearValue->setText(QString::number(m_linearSlider->value()));
    m_angularValue->setText(QString::number(m_angularSlider->value()));
}

void DLXWalkPathCtrlWnd::handleCommand(int commandId, std::vector<quint64> *params)
{
    if (commandId == 2304) {
        // Stop first: slotStop sends the id of the current row, and loadWalkPaths discards that
        // row.
        stopRunningPlay();
        loadWalkPaths();
    } else if (commandId == 2306 && params && params->size() >= 2) {
        // The draw button comes up when drawing ends or another command starts. The start of
        // drawing itself, type kDrawPathCommandType with state 1, matches neither case and leaves
        // it down.
        const quint64 type = (*params)[0], state = (*params)[1];
        if ((type == kDrawPathCommandType && state == 0) ||
            (type != kDrawPathCommandType && state == 1))
            m_drawPath->setChecked(false);
    } else if (commandId == kWalkRecordedId && params && !params->empty()) {
        // A recorded play ends with its video's last frame, not by the clock.
        if (m_playState != Stopped && m_recordingPlay && (*params)[0] == currentPathId())
            slotDoAnimation();
    }
}

// The test keeps a reload or reset from sending a stop command when no path is playing or paused.
void DLXWalkPathCtrlWnd::stopRunningPlay()
{
    if (m_playState != Stopped)
        slotStop();
}

void DLXWalkPathCtrlWnd::reset()
{
    // Must be done while the current row and its path id still exist, as the stop command names
    // the path.
    stopRunningPlay();
    m_currentRow = -1;
    m_floorId = 0;
    m_filling = true;
    m_model->removeRows(0, m_model->rowCount());
    m_filling = false;
    m_store.clearPaths();
    updateControlStates();
}

void DLXWalkPathCtrlWnd::loadWalkPaths()
{
    m_filling = true;
    m_model->removeRows(0, m_model->rowCount());
    m_filling = false;
    // Cleared before the rows are appended. Each appendPathRow makes its own row current, so after
    // a load the last path is the current one, or none if the project has no paths.
    m_currentRow = -1;
    // The rows first: the list shows the stored walking times, which the viewer then rewrites.
    const TVQTable paths = project() ? project()->table(QStringLiteral("WalkPath")) : TVQTable();
    for (int i = 0, n = paths.isEmpty() ? 0 : paths.recordCount(); i < n; ++i)
        appendPathRow(paths.record(i).asUInt64(QStringLiteral("WalkPathID")));
    m_store.loadWalkPaths();
    slotHideAllPath(false);
    updateControlStates();
}

// An id without a record adds no row and leaves the current row as it was.
void DLXWalkPathCtrlWnd::appendPathRow(quint64 pathId)
{
    const TVQRecord path = m_store.pathRecord(pathId);
    if (path.isEmpty())
        return;
    auto *name = new QStandardItem(path.asString(QStringLiteral("Name")));
    // The id travels with the name item, so it survives renaming and can be read from any row
    // through column 0.
    name->setData(QVariant::fromValue<quint64>(pathId), kPathIdRole);
    const auto fixed = [](const QString &text) {
        auto *item = new QStandardItem(text);
        item->setEditable(false);
        return item;
    };
    m_filling = true;
    // Only Name and Remark stay editable; these are columns 0 and 4, the two that
    // slotCurrentPathNameChanged writes back. A change in the column order must be made there and
    // in slotApplySpeedChanged too.
    m_model->appendRow({name, fixed(m_store.floorText(pathId)),
                        fixed(walkTimeText(path.asFloat(QStringLiteral("WalkTime")))),
                        fixed(path.asString(QStringLiteral("CreateTime"))),
                        new QStandardItem(path.asString(QStringLiteral("Remark")))});
    m_filling = false;
    m_currentRow = m_model->rowCount() - 1;
    m_table->setCurrentIndex(m_model->index(m_currentRow, 0));
}

// Returns 0 when no row is current, so callers that need a real path test m_currentRow first.
quint64 DLXWalkPathCtrlWnd::currentPathId() const
{
    const QStandardItem *item = m_currentRow >= 0 ? m_model->item(m_currentRow, 0) : nullptr;
    return item ? item->data(kPathIdRole).value<quint64>() : 0;
}

// Stores a drawn path under the name and floor that slotDrawPath kept from its dialog, then lists
// it.
void DLXWalkPathCtrlWnd::addWalkPath(const std::vector<vmk::CVec3f> &points)
{
    quint64 id = 0;
    try {
        id = m_store.addWalkPath(points, m_pendingName, m_floorId);
    } catch (const std::exception &error) {
        // Nothing was stored: the viewer is not told of a path that has no record.
        showWarning(QString::fromUtf8(error.what()));
        return;
    }
    // Reads the record back from the store, so it can only follow a successful addWalkPath there.
    appendPathRow(id);
    updateControlStates();
}

void DLXWalkPathCtrlWnd::slotDrawPath()
{
    slotHideAllPath(false);
    std::vector<quint64> floors;
    // The handler fills the local vector through its address before the call returns; the next
    // line already reads the result. An empty list means that no floor is loaded.
    sendUICommand(265, {busPointer(&floors)});
    if (floors.empty()) {
        showInformationMessage(tr("Cannot draw path while no floor is loaded."));
        m_drawPath->setChecked(false);
        return;
    }
    DLXWalkPathParamSettingDlg dialog(this, project(), floors);
    if (execDialog(dialog) != QDialog::Accepted) {
        // The click has already checked the button, so each way out before drawing starts has to
        // uncheck it.
        m_drawPath->setChecked(false);
        return;
    }
    // Kept in members because the points arrive later, through addWalkPath, after this method has
    // returned.
    m_pendingName = dialog.pathName();
    m_floorId = dialog.floorId();
    m_drawingBaseHeight = m_store.drawingBaseHeight(m_floorId);
    sendUICommand(513, {m_floorId});
    sendUICommand(266);
    sendUICommand(324);
    // The viewer manager reads the command's name as a zero-terminated wchar_t text.
    static const wchar_t kCommandName[] = L"CreatePolyPath";
    // The address travels as a plain number. It is converted to DLXWalkPathDrawing first because,
    // with several base classes, that part of the object can lie at another address than the
    // window itself.
    sendUICommand(344,
                  {busPointer(kCommandName), busPointer(static_cast<DLXWalkPathDrawing *>(this))});
    // Announces that drawing has started; the matching state 0 later releases the button in
    // handleCommand.
    sendUICommand(2306, {kDrawPathCommandType, 1});
}

void DLXWalkPathCtrlWnd::slotDeletePath()
{
    // The row is tested first, so the question appears only when there is a path to delete.
    if (m_currentRow < 0 ||
        showYesNo(tr("Are you sure to delete this path?"), this) != QMessageBox::Yes)
        return;
    // The id is read from the row, so the store has to delete the path before the row goes.
    m_store.deleteWalkPath(currentPathId());
    m_filling = true;
    m_model->removeRow(m_currentRow);
    m_filling = false;
    // No neighbour takes over: Delete stays disabled until a row is clicked or a new path is
    // added.
    m_currentRow = -1;
    updateControlStates();
}

// Only false has an effect. The address of the local id list is sent, so it is valid only for the
// duration of the call.
void DLXWalkPathCtrlWnd::slotHideAllPath(bool visible)
{
    if (visible)
        return;
    std::vector<quint64> ids;
    for (const auto &path : m_store.paths())
        ids.push_back(path.first);
    sendUICommand(309, {busPointer(&ids), 0});
    sendUICommand(266);
}

void DLXWalkPathCtrlWnd::slotCurrentPathChanged(const QModelIndex &index)
{
    m_currentRow = index.row();
    // Hiding all paths first leaves only the clicked one visible.
    slotHideAllPath(false);
    std::vector<quint64> shown{currentPathId()};
    sendUICommand(309, {busPointer(&shown), 1});
    sendUICommand(313, {shown.front()});
    updateControlStates();
}

// Stores what the user typed in the Name or Remark column. Changes in other columns, and those
// made while m_filling is set, are ignored.
void DLXWalkPathCtrlWnd::slotCurrentPathNameChanged(const QModelIndex &index)
{
    const QStandardItem *first = m_filling ? nullptr : m_model->item(index.row(), 0);
    if (!first)
        return;
    const quint64 id = first->data(kPathIdRole).value<quint64>();
    if (index.column() == 0)
        m_store.setName(id, first->text());
    else if (index.column() == 4)
        m_store.setRemark(id, m_model->item(index.row(), 4)->text());
}

void DLXWalkPathCtrlWnd::slotLSpdChanged(int value)
{
    // Only the field and the flag change here; the store gets the new speed when Apply is clicked.
    m_linearValue->setText(QString::number(value));
    m_speedChanged = true;
    updateControlStates();
}

void DLXWalkPathCtrlWnd::slotASpdChanged(int value)
{
    m_angularValue->setText(QString::number(value));
    m_speedChanged = true;
    updateControlStates();
}

// The walking times depend on the speeds, so after storing them each row's record is read again
// and its WalkTime column rewritten. A row without a record keeps its old text.
void DLXWalkPathCtrlWnd::slotApplySpeedChanged()
{
    m_store.applySpeeds({double(m_linearSlider->value()), m_angularSlider->value()});
    m_speedChanged = false;
    m_filling = true;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const quint64 id = m_model->item(row, 0)->data(kPathIdRole).value<quint64>();
        const TVQRecord path = m_store.pathRecord(id);
        if (!path.isEmpty())
            m_model->item(row, 2)->setText(walkTimeText(path.asFloat(QStringLiteral("WalkTime"))));
    }
    m_filling = false;
    updateControlStates();
}

// Starts the current path or resumes a paused one. Without a recording the timer ends the play;
// with one, the view's report of the last frame does.
void DLXWalkPathCtrlWnd::slotPlay()
{
    if (m_currentRow < 0)
        return;
    const quint64 id = currentPathId();
    // A local copy whose address goes out with the command, so the receiver has to read it before
    // the call returns.
    QString folder = m_videoFolder;
    // The folder is made only now that a video is really written.
    const bool record = m_recording && makeVideoFolder();
    const bool resumed = m_playState != Stopped;
    // Set only at a fresh start, so a resumed walk ends in the same way as it began.
    if (!resumed)
        m_recordingPlay = record;
    // The second parameter is the action: 2 plays, 1 pauses and 0 stops. The third is the address
    // of the folder, or 0 for no video.
    sendUICommand(317, {id, 2, record ? busPointer(&folder) : 0});
    // A recorded walk is filmed frame by frame, as slowly as the view draws, and the view
    // reports its last frame: the clock would end the video early.
    if (!m_recordingPlay) {
        const TVQRecord path = m_store.pathRecord(id);
        // WalkTime is in seconds and the timer takes milliseconds: 12.5 starts it with 12500. A
        // path without a record gets 0, so its play ends as soon as the event loop runs again.
        m_endTimer->start(
            resumed ? m_remainingMs
                    : int(path.isEmpty() ? 0 : path.asFloat(QStringLiteral("WalkTime")) * 1000));
        m_remainingMs = 0;
    }
    m_playState = Playing;
    updateControlStates();
}

void DLXWalkPathCtrlWnd::slotPause()
{
    sendUICommand(317, {currentPathId(), 1, 0});
    // Read before stop, since a stopped timer reports -1. Paused after 5 of 12.5 seconds, about
    // 7500 ms remain. A recorded play has no running timer, and qMax turns its -1 into 0.
    m_remainingMs = qMax(0, m_endTimer->remainingTime());
    m_endTimer->stop();
    m_playState = Paused;
    updateControlStates();
}

void DLXWalkPathCtrlWnd::slotStop()
{
    // The table is disabled until the play stops, so the current row is still the path that was
    // started.
    sendUICommand(317, {currentPathId(), 0, 0});
    m_endTimer->stop();
    m_recordingPlay = false;
    m_playState = Stopped;
    updateControlStates();
}

// Reached both from the timer's timeout and from the report that a recorded walk is complete.
void DLXWalkPathCtrlWnd::slotDoAnimation()
{
    slotStop();
}

void DLXWalkPathCtrlWnd::slotSetVideoPath()
{
    const QString folder = getExistingDirectory(this, tr("Video save path"));
    // Cancel keeps what the field held.
    if (folder.isEmpty())
        return;
    m_videoEdit->setText(folder);
    // setText does not emit editingFinished, so the chosen folder is checked and taken over here.
    checkVideoFolderText();
}

void DLXWalkPathCtrlWnd::checkVideoFolderText()
{
    const QString text = m_videoEdit->text().trimmed();
    const QFileInfo folder(text);
    // A folder that does not exist yet is accepted, since makeVideoFolder creates it at play time;
    // an empty text or the path of a file is refused. After a refusal m_videoFolder keeps its last
    // accepted value, while the field still shows the typed text.
    if (text.isEmpty() || (folder.exists() && !folder.isDir())) {
        showWarning(tr("Invalid path."), this);
        return;
    }
    m_videoFolder = folder.absoluteFilePath();
}

// mkpath also succeeds for a folder that already exists. On failure the user is warned, and
// slotPlay goes on without a video.
bool DLXWalkPathCtrlWnd::makeVideoFolder()
{
    if (QDir().mkpath(m_videoFolder))
        return true;
    showWarning(tr("Invalid path."), this);
    return false;
}

void DLXWalkPathCtrlWnd::slotEnableRecord(bool checked)
{
    m_recording = checked;
}

void DLXWalkPathCtrlWnd::updateControlStates()
{
    const bool stopped = m_playState == Stopped;
    const bool hasRow = m_currentRow >= 0;
    // Locked while playing or paused, so that no click can move m_currentRow away from the path
    // that pause and stop refer to.
    m_table->setEnabled(stopped);
    m_linearSlider->setEnabled(stopped);
    m_angularSlider->setEnabled(stopped);
    m_apply->setEnabled(stopped && m_speedChanged);
    m_drawPath->setEnabled(stopped);
    m_deletePath->setEnabled(stopped && hasRow);
    // Also enabled while paused, where it resumes. It does not look at the row, because slotPlay
    // returns by itself when none is current.
    m_play->setEnabled(m_playState != Playing);
    m_pause->setEnabled(m_playState == Playing);
    m_stop->setEnabled(!stopped);
    m_videoEdit->setEnabled(stopped);
    m_chooseFolder->setEnabled(stopped);
    m_record->setEnabled(stopped);
    m_playRecord->setEnabled(stopped && hasRow);
}
