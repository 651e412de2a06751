// One row of the automatic building matching dialog: a building of the model file that is
// ignored, made a new project building under a name no project building uses, or matched to a
// project building whose floors lie at the same elevations. The row starts on the dialog's first
// guess for it, or, alone, on its own.
#pragma once

#include "DLXBuildingMatching.h"

#include <QWidget>

#include <functional>
#include <map>

class DLXProject;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class DLXFileBuildingDetail : public QWidget
{
    Q_OBJECT

public:
    enum MatchType { NotReady = -1, Ignore = 0, New = 1, Match = 2 };

    // Without guesses the row guesses for its building alone.
    DLXFileBuildingDetail(DLXProject *project, int elevationSystem, DLXFileBuilding *building,
                          const DLXProjectBuildingMap *projectBuildings, QWidget *parent = nullptr,
                          const DLXBuildingGuesses *guesses = nullptr);

    int matchType() const;
    // 0 for Ignore and New.
    quint64 projectBuildingId() const;
    quint64 fileBuildingId() const { return m_building->fileBuildingId; }
    DLXFileBuilding *fileBuilding() const { return m_building; }
    void copyFloorMatches(DLXFloorMap &floorMap) const;
    bool matchFloors(quint64 projectBuildingId, DLXFloorMap &floorMap) const;

    // The names the other rows give their new buildings, which a new building here must not take
    // either; without them only the project's names count.
    void setOtherNewNames(std::function<QSet<QString>()> otherNewNames);

    QComboBox *typeCombo() const { return m_type; }
    QLineEdit *nameEdit() const { return m_name; }
    QLabel *statusLabel() const { return m_status; }

signals:
    void sigShowDetailClicked(DLXFileBuildingDetail *pThis, int iType, quint64 llFileID,
                              quint64 llProjID);
    void sigNeedCheckReady();

public slots:
    void slotTypeChanged(int iIndex);
    void slotBuildingNameChanged(const QString &szName);
    void slotShowDetail();
    void slotMatchedByDetail(int type, quint64 llMatchID,
                             const std::map<quint64, quint64> &mapFloor);

private:
    void autoMatch(const DLXBuildingGuesses *guesses);
    void proposeFreeName();
    bool checkBuildingName(const QString &name);
    void updateMatchLabel();

    DLXProject *m_project;
    int m_elevationSystem;
    DLXFileBuilding *m_building;
    const DLXProjectBuildingMap *m_projectBuildings;
    QLineEdit *m_name;
    QComboBox *m_type;
    QLabel *m_status;
    QPushButton *m_showDetail;
    bool m_ready = false;
    // The type the row last took: only a row turned New from a match is offered a free name.
    int m_typeIndex = Ignore;
    DLXFloorMap m_floorPairs;
    std::function<QSet<QString>()> m_otherNewNames;
};
