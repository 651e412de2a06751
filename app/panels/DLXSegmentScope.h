// The floors and specialty codes that a list of segments covers: each segment's floors of its
// building whose elevation (building or structure elevation, by the specialty's elevation
// system) lies in the segment's range, and the segment's specialty code.
#pragma once

#include <QtGlobal>

#include <vector>

class DLXProject;

struct DLXSegmentScope
{
    std::vector<quint64> floorIds;
    std::vector<quint64> specialtyCodes;
};

// A missing segment or specialty record, an unknown elevation system or position type adds
// nothing. Elevations go into the floor filter in a form that reads back to the same number.
DLXSegmentScope segmentScope(const DLXProject &project, const std::vector<quint64> &segmentIds);
