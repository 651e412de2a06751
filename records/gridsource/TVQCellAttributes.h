// What the grids make of stored cell formats and format rules for drawing: the item roles the
// attribute handlers are told, colours, fonts and packed margins.
#pragma once

#include "CellFormat.h"
#include "TVQGridRuleValues.h"
#include "XKQGridRuleKinds.h"

#include <QColor>
#include <QFont>

class TVQGridRule;

namespace tvq {

enum CellAttributeRole {
    imageRole = 1,
    fontRole = 6,
    alignmentRole = 7,
    backgroundRole = 8,
    foregroundRole = 9,
    handleSymbolRole = 28,
    commentRole = 261,
    marginsRole = 262,
    mergeRole = 268,
    boundLinesRole = 274,
};

// The rule as the given kind; null for a rule of another kind.
template<class Kind>
const Kind *ruleAs(TVQGridRule *rule)
{
    return dynamic_cast<const Kind *>(rule);
}

// Stored colours are 0x00BBGGRR.
inline QColor storedColour(quint32 colour)
{
    return QColor(QRgb(bgrToRgb(int(colour))));
}

// Margins or line widths: top in the low byte, then bottom, left and right.
inline int packMargins(int left, int right, int top, int bottom)
{
    return int(quint32(quint8(right)) << 24 | quint32(quint8(left)) << 16 |
               quint32(quint8(bottom)) << 8 | quint32(quint8(top)));
}

inline QFont storedFont(const QString &family, int pointSize, int styles)
{
    QFont font(family);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    applyFontStyles(font, styles);
    return font;
}

inline QFont formatFont(const CellFormat &format)
{
    return storedFont(format.fontName, format.fontSize, format.fontStyle);
}

inline QFont ruleFont(const XKQFontRule &rule)
{
    return storedFont(rule.fontName(), rule.fontSize(), rule.fontStyles());
}

} // namespace tvq
