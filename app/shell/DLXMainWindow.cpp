#include "DLXMainWindow.h"

#include "DLXAccountSettings.h"
#include "DLXAppConfig.h"
#include "DLXAppContext.h"
#include "DLXAppPaths.h"
#include "DLXEdgeResize.h"
#include "DLXHelloWnd.h"
#include "DLXMainMenu.h"
#include "DLXMessages.h"
#include "DLXNavigateMenu.h"
#include "DLXObjectId.h"
#include "DLXProgressBar.h"
#include "DLXProject.h"
#include "DLXProjectManagerFrm.h"
#include "DLXProjectWindow.h"
#include "DLXPushButton.h"
#include "DLXServerNotAnsweringError.h"
#include "DLXSettingDlg.h"
#include "DLXShellNames.h"
#include "DLXShellPictures.h"
#include "DLXStartupLogin.h"
#include "DLXStatusBar.h"
#include "DLXTitleWidget.h"
#include "IDLXDataProxy.h"
#include "TVQEventList.h"
#include "TVQField.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "XKQDialogs.h"
#include "XKQException.h"
#include "XKQMessageBox.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>
#include <new>
#include <utility>

namespace {

DLXMainWindow *g_mainWindow = nullptr;

// Record 0 of the system database's options; empty when there is none.
TVQRecord optionRecord(const TVQModel &system)
{
    if (system.isEmpty())
        return TVQRecord();
    const TVQTable options = system.findTable(QStringLiteral("Option"), kDatabase);
    return options.isEmpty() || options.recordCount() == 0 ? TVQRecord() : options.record(0);
}

// A path without a drive or a root is taken from the program folder.
QString resolvedProjectPath(const QString &path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path) ||
        QRegExp(QStringLiteral("[a-zA-Z]:(((\\\\)|/)\\w+)(\\2\\w+)*(\\.\\w+)?")).indexIn(path) >= 0)
        return path;
    return programFolderPath() + QLatin1Char('/') + path;
}

} // namespace

DLXMainWindow::DLXMainWindow(QWidget *parent)
    : QFrame(parent)
    , m_title(new DLXTitleWidget(this))
    , m_menu(new DLXMainMenu(this))
    , m_startPage(new DLXHelloWnd(this))
    , m_statusBar(new DLXStatusBar(this))
    , m_projectWindow(new DLXProjectWindow(this, m_statusBar))
{
    g_mainWindow = this;
    if (appContext())
        m_systemModel = appContext()->systemModel();
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setWindowTitle(DLXAppContext::applicationTitle());
    m_normalGeometry = geometry();
    m_startPage->setMouseTracking(true);
    m_statusBar->setAutoFillBackground(true);
    m_projectWindow->setMouseTracking(true);

    m_background = shellPicture(skinResourcePath(QStringLiteral("login.png")));
    setMinimumSize(800, 700);
    capToBackground(true);

    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addWidget(m_title, 0, Qt::AlignTop);
    auto *central = new QVBoxLayout;
    central->setSpacing(0);
    central->setContentsMargins(0, 0, 0, 0);
    central->addWidget(m_projectWindow);
    central->addWidget(m_startPage);
    auto *statusRow = new QHBoxLayout;
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusRow->addWidget(m_statusBar, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(titleRow);
    layout->addLayout(central, 128);
    layout->addLayout(statusRow);
    m_projectWindow->hide();
    m_statusBar->hide();

    connect(m_title, &DLXTitleWidget::signalSignUp, this, &DLXMainWindow::slotSignUp);
    connect(m_title, &DLXTitleWidget::signalLogin, this, &DLXMainWindow::slotLogin);
    connect(m_title, &DLXTitleWidget::signalFeedback, this, &DLXMainWindow::slotFeedback);
    connect(m_title, &DLXTitleWidget::showMainMenu, this, &DLXMainWindow::showMainMenu);
    connect(m_title, &DLXTitleWidget::showMax, this, &DLXMainWindow::showMax);
    connect(m_title, &DLXTitleWidget::showMin, this, &QWidget::showMinimized);
    connect(m_title, &DLXTitleWidget::closeWidget, this, &DLXMainWindow::closeWindow);
    connect(m_title, &DLXTitleWidget::newProject, this, &DLXMainWindow::slotNew);
    connect(m_title, &DLXTitleWidget::saveProject, this, &DLXMainWindow::slotSave);
    connect(m_title, &DLXTitleWidget::saveProjectAs, this, &DLXMainWindow::slotSaveAs);
    connect(m_title, &DLXTitleWidget::closeProject, this, &DLXMainWindow::slotClose);
    connect(m_title, &DLXTitleWidget::selectSetting, this, &DLXMainWindow::showSettingDialog);
    connect(m_title, &DLXTitleWidget::showNavigateMenu, this, &DLXMainWindow::onShowNavigateMenu);
    connect(m_menu, &DLXMainMenu::newProject, this, &DLXMainWindow::slotNew);
    connect(m_menu, &DLXMainMenu::saveProject, this, &DLXMainWindow::slotSave);
    connect(m_menu, &DLXMainMenu::closeProject, this, &DLXMainWindow::slotClose);
    connect(m_menu, &DLXMainMenu::saveModel, this, &DLXMainWindow::slotSaveModel);
    connect(m_menu, &DLXMainMenu::signalSetting, this, &DLXMainWindow::showSettingDialog);
    connect(m_menu, &DLXMainMenu::signalAbout, this, &DLXMainWindow::slotAbout);

    // The window has no system frame: its own edges resize it, on the start page.
    m_edgeResize = new DLXEdgeResize(this);
    updateEdgeResize();

    if (!DLXAccountSettings::fromConfiguration().isLoginConfigured())
        m_title->loginButton()->setToolTip(tr("No account service is configured."));
    setBtnStatus(false);
    // New projects of a run that was killed, never saved, are cleared before the first save
    // dialog could show their folders.
    IDLXDataProxy::instance()->removeAbandonedProjects();
}

DLXMainWindow::~DLXMainWindow()
{
    // A module ends its view's command as it goes, and the command's end redraws tool bars of
    // this window: the modules go while the window stands (later, a tool bar crashed adding a
    // button to a window whose children were being deleted).
    m_projectWindow->removeModulePages();
    unregisterNameHandler();
    if (g_mainWindow == this)
        g_mainWindow = nullptr;
}

DLXMainWindow *DLXMainWindow::instance()
{
    return g_mainWindow;
}

DLXProject *DLXMainWindow::project() const
{
    return m_projectWindow->project();
}

int DLXMainWindow::autoSaveInterval(int minutes)
{
    return qBound(1, minutes, 360) * 60000;
}

void DLXMainWindow::showWidget()
{
    showNormal();
    raise();
    activateWindow();
}

void DLXMainWindow::showMax()
{
    if (!m_maximised) {
        m_normalGeometry = geometry();
        capToBackground(false);
        const QScreen *screen = QGuiApplication::primaryScreen();
        setGeometry(screen ? screen->availableGeometry() : geometry());
    } else {
        setGeometry(m_normalGeometry);
        capToBackground(true);
    }
    m_maximised = !m_maximised;
    updateEdgeResize();
}

// The background picture's size caps the window a user sizes; a maximised window fills the
// screen, however large, and the picture is scaled up to it.
void DLXMainWindow::capToBackground(bool capped)
{
    if (capped && !m_background.isNull())
        setMaximumSize(m_background.size().expandedTo(minimumSize()));
    else
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// The edges resize the window while the start page shows and it is not maximised: a project
// shown keeps its size until it is closed.
void DLXMainWindow::updateEdgeResize()
{
    m_edgeResize->setEnabled(!m_maximised && !m_startPage->isHidden());
}

bool DLXMainWindow::closeWindow()
{
    return close();
}

void DLXMainWindow::closeEvent(QCloseEvent *event)
{
    // The title bar's close and the window manager's close ask the same question.
    bool keepOpen = true;
    runCommand([this, &keepOpen] { keepOpen = project() && !askToSaveBeforeClosing(); });
    if (keepOpen) {
        event->ignore();
        return;
    }
    const bool hadProject = project() != nullptr;
    closeOpenProject();
    if (hadProject)
        m_startPage->refreshHistory();
    event->accept();
}

// False when the user keeps the project open: Cancel, or a save that was cancelled or failed.
bool DLXMainWindow::askToSaveBeforeClosing()
{
    DLXProject *open = project();
    if (!open)
        return true;
    // Edits a failed save kept are in the log, though the model no longer says it is modified.
    const TVQModel model = open->model();
    const bool modified =
        (!model.isEmpty() && model.isModified()) || m_backupHoldsEdits || open->hasUnsavedEdits();
    if (!modified && !m_unsavedNewProject)
        return true;
    QString question = tr("ProjectNeedSave");
    if (open->keepsEditsOfFailedSave())
        question += QStringLiteral("\n\n") +
                    tr("The last save failed: your edits are kept in the open project and are "
                       "not saved yet.");
    switch (showConfirm(question, true, this)) {
    case QMessageBox::Yes:
        return save(false);
    case QMessageBox::No:
        discardProjectEdits();
        return true;
    default:
        return false;
    }
}

// The edits are dropped: no backup may bring them back, and a project made in this run and
// never saved leaves the project list, and its data goes once it is closed. The user chose to
// close: a data server that cannot be told closes nothing less, it is only reported.
void DLXMainWindow::discardProjectEdits()
{
    DLXProject *open = project();
    const quint64 created = m_createdProjectId;
    m_createdProjectId = 0;
    try {
        IDLXDataProxy *proxy = IDLXDataProxy::instance();
        proxy->removeBackup(open);
        if (open->projectId() != created)
            return;
        const TVQTable projects =
            proxy->getProjectList().findTable(QStringLiteral("Projects"), kDatabase);
        const TVQRecord record =
            projects.isEmpty() ? TVQRecord()
                               : projects.locate(QStringLiteral("ProjectID"), QVariant(created));
        if (!record.isEmpty())
            projects.deleteRecord(record);
        m_discardedProjectId = created;
    } catch (const XKQException &error) {
        showWarning(tr("The project list could not be updated: %1").arg(error.message()), this);
    }
}

void DLXMainWindow::closeOpenProject()
{
    stopAutoSave();
    m_backupHoldsEdits = false;
    unregisterNameHandler();
    m_projectWindow->openProjectById(0, QString(), 0);
    deleteDiscardedProject();
}

// Once nothing of the project is open any more: the local list is saved and the folder of the
// project goes; the data server drops its row.
void DLXMainWindow::deleteDiscardedProject()
{
    const quint64 discarded = std::exchange(m_discardedProjectId, 0);
    if (discarded == 0)
        return;
    try {
        IDLXDataProxy::instance()->deleteProject(discarded);
    } catch (const XKQException &error) {
        showWarning(tr("The project list could not be updated: %1").arg(error.message()), this);
    }
}

void DLXMainWindow::slotClose()
{
    runCommand([this] {
        if (!askToSaveBeforeClosing())
            return;
        closeOpenProject();
        showStartPage();
    });
}

void DLXMainWindow::showStartPage()
{
    m_title->setTitle(QString());
    m_projectWindow->hide();
    setBtnStatus(false);
    m_statusBar->hide();
    m_startPage->refreshHistory();
    m_startPage->show();
    updateEdgeResize();
}

// A command that the data server or a database fails ends with their message; without a
// project the start page shows again. Any other failure of a command ends the same way, never
// the program: memory running out (a large project file) is said as outOfMemory, or in general
// words when it is empty.
void DLXMainWindow::runCommand(const std::function<void()> &command, const QString &outOfMemory)
{
    try {
        command();
        return;
    } catch (const XKQException &error) {
        if (!DLXServerNotAnsweringError::matches(error))
            showPrompt(error.message(), true, this);
        else if (project())
            showEditsKeptWarning(error.message());
        else
            showWarningMessage(error.message());
    } catch (const std::bad_alloc &) {
        showWarningMessage(outOfMemory.isEmpty() ? tr("Not enough memory to carry out the command.")
                                                 : outOfMemory);
    } catch (const std::exception &error) {
        showWarningMessage(tr("The command failed: %1").arg(QString::fromLocal8Bit(error.what())));
    }
    if (!project())
        showStartPage();
}

// Before another project replaces the open one, its edits are saved or dropped as the user says.
bool DLXMainWindow::confirmReplacingProject()
{
    if (!askToSaveBeforeClosing())
        return false;
    closeOpenProject();
    return true;
}

void DLXMainWindow::createProject()
{
    runCommand([this] { createNamedProject(); });
}

void DLXMainWindow::createNamedProject()
{
    if (!confirmReplacingProject())
        return;
    DLXProgressBar progress(nullptr, 0, 30, 450, 30);
    progress.setProgressText(QObject::tr("Project creating..."));
    progress.resetProgress(3);
    progress.showProgress();
    progress.step(0);
    const QString name = tr("Project1");
    const quint64 id = newObjectId();
    if (!IDLXDataProxy::instance()->createProject(id, name)) {
        showError(tr("The project \"%1\" could not be created.").arg(name), this);
        return;
    }
    progress.step(1);
    m_unsavedNewProject = true;
    m_createdProjectId = id;
    if (!m_projectWindow->openProjectById(id, name, 1))
        return;
    showProjectPages();
    progress.step(2);
    progress.hide();
    m_projectWindow->afterProjectShown(true);
}

void DLXMainWindow::openProject(const QString &path)
{
    runCommand([this, &path] { openProjectFile(path); },
               tr("Not enough memory to open %1.").arg(QDir::toNativeSeparators(path)));
}

void DLXMainWindow::openRecentProject(quint64 id, const QString &path)
{
    if (id == 0 || !IDLXDataProxy::instance()->isRemote()) {
        openProject(path);
        return;
    }
    runCommand([this, id] {
        if (!confirmReplacingProject())
            return;
        m_unsavedNewProject = false;
        m_createdProjectId = 0;
        if (!openExistingProject(id, QString(), false))
            showStartPage();
    });
}

void DLXMainWindow::openProjectFile(const QString &path)
{
    const QString resolved = resolvedProjectPath(path);
    if (resolved.isEmpty())
        return;
    if (!QFileInfo(resolved).isFile()) {
        showPrompt(tr("Can not find file"), true, this);
        return;
    }
    // A file that is no project file leaves the open project open.
    if (!m_projectWindow->checkProjectFile(resolved) || !confirmReplacingProject())
        return;
    if (!m_projectWindow->openProjectFile(resolved))
        return;
    m_unsavedNewProject = false;
    m_createdProjectId = 0;
    showProjectPages();
    m_projectWindow->afterProjectShown(false);
}

// A project created in the manager is opened as new, so its typed name becomes its project info.
bool DLXMainWindow::openExistingProject(quint64 id, const QString &name, bool isNew)
{
    if (!m_projectWindow->openProjectById(id, name, isNew ? 1 : 0) || !project())
        return false;
    showProjectPages();
    m_projectWindow->afterProjectShown(isNew);
    return true;
}

void DLXMainWindow::showProjectPages()
{
    registerNameHandler();
    m_startPage->hide();
    updateEdgeResize();
    showOpenedProject();
    m_statusBar->setVisible(project() != nullptr);
}

void DLXMainWindow::slotNew()
{
    runCommand([this] { runProjectManager(); });
}

void DLXMainWindow::runProjectManager()
{
    DLXProjectManagerFrm manager;
    if (DLXProject *open = project())
        manager.setCurrentProjectId(open->projectId());
    TVQRecord option = optionRecord(m_systemModel);
    const bool showAtStart =
        !option.isEmpty() && option.asBoolean(QStringLiteral("IsAutoDisplayProjectMgr"));
    manager.showWhenStartBox()->setChecked(showAtStart);
    if (execDialog(manager) == QDialog::Accepted) {
        if (!option.isEmpty() && manager.showWhenStartBox()->isChecked() != showAtStart) {
            option.setAsBoolean(QStringLiteral("IsAutoDisplayProjectMgr"),
                                manager.showWhenStartBox()->isChecked());
            appContext()->saveSystemDatabase();
        }
        const quint64 chosen = manager.selectedProjectId();
        const bool created = manager.createdProject();
        if (project() && project()->projectId() == chosen) {
            // Reopening it would drop its unsaved edits unasked.
            m_unsavedNewProject = true;
            setBtnStatus(true);
        } else if (confirmReplacingProject()) {
            m_unsavedNewProject = true;
            m_createdProjectId = created ? chosen : 0;
            if (!openExistingProject(chosen, manager.createdProjectName(), created))
                slotClose();
        }
    } else {
        // A visit to the manager counts as choosing the open project: its next close asks.
        m_unsavedNewProject = true;
        setBtnStatus(m_projectWindow->isVisible());
    }
    m_startPage->refreshHistory();
}

void DLXMainWindow::ImportProjects()
{
    const QString path =
        getOpenFileName(this, tr("importProject"), QString(), tr("ZPJ Project File(*.ZPJ)"));
    if (!path.isEmpty())
        openProject(path);
}

void DLXMainWindow::saved()
{
    m_unsavedNewProject = false;
    m_createdProjectId = 0;
    m_backupHoldsEdits = false;
    updateTitle();
}

// A failed save leaves the project's name and file as they were, and the title shows them.
bool DLXMainWindow::save(bool saveAs)
{
    if (!m_projectWindow->saveProjectFile(saveAs)) {
        updateTitle();
        return false;
    }
    saved();
    return true;
}

void DLXMainWindow::slotSave()
{
    runCommand([this] { save(false); });
}

void DLXMainWindow::slotSaveAs()
{
    runCommand([this] {
        if (save(true))
            showPrompt(tr("SaveSucess"), true, this);
    });
}

void DLXMainWindow::slotSaveModel() {}

void DLXMainWindow::showAboutUs() {}

void DLXMainWindow::showNewCharacter() {}

void DLXMainWindow::iconIsActived(QSystemTrayIcon::ActivationReason) {}

void DLXMainWindow::showMainMenu()
{
    m_menu->exec(mapToGlobal(QPoint(width() - 160, 32)));
}

void DLXMainWindow::onShowNavigateMenu()
{
    m_projectWindow->navigateMenu()->popup(mapToGlobal(QPoint(170, 32)));
}

void DLXMainWindow::showSettingDialog()
{
    try {
        DLXSettingDlg dialog(nullptr, project(), m_systemModel);
        dialog.initData();
        if (execDialog(dialog) == QDialog::Accepted && dialog.autoSaveChanged())
            startAutoSave();
    } catch (const XKQException &error) {
        XKQMessageBoxRequest request;
        request.icon = QMessageBox::Warning;
        request.title = tr("ZPJ");
        request.text = error.message();
        request.parent = this;
        showMessageBox(request);
    }
}

void DLXMainWindow::setBtnStatus(bool enabled)
{
    m_title->separator()->setVisible(enabled);
    for (DLXPushButton *button : {m_title->settingsButton(), m_title->closeProjectButton(),
                                  m_title->saveButton(), m_title->saveAsButton()}) {
        button->setVisible(enabled);
        button->setButtonEnabled(enabled);
    }
    for (QAction *action : {m_menu->closeAction(), m_menu->saveAction(), m_menu->saveModelAction(),
                            m_menu->settingAction()})
        action->setEnabled(enabled);
    update();
}

void DLXMainWindow::showOpenedProject()
{
    if (project()) {
        updateTitle();
        m_projectWindow->show();
        activateWindow();
        startAutoSave();
        setBtnStatus(true);
    } else {
        m_title->setTitle(QString());
        m_projectWindow->hide();
        setBtnStatus(false);
        stopAutoSave();
    }
}

void DLXMainWindow::updateTitle()
{
    const DLXProject *open = project();
    if (!open)
        return;
    const QString shown = open->filePath().isEmpty() ? open->name() : open->filePath();
    m_title->setTitle(QStringLiteral("[%1]").arg(shown));
}

void DLXMainWindow::registerNameHandler()
{
    const DLXProject *open = project();
    if (!open || !m_nameField.isEmpty())
        return;
    const TVQTable info = open->table(QStringLiteral("ProjectInfo"));
    if (info.isEmpty())
        return;
    m_nameField = info.tableSchema().fieldSchemaByName(QStringLiteral("Name"));
    if (!m_nameField.isEmpty())
        m_nameField.fieldEvents().afterUpdateField().add(&m_nameHandler, QLatin1String(""), true);
}

void DLXMainWindow::unregisterNameHandler()
{
    if (m_nameField.isEmpty())
        return;
    m_nameField.fieldEvents().afterUpdateField().remove(&m_nameHandler);
    m_nameField = TVQFieldSchema();
}

void DLXMainWindow::onProjectNameChanged(TVQField &field, bool)
{
    const TVQRecord record = field.record();
    if (record.table().tableName() == QLatin1String("ProjectInfo"))
        m_title->setTitle(record.asString(QStringLiteral("Name")));
}

void DLXMainWindow::stopAutoSave()
{
    delete m_autoSaveTimer;
    m_autoSaveTimer = nullptr;
}

// A new timer from the options; it runs only while "IsAutoSave" is set.
void DLXMainWindow::startAutoSave()
{
    stopAutoSave();
    m_autoSaveTimer = new QTimer(this);
    try {
        const TVQRecord option = optionRecord(m_systemModel);
        if (option.isEmpty() || !option.asBoolean(QStringLiteral("IsAutoSave")))
            return;
        connect(m_autoSaveTimer, &QTimer::timeout, this, &DLXMainWindow::slotTimeoutDone);
        m_autoSaveTimer->start(
            autoSaveInterval(option.asInteger(QStringLiteral("AutoSaveTimeSapce"))));
    } catch (const XKQException &error) {
        showPrompt(error.message(), true, this);
    }
}

// A tick while an edit is open is skipped: the next one saves the finished edit.
void DLXMainWindow::slotTimeoutDone()
{
    DLXProject *open = project();
    if (!open)
        return;
    const TVQModel model = open->model();
    if (model.isEmpty() || model.inOperation() || model.inTransaction())
        return;
    // The backup clears the model's modified flag; closing must still ask to save the edits.
    m_backupHoldsEdits = m_backupHoldsEdits || model.isModified();
    IDLXDataProxy::instance()->writeBackup(open);
}

void DLXMainWindow::slotSignUp()
{
    const QUrl page = DLXAccountSettings::fromConfiguration().registerPage;
    if (page.scheme() == QLatin1String("https") || page.scheme() == QLatin1String("http"))
        QDesktopServices::openUrl(page);
    else
        showPrompt(tr("No account service is configured."), true, this);
}

void DLXMainWindow::slotLogin()
{
    const DLXAccountSettings settings = DLXAccountSettings::fromConfiguration();
    if (!settings.isLoginConfigured()) {
        showPrompt(tr("No account service is configured."), true, this);
        return;
    }
    runStartupLogin(settings);
}

void DLXMainWindow::slotFeedback()
{
    QDesktopServices::openUrl(QUrl(QStringLiteral("https://forum.loftwise.example.org/")));
}

void DLXMainWindow::slotAbout()
{
    showAboutMessage(this);
}

QRect DLXMainWindow::backgroundSource() const
{
    const int W = width();
    const int H = height();
    const int w = m_background.width();
    const int h = m_background.height();
    if (w >= W && h >= H)
        return QRect((w - W) / 2, (h - H) / 2, W, H);
    if (double(W) / H >= double(w) / h) {
        const int height = int(double(w) / W * H);
        return QRect(0, (h - height) / 2, w, height);
    }
    const int width = int(double(h) / H * W);
    return QRect((w - width) / 2, 0, width, h);
}

void DLXMainWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), m_background, backgroundSource());
    painter.setPen(QPen(QColor(100, 100, 100, 255), 2));
    painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
}

void DLXMainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const bool minimised = windowState() == Qt::WindowMinimized;
        setFrameStyle(minimised ? QFrame::WinPanel : QFrame::NoFrame);
        if (minimised)
            m_projectWindow->slotOnMainWndMinimize();
        else
            show();
    }
    QFrame::changeEvent(event);
}
