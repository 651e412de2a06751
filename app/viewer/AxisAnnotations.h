// The circled axis labels and the dimensions between axes that grids and auxiliary axes draw;
// both append their guide lines (vertex pairs) to a list the caller draws in one node.
#pragma once

#include <CAxisLabel.h>
#include <CRefPtr.h>
#include <CVectorText2D.h>
#include <curves/CCurve2d.h>

#include <QString>

#include <vector>

// Distance from an axis end to its label, per dimension level.
constexpr double kAxisLeaderStep = 1500.0;

// A label at the curve's start (or end) point, (scale + 1) steps out along the axis.
vmk::CRefPtr<vmk::CAxisLabel> makeAxisLabel(std::vector<vmk::CVec3f> &vertices,
                                            const vmk::CCurve2d &curve, bool atEnd,
                                            const QString &name, double scale, double elevation);
// The dimension from axis b to axis a, scale steps out; arcSense 0 measures a distance, 1 or
// -1 an angle; its text lies flat along the dimension. Null when the two dimension points
// coincide.
vmk::CRefPtr<vmk::CVectorText2D> makeDimension(std::vector<vmk::CVec3f> &vertices,
                                               const vmk::CCurve2d &a, const vmk::CCurve2d &b,
                                               bool atEnd, int arcSense, double scale,
                                               double elevation, int mode);
// The angle from the first direction to the second (anticlockwise) about the vertex: ticks and
// an arc radiusOffset + 1000 out, the degrees at its middle lying flat across its chord and,
// withBaseLine, the first direction drawn from the vertex. Null when the directions are the
// same.
vmk::CRefPtr<vmk::CVectorText2D> makeAngleDimension(std::vector<vmk::CVec3f> &vertices,
                                                    const vmk::CVec2 &vertex,
                                                    const vmk::CVec2 &first,
                                                    const vmk::CVec2 &second, bool withBaseLine,
                                                    double elevation, double radiusOffset);
