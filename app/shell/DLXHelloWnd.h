// The start page shown while no project is open: "New project" and "Open project", the tiles of
// the recently opened projects, the help column and the logo.
#pragma once

#include <QFont>
#include <QWidget>

class DLXHistoryView;
class DLXMainWindow;
class DLXRecentFileDelegate;
class DLXRecentFileModel;
class QHBoxLayout;
class QPushButton;

class DLXHelloWnd : public QWidget
{
    Q_OBJECT

public:
    explicit DLXHelloWnd(DLXMainWindow *mainWindow);

    // Rebuilds the tiles from the project list.
    void refreshHistory();

    DLXHistoryView *historyView() const { return m_historyView; }
    DLXRecentFileModel *recentModel() const { return m_recentModel; }
    DLXRecentFileDelegate *recentDelegate() const { return m_recentDelegate; }
    QPushButton *newProjectButton() const { return m_newProject; }
    QPushButton *openProjectButton() const { return m_openProject; }

public slots:
    void slotOpenHistory();
    void OpenCorvaneWebsite();
    void OpenQuintarHelp();
    void ToCloud();
    void AboutDLXExplore();
    void TecSupport();

private:
    QWidget *buildCommandPanel();
    QLayout *buildHelpColumn();
    void buildHistory();

    DLXMainWindow *m_mainWindow;
    QFont m_font;
    QPushButton *m_newProject = nullptr;
    QPushButton *m_openProject = nullptr;
    DLXHistoryView *m_historyView = nullptr;
    DLXRecentFileModel *m_recentModel = nullptr;
    DLXRecentFileDelegate *m_recentDelegate = nullptr;
    QHBoxLayout *m_historyRow = nullptr;
};
