// A model file's buildings and floors in memory, as the model import reads them from a package
// and the matching dialogs show them; and the snapshot of the project's buildings they are
// matched against.
#pragma once

#include <QList>
#include <QMap>
#include <QString>

struct DLXFileFloor
{
    quint64 id = 0; // the floor's id in the package
    QString name;
    int floorIndex = 0;
    double structuralElevation = 0.0;
    double architecturalElevation = 0.0;
    double height = 0.0;
    // The package marks the floor as the first floor above ground.
    bool isFirst = false;
    // Written by assignFloorCodes.
    QString code;
};

struct DLXFileBuilding
{
    QString name;
    // The project building it was matched to or created as; 0 until then.
    quint64 projectBuildingId = 0;
    quint64 fileBuildingId = 0; // the floor group's id in the package
    QList<DLXFileFloor> floors;
    int groundFloorCount = 0;
    int undergroundFloorCount = 0;
};

// By fileBuildingId, ascending: the order in which the dialogs show and process them.
using DLXFileBuildingMap = QMap<quint64, DLXFileBuilding>;
// File floor id -> the project floor it became.
using DLXFloorMap = QMap<quint64, quint64>;

struct DLXProjectFloor
{
    QString name;
    quint64 id = 0;
    double architecturalElevation = 0.0;
    double structuralElevation = 0.0;
};

struct DLXProjectBuilding
{
    QString name;
    QList<DLXProjectFloor> floors;
};

// Which elevation of a floor counts.
enum DLXElevationSystem { ArchitecturalElevation = 1, StructuralElevation = 2 };

// By the Building record's id, in table order of the ids.
using DLXProjectBuildingMap = QMap<quint64, DLXProjectBuilding>;
