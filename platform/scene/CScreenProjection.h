#pragma once

#include <values/CBox3.h>
#include <values/CMatrix4.h>

namespace vmk {

class CViewport;

// Model points to window pixels through a viewport's camera as it stands when made: the view
// and projection are multiplied once, for callers that project many points.
class CScreenProjection
{
public:
    explicit CScreenProjection(const CViewport &viewport);

    // Answers false for a point behind the camera; depth runs from 0 (near) to 1 (far).
    bool Project(const CVec3 &point, double &x, double &y, double &depth) const;

    // The window rectangle around the box's eight corners, or, with a corner behind the camera,
    // none (inFront false).
    struct Outline
    {
        bool inFront = true;
        double left = 0, top = 0, right = 0, bottom = 0;
    };
    Outline ProjectBox(const CBox3 &box) const;

private:
    CMatrix4 m_viewProjection;
    double m_width;
    double m_height;
    double m_left;
    double m_top;
};

} // namespace vmk
