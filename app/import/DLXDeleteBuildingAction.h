// Deletes the selected buildings with their floors; a building that other records still refer to
// (a model file placed in it) stays with a warning.
#pragma once

#include "DLXStructureDeleteAction.h"

class DLXDeleteBuildingAction : public DLXStructureDeleteAction
{
    Q_OBJECT
public:
    DLXDeleteBuildingAction(const QString &text, QObject *parent);

protected:
    QString referencedWarning() const override;
};
