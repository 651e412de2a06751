#pragma once

namespace plotbase {

// How a stroke or fill combines with what is already on the device; other values draw nothing.
enum EnDrawMode { dmCopy = 0, dmXor = 1, dmNot = 3 };

} // namespace plotbase

// Windows pen style numbers, as stored in drawing streams.
// Fixed underlying type: a stored style outside the known ones is kept as read, not undefined.
enum EnPenStyle : unsigned char {
    psSolid = 0,
    psDash = 1,
    psDot = 2,
    psDashDot = 3,
    psDashDotDot = 4,
    psNull = 5,
    psInsideFrame = 6
};

// Brush styles; the hatched ones are a Windows hatch style plus 2.
// Fixed underlying type, as for pen styles.
enum EnBrushStyle : unsigned char {
    bsSolid = 0,
    bsClear = 1,
    bsHorizontal = 2,
    bsVertical = 3,
    bsFDiagonal = 4,
    bsBDiagonal = 5,
    bsCross = 6,
    bsDiagCross = 7
};

enum EnHorizAlignment : unsigned char { haLeft = 0, haRight = 1, haCenter = 2 };
enum EnVertAlignment : unsigned char { vaTop = 0, vaBottom = 1, vaCenter = 2 };
