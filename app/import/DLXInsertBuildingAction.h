// Inserts a building, after the new-floor reminder: a new building brings its first floor and
// base floor.
#pragma once

#include "TVQInsertAction.h"

class DLXInsertBuildingAction : public TVQInsertAction
{
    Q_OBJECT
public:
    using TVQInsertAction::TVQInsertAction;

public slots:
    void executeTarget() override;
};
