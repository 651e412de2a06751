#pragma once

#include "GFontBase.h"
#include "ShxShape.h"
#include "ShxShapeInterpreter.h"

#include <cstdint>
#include <map>
#include <vector>

namespace vmk {

// A compiled SHX shape font: a shape file, a big font (double-byte codes) or a unicode font.
// Loading reads the file and its index of shapes; a shape is interpreted the first time it is
// asked for. Every count, offset and length of the file is bounded by the bytes there are.
class GLYPHEL_EXPORT GShxFont : public GFontBase, private ShxShapeSource
{
public:
    enum ShxKind : std::int32_t { Shapes = 0, BigFont = 1, UniFont = 2 };

    explicit GShxFont(const wchar_t *path);
    ~GShxFont() override;
    GShxFont(const GShxFont &) = delete;
    GShxFont &operator=(const GShxFont &) = delete;

    bool Load() override;
    double Scaling() const override;
    // Loads from the bytes of a font file instead of the file; false for an unknown header.
    bool LoadFromMemory(std::vector<std::uint8_t> bytes);

    // The decoded shape of that code, or null.
    const ShxShape *GetShape(int code);
    std::vector<std::uint8_t> ReadShapeBytes(const ShxShape &shape) const override;
    // Appends what the shape draws, from the origin and its references followed, to the list;
    // the shape's own decoded segments are neither used nor changed.
    void DrawSubShape(const ShxShape &shape, std::vector<ShxSegment> &out) const;

    ShxKind Kind() const { return m_kind; }
    int Modes() const { return m_modes; }
    int Above() const { return m_above; }
    int Below() const { return m_below; }
    int Height() const { return m_height; }
    int Width() const { return m_width; }
    // The advance of the last shape this font drew into a text, for spaces the font lacks.
    float LastAdvance() const { return m_lastAdvance; }
    void SetLastAdvance(float advance) { m_lastAdvance = advance; }

private:
    const ShxShape *FindShape(int code) const override;
    void loadShapes();
    void loadBigFont();
    void loadUniFont();
    void addShape(std::uint32_t code, std::uint32_t length, std::uint64_t offset);
    // The bytes of a block after its name; empty when the name has no end inside the block.
    std::vector<std::uint8_t> blockRest(std::uint64_t offset, std::uint64_t length) const;
    void readDescription(const std::vector<std::uint8_t> &rest, bool bigFont);

    std::map<int, ShxShape> m_shapes;
    std::vector<std::uint8_t> m_bytes;
    ShxKind m_kind = Shapes;
    int m_modes = 0, m_above = 0, m_below = 0, m_height = 0, m_width = 0;
    float m_lastAdvance = 0;
};

} // namespace vmk
