// The model workspace of an open project: the 3D view with its viewer manager, the model tree,
// property, information, viewpoint and accessory docks, and the tool bars that import a model
// file into the project, delete one and export the checked model as a package. A model file's
// update and revisions open from its row in the model tree.
#pragma once

#include "DLXPackageRowWriter.h"
#include "DLXProjectModuleBase.h"
#include "DLXViewPointManageWindow.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class DLX3DSliceController;
class DLXEdoAccessWidget;
class DLXEdoInfoWnd;
struct DLXPackageSelection;
class DLXEdoPropertyPanel;
class DLXModelLoaderWindow;
class DLXMenuIconStyle;
class DLXModelTree;
class DLXModelViewerUI;
class DLXViewerCommonToolBar;
class DLXViewerManager;
class QAction;
class QDockWidget;
class QMenu;
class QToolButton;

class DLXModelBrowserModule : public DLXProjectModuleBase
{
    Q_OBJECT
public:
    explicit DLXModelBrowserModule(QWidget *parent);
    // Takes the view back from the full-screen window first: it dies with the module.
    ~DLXModelBrowserModule() override;

    void handleCommand(int commandId, std::vector<quint64> *params) override;
    void tidyDocks() override;

    // The in-view tool bar starts rotating, the navigation a project opens with.
    void startDefaultNavigation() override;
    // The camera at a save as the project's last viewpoint, shown again when it is opened.
    void saveLastViewPoint() override;
    void restoreLastViewPoint() override;
    // Writes the 300 x 190 picture of the model under the projects' history pictures.
    void saveProjectThumbnail() override;
    // With no model file in the project, asks for one to import.
    void promptModelImport() override;
    // The project's model file groups in record order; the first is named after the project.
    void modelFileGroups(QList<quint64> &ids, QStringList &names) const;
    // The package of what the containment tree or the component tree has checked.
    void exportByContainment(const QString &targetPath);
    void exportByComponent(const QString &targetPath);
    // Rows of an open package database from the project's records (ids without a record are
    // skipped); each answers whether every row went in and stops at the first failed insert.
    bool writeFiles(QSqlDatabase &db, const QSet<quint64> &chunks, const QString &projectName);
    bool writeFloorGroups(QSqlDatabase &db, const QSet<quint64> &buildings);
    bool writeFloors(QSqlDatabase &db, const QSet<quint64> &floors);
    bool writeTrades(QSqlDatabase &db, const QSet<quint64> &specialties);
    bool writeElementTypes(QSqlDatabase &db, const QSet<quint64> &elementTypes);
    bool writeFileFloorTrades(QSqlDatabase &db, const DLXChunkFloorSpecialties &triples);
    bool writeElements(QSqlDatabase &db, const QSet<quint64> &elements);

    DLXModelViewerUI *view() const { return m_view; }
    DLXViewerManager *viewerManager() const { return m_manager; }
    DLXModelTree *modelTree() const { return m_modelTree; }
    DLXEdoPropertyPanel *propertyPanel() const { return m_propertyPanel; }
    QWidget *fullScreenWindow() const { return m_fullScreenWindow; }
    DLXModelLoaderWindow *loaderWindow() const { return m_loaderWindow; }
    QToolButton *importButton() const { return m_importButton; }
    QToolButton *deleteButton() const { return m_deleteButton; }
    QToolButton *exportButton() const { return m_exportButton; }
    // A panel dock by its title in the source language (its object name).
    QDockWidget *dock(const QString &title) const;

public slots:
    // Floors reach the view through the model tree's checks: neither the floor filter nor the
    // viewpoint window's loader kind changes anything here.
    void slotChooseFloorFilter() {}
    void slotExportIkat();
    void slotLoaderTypeChanged(VPLoaderType kind) { Q_UNUSED(kind) }
    void slotAddModelFile();
    void slotDeleteFile();
    void slotUpdateModelFile(quint64 modelFileId);
    void slotShowRevisions(quint64 modelFileId);

protected:
    void onProjectSet() override;
    void onActivating(QWidget *statusBar) override;
    void onDeactivating() override;

private:
    void exportPackage(DLXPackageSelection selection, const QString &targetPath);
    // None when no factory made the window.
    DLXViewPointManageWindow *viewPointWindow() const;
    void buildToolBars();
    // The bars shown only while a command asks for them.
    QList<QWidget *> commandToolBars() const
    {
        return {m_buildingEditToolBar, m_captureFlagToolBar};
    }
    // The advanced-features bar's "Define Slice" and "Manage Slice" run the slice functions.
    void wireSliceFunctions();
    QToolButton *makeButton(const QString &icon, const QString &text);
    QDockWidget *addPanelDock(const char *name, QWidget *content, Qt::DockWidgetArea area,
                              const QString &menuText, const QString &menuIcon, bool shown);
    void setFullScreen(bool on);

    DLXModelViewerUI *m_view = nullptr;
    DLXViewerManager *m_manager = nullptr;
    DLXModelTree *m_modelTree = nullptr;
    DLXEdoPropertyPanel *m_propertyPanel = nullptr;
    DLXEdoInfoWnd *m_infoWindow = nullptr;
    DLXEdoAccessWidget *m_accessoryPanel = nullptr;
    DLX3DSliceController *m_slices = nullptr;
    QWidget *m_viewToolBar = nullptr;
    QWidget *m_viewPointWindow = nullptr;
    DLXViewerCommonToolBar *m_inViewToolBar = nullptr; // held by the view
    QWidget *m_axisToolBar = nullptr;
    QWidget *m_buildingEditToolBar = nullptr;
    QWidget *m_advancedToolBar = nullptr;
    QWidget *m_captureFlagToolBar = nullptr;
    DLXModelLoaderWindow *m_loaderWindow = nullptr;
    std::unique_ptr<DLXMenuIconStyle> m_menuStyle;
    QMenu *m_panelMenu = nullptr;
    QToolButton *m_importButton = nullptr;
    QToolButton *m_deleteButton = nullptr;
    QToolButton *m_exportButton = nullptr;
    QMainWindow *m_viewWindow = nullptr;
    QMainWindow *m_fullScreenWindow = nullptr; // no parent: a window of its own
    QList<QDockWidget *> m_panelDocks;
};

// Registers the module's factory under the code "ModelBrowser" with its navigator icon: the
// program's module factories, which the application context registers.
void registerModelBrowserModuleFactory();
// Registers the module's factory and its components as UI kinds: the loader window 1, the
// buildings and floors tree 2, the specialty tree 3, the model tree 19.
void registerModelBrowserModule();
