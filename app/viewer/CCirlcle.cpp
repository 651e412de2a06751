/*
 * Turns a full arc into points at the centre's height and hands them to the overlay base, whose
 * line loop joins the last point to the first.
 */
#include "CCirlcle.h"

#include <VertexData.h>
#include <curves/CArc2d.h>
#include <mesh/CMeshParameter.h>

CCirlcle::CCirlcle()
    : OverlayLineNode(vmk::ePrimitiveLineLoop)
{}

void CCirlcle::setCircle(const vmk::CVec3f &centre, float radius, bool dashed,
                         const vmk::CColor &color)
{
    const vmk::CArc2d circle({centre.x, centre.y}, radius, 0.0, 6.283185307179586);
    std::vector<vmk::CVec3f> points;
    vmk::CMeshParameter(100.0, 0.5235987755982988).Curve2dToLines(circle, centre.z, points);
    setLines(std::move(points), dashed, color);
}
