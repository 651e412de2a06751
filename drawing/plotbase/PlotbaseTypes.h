#pragma once

#include <cstdint>

namespace plotbase {

// How a stroke or fill combines with what is already on the device; other values draw nothing.
enum EnDrawMode { dmCopy = 0, dmXor = 1, dmNot = 3 };

} // namespace plotbase

// Windows pen style numbers, as stored in drawing streams (a byte there).
// Fixed 32-bit underlying type: a style outside the known ones is kept as given, not undefined,
// and a number set as text is not cut to a byte.
enum EnPenStyle : std::int32_t {
    psSolid = 0,
    psDash = 1,
    psDot = 2,
    psDashDot = 3,
    psDashDotDot = 4,
    psNull = 5,
    psInsideFrame = 6
};

// Brush styles; the hatched ones are a Windows hatch style plus 2.
// Fixed 32-bit underlying type, as for pen styles.
enum EnBrushStyle : std::int32_t {
    bsSolid = 0,
    bsClear = 1,
    bsHorizontal = 2,
    bsVertical = 3,
    bsFDiagonal = 4,
    bsBDiagonal = 5,
    bsCross = 6,
    bsDiagCross = 7
};

// Font styles a text can carry, as bit flags (1 << EnFontStyle).
enum EnFontStyle { fsBold = 0, fsItalic = 1, fsUnderline = 2, fsStrikeOut = 3 };

// Any other value is drawn as haLeft and vaTop.
enum EnHorizAlignment : std::int32_t { haLeft = 0, haRight = 1, haCenter = 2 };
enum EnVertAlignment : std::int32_t { vaTop = 0, vaBottom = 1, vaCenter = 2 };

// Ids of the item properties read and written as text.
enum GVDEPropType {
    vdpExtData = 0,
    vdpColor = 1,
    vdpPointSize = 2,
    vdpPointStyle = 3,
    vdpLineWidth = 4,
    vdpLineStyle = 5,
    vdpStartMarkStyle = 6,
    vdpEndMarkStyle = 7,
    vdpStartMarkSize = 8,
    vdpEndMarkSize = 9,
    vdpFillStyle = 10,
    vdpText = 11,
    vdpFontName = 12,
    vdpFontHeight = 13,
    vdpFontStyle = 14,
    vdpTransparent = 15,
    vdpBackColor = 16,
    vdpHorzAlignment = 17,
    vdpVertAlignment = 18
};
