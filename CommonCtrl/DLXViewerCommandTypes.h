// The command types of the command-state id: a command or tool bar announces on it that the
// command of a type starts (state 1) or ends (state 0).
#pragma once

#include <QtGlobal>

#include <vector>

namespace viewercmd {

constexpr int CommandState = 2306;
// Starts the named command in the 3D view: [address of its zero-terminated wchar_t name].
constexpr int StartCommand = 331;

enum Type : int {
    Pan = 18,
    Rotate = 19,
    Walk = 20,
    LeaveFullScreen = 22,
    CreatePolyline = 49,
    CreateRectangle = 50,
    CreateLabel = 51,
    DeleteRedLines = 52,
    TransformBuilding = 80,
    TransformBuildingReset = 81,
    CreateHoriPlane = 97,
    CreateVertPlane = 98,
    DeletePlane = 99,
    EditPlane = 100,
    MeasureDistance = 112,
    Measure1ToNDistance = 113,
    MeasurePolyDistance = 114,
    MeasureSumDistance = 115,
    MeasureAngle = 116,
    MeasureArea = 117,
    MeasureDelete = 118,
    Define3DSlice = 129,
};

struct CommandStateChange
{
    bool valid = false;
    int type = 0;
    quint64 state = 0;
};

// The [type, state] of a command-state command; not valid for another id or fewer than two
// parameters. The type counts by its low 32 bits.
inline CommandStateChange commandStateChange(int commandId, const std::vector<quint64> *params)
{
    if (commandId != CommandState || !params || params->size() < 2)
        return {};
    return {true, int(quint32((*params)[0])), (*params)[1]};
}

} // namespace viewercmd
