#pragma once

#include "CAnimation.h"
#include "CAnimator.h"
#include "CVideoRecorder.h"

#include <map>
#include <memory>
#include <string>

namespace vmk {

// The viewer's animations and their animators by name, and the recorder that films them.
class CAnimationManager
{
public:
    // A new animation; one of the same name is replaced (with its animator).
    CAnimation *CreateAnimation(const std::string &name, float length);
    CAnimation *GetAnimation(const std::string &name) const;
    void DestroyAnimation(const std::string &name);
    // An animator for an existing animation, or null.
    CAnimator *CreateAnimator(const std::string &name);
    CAnimator *GetAnimator(const std::string &name) const;
    void DestroyAnimator(const std::string &name);
    void DestroyAllAnimations();

    // Advances every running animator and applies its animation; answers whether anything
    // moved.
    bool Update(float seconds);

    CVideoRecorder *GetOrCreateVideoRecorder();

private:
    std::map<std::string, std::unique_ptr<CAnimation>> m_animations;
    std::map<std::string, std::unique_ptr<CAnimator>> m_animators;
    std::unique_ptr<CVideoRecorder> m_recorder;
};

} // namespace vmk
