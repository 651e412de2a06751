// Asks the numbers from which a building's floor set is created: the first floor's height and
// elevations, and the height and number range of the floors above and below ground.
#pragma once

#include "FloorAutoCreateSettings.h"

#include <QDialog>

class QLineEdit;
class QSpinBox;

class DLXFloorAutoCreateSettingForm : public QDialog
{
    Q_OBJECT
public:
    DLXFloorAutoCreateSettingForm(int groundFloorCount, int undergroundFloorCount);

    // Valid once the dialog was accepted.
    FloorAutoCreateSettings settings() const { return m_settings; }

    QLineEdit *firstFloorHeight() const { return m_firstFloorHeight; }
    QLineEdit *firstBuildingHeight() const { return m_firstBuildingHeight; }
    QLineEdit *firstFloorStructureHeight() const { return m_firstFloorStructureHeight; }
    QLineEdit *overGroundHeight() const { return m_overGroundHeight; }
    QSpinBox *overGroundStart() const { return m_overGroundStart; }
    QSpinBox *overGroundEnd() const { return m_overGroundEnd; }
    QLineEdit *underGroundHeight() const { return m_underGroundHeight; }
    QSpinBox *underGroundStart() const { return m_underGroundStart; }
    QSpinBox *underGroundEnd() const { return m_underGroundEnd; }

public slots:
    void doOk();
    void doCancel();

private:
    void applyDefaults();
    // The key of the first problem's message; empty when the input is good.
    QString validate() const;
    void storeSettings();

    int m_groundFloorCount;
    int m_undergroundFloorCount;
    QLineEdit *m_firstFloorHeight;
    QLineEdit *m_firstBuildingHeight;
    QLineEdit *m_firstFloorStructureHeight;
    QLineEdit *m_overGroundHeight;
    QSpinBox *m_overGroundStart;
    QSpinBox *m_overGroundEnd;
    QLineEdit *m_underGroundHeight;
    QSpinBox *m_underGroundStart;
    QSpinBox *m_underGroundEnd;
    FloorAutoCreateSettings m_settings;
};
