// The rules that keep a building's floors consistent: codes and names by position ("L002" and up
// above the first floor, "B01" and down below it), bottom elevations derived from the first
// floor's and the floor heights, the naming of an inserted floor, the automatic creation of a
// floor set and the setting of many heights at once.
//
// Every field the rules write raises the Floor field events, which call the rules again. A rule
// writes only values that change, and while one runs the events its own writes raise are left to
// it: it covers the whole chain itself, so one edit costs one pass over the building however
// many floors it has.
#pragma once

#include "TVQRecord.h"

#include <QVector>

class DLXProject;
class TVQField;
class TVQRecordList;
struct FloorAutoCreateSettings;

class DLXFloorRules
{
public:
    explicit DLXFloorRules(DLXProject *project = nullptr);
    void setProject(DLXProject *project) { m_project = project; }

    TVQRecord firstFloorOf(quint64 buildingId) const;
    TVQRecord baseFloorOf(quint64 buildingId) const;
    // The floor directly above (the next smaller OrderNo in its building); null at the top.
    TVQRecord floorAbove(const TVQRecord &floor) const;
    // A building without a first floor counts all its floors as above ground.
    bool isAtOrAboveFirstFloor(const TVQRecord &floor) const;
    // The floor's building's floors, top first (by OrderNo; equal ones keep table order).
    QVector<TVQRecord> floorsOf(quint64 buildingId) const;

    // Derives the elevation field on the floors above (upward) or below the given floor.
    void recomputeElevations(const TVQRecord &floor, const QString &field, bool upward);
    // From the first floor of the given floor's building, on its side of the first floor.
    void refreshElevationsFromFirstFloor(const TVQRecord &current);
    void renumberFloorCodes(quint64 buildingId);

    // A floor inserted by hand: named by its neighbours, then the building renumbered.
    void nameInsertedFloor(const TVQRecord &floor, const TVQRecord &current);
    void floorDeleted(const TVQRecord &floor, const TVQRecord &current);
    // Code, BuildingElevation, StructureElevation and Height; other fields change nothing.
    void floorFieldChanged(const TVQField &field);

    // Replaces the building's ordinary floors by the set the settings describe, keeps (or
    // makes) its first and base floor, then derives every elevation from the first floor's.
    void createFloors(const TVQRecord &building, const FloorAutoCreateSettings &settings);
    // A Building record sets the height of all its floors, a Floor record its own.
    void setFloorHeights(const TVQRecordList &records, double height);

private:
    class Applying;

    TVQRecord fixedFloorOf(quint64 buildingId, int floorType) const;
    void writeCodeAndName(const TVQRecord &floor, const QString &code, const QString &name);
    void appendFloor(const TVQRecord &floor);

    DLXProject *m_project;
    int m_applying = 0;
};
