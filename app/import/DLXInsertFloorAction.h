// Inserts a floor into the current building of the floor grid: refused with a prompt once a
// model is placed in the building, and preceded by the new-floor reminder.
#pragma once

#include "TVQInsertAction.h"

class DLXInsertFloorAction : public TVQInsertAction
{
    Q_OBJECT
public:
    using TVQInsertAction::TVQInsertAction;

public slots:
    void executeTarget() override;
};
