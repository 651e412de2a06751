#pragma once

#include <booleans/CoplanarMerge.h>
#include <values/CVec3.h>

#include <vector>

namespace vmk {

// Drops the corners that only lie on a straight edge: those met everywhere between the same
// two neighbours and within epsilon of the line between the ends of their run. Cuts split
// faces along planes that run on through a face's whole outline, which leaves such corners on
// the outlines of the merged faces, and each later cut would carry and split them again. A
// corner goes from every loop or from none, so a closed surface stays closed.
void DropCollinearCorners(const std::vector<CVec3> &corners, std::vector<MergedFace> &faces,
                          double epsilon);

} // namespace vmk
