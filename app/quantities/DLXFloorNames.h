// "Building-Floor" names of the open project's floors, read once per floor: the Name of the
// floor's building, "-" and the floor's Name. Without a project every name is empty.
#pragma once

#include "TVQTable.h"

#include <QHash>
#include <QString>

class DLXProject;

class DLXFloorNames
{
public:
    explicit DLXFloorNames(const DLXProject *project);

    // Empty when the floor has no record; a missing building leaves its part empty.
    QString ofFloor(quint64 floorId);
    // The name of the EDO's floor; empty when the EDO, its floor or its floor's building has
    // no record.
    QString ofEdoWithBuilding(quint64 edoId);

private:
    struct Floor
    {
        QString name;
        bool hasBuilding = false;
    };
    const Floor &floor(quint64 floorId);

    TVQTable m_edos;
    TVQTable m_floors;
    TVQTable m_buildings;
    QHash<quint64, Floor> m_byFloor;
    QHash<quint64, QString> m_byEdo;
};
