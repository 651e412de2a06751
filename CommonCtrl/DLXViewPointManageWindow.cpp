/*
 * Builds the window and links its parts: tool bar actions go to the tree or an export, the tree's
 * signals drive the remark editor and the restore, and dispatcher commands arrive in
 * handleCommand(). The store sends its own commands through the window, by way of the lambda given
 * to its constructor. A selection and an export share restoreViewPoint(), so an export moves the
 * 3D view from one viewpoint to the next. Both exports collect the checked ids, ask for a file and
 * pass a write step to runExport(), whose exporter calls back into restoreAndCapture() for its
 * pictures.
 */
#include "DLXViewPointManageWindow.h"

#include "DLXAppPaths.h"
#include "DLXCommonCtrlRegistration.h"
#include "DLXCustomUIEvent.h"
#include "DLXToolBarIcons.h"
#include "DLXUIEventDispatcher.h"
#include "DLXUIFactory.h"
#include "DLXViewPointExporter.h"
#include "DLXViewPointRemarkEdit.h"
#include "DLXViewPointTree.h"
#include "DLXViewPointXml.h"
#include "XKQDialogs.h"
#include "XKQFile.h"
#include "XKQMessageBox.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QSettings>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int kWindowSenderKind = 8;
const char *const kToolBarStyle =
    "background:qlineargradient(x1:0, y1:1, x2:0, y2:0, stop:0 rgb(172,172,172), stop:1 "
    "rgb(224,224,224));";

// The folder of the last export, or where a first export starts.
QString exportStartFolder()
{
    // Before the first export the key is absent and toString() gives an empty string, which is
    // passed on as it is. The key has to match the one in rememberExportFolder().
    return pickerStartFolder(QSettings(QStringLiteral("Corvane"), QStringLiteral("Loftwise"))
                                 .value(QStringLiteral("ExportViewPoints/LastDir"))
                                 .toString());
}

// Keeps the folder only: "/work/out/site.pdf" is stored as "/work/out".
void rememberExportFolder(const QString &file)
{
    QSettings(QStringLiteral("Corvane"), QStringLiteral("Loftwise"))
        .setValue(QStringLiteral("ExportViewPoints/LastDir"), QFileInfo(file).absolutePath());
}

} // namespace

DLXViewPointManageWindow::DLXViewPointManageWindow(QWidget *parent,
                                                   DLXUIEventDispatcher *dispatcher)
    : QMainWindow(parent)
    , DLXCommonUIBase(dispatcher)
    , m_store([this](int commandId, std::vector<quint64> params, int senderKind) {
        sendUICommand(commandId, std::move(params), senderKind);
    })
{
    // The store reports a plain int so that it needs no window type; the 2 and 3 it passes are the
    // values of VPLoaderType.
    m_store.setLoaderTypeChanged(
        [this](int kind) { emit sigChangeLoaderType(VPLoaderType(kind)); });
    // The tree and the red-lines tool bar have to exist before buildUi(), which connects to the
    // tree and docks the tool bar if the factory made one.
    m_tree = new DLXViewPointTree(&m_store, this);
    m_redLines =
        qobject_cast<QToolBar *>(DLXUIFactory::createByKind(this, dispatcher, RedLinesToolBarKind));
    if (m_redLines) {
        m_redLines->setStyleSheet(QLatin1String(kToolBarStyle));
        m_redLines->setIconSize(QSize(16, 16));
    }
    setContentsMargins(0, 0, 0, 0);
    buildUi();
    if (dispatcher) {
        // These are the ids handleCommand() acts on; a new case there needs its id registered here
        // as well.
        for (const int id : {4099, 4100, 4101})
            dispatcher->registerEvent(id, this);
    }
}

DLXViewPointManageWindow::~DLXViewPointManageWindow() = default;

void DLXViewPointManageWindow::buildUi()
{
    setContextMenuPolicy(Qt::NoContextMenu);
    m_toolBar = new QToolBar(this);
    m_toolBar->setStyleSheet(QLatin1String(kToolBarStyle));
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setMovable(false);
    const auto addAction = [this](const char *icon, const QString &text, const QString &tip) {
        QAction *action = m_toolBar->addAction(toolbarIcon(QLatin1String(icon)), text);
        action->setToolTip(tip);
        return action;
    };
    // DoSaveViewPoint() also has an overload that takes a prefix, so the one without parameters
    // has to be picked by hand.
    connect(addAction("ViewPoint.png", tr("SaveViewPoint"), tr("Save Viewpoint")),
            &QAction::triggered, m_tree, qOverload<>(&DLXViewPointTree::DoSaveViewPoint));
    connect(addAction("AddGroup.png", tr("New Folder"), tr("Create new folder")),
            &QAction::triggered, m_tree, &DLXViewPointTree::DoCreateFolder);
    connect(addAction("Delete.png", tr("Delete Viewpoint"), tr("Delete viewpoint")),
            &QAction::triggered, m_tree, &DLXViewPointTree::DoDelete);
    connect(addAction("ExportViewPoints.png", tr("Export"), tr("Export viewpoints")),
            &QAction::triggered, this, &DLXViewPointManageWindow::ExportViewPointsToPDF);
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    if (m_redLines)
        addToolBar(Qt::TopToolBarArea, m_redLines);

    // Made without a parent: adding it to the central widget's layout below makes that widget its
    // owner.
    auto *remarkBox = new QGroupBox(tr("Remark"));
    m_remark = new DLXViewPointRemarkEdit(&m_store, remarkBox);
    auto *remarkLayout = new QVBoxLayout(remarkBox);
    remarkLayout->addWidget(m_remark);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    layout->addWidget(remarkBox);
    setCentralWidget(central);

    // Two separate signals: a change of item moves the remark editor on, which needs the item's
    // kind, while a selected viewpoint is restored in the view.
    connect(m_tree, &DLXViewPointTree::onViewPointChanged, m_remark,
            &DLXViewPointRemarkEdit::DoViewPointChanged);
    connect(m_tree, &DLXViewPointTree::onViewPointSelected, this,
            &DLXViewPointManageWindow::DoViewPointSelected);
    connect(m_tree, &DLXViewPointTree::onViewPointDeleted, this,
            &DLXViewPointManageWindow::DoViewPointDeleted);
}

void DLXViewPointManageWindow::setProject(DLXProject *project)
{
    DLXBusinessManagerBase::setProject(project);
    m_store.setProject(project);
}

void DLXViewPointManageWindow::handleCommand(int commandId, std::vector<quint64> *)
{
    switch (commandId) {
    case 4099:
        refreshTree();
        break;
    case 4100:
        saveMeasurementViewPoint();
        break;
    case 4101:
        // The commands sent by a running restore may lead to a 4101 in turn; obeying it then would
        // drop the very selection being restored.
        if (!m_store.isRestoring())
            m_tree->clearSelection();
        break;
    default:
        break;
    }
}

// The editor is emptied first, which writes its pending text to the store. The store must still
// hold the project the text belongs to, because without a project the text finds no record and is
// lost.
void DLXViewPointManageWindow::reset()
{
    m_remark->DoViewPointChanged(GOBJECTID(-1), DLXViewPointTree::NoItem);
    m_tree->clear();
}

void DLXViewPointManageWindow::refreshTree()
{
    // Commits the pending remark and detaches the editor before the reload replaces the items; the
    // editor stays empty and disabled until a viewpoint is chosen again.
    m_remark->DoViewPointChanged(GOBJECTID(-1), DLXViewPointTree::NoItem);
    m_tree->reload(false);
}

quint64 DLXViewPointManageWindow::saveViewPoint(quint64 folderId, QString &name,
                                                const QString &prefix, bool isLast)
{
    m_remark->commitRemark();
    return m_store.saveViewPoint(folderId, name, prefix, isLast);
}

void DLXViewPointManageWindow::saveMeasurementViewPoint()
{
    m_tree->DoSaveViewPoint(tr("Measurement"));
}

void DLXViewPointManageWindow::SaveViewPoint()
{
    m_tree->DoSaveViewPoint();
}

void DLXViewPointManageWindow::setRedLinesEnabled(bool enabled)
{
    if (m_redLines)
        m_redLines->setEnabled(enabled);
}

void DLXViewPointManageWindow::DoViewPointSelected(GOBJECTID id)
{
    restoreViewPoint(id);
}

bool DLXViewPointManageWindow::restoreViewPoint(GOBJECTID id)
{
    if (!m_store.restore(id))
        return false;
    // A viewpoint without a camera leaves the tool bar in the state it had; it is not switched off
    // here.
    if (!m_store.viewPointCamera(id).isEmpty())
        setRedLinesEnabled(true);
    return true;
}

void DLXViewPointManageWindow::DoViewPointDeleted(QList<GOBJECTID> ids)
{
    std::vector<quint64> params(ids.cbegin(), ids.cend());
    // Sent after the deletion, so the ids no longer name records in the store and serve receivers
    // only as keys.
    sendUICommand(322, params, kWindowSenderKind);
    setRedLinesEnabled(false);
}

// The callback holds a bare pointer to the window, so an exporter must not outlive it; runExport()
// keeps its exporter local.
DLXViewPointExporter::Capture DLXViewPointManageWindow::capturer()
{
    return [this](GOBJECTID id, int *width, int *height, const QString &path) {
        return restoreAndCapture(id, width, height, path);
    };
}

bool DLXViewPointManageWindow::restoreAndCapture(GOBJECTID viewPointId, int *width, int *height,
                                                 const QString &path)
{
    if (!restoreViewPoint(viewPointId))
        return false;
    // The bus carries addresses as numbers. This copy gives the path a writable one, which ends
    // with the call, so a receiver has to use it before sendUICommand() returns. The true below
    // says that the viewpoint was restored and the command sent, not that a picture exists.
    QString file = path;
    sendUICommand(361, {busPointer(width), busPointer(height), busPointer(&file)});
    return true;
}

void DLXViewPointManageWindow::hideEvent(QHideEvent *event)
{
    // The command with which the store names a restored viewpoint, here with -1 in place of an id.
    sendUICommand(321, {quint64(-1)}, kWindowSenderKind);
    m_tree->clearSelection();
    QMainWindow::hideEvent(event);
}

bool DLXViewPointManageWindow::removeFolderTree(const QString &path)
{
    if (!QFileInfo::exists(path))
        return true;
    QStringList folders{path};
    // Files go at once, folders are only collected. The list grows during the walk, hence the
    // index: append() may invalidate iterators. Each folder comes after its parent, such as a,
    // a/b, a/c, a/b/d.
    for (int i = 0; i < folders.size(); ++i) {
        const QFileInfoList entries =
            QDir(folders[i])
                .entryInfoList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::Readable |
                               QDir::Writable | QDir::NoDotAndDotDot);
        for (const QFileInfo &entry : entries) {
            // A linked folder goes as a link: its target lies outside the tree.
            if (entry.isDir() && !entry.isSymLink())
                folders.append(entry.filePath());
            else if (!QFile::remove(entry.filePath()))
                return false;
        }
    }
    // Backwards, children go before their parents: a/b/d, a/c, a/b, a. An entry the filter above
    // left out makes rmdir() fail here, as it removes only empty folders; what was deleted by then
    // stays deleted.
    for (auto folder = folders.crbegin(); folder != folders.crend(); ++folder) {
        if (!QDir().rmdir(*folder))
            return false;
    }
    return true;
}

bool DLXViewPointManageWindow::exportViewPointsToXml(const QString &path)
{
    return DLXViewPointXml(m_store).write(path);
}

bool DLXViewPointManageWindow::importViewPointsFromXml(const QString &path, QString *error)
{
    QString message;
    const bool read = DLXViewPointXml(m_store).read(path, message);
    // Overwritten on success too, so the return value and not the text tells whether the import
    // worked.
    if (error)
        *error = message;
    return read;
}

QList<GOBJECTID> DLXViewPointManageWindow::viewPointsToExport()
{
    // An export can be asked for before the tree was ever filled; without items there would be
    // nothing to check.
    if (m_tree->topLevelItemCount() == 0)
        m_tree->reload(false);
    const QList<GOBJECTID> ids = m_tree->checkedViewPoints();
    if (ids.isEmpty())
        showPrompt(tr("Please select viewpoints to export."), true, nullptr);
    return ids;
}

// Runs the write step at once, so callers may capture their locals by reference. A std::exception
// ends in an error box with its text read as UTF-8, and the completion prompt appears only when
// nothing was thrown.
void DLXViewPointManageWindow::runExport(const QString &file,
                                         const std::function<void(DLXViewPointExporter &)> &write)
{
    // Stored before the export runs, so the next dialog starts in this folder even after a
    // failure.
    rememberExportFolder(file);
    try {
        DLXViewPointExporter exporter(m_store, capturer());
        write(exporter);
    } catch (const std::exception &error) {
        showError(QString::fromUtf8(error.what()));
        return;
    }
    showPrompt(tr("Export complete."), true, nullptr);
}

void DLXViewPointManageWindow::ExportViewPointsToHtml()
{
    const QList<GOBJECTID> ids = viewPointsToExport();
    if (ids.isEmpty())
        return;
    const QString chosen = getSaveFileName(this, tr("Export ViewPoints"), exportStartFolder(),
                                           tr("Web page (*.html)"));
    if (chosen.isEmpty())
        return;
    const QString file = withFileSuffix(chosen, QStringLiteral("html"));
    runExport(file, [&](DLXViewPointExporter &exporter) {
        exporter.exportHtml(ids, file,
                            templateFolderPath() + QStringLiteral("ExportViewPoints.tpl"));
    });
}

void DLXViewPointManageWindow::ExportViewPointsToPDF()
{
    const QList<GOBJECTID> ids = viewPointsToExport();
    if (ids.isEmpty())
        return;
    // Compared with the translated text the dialog showed.
    const QString pdfFilter = tr("PDF (*.pdf)");
    QString selectedFilter;
    const QString chosen =
        getSaveFileName(this, tr("Export ViewPoints"), exportStartFolder(),
                        pdfFilter + QStringLiteral(";;") + tr("Image (*.jpg)"), &selectedFilter);
    if (chosen.isEmpty())
        return;
    // The filter picked in the dialog decides, not the ending typed: any filter text other than
    // the PDF one leads to the picture export.
    const bool pdf = selectedFilter == pdfFilter;
    // The picture export writes no file: the chosen name without its suffix names its folder.
    const QString file = pdf ? withFileSuffix(chosen, QStringLiteral("pdf")) : chosen;
    runExport(file, [&](DLXViewPointExporter &exporter) {
        if (pdf)
            exporter.exportPdf(ids, file);
        else
            exporter.exportPictures(ids, file);
    });
}
