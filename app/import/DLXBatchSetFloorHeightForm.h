// Asks one floor height for the floors or buildings selected in the floor grid.
#pragma once

#include <QDialog>

class QLineEdit;

class DLXBatchSetFloorHeightForm : public QDialog
{
    Q_OBJECT
public:
    DLXBatchSetFloorHeightForm();

    QLineEdit *heightEdit() const { return m_height; }
    // The text in single precision, as the floor grid keeps heights.
    double floorHeight() const;
    // A finite number, not below 0.
    bool validate() const;

public slots:
    void doOk();
    void doCancel();

private:
    QLineEdit *m_height;
};
