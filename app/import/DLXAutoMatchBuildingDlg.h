// Where the buildings of a model file go in the project: one row per building with its own
// first guess (a project building whose floors lie at the same elevations, else a new building),
// a floor page to compare one building with a chosen project building, and Upload, which creates
// the new buildings, ties the matched ones and drops the ignored ones from the file building map.
#pragma once

#include "DLXFileBuilding.h"

#include <QDialog>
#include <QList>
#include <QSet>

class DLXFileBuildingDetail;
class DLXProject;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QStandardItemModel;

class DLXAutoMatchBuildingDlg : public QDialog
{
    Q_OBJECT

public:
    DLXAutoMatchBuildingDlg(QWidget *parent, DLXProject *project, int elevationSystem,
                            DLXFileBuildingMap &fileBuildings, DLXFloorMap &floorMap,
                            const QString &text);

    const QList<DLXFileBuildingDetail *> &rows() const { return m_rows; }
    QStackedWidget *pages() const { return m_pages; }
    QScrollArea *buildingList() const { return m_buildingList; }
    QLabel *statusLabel() const { return m_status; }
    QPushButton *uploadButton() const { return m_upload; }
    QPushButton *confirmAndReturnButton() const { return m_confirmAndReturn; }
    QComboBox *projectBuildingCombo() const { return m_projectBuildingCombo; }
    QStandardItemModel *fileFloors() const { return m_fileFloors; }
    QStandardItemModel *projectFloors() const { return m_projectFloors; }
    int elevationSystem() const { return m_elevationSystem; }

public slots:
    void slotBuildElev();
    void slotStrucElev();
    void slotShowDetail(DLXFileBuildingDetail *pActive, int iType, quint64 llFileID,
                        quint64 llProjID);
    void slotProjBuildingChanged(int iIndex);
    void slotConfirmAndReturn();
    void slotReturn();
    void slotUpload();
    void checkReadiness();

private:
    QWidget *elevationPage();
    QWidget *buildingPage();
    QWidget *floorPage();
    // The names of the new buildings of every row but `besides`.
    QSet<QString> newBuildingNames(const DLXFileBuildingDetail *besides) const;
    void prepareFloors();
    void chooseElevationSystem(int system);

    DLXProject *m_project;
    int m_elevationSystem;
    DLXFileBuildingMap &m_fileBuildings;
    DLXFloorMap &m_floorMap;
    DLXProjectBuildingMap m_projectBuildings;
    QList<DLXFileBuildingDetail *> m_rows;
    int m_pageType = -1;
    DLXFileBuildingDetail *m_pageRow = nullptr;
    DLXFloorMap m_pageFloors;

    QLabel *m_text;
    QStackedWidget *m_pages;
    QScrollArea *m_buildingList;
    QLabel *m_status;
    QPushButton *m_confirmAndReturn;
    QPushButton *m_upload;
    QComboBox *m_projectBuildingCombo;
    QStandardItemModel *m_fileFloors;
    QStandardItemModel *m_projectFloors;
};
