// Deletes the selected floors of the floor grid; a floor that other records still refer to stays
// with a warning.
#pragma once

#include "DLXStructureDeleteAction.h"

class DLXDeleteFloorAction : public DLXStructureDeleteAction
{
    Q_OBJECT
public:
    DLXDeleteFloorAction(const QString &text, QObject *parent);

protected:
    QString referencedWarning() const override;
};
