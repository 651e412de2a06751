#pragma once

#include "CAnimationTrack.h"

#include <memory>
#include <string>
#include <vector>

namespace vmk {

// A named animation of a given length, made of node and camera tracks.
class CAnimation
{
public:
    CAnimation(std::string name, float length)
        : m_name(std::move(name))
        , m_length(length)
    {}

    const std::string &Name() const { return m_name; }
    float Length() const { return m_length; }
    CNodeAnimationTrack *CreateNodeTrack(int handle, CSceneNode *node);
    CCameraAnimationTrack *CreateCameraTrack(int handle, CCamera *camera);
    // The track of a handle, or null.
    CAnimationTrack *GetTrack(int handle) const;
    void Apply(float time);

private:
    std::string m_name;
    float m_length;
    std::vector<std::unique_ptr<CAnimationTrack>> m_tracks;
};

} // namespace vmk
