// What the slice's measuring and labels show: texts in metres from model millimetres, and the
// font file their texts are drawn with.
#pragma once

#include <values/CVec3.h>

#include <QString>

// WenQuanYi Micro Hei, else DejaVu Sans, as fontconfig finds them; empty without either.
QString sliceMarkFontPath();
// "1.25m": two decimals.
QString sliceDistanceText(float millimetres);
// The angle at `axis` between the arms to `start` and `end`, "90.0°"; empty when an arm is
// shorter than `shortestArm` (a zero arm has no direction).
QString sliceAngleText(const vmk::CVec3f &start, const vmk::CVec3f &axis, const vmk::CVec3f &end,
                       float shortestArm);
// "3.250m": three decimals, heights within half a thousandth of zero shown as zero.
QString sliceHeightText(float millimetres);
// Whether the arm from `axis` to `point` is long enough to give an angle direction.
bool sliceArmLongEnough(const vmk::CVec3f &axis, const vmk::CVec3f &point, float shortestArm);
