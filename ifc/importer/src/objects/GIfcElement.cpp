/*
 * Sets up empty geometry with an identity placement, and finds an element's lowest point by
 * placing all eight corners of its bounds, since a rotation can make any of them the lowest.
 */
#include "objects/GIfcElement.h"

#include <algorithm>
#include <cfloat>
#include <limits>

GIFC_DEFINE_NODE(IfcElement, 20011, GIfcObject)

GIfcGeometry::GIfcGeometry()
{
    std::fill(std::begin(bounds), std::end(bounds), DBL_MIN);
    std::fill(std::begin(matrix), std::end(matrix), 0.0);
    matrix[0] = matrix[5] = matrix[10] = matrix[15] = 1.0;
}

double GIfcElement::bottomElevation() const
{
    const double *b = m_geometry.bounds;
    const double *m = m_geometry.matrix;
    double lowest = std::numeric_limits<double>::max();
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the corner number choose between the two given corners: corner 5 takes
        // x from b[3], y from b[1] and z from b[5].
        const double x = b[(corner & 1) ? 3 : 0];
        const double y = b[(corner & 2) ? 4 : 1];
        const double z = b[(corner & 4) ? 5 : 2];
        // The divisor is 1 for a placement whose elements 3, 7 and 11 are 0 and whose element 15
        // is 1.
        const double w = m[3] * x + m[7] * y + m[11] * z + m[15];
        lowest = std::min(lowest, (m[2] * x + m[6] * y + m[10] * z + m[14]) / w);
    }
    return lowest / 1000.0;
}
