#include "DLXProjectManagerFrm.h"

#include "DLXAppConfig.h"
#include "DLXAppPaths.h"
#include "DLXNewProjectFrm.h"
#include "DLXObjectId.h"
#include "DLXProjectStore.h"
#include "DLXPushButton.h"
#include "DLXShellPictures.h"
#include "IDLXDataProxy.h"
#include "IXKQZipFile.h"
#include "TVQField.h"
#include "TVQRecord.h"
#include "XKQDialogs.h"
#include "XKQException.h"
#include "XKQMessageBox.h"
#include "XKQZipFunctions.h"

#include <QAction>
#include <QCheckBox>
#include <QDataStream>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kProjectId = QStringLiteral("ProjectID");
const QString kProjectIdText = QStringLiteral("ProjectID_Int64Str");
constexpr int kUnsignedInt64Type = 15;

// The project id of a project container's comment; 0 when the file has none.
quint64 containerProjectId(const QString &path)
{
    IXKQZipFile *zip = createZipFile(QString());
    quint64 id = 0;
    try {
        zip->loadFromFile(path);
        if (!projectIdOfComment(zip->comment(), &id))
            id = 0;
    } catch (const XKQException &) {
        id = 0;
    }
    zip->Release();
    return id;
}

} // namespace

DLXProjectManagerFrm::DLXProjectManagerFrm()
    : m_table(new QTableWidget(this))
    , m_showWhenStart(new QCheckBox(tr("showWhenStart"), this))
    , m_drag(this)
{
    setWindowFlags(Qt::FramelessWindowHint);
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
    const auto addTool = [&](const QString &text, const QString &icon,
                             void (DLXProjectManagerFrm::*slot)()) {
        QAction *action = toolBar->addAction(QIcon(shellPicture(toolbarIconPath(icon))), text);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    addTool(tr("AddProject"), QStringLiteral("Add.png"), &DLXProjectManagerFrm::addProject);
    addTool(tr("DeleteProject"), QStringLiteral("Delete.png"), &DLXProjectManagerFrm::delProject);
    if (DLXAppConfig::instance().isLocalDataProxy()) {
        m_import = addTool(tr("importProject"), QStringLiteral("ImportProject.png"),
                           &DLXProjectManagerFrm::importProject);
        m_export = addTool(tr("exportProject"), QStringLiteral("ExportProject.png"),
                           &DLXProjectManagerFrm::exportProject);
        m_import->setVisible(false);
        m_export->setVisible(false);
    }
    auto *toolRow = new QHBoxLayout;
    toolRow->setContentsMargins(5, 0, 0, 0);
    toolRow->addWidget(toolBar);

    m_table->setColumnCount(3);
    m_table->setHorizontalHeaderLabels({QString(), tr("Project name"), tr("Created")});
    m_table->verticalHeader()->hide();
    m_table->setColumnWidth(0, 25);
    m_table->setColumnWidth(1, 215);
    m_table->setColumnWidth(2, 137);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->viewport()->installEventFilter(this);

    auto *bottom = new QHBoxLayout;
    auto *open = new QPushButton(tr("btnOpenProject"), this);
    auto *cancel = new QPushButton(tr("btnClose"), this);
    connect(open, &QPushButton::clicked, this, &DLXProjectManagerFrm::openProject);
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
    layout->addWidget(m_table);
    layout->addLayout(bottom);
    layout->addSpacing(5);

    loadProjectList();
    setMaximumSize(shellPicture(applicationResourcePath(QStringLiteral("BackGround.png")))
                       .size()
                       .expandedTo(QSize(600, 400)));
}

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
    // The server sends ids as decimal text; the grid works with the numbers.
    if (!DLXAppConfig::instance().isLocalDataProxy() && !m_projects.record(0).isEmpty() &&
        !m_projects.record(0).findField(kProjectIdText).isEmpty()) {
        for (int row = 0; row < m_projects.recordCount(); ++row) {
            const TVQRecord record = m_projects.record(row);
            const QString text = record.asString(kProjectIdText);
            bool ok = false;
            const quint64 id = text.toULongLong(&ok);
            if (ok)
                record.setAsUInt64(kProjectId, id);
        }
    }
    fillTable();
}

void DLXProjectManagerFrm::fillTable()
{
    m_table->setRowCount(0);
    if (m_projects.isEmpty())
        return;
    const int count = m_projects.recordCount();
    m_table->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        const TVQRecord record = m_projects.record(row);
        auto *number = new QTableWidgetItem(QString::number(row + 1));
        number->setData(Qt::UserRole, QVariant::fromValue(record.asUInt64(kProjectId)));
        m_table->setItem(row, 0, number);
        m_table->setItem(row, 1,
                         new QTableWidgetItem(record.asString(QStringLiteral("ProjectName"))));
        m_table->setItem(row, 2,
                         new QTableWidgetItem(record.asString(QStringLiteral("CreateDate"))));
    }
}

quint64 DLXProjectManagerFrm::currentProjectId() const
{
    const int row = m_table->currentRow();
    const QTableWidgetItem *item = row < 0 ? nullptr : m_table->item(row, 0);
    return item ? item->data(Qt::UserRole).toULongLong() : 0;
}

QString DLXProjectManagerFrm::currentProjectName() const
{
    const int row = m_table->currentRow();
    const QTableWidgetItem *item = row < 0 ? nullptr : m_table->item(row, 1);
    return item ? item->text() : QString();
}

void DLXProjectManagerFrm::openProject()
{
    const quint64 id = currentProjectId();
    if (id == 0) {
        showPrompt(tr("NeedSelectProject"), true, this);
        return;
    }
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
    if (!IDLXDataProxy::instance()->createProject(id, name)) {
        showError(tr("The project \"%1\" could not be created.").arg(name), this);
        return;
    }
    m_selectedProjectId = id;
    m_created = true;
    m_createdName = name;
    accept();
}

void DLXProjectManagerFrm::delProject()
{
    if (m_projects.isEmpty() || m_table->selectionModel()->selectedRows().isEmpty())
        return;
    if (showConfirm(tr("ConfirmDeleteMsg"), false, this) != QMessageBox::Yes)
        return;
    QList<quint64> ids;
    for (const QModelIndex &row : m_table->selectionModel()->selectedRows())
        ids.append(m_table->item(row.row(), 0)->data(Qt::UserRole).toULongLong());
    IDLXDataProxy *proxy = IDLXDataProxy::instance();
    for (quint64 id : qAsConst(ids)) {
        if (id == m_currentProjectId) {
            showPrompt(tr("Can not delete current Project"), true, this);
            continue;
        }
        const TVQRecord record = m_projects.locate(kProjectId, QVariant(id));
        if (record.isEmpty())
            continue;
        m_projects.deleteRecord(record);
        if (!proxy->deleteProject(id))
            showError(tr("The project could not be deleted."), this);
    }
    fillTable();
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
    if (path.isEmpty())
        return;
    // The file appears whole or not at all.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        QDataStream stream(&file);
        written = IDLXDataProxy::instance()->exportProject(id, &stream) &&
                  stream.status() == QDataStream::Ok && file.commit();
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
    bool imported = file.open(QIODevice::ReadOnly);
    if (imported) {
        QDataStream stream(&file);
        imported = IDLXDataProxy::instance()->importProject(&stream, &id);
    }
    if (!imported) {
        showError(tr("The project could not be imported from \"%1\".").arg(path), this);
        return;
    }
    showPrompt(tr("importProjectSucess"), true, this);
}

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
    if (watched == m_table->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_table->indexAt(mouse->pos()).isValid()) {
            m_table->setCurrentCell(m_table->indexAt(mouse->pos()).row(), 0);
            openProject();
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void DLXProjectManagerFrm::mousePressEvent(QMouseEvent *event)
{
    m_drag.press(event);
}

void DLXProjectManagerFrm::mouseMoveEvent(QMouseEvent *event)
{
    m_drag.move(event);
}

void DLXProjectManagerFrm::mouseReleaseEvent(QMouseEvent *)
{
    m_drag.release();
}
