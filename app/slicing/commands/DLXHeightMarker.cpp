/*
 * Builds an elevation mark as a group of two children, a line symbol and a text, that share an
 * anchor and the overlay state. Moving the mark touches both anchors, while a new height only
 * rewrites the text.
 */
#include "DLXHeightMarker.h"

#include "DLXDisplayStyleManager.h"
#include "DLXSliceMeasureTexts.h"

#include <CPrimitiveRenderable.h>
#include <VertexData.h>

#include <cmath>

namespace {

// Segments from the anchor up to the left and right, and the line along their tops.
const std::vector<vmk::CVec3f> &heightSymbolShape()
{
    // Read in pairs, each a separate segment: the two arms from the point, then the top line from
    // x -12 to 75.
    static const std::vector<vmk::CVec3f> shape = {{0, 0, 0},  {-12, 8, 0}, {0, 0, 0},
                                                   {12, 8, 0}, {-12, 8, 0}, {75, 8, 0}};
    return shape;
}

float shownHeight(float height)
{
    // A height such as -0.0003 is stored as 0, so height() and the text agree.
    return std::abs(height) < 0.0005f ? 0.0f : height;
}

} // namespace

DLXHeightMarker::DLXHeightMarker(const vmk::CVec3f &position, float height,
                                 const vmk::CColor &colour)
    : m_symbol(new vmk::CVectorGraphics2D)
    , m_height(shownHeight(height))
    , m_position(position)
{
    m_symbol->SetAnchor(position);
    // The cast is unchecked: it relies on the symbol's first renderable being a primitive one.
    auto *shape = static_cast<vmk::CPrimitiveRenderable *>(m_symbol->GetRenderable(0));
    shape->SetPrimitiveType(vmk::ePrimitiveLines);
    shape->SetVertexArray(heightSymbolShape());
    shape->SetColorArray(std::vector<vmk::CColor>(heightSymbolShape().size(), colour));
    shape->SetStateSet(DLXDisplayStyleManager::overlayStateSet().get());
    // Uses m_height, not the argument, so the text starts from the adjusted value.
    m_label = new vmk::CVectorText2D(position, vmk::CVec3f(), sliceHeightText(m_height).toStdWString(),
                                     sliceMarkFontPath().toStdString(), 12.0f, colour, 0,
                                     vmk::CVec2f(15, 12), 0.0f, vmk::CVec2f(1, 1));
    m_label->SetNodeStateSet(DLXDisplayStyleManager::overlayStateSet().get());
    AddChild(m_symbol.get());
    AddChild(m_label.get());
}

void DLXHeightMarker::setPosition(const vmk::CVec3f &position)
{
    m_position = position;
    // Both anchors have to move together, or the text would part from its symbol.
    m_symbol->SetAnchor(position);
    m_label->SetAnchor(position);
}

void DLXHeightMarker::setHeight(float height)
{
    m_height = shownHeight(height);
    m_label->SetText(sliceHeightText(m_height).toStdWString());
}
