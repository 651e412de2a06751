// The dialog in which the user picks the project to open, creates one, deletes projects and,
// with the local data proxy, exports or imports a whole project as one file. The data proxy's
// project list is shown in a record grid laid out by "ProjectList.TVF". The tool bar's grid delete
// action refuses the open project and deletes the other selected rows; a record-event sink on the
// list passes every deletion on to the data proxy.
// Projects are identified by their project id.
#pragma once

#include "TVQModel.h"
#include "TVQRecordEventHandlers.h"
#include "TVQTable.h"

#include <QDialog>

class QAction;
class QCheckBox;
class TVQGridDataSource;
class TVQGridDeleteAction;
class TVQGridDataSourceModel;
class TVQTableView;

class DLXProjectManagerFrm : public QDialog
{
    Q_OBJECT

public:
    DLXProjectManagerFrm();
    ~DLXProjectManagerFrm() override;

    // The project open in the main window, which cannot be deleted or replaced; 0 for none.
    void setCurrentProjectId(quint64 id) { m_currentProjectId = id; }
    // Valid after an accepted exec.
    quint64 selectedProjectId() const { return m_selectedProjectId; }
    // Set when the accepted project was created in this dialog, with the typed name.
    bool createdProject() const { return m_created; }
    QString createdProjectName() const { return m_createdName; }
    QCheckBox *showWhenStartBox() const { return m_showWhenStart; }
    TVQTableView *table() const { return m_view; }
    TVQGridDataSource *grid() const;
    QAction *importAction() const { return m_import; }
    QAction *exportAction() const { return m_export; }
    TVQGridDeleteAction *deleteAction() const { return m_delete; }

public slots:
    void addProject();
    // Deletes the selected rows' projects without asking; the open project stays, with a word.
    void delProject();
    void openProject();
    void importProject();
    void exportProject();
    void close();
    void min();
    void doClose();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadProjectList();
    void refuseTheOpenProject(const TVQRecord &record, bool &canDelete) const;
    // Once a delete: the open project's row stays while the other selected rows go.
    void refuseTheOpenProjectOnce(const TVQRecord &record, bool &canDelete);
    void deleteFromDataProxy(TVQRecord &record);
    // The project of the current row; 0 when no row is current.
    quint64 currentProjectId() const;
    QString currentProjectName() const;

    TVQModel m_projectList;
    TVQTable m_projects;
    TVQAfterDeleteRecordEventHandler<DLXProjectManagerFrm> m_afterDelete{
        this, &DLXProjectManagerFrm::deleteFromDataProxy};
    TVQGridDataSourceModel *m_gridModel;
    TVQTableView *m_view;
    QCheckBox *m_showWhenStart;
    QAction *m_import = nullptr;
    QAction *m_export = nullptr;
    TVQGridDeleteAction *m_delete;
    bool m_toldOpenProjectStays = false;
    quint64 m_selectedProjectId = 0;
    quint64 m_currentProjectId = 0;
    bool m_created = false;
    QString m_createdName;
};
