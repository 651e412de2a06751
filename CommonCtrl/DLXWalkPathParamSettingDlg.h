// Asks for the name, building and floor of a new walk path; offers only the floors given (those
// loaded in the view), grouped by building.
#pragma once

#include <QDialog>

#include <map>
#include <vector>

class DLXProject;
class QComboBox;
class QLineEdit;

class DLXWalkPathParamSettingDlg : public QDialog
{
    Q_OBJECT
public:
    DLXWalkPathParamSettingDlg(QWidget *parent, DLXProject *project,
                               const std::vector<quint64> &floorIds);

    QString pathName() const;
    quint64 floorId() const;
    QComboBox *buildingBox() const { return m_buildings; }
    QComboBox *floorBox() const { return m_floors; }
    QLineEdit *nameEdit() const { return m_name; }

public slots:
    void slotBuildingChanged(int index);

private:
    QComboBox *m_buildings;
    QComboBox *m_floors;
    QLineEdit *m_name;
    DLXProject *m_project;
    std::map<quint64, std::vector<quint64>> m_buildingFloors;
};
