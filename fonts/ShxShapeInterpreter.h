#pragma once

#include "ShxShape.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace vmk {

// Where the interpreter finds the shapes that a shape refers to.
class ShxShapeSource
{
public:
    virtual ~ShxShapeSource() = default;
    // The shape of that code, or null.
    virtual const ShxShape *FindShape(int code) const = 0;
    // The shape's bytes after its name.
    virtual std::vector<std::uint8_t> ReadShapeBytes(const ShxShape &shape) const = 0;
};

// Runs the bytes of one SHX shape and collects what it draws. Each shape starts afresh: pen at
// the origin, scale 1, pen down, an empty position stack. A reference to a shape that is being
// drawn draws nothing, references nest at most kMaxDepth deep and a shape draws at most
// kMaxSegments pieces, so that no font can make a shape endless; a command whose parameters
// run past the bytes ends the run, and pieces that are not finite are dropped.
class ShxShapeInterpreter
{
public:
    static constexpr int kMaxDepth = 16;
    static constexpr std::size_t kMaxSegments = 1 << 16;

    explicit ShxShapeInterpreter(const ShxShapeSource &source)
        : m_source(source)
    {}

    // The pieces of a shape of the given code and bytes, and the pen's x after them.
    std::vector<ShxSegment> InterpretShape(int code, const std::vector<std::uint8_t> &bytes,
                                           float &advance);
    // Appends what the shape draws from the current pen, scale and stack, as a reference to it
    // does; a shape already being drawn, or one too deep, draws nothing.
    void DrawSubShape(const ShxShape &shape, std::vector<ShxSegment> &out);

private:
    struct Cursor;

    void run(const std::vector<std::uint8_t> &bytes, std::vector<ShxSegment> &out);
    bool step(Cursor &cursor, std::vector<ShxSegment> &out);
    void LineTo(float dx, float dy, float bulge, std::vector<ShxSegment> &out);
    void arcTo(double dx, double dy, float bulge, std::vector<ShxSegment> &out);
    void append(const ShxSegment &segment, std::vector<ShxSegment> &out);
    void octantArc(std::uint8_t radius, std::int8_t specification, std::vector<ShxSegment> &out);
    void fractionalArc(std::uint8_t startOffset, std::uint8_t endOffset, double radius,
                       std::int8_t specification, std::vector<ShxSegment> &out);
    void drawSubShape(int code, bool placed, float xOrigin, float yOrigin, float width,
                      float height, std::vector<ShxSegment> &out);
    static void PlaceSubShape(float xOrigin, float yOrigin, float width, float height,
                              std::vector<ShxSegment>::iterator first,
                              std::vector<ShxSegment>::iterator last);

    const ShxShapeSource &m_source;
    float m_penX = 0, m_penY = 0;
    float m_scale = 1;
    bool m_penDown = true;
    bool m_skipNext = false;
    std::deque<std::pair<float, float>> m_stack;
    std::vector<int> m_activeCodes;
};

} // namespace vmk
