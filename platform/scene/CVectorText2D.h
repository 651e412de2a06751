#pragma once

#include "CScreenNode.h"

#include <optional>
#include <string>

namespace vmk {

// Text at a model point, of a height in pixels: facing the screen, or, given a direction in the
// model's XY plane, lying flat in the plane through the point along that direction.
class CVectorText2D : public CScreenNode
{
public:
    // Where the anchor lies on the text: horizontal 0 left, 1 centre, 2 right, times 3, plus
    // vertical 0 bottom, 1 middle, 2 top.
    enum EnAlignment { eAlignLeftBottom = 0, eAlignCenterMiddle = 4, eAlignRightTop = 8 };

    // offset moves the position in the model; screenOffset (pixels), angle (radians,
    // anticlockwise) and scale place the text on screen.
    CVectorText2D(const CVec3f &position, const CVec3f &offset, const std::wstring &text,
                  const std::string &fontPath, float height, const CColor &color,
                  int alignment = eAlignLeftBottom, const CVec2f &screenOffset = CVec2f(0, 0),
                  float angle = 0.0f, const CVec2f &scale = CVec2f(1, 1));

    const std::wstring &Text() const { return m_text; }
    void SetText(const std::wstring &text);
    const std::string &FontPath() const { return m_fontPath; }
    float TextHeight() const { return m_height; }
    int Alignment() const { return m_alignment; }

    // The direction (node coordinates, XY plane) a flat text runs along; a zero or unusable one
    // lets the text face the screen again. Its height stays the pixels it covers seen
    // face-on from the point's distance.
    void SetTextDirection(const CVec2f &direction);
    const std::optional<CVec2f> &TextDirection() const { return m_direction; }

private:
    std::wstring m_text;
    std::string m_fontPath;
    float m_height;
    int m_alignment;
    std::optional<CVec2f> m_direction;
};

} // namespace vmk
