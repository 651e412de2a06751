// The part of the main window that holds the open project: one page per project module created
// so far, the navigate menu filled from the system database, opening project files, switching,
// closing and saving projects, and the history of opened projects.
#pragma once

#include <QFileInfoList>
#include <QList>
#include <QMainWindow>
#include <QStringList>

#include <functional>

class DLXNavigateMenu;
class DLXProject;
class TVQTable;
class DLXProjectModuleBase;
class QStackedWidget;

class DLXProjectWindow : public QMainWindow
{
    Q_OBJECT
public:
    DLXProjectWindow(QWidget *parent, QWidget *statusBar);
    ~DLXProjectWindow() override;

    DLXNavigateMenu *navigateMenu() const { return m_navigateMenu; }
    DLXProject *project() const { return m_project; }
    QStackedWidget *pages() const { return m_pages; }

    // False, touching nothing, for a file that is no project file; errors of the data layer
    // propagate as XKQException. The opened project's files are checked, and the parts that
    // cannot be read are said; what can be read opens.
    bool openProjectFile(const QString &path);
    // Whether the file is a project file this program can open; "InvalidFile" is said when it
    // is not, and why when another program has its project open. Reads the file only.
    bool checkProjectFile(const QString &path);
    // Id 0 closes the project.
    bool openProjectById(quint64 id, const QString &name, int flag);
    // The current module's first steps once the project is on screen and no job's progress
    // window is left (the import prompt of an empty project is a modal question): the default
    // navigation, the last viewpoint of an opened project, the import prompt.
    void afterProjectShown(bool isNew);
    // Forwarded to the current module (the model browser's; other modules do nothing).
    void saveProjectThumbnail();
    void saveLastViewPoint();
    // Runs the module's model import when the project has no model file.
    void promptModelImport();
    void restoreLastViewPoint();
    void startDefaultNavigation();
    // Asks for the file on Save As and for a local project without one; a server project's
    // Save keeps it on its server. A failed save leaves the project as it was and says why; a
    // save of a project with damaged parts keeps them as they were and says which they are.
    bool saveProjectFile(bool saveAs);
    // Takes the project (null closes); the modules of the old one are deleted.
    void switchProject(DLXProject *project);
    void addRecentProject(const QString &path, quint64 id);
    void buildNavigateMenu();
    // Deletes the modules; the project stays.
    void removeModulePages();

    static QFileInfoList listProjectFiles(const QString &folder);
    // The first free "project<n>.ZPJ" among the files.
    static QString nextProjectFileName(const QFileInfoList &files);

    QMenu *createPopupMenu() override { return nullptr; }

public slots:
    void SetModuleActive(int previous, int next);
    void slotOnMainWndMinimize();

private:
    static void shareProject(DLXProject *project);
    DLXProjectModuleBase *moduleOfEntry(int registryIndex) const;
    // The module on the current page; null without a project.
    DLXProjectModuleBase *currentModule() const;
    bool readProjectFile(const QString &path, QString *comment, quint64 *projectId);
    bool importProjectFile(const QString &path, quint64 *projectId);
    QString proposedSaveName();
    // The warning that names the parts of the project that could not be read.
    static void showDamagedParts(const QStringList &parts);
    static QString partList(const QStringList &parts);
    TVQTable savePathTable();
    void rememberSaveFolder(const QString &path);

    DLXNavigateMenu *m_navigateMenu;
    QStackedWidget *m_pages;
    QWidget *m_statusBar;
    DLXProject *m_project = nullptr;
    QList<DLXProjectModuleBase *> m_modules;
    std::function<void(const QStringList &)> m_previousDamageListener;
};
