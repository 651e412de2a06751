#include "DLXSliceViewCamera.h"

namespace {

// The window height that shows a face v high and h wide, with a fifth more around it.
float fitSliceFace(float v, float h, float aspect)
{
    return aspect > h / v ? float(1.2 * v) : float(1.2 * (h / aspect));
}

} // namespace

DLXSliceViewCameras sliceViewCameras(const std::array<vmk::CVec3f, 8> &c,
                                     const std::array<vmk::CVec3f, 6> &directions, double aspect)
{
    const float a = aspect > 0 ? float(aspect) : 1.0f;
    const float m = (c[0] - c[1]).Length(), u = (c[0] - c[3]).Length(), b = (c[0] - c[4]).Length();
    // Per view: the two corners whose midpoint is the face centre, and the face's extents.
    const struct
    {
        int first, second;
        float v, h;
    } faces[6] = {{1, 3, m, u}, {4, 6, m, u}, {5, 0, m, b},
                  {3, 6, m, b}, {1, 6, b, u}, {0, 7, b, u}};
    DLXSliceViewCameras cameras;
    for (int k = 0; k < 6; ++k) {
        DLXSliceViewCamera &camera = cameras[k];
        camera.direction = directions[k];
        // Direction 4 points to the frame's top, the main view's up; the views along it have
        // the main view's direction as up.
        camera.up = k < 4 ? directions[4] : directions[0];
        const vmk::CVec3f centre = (c[faces[k].first] + c[faces[k].second]) * 0.5f;
        camera.position = centre - camera.direction * 10000.0f;
        camera.orthoHeight = fitSliceFace(faces[k].v, faces[k].h, a);
    }
    return cameras;
}
