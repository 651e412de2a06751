// The program's only top-level window: frameless, with its own title bar and main menu, the start
// page while no project is open and the project window with the status bar while one is. It
// carries out the user's project commands (create, open, import, save, save as, close), runs the
// project manager and the settings dialog, and auto-saves a backup of the open project.
#pragma once

#include "TVQFieldSchema.h"
#include "TVQModel.h"
#include "TVQRecordEventHandlers.h"

#include <QFrame>

#include <QPixmap>
#include <QRect>
#include <QSystemTrayIcon>
#include <functional>

class DLXEdgeResize;
class DLXHelloWnd;
class DLXMainMenu;
class DLXProject;
class DLXProjectWindow;
class DLXStatusBar;
class DLXTitleWidget;
class QTimer;

class DLXMainWindow : public QFrame
{
    Q_OBJECT

public:
    explicit DLXMainWindow(QWidget *parent = nullptr);
    ~DLXMainWindow() override;

    // The window while it lives, else null.
    static DLXMainWindow *instance();

    DLXTitleWidget *titleWidget() const { return m_title; }
    DLXMainMenu *mainMenu() const { return m_menu; }
    DLXHelloWnd *startPage() const { return m_startPage; }
    DLXProjectWindow *projectWindow() const { return m_projectWindow; }
    DLXStatusBar *statusBar() const { return m_statusBar; }
    DLXEdgeResize *edgeResize() const { return m_edgeResize; }
    DLXProject *project() const;
    QTimer *autoSaveTimer() const { return m_autoSaveTimer; }
    bool isUnsavedNewProject() const { return m_unsavedNewProject; }

    // The auto-save interval of the options in milliseconds, kept to 1-360 minutes.
    static int autoSaveInterval(int minutes);

public slots:
    void showWidget();
    void showMax();
    // Asks to save an open project first; false when the user keeps it open.
    bool closeWindow();
    void createProject();
    void openProject(const QString &path);
    // A recent project's tile: a project file, or in a remote installation the server's project
    // of the id, which opens from the server whether or not it was ever saved to a file.
    void openRecentProject(quint64 id, const QString &path);
    void slotNew();
    void ImportProjects();
    void slotSave();
    void slotSaveAs();
    void slotClose();
    void slotSaveModel();
    void showAboutUs();
    void showNewCharacter();
    void iconIsActived(QSystemTrayIcon::ActivationReason reason);
    void showMainMenu();
    void showSettingDialog();
    void slotTimeoutDone();
    void setBtnStatus(bool enabled);
    void onShowNavigateMenu();
    void slotSignUp();
    void slotLogin();
    void slotFeedback();
    void slotAbout();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void runCommand(const std::function<void()> &command, const QString &outOfMemory = QString());
    void createNamedProject();
    void openProjectFile(const QString &path);
    void runProjectManager();
    void showStartPage();
    bool askToSaveBeforeClosing();
    void discardProjectEdits();
    void closeOpenProject();
    bool confirmReplacingProject();
    void showOpenedProject();
    void showProjectPages();
    void updateTitle();
    void startAutoSave();
    void stopAutoSave();
    // The project window's save; the window follows its result.
    bool save(bool saveAs);
    void saved();
    // The title follows a rename of the open project in its project information.
    void registerNameHandler();
    void unregisterNameHandler();
    void onProjectNameChanged(TVQField &field, bool isExprUpdate);
    bool openExistingProject(quint64 id, const QString &name, bool isNew);
    void deleteDiscardedProject();
    QRect backgroundSource() const;
    void capToBackground(bool capped);
    void updateEdgeResize();

    DLXTitleWidget *m_title;
    DLXMainMenu *m_menu;
    DLXEdgeResize *m_edgeResize = nullptr;
    DLXHelloWnd *m_startPage;
    DLXStatusBar *m_statusBar;
    DLXProjectWindow *m_projectWindow;
    TVQModel m_systemModel;
    QPixmap m_background;
    QRect m_normalGeometry;
    bool m_maximised = false;
    QTimer *m_autoSaveTimer = nullptr;
    bool m_unsavedNewProject = true;
    // The project made by this run and never saved to a file: discarding it forgets it.
    quint64 m_createdProjectId = 0;
    // The discarded project made by this run, deleted once it is closed; 0 when none.
    quint64 m_discardedProjectId = 0;
    // Edits that only an auto-saved backup holds.
    bool m_backupHoldsEdits = false;
    TVQAfterUpdateFieldEventHandler<DLXMainWindow> m_nameHandler{
        this, &DLXMainWindow::onProjectNameChanged};
    // The field the name handler is registered on; empty while it is not.
    TVQFieldSchema m_nameField;
};
