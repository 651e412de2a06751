#pragma once

#include <string>

namespace vmk {

// Plays one animation: its time advances while it is enabled and not paused.
class CAnimator
{
public:
    explicit CAnimator(std::string animation)
        : m_animation(std::move(animation))
    {}

    const std::string &AnimationName() const { return m_animation; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool IsLoop() const { return m_loop; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    void Pause() { m_paused = true; }
    void Resume() { m_paused = false; }
    bool IsPaused() const { return m_paused; }
    void SetTimePosition(float time) { m_time = time < 0 ? 0 : time; }
    float GetTimePosition() const { return m_time; }

    // Moves the time on; a looping animator wraps, another stops at the end and disables
    // itself. Answers whether the time moved.
    bool Advance(float seconds, float length);

private:
    std::string m_animation;
    bool m_loop = false;
    bool m_enabled = false;
    bool m_paused = false;
    float m_time = 0.0f;
};

} // namespace vmk
