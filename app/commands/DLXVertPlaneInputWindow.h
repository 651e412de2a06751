// Asks for the angle of a new vertical clip plane, from -360 to 360 degrees.
#pragma once

#include "DLXPlaneParamInputWindow.h"

class DLXVertPlaneInputWindow : public DLXPlaneParamInputWindow
{
    Q_OBJECT
public:
    explicit DLXVertPlaneInputWindow(QWidget *parent = nullptr);

public slots:
    void ResponseDoOK() override;
};
