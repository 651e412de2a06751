// Asks for the height of a new horizontal clip plane, within the model's height range.
#pragma once

#include "DLXPlaneParamInputWindow.h"

class DLXHoriPlaneInputForm : public DLXPlaneParamInputWindow
{
    Q_OBJECT
public:
    explicit DLXHoriPlaneInputForm(QWidget *parent = nullptr);

    // Heights in model units (millimetres); without a model only the adjustment is offered.
    // Runs the dialog; true when accepted.
    bool setHeightRange(double lowest, double highest, bool modelLoaded);

public slots:
    void ResponseDoOK() override;

private:
    double m_lowest = 0.0;  // metres
    double m_highest = 0.0; // metres
};
