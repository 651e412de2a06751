// The collision search of the program's walk: the person is an ellipsoid that moves through the
// scene's triangles and slides along what it meets (swept-sphere collide and slide, in a space
// scaled so that the ellipsoid is the unit sphere). The triangles near a move are gathered once
// per pass, in world coordinates, together with two ground triangles under the whole scene.
#pragma once

#include <values/CBox3.h>
#include <values/CVec3.h>

#include <array>
#include <vector>

namespace vmk {
class CScene;
}

using DLXWalkTriangle = std::array<vmk::CVec3, 3>;

// Working record of one collision pass; points and vectors after `veryCloseDistance` are in
// scaled space.
struct DLXCollisionPacket
{
    vmk::CVec3 radii;
    vmk::CVec3 modelMove;
    vmk::CVec3 modelCentre;
    double veryCloseDistance = 0.0;
    vmk::CVec3 velocity;
    vmk::CVec3 normalizedVelocity;
    vmk::CVec3 basePoint;
    DLXWalkTriangle lastTriangle;
    vmk::CVec3 intersectionPoint;
    double nearestDistance = 0.0;
    bool foundCollision = false;
    int hitCount = 0;
};

class DLXWalkCollider
{
public:
    explicit DLXWalkCollider(vmk::CScene *scene)
        : m_scene(scene)
    {}

    // The new centre of an ellipsoid (radii) at centre after the move, stopped the very-close
    // distance (model units) before what it meets and slid along it; then the fall, when one is
    // given. `falling` answers whether the fall met nothing.
    vmk::CVec3 collideAndSlide(const vmk::CVec3 &centre, const vmk::CVec3 &radii,
                               const vmk::CVec3 &move, double veryCloseDistance,
                               const vmk::CVec3 &fall, bool &falling);

    const std::vector<DLXWalkTriangle> &triangles() const { return m_triangles; }
    const DLXCollisionPacket &packet() const { return m_packet; }

    // A box widened by the margin (at most half its diagonal) in plan and raised by twice the
    // margin; an empty box gives (-m, -m, 0)-(m, m, 2m).
    static vmk::CBox3 growSceneBox(const vmk::CBox3 &box, double margin);

private:
    vmk::CVec3 collideWithWorld(const vmk::CVec3 &start, const vmk::CVec3 &velocity, int depth);
    void gatherTriangles();
    void addSceneTriangles(const vmk::CBox3 &query);
    void addGroundTriangles();
    void checkTriangle(const DLXWalkTriangle &triangle);

    vmk::CScene *m_scene;
    std::vector<DLXWalkTriangle> m_triangles;
    bool m_gathered = false;
    DLXCollisionPacket m_packet;
};
