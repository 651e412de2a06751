// What a building or a system added by hand gets: a building the next free letter code with its
// name and its two fixed floors, a system a numbered name.
#pragma once

class DLXProject;
class QString;
class TVQRecord;

// The letter after the highest one-letter code among the other buildings ("A" when none has
// one); after "Z" the first free of "Z1", "Z2", ...
QString nextBuildingCode(DLXProject &project, const TVQRecord &building);
// Code and name, then the first floor ("L001") and the base floor ("B00").
void completeNewBuilding(DLXProject &project, const TVQRecord &building);
// "System" followed by the number of systems with the same parent in the same specialty.
void nameNewSystem(DLXProject &project, const TVQRecord &system);
