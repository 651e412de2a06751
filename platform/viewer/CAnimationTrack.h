#pragma once

#include <CCamera.h>
#include <CRefPtr.h>
#include <CSceneNode.h>
#include <values/CVec3.h>

#include <vector>

namespace vmk {

// A pose at a time of an animation.
struct CKeyFrame
{
    float time = 0.0f;
    CVec3 position;
    CVec3 direction;
};

// Key frames of one moving thing; between frames positions and directions are interpolated
// linearly, before the first and after the last the end frames hold.
class CAnimationTrack
{
public:
    explicit CAnimationTrack(int handle)
        : m_handle(handle)
    {}
    virtual ~CAnimationTrack() = default;

    int Handle() const { return m_handle; }
    // Frames may come in any order; a frame at the time of another replaces it.
    void CreateKeyFrame(float time, const CVec3 &position, const CVec3 &direction);
    const std::vector<CKeyFrame> &KeyFrames() const { return m_frames; }
    // Answers false for a track without frames.
    bool Sample(float time, CVec3 &position, CVec3 &direction) const;
    void Apply(float time);

protected:
    virtual void applyPose(const CVec3 &position, const CVec3 &direction) = 0;

private:
    int m_handle;
    std::vector<CKeyFrame> m_frames;
};

// Moves a node: its transform puts the local X axis along the direction (kept level) at the
// position.
class CNodeAnimationTrack : public CAnimationTrack
{
public:
    CNodeAnimationTrack(int handle, CSceneNode *node)
        : CAnimationTrack(handle)
        , m_node(node)
    {}
    void CreateNodeKeyFrame(float time, const CVec3 &position, const CVec3 &direction)
    {
        CreateKeyFrame(time, position, direction);
    }

protected:
    void applyPose(const CVec3 &position, const CVec3 &direction) override;

private:
    CRefPtr<CSceneNode> m_node;
};

// Moves a camera to the position, looking along the direction.
class CCameraAnimationTrack : public CAnimationTrack
{
public:
    CCameraAnimationTrack(int handle, CCamera *camera)
        : CAnimationTrack(handle)
        , m_camera(camera)
    {}

protected:
    void applyPose(const CVec3 &position, const CVec3 &direction) override;

private:
    CRefPtr<CCamera> m_camera;
};

} // namespace vmk
