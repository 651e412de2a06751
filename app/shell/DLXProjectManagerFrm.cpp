/*
 * Lists the data proxy's projects in a grid and turns the user's choice into a project id that the
 * caller reads after exec. The constructor builds the window, then loadProjectList fetches the
 * model, makes the ids numeric, attaches the delete sink and activates the grid. Opening and
 * creating store their result in members and accept, while deleting, exporting and importing leave
 * the dialog open. Deletions take one path: a row leaves the table, and the sink then calls
 * deleteFromDataProxy. The id 0 stands throughout for no project.
 */
#include "DLXProjectManagerFrm.h"

#include "DLXAppConfig.h"
#include "DLXAppPaths.h"
#include "DLXFramelessDrag.h"
#include "DLXNewProjectFrm.h"
#include "DLXObjectId.h"
#include "DLXProjectStore.h"
#include "DLXPushButton.h"
#include "DLXShellPictures.h"
#include "IDLXDataProxy.h"
#include "TVQEnums.h"
#include "TVQField.h"
#include "TVQFieldSchemas.h"
#include "TVQGridDataSource.h"
#include "TVQGridDataSourceModel.h"
#include "TVQGridDeleteAction.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTableSchema.h"
#include "TVQTableView.h"
#include "XKQDialogs.h"
#include "XKQException.h"
#include "XKQGridLayouts.h"
#include "XKQMessageBox.h"
#include "XKQZipFunctions.h"

#include <QAction>
#include <QCheckBox>
#include <QDataStream>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kProjectId = QStringLiteral("ProjectID");
const QString kProjectIdText = QStringLiteral("ProjectID_Int64Str");
constexpr int kUnsignedInt64Type = 15;

// The project id of a project container's comment; 0 when the file has none.
quint64 containerProjectId(const QString &path)
{
    QString comment;
    quint64 id = 0;
    // The comment is read before it is parsed, and a failure of either step gives 0. importProject
    // compares the result only with a nonzero id, so such a file never passes for the open
    // project.
    return readContainerComment(path, &comment) && projectIdOfComment(comment, &id) ? id : 0;
}

} // namespace

DLXProjectManagerFrm::DLXProjectManagerFrm()
    : m_gridModel(new TVQGridDataSourceModel(this))
    , m_view(new TVQTableView(this))
    , m_showWhenStart(new QCheckBox(tr("showWhenStart"), this))
    , m_delete(new TVQGridDeleteAction(
          QIcon(shellPicture(toolbarIconPath(QStringLiteral("Delete.png")))), tr("DeleteProject"),
          this))
{
    setWindowFlags(Qt::FramelessWindowHint);
    new DLXFramelessDrag(this);
    resize(600, 400);

    auto *header = new QHBoxLayout;
    auto *logo = new QLabel(this);
    logo->setPixmap(shellPicture(mainWindowResourcePath(QStringLiteral("logo.png"))));
    auto *title = new QLabel(tr("project manage"), this);
    title->setStyleSheet(QStringLiteral("QLabel{color:rgb(93,165,183)}"));
    auto *minimise = new DLXPushButton(this);
    minimise->setPixmap(shellPicture(mainWindowResourcePath(QStringLiteral("min_button.png"))));
    minimise->setToolTip(tr("min"));
    auto *closeButton = new DLXPushButton(this);
    closeButton->setPixmap(
        shellPicture(mainWindowResourcePath(QStringLiteral("close_button.png"))));
    closeButton->setToolTip(tr("close"));
    connect(minimise, &QPushButton::clicked, this, &DLXProjectManagerFrm::min);
    connect(closeButton, &QPushButton::clicked, this, &DLXProjectManagerFrm::doClose);
    header->addWidget(logo);
    header->addWidget(title);
    header->addStretch();
    header->addWidget(minimise);
    header->addWidget(closeButton);

    auto *toolBar = new QToolBar(this);
    toolBar->setMovable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Returns the action so that the import and export actions can be kept in members; the add
    // action needs no such handle.
    const auto addTool = [&](const QString &text, const QString &icon,
                             void (DLXProjectManagerFrm::*slot)()) {
        QAction *action = toolBar->addAction(QIcon(shellPicture(toolbarIconPath(icon))), text);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    addTool(tr("AddProject"), QStringLiteral("Add.png"), &DLXProjectManagerFrm::addProject);
    // The engine would veto the open project in the middle of the delete and undo the rows
    // already passed to the data proxy; refused here, it is left out and the others go.
    m_delete->confirmText = tr("ConfirmDeleteMsg");
    // The verdict comes back through the bool reference, so the slot has to run directly inside
    // the signal, as it does between objects of one thread.
    connect(m_delete, &TVQGridDeleteAction::canDelete, this,
            &DLXProjectManagerFrm::refuseTheOpenProjectOnce);
    // Triggering the action rearms the message, so a refusal in a later delete is told again.
    connect(m_delete, &QAction::triggered, this, [this] { m_toldOpenProjectStays = false; });
    toolBar->addAction(m_delete);
    // With any other data proxy both pointers stay null, so users of importAction() and
    // exportAction() have to test them.
    if (DLXAppConfig::instance().isLocalDataProxy()) {
        m_import = addTool(tr("importProject"), QStringLiteral("ImportProject.png"),
                           &DLXProjectManagerFrm::importProject);
        m_export = addTool(tr("exportProject"), QStringLiteral("ExportProject.png"),
                           &DLXProjectManagerFrm::exportProject);
        // Both actions start hidden; the accessors let the owner of the dialog show them.
        m_import->setVisible(false);
        m_export->setVisible(false);
    }
    auto *toolRow = new QHBoxLayout;
    toolRow->setContentsMargins(5, 0, 0, 0);
    toolRow->addWidget(toolBar);

    // Several rows at once, so that one confirmation deletes them all.
    m_view->setSelectionMode(CorvaneAbstractItemView::ExtendedSelection);
    m_view->setSelectionBehavior(CorvaneAbstractItemView::SelectRows);
    m_view->setEditTriggers(CorvaneAbstractItemView::NoEditTriggers);
    // Mouse events of the grid arrive at its viewport and not at the view itself, which is why
    // eventFilter compares against the viewport.
    m_view->viewport()->installEventFilter(this);

    auto *bottom = new QHBoxLayout;
    auto *open = new QPushButton(tr("btnOpenProject"), this);
    auto *cancel = new QPushButton(tr("btnClose"), this);
    connect(open, &QPushButton::clicked, this, &DLXProjectManagerFrm::openProject);
    // This is the class's own close, which rejects at once, and not QWidget::close.
    connect(cancel, &QPushButton::clicked, this, &DLXProjectManagerFrm::close);
    bottom->addWidget(m_showWhenStart);
    bottom->addWidget(new QSplitter(Qt::Horizontal, this), 1);
    bottom->addWidget(open);
    bottom->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 1, 0, 0);
    layout->addLayout(header);
    layout->addSpacing(10);
    layout->addLayout(toolRow);
    layout->addWidget(m_view);
    layout->addLayout(bottom);
    layout->addSpacing(5);

    loadProjectList();
    // The view has its model by now, unless loadProjectList gave up early, so the delete action is
    // bound after the grid is set up.
    m_delete->setGridView(m_view);
    // expandedTo takes the larger value for width and height separately, so the limit never falls
    // below the starting size: a picture of 500 by 900 gives a maximum of 600 by 900.
    setMaximumSize(shellPictureSize(applicationResourcePath(QStringLiteral("BackGround.png")))
                       .expandedTo(QSize(600, 400)));
}

DLXProjectManagerFrm::~DLXProjectManagerFrm()
{
    // The grid is shut down while the table and its sink still exist.
    grid()->setActive(false);
    // m_projects is non-empty exactly when loadProjectList got as far as adding the sink. The sink
    // is a member of this dialog, so a table that outlives the dialog would otherwise keep a
    // pointer to a destroyed object.
    if (!m_projects.isEmpty())
        removeAfterDeleteRecordEventSink(m_projects, &m_afterDelete, true);
}

TVQGridDataSource *DLXProjectManagerFrm::grid() const
{
    return m_gridModel->gridDataSource();
}

// Works in a fixed order: fetch, find the table, change the field type in design mode, fill in the
// ids in loading mode, switch to operating mode, and only then connect sink and grid. Either early
// return leaves the view without a model and no sink registered.
void DLXProjectManagerFrm::loadProjectList()
{
    m_projectList = IDLXDataProxy::instance()->getProjectList();
    if (m_projectList.isEmpty()) {
        XKQMessageBoxRequest request;
        request.icon = QMessageBox::Critical;
        request.title = tr("Error!");
        request.text = tr("Data can't be retrieved from server!");
        request.parent = this;
        showMessageBox(request);
        return;
    }
    m_projects = m_projectList.findTable(QStringLiteral("Projects"), QStringLiteral("DB"));
    if (m_projects.isEmpty())
        return;
    // The list is edited through the grid, so it runs in operating mode, where deletions raise
    // the record events. The server sends ids as decimal text; the grid works with numbers.
    m_projectList.setMode(tvq::mmDesign);
    const TVQFieldSchema idField = m_projects.tableSchema().fieldSchemas().itemByName(kProjectId);
    if (!idField.isEmpty())
        idField.setDataType(kUnsignedInt64Type);
    if (!DLXAppConfig::instance().isLocalDataProxy()) {
        m_projectList.setMode(tvq::mmLoading);
        // The first record answers for the whole table whether the text field exists; with no rows
        // or no such field the loop does not run.
        const bool hasText = m_projects.recordCount() > 0 &&
                             !m_projects.record(0).findField(kProjectIdText).isEmpty();
        for (int row = 0; hasText && row < m_projects.recordCount(); ++row) {
            const TVQRecord record = m_projects.record(row);
            bool ok = false;
            // The text "12345" becomes the number 12345. Text that is not a whole decimal number,
            // such as "12x", clears ok and leaves ProjectID as it was.
            const quint64 id = record.asString(kProjectIdText).toULongLong(&ok);
            if (ok)
                record.setAsUInt64(kProjectId, id);
            // The text is cleared whether or not it could be converted, so ProjectID is the one
            // field left to read the id from.
            record.setIsNull(kProjectIdText, true);
        }
    }
    m_projectList.setMode(tvq::mmOperating);
    // Attached after the ids are written, so the sink hears of deletions made from the finished
    // list and of nothing done while it was prepared.
    addAfterDeleteRecordEventSink(m_projects, &m_afterDelete, true, true);

    registerGridLayouts();
    grid()->setViews({m_projects.createView(QString())});
    grid()->loadGridSetting(
        configResourceFilePath(QStringLiteral("ProjectManage"), QStringLiteral("ProjectList.TVF")));
    grid()->setActive(true);
    // The view gets its model last, so it does not show the grid before the layout is loaded and
    // the data is active.
    m_view->setModel(m_gridModel);
}

quint64 DLXProjectManagerFrm::currentProjectId() const
{
    const TVQRecord record = grid()->currentRecord();
    return record.isEmpty() ? 0 : record.asUInt64(kProjectId);
}

QString DLXProjectManagerFrm::currentProjectName() const
{
    const TVQRecord record = grid()->currentRecord();
    return record.isEmpty() ? QString() : record.asString(QStringLiteral("ProjectName"));
}

void DLXProjectManagerFrm::openProject()
{
    // Since 0 means that no row is current, a record whose own id is 0 could not be opened or
    // exported either.
    const quint64 id = currentProjectId();
    if (id == 0) {
        showPrompt(tr("NeedSelectProject"), true, this);
        return;
    }
    // The result is stored before accept ends exec, because the caller reads it right after that.
    m_selectedProjectId = id;
    m_created = false;
    accept();
}

void DLXProjectManagerFrm::addProject()
{
    DLXNewProjectFrm frame;
    if (execDialog(frame) != QDialog::Accepted)
        return;
    const QString name = frame.projectName();
    const quint64 id = newObjectId();
    // The project exists in the data proxy before the dialog closes. If the proxy refuses, the
    // members keep their values and the dialog stays open for another try.
    if (!IDLXDataProxy::instance()->createProject(id, name)) {
        showError(tr("The project \"%1\" could not be created.").arg(name), this);
        return;
    }
    m_selectedProjectId = id;
    // Together with the name this tells the caller that the id belongs to a new project;
    // openProject sets the flag to false.
    m_created = true;
    m_createdName = name;
    accept();
}

void DLXProjectManagerFrm::delProject()
{
    const TVQRecordList selected = m_view->selectedRecords();
    // The records are gathered first and deleted in a second pass, so the selection is not walked
    // while its rows are going. With three rows selected and one of them open, one prompt appears
    // and two rows go.
    QList<TVQRecord> going;
    for (int i = 0; i < selected.count(); ++i) {
        bool canDelete = true;
        refuseTheOpenProject(selected.record(i), canDelete);
        if (canDelete)
            going.append(selected.record(i));
        else
            showPrompt(tr("Can not delete current Project"), true, this);
    }
    // Each deletion reaches the data proxy through the list's after-delete sink.
    for (const TVQRecord &record : qAsConst(going))
        m_projects.deleteRecord(record);
}

void DLXProjectManagerFrm::refuseTheOpenProject(const TVQRecord &record, bool &canDelete) const
{
    // Without the test for 0, a record with id 0 would be refused while no project is open.
    // canDelete is only ever lowered to false here, so a refusal already made by someone else
    // stands.
    if (m_currentProjectId != 0 && record.asUInt64(kProjectId) == m_currentProjectId)
        canDelete = false;
}

// Asked by the delete for each record it is about to remove; the refusal is said once a delete,
// also when the open project was the only record selected and nothing goes.
void DLXProjectManagerFrm::refuseTheOpenProjectOnce(const TVQRecord &record, bool &canDelete)
{
    refuseTheOpenProject(record, canDelete);
    // The flag is set before the prompt opens, so further refusals in the same delete stay silent.
    if (canDelete || m_toldOpenProjectStays)
        return;
    m_toldOpenProjectStays = true;
    showPrompt(tr("Can not delete current Project"), true, this);
}

// Called by the sink once the row is already out of the list. A failure in the data proxy is
// reported, but the row is not put back here.
void DLXProjectManagerFrm::deleteFromDataProxy(TVQRecord &record)
{
    if (!IDLXDataProxy::instance()->deleteProject(record.asUInt64(kProjectId)))
        showError(tr("The project could not be deleted."), this);
}

void DLXProjectManagerFrm::exportProject()
{
    const quint64 id = currentProjectId();
    if (id == 0) {
        showPrompt(tr("NeedSelectProject"), true, this);
        return;
    }
    const QString path = getSaveFileName(this, tr("exportProject"), currentProjectName(),
                                         tr("DLX Project File(*.DLX)"));
    // An empty path means that the user cancelled the file dialog.
    if (path.isEmpty())
        return;
    // The file appears whole or not at all.
    QSaveFile file(path);
    // A file that cannot be opened skips the data proxy and ends in the general message further
    // down.
    bool written = file.open(QIODevice::WriteOnly);
    try {
        if (written) {
            QDataStream stream(&file);
            // The order counts: commit comes last and is reached only if the proxy succeeded and
            // the stream is intact. Until then QSaveFile writes to a temporary file, which it
            // discards when it is destroyed uncommitted, so a file already at the path survives a
            // failed export.
            written = IDLXDataProxy::instance()->exportProject(id, &stream) &&
                      stream.status() == QDataStream::Ok && file.commit();
        }
    } catch (const XKQException &error) {
        // A write the file refused is told with the system's reason.
        const QString reason =
            file.error() == QFileDevice::NoError ? error.message() : file.errorString();
        showError(tr("The project could not be exported to \"%1\": %2").arg(path, reason), this);
        return;
    }
    if (!written) {
        showError(tr("The project could not be exported to \"%1\".").arg(path), this);
        return;
    }
    showPrompt(tr("exportProjectSucess"), true, this);
}

void DLXProjectManagerFrm::importProject()
{
    const QString path =
        getOpenFileName(this, tr("importProject"), QString(), tr("DLX Project File(*.DLX)"));
    if (path.isEmpty())
        return;
    // The cheap checks come before the data proxy is involved: first that the file is a zip
    // container at all, then whose project it holds.
    if (!isZipFile(path)) {
        showPrompt(tr("InvalidFile"), true, this);
        return;
    }
    // The open project's folder is in use: an import must not replace it.
    if (m_currentProjectId != 0 && containerProjectId(path) == m_currentProjectId) {
        showWarning(tr("The open project cannot be replaced by an import."), this);
        return;
    }
    QFile file(path);
    quint64 id = 0;
    // As in the export, a failed open is not reported on its own but falls through to the message
    // for a failed import.
    bool imported = file.open(QIODevice::ReadOnly);
    try {
        if (imported) {
            QDataStream stream(&file);
            imported = IDLXDataProxy::instance()->importProject(&stream, &id);
        }
    } catch (const XKQException &error) {
        // An exception carries its own reason, while a plain false from the proxy gets the message
        // without one.
        showError(
            tr("The project could not be imported from \"%1\": %2").arg(path, error.message()),
            this);
        return;
    }
    if (!imported) {
        showError(tr("The project could not be imported from \"%1\".").arg(path), this);
        return;
    }
    showPrompt(tr("importProjectSucess"), true, this);
}

// Hides QWidget::close, which is not virtual: a call through this class rejects directly, while a
// call through a QWidget pointer runs the base version.
void DLXProjectManagerFrm::close()
{
    reject();
}

void DLXProjectManagerFrm::min()
{
    showMinimized();
}

void DLXProjectManagerFrm::doClose()
{
    reject();
}

bool DLXProjectManagerFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QModelIndex cell = m_view->indexAt(static_cast<QMouseEvent *>(event)->pos());
        // Elsewhere the grid takes the double click as it takes a click.
        if (cell.isValid()) {
            // openProject takes the id from the grid's current record, so the clicked cell has to
            // become current first.
            m_view->setCurrentIndex(cell);
            openProject();
            // Returning true consumes the double click, so the view does not handle it after the
            // dialog has been accepted.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
