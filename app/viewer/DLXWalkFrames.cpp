/*
 * Turns the corner points of a walk path into a list of positions and directions, one for each
 * frame at 25 frames per second. Points that repeat the one before are dropped first. Each segment
 * then gives evenly spaced positions facing along it, and each inner corner gives frames that turn
 * on the spot towards the next segment. The end point closes the list, unless the cap on frames
 * has been reached.
 */
#include "DLXWalkFrames.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFramesPerSecond = 25.0;
constexpr double kEyeHeight = 1200.0;
constexpr double kTiny = 1.1920928955078125e-07; // 2^-23
// A walk of a few hours at the slowest speeds the window offers; beyond it the path is cut.
constexpr std::size_t kMaxWalkFrames = 1000000;

// The height is scaled by 1000 to the unit of the vertices: z 3300 on a floor at 3.3 gives 3300 -
// 3300 + 1200 = 1200.
vmk::CVec3 onFloor(const vmk::CVec3f &vertex, double floorHeight)
{
    return {vertex.x, vertex.y, vertex.z - floorHeight * 1000.0 + kEyeHeight};
}

vmk::CVec3 unit(const vmk::CVec3 &v)
{
    const double length = v.Length();
    return length < kTiny ? vmk::CVec3() : v / length;
}

DLXWalkPoint frame(const vmk::CVec3 &position, const vmk::CVec3 &direction)
{
    return {vmk::CVec3f(position), vmk::CVec3f(direction), 0.0f};
}

// How many of the wanted frames still fit under the cap.
int framesWithin(const std::vector<DLXWalkPoint> &frames, double wanted)
{
    // The minimum is taken in double, so a huge wanted count cannot overflow the int. The
    // subtraction cannot wrap, as no step lets the list grow past the cap.
    return int(std::min(wanted, double(kMaxWalkFrames - frames.size())));
}

} // namespace

std::vector<DLXWalkPoint> walkFrames(const std::vector<vmk::CVec3f> &vertices, double floorHeight,
                                     double linearVelocity, double angularVelocity)
{
    std::vector<vmk::CVec3f> path;
    for (const vmk::CVec3f &vertex : vertices) {
        if (path.empty() || (vertex - path.back()).Length() >= kTiny)
            path.push_back(vertex);
    }
    std::vector<DLXWalkPoint> frames;
    // The turning speed counts only where the path turns.
    const bool hasTurn = path.size() > 2;
    // Written as a negated comparison so that NaN speeds are refused along with zero and negative
    // ones.
    if (path.size() < 2 || !(linearVelocity > 0.0) || (hasTurn && !(angularVelocity > 0.0)))
        return frames;
    vmk::CVec3 along;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const vmk::CVec3 start = onFloor(path[i], floorHeight);
        const vmk::CVec3 step = vmk::CVec3(path[i + 1] - path[i]);
        const double length = step.Length();
        along = unit(step);
        // Length 1000 at speed 1000 gives 25 + 1 = 26 frames, about 38.5 apart. They stop one step
        // short of the segment's end, which the corner or the closing frame supplies.
        const int count = framesWithin(frames, std::trunc(length * kFramesPerSecond / linearVelocity) + 1);
        for (int k = 0; k < count; ++k)
            frames.push_back(frame(start + along * (length / count * k), along));
        if (i + 2 >= path.size())
            break;
        // Turning on the spot towards the next segment.
        const vmk::CVec3 next = unit(vmk::CVec3(path[i + 2] - path[i + 1]));
        // Rounding can push the dot product just past 1, where acos would give NaN.
        const double angle = std::acos(std::clamp(along.Dot(next), -1.0, 1.0));
        const int turns = framesWithin(frames, std::trunc(angle * 1000.0 / angularVelocity) + 1);
        // The sign of the cross product's z picks the shorter way round: from (1, 0) to (0, 1) it
        // is 1, a counter-clockwise turn.
        const double sense = next.y * along.x - next.x * along.y >= 0 ? 1.0 : -1.0;
        const vmk::CVec3 corner = onFloor(path[i + 1], floorHeight);
        for (int j = 0; j < turns; ++j) {
            const double turn = angle / turns * j * sense;
            const vmk::CVec3 turned(along.x * std::cos(turn) - along.y * std::sin(turn),
                                    along.x * std::sin(turn) + along.y * std::cos(turn), along.z);
            frames.push_back(frame(corner, unit(turned)));
        }
    }
    if (frames.size() < kMaxWalkFrames)
        frames.push_back(frame(onFloor(path.back(), floorHeight), along));
    else
        qWarning("The walk path has more than %zu frames; it ends there.", kMaxWalkFrames);
    return frames;
}
