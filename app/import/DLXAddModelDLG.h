// Where each building of a model file goes, decided row by row: ignored, matched to a project
// building floor by floor (by elevation), or created as a new building with its floors. Confirm
// settles the current row (again confirming replaces it); Upload creates the new buildings and
// hands the decisions back through the file building map and the floor map, which nothing
// before Upload writes.
#pragma once

#include "DLXFileBuilding.h"

#include <QDialog>

class DLXProject;
class QComboBox;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;
class QStandardItemModel;
class QTableView;

class DLXAddModelDLG : public QDialog
{
    Q_OBJECT

public:
    // Stored action codes of a row; the action combo lists Ignore, Match, New.
    enum Action { Ignore = 0, New = 1, Match = 2 };
    enum Role {
        FileBuildingIdRole = Qt::UserRole + 1,
        ActionRole = Qt::UserRole + 2,
        MatchedBuildingRole = Qt::UserRole + 3,
        ConfirmedRole = Qt::UserRole + 4,
    };

    DLXAddModelDLG(QWidget *parent, DLXProject *project, DLXFileBuildingMap &fileBuildings,
                   DLXFloorMap &floorMap, const QString &filePath, bool allowNew);

    QListView *buildingList() const { return m_buildingList; }
    QStandardItemModel *buildings() const { return m_buildings; }
    QStandardItemModel *fileFloors() const { return m_fileFloors; }
    QStandardItemModel *projectFloors() const { return m_projectFloors; }
    QComboBox *actionCombo() const { return m_action; }
    QComboBox *projectBuildingCombo() const { return m_projectBuilding; }
    QTableView *projectFloorTable() const { return m_projectFloorTable; }
    QComboBox *elevationCombo() const { return m_elevation; }
    QLineEdit *statusLine() const { return m_status; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *uploadButton() const { return m_upload; }

public slots:
    void slotFileBuildingChanged(const QModelIndex &index);
    void slotProjBuildingChanged(int index);
    void slotActionTypeChanged(int index);
    void slotElevationSystemChanged(int index);
    void slotConfirm();
    void slotOK();

private:
    void initUi();
    bool checkFloorsMatch();
    void updateUploadState();
    int nextBuildingOrderNo() const;

    DLXProject *m_project;
    DLXFileBuildingMap &m_fileBuildings;
    DLXFloorMap &m_floorMap;
    bool m_allowNew;
    int m_elevationSystem = ArchitecturalElevation;
    // The floor pairs of the rows last confirmed with Match, by file building; they go into
    // the floor map on Upload only.
    QMap<quint64, DLXFloorMap> m_confirmedPairs;
    QStandardItemModel *m_buildings;
    QStandardItemModel *m_fileFloors;
    QStandardItemModel *m_projectFloors;
    QLineEdit *m_path;
    QComboBox *m_elevation;
    QListView *m_buildingList;
    QComboBox *m_action;
    QComboBox *m_projectBuilding;
    QTableView *m_projectFloorTable;
    QLineEdit *m_status;
    QPushButton *m_confirm;
    QPushButton *m_upload;
};
