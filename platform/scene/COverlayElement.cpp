#include "COverlayElement.h"

#include "CGroupNodeBase.h"
#include "CVisualNode.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace vmk {

namespace {

QColor toQColor(const CColor &c)
{
    return QColor(c.GetRed(), c.GetGreen(), c.GetBlue(), c.GetAlpha());
}

template<class T>
void removeFrom(std::vector<CRefPtr<T>> &items, const T *item)
{
    items.erase(std::remove_if(items.begin(), items.end(),
                               [item](const CRefPtr<T> &i) { return i.get() == item; }),
                items.end());
}

template<class T>
void addTo(std::vector<CRefPtr<T>> &items, T *item)
{
    if (item && std::none_of(items.begin(), items.end(),
                             [item](const CRefPtr<T> &i) { return i.get() == item; }))
        items.emplace_back(item);
}

// The state that decides how a renderable of a node looks: its own, else the nearest node's.
const CStateSet *lookOf(const CRenderable &renderable, const CSceneNode &node)
{
    if (const CStateSet *own = renderable.GetStateSet())
        return own;
    for (const CSceneNode *n = &node; n; n = n->GetParent()) {
        if (const CStateSet *state = n->GetNodeStateSet())
            return state;
    }
    return nullptr;
}

} // namespace

void COverlayElement::SetVisible(int part, bool visible)
{
    if (part == kWholeElement)
        m_shown = visible;
    else if (part >= 0 && part < kPartCount)
        m_parts[size_t(part)] = visible;
}

bool COverlayElement::GetVisible(int part) const
{
    if (part == kWholeElement)
        return m_shown;
    return part >= 0 && part < kPartCount && m_shown && m_parts[size_t(part)];
}

void COverlayElement::AddSceneNode(CSceneNode *node)
{
    addTo(m_sceneNodes, node);
}

void COverlayElement::RemoveSceneNode(CSceneNode *node)
{
    removeFrom(m_sceneNodes, node);
}

void COverlayElement::AddCanvasNode(CCanvas *canvas)
{
    addTo(m_canvases, canvas);
}

void COverlayElement::RemoveCanvasNode(CCanvas *canvas)
{
    removeFrom(m_canvases, canvas);
}

void COverlayElement::SetAlignment(int horizontal, int vertical)
{
    m_alignH = std::clamp(horizontal, int(eAlignStart), int(eAlignEnd));
    m_alignV = std::clamp(vertical, int(eAlignStart), int(eAlignEnd));
}

void COverlayElement::SetBorder(int width, const CColor &color)
{
    m_borderWidth = std::max(0, width);
    m_borderColor = color;
}

QSize COverlayElement::ComputePixelExtent() const
{
    // Scene nodes count from the bottom-left corner, canvases from the top-left: both from 0.
    int width = 0, height = 0;
    for (const CRefPtr<CSceneNode> &node : m_sceneNodes) {
        const CBox3f box = node->GetBoundingBox();
        if (box.IsEmpty())
            continue;
        width = std::max(width, int(std::ceil(box.max.x)));
        height = std::max(height, int(std::ceil(box.max.y)));
    }
    for (const CRefPtr<CCanvas> &canvas : m_canvases) {
        width = std::max(width, canvas->Rect().right() + 1);
        height = std::max(height, canvas->Rect().bottom() + 1);
    }
    return QSize(width + 2 * m_padding, height + 2 * m_padding);
}

QRect COverlayElement::PlacedRect(const QRect &viewport) const
{
    if (!m_rect.isEmpty())
        return m_rect;
    const QSize size = ComputePixelExtent();
    auto place = [this](int alignment, int start, int length, int extent) {
        if (alignment == eAlignCentre)
            return start + (length - extent) / 2;
        if (alignment == eAlignEnd)
            return start + length - extent - m_margin;
        return start + m_margin;
    };
    return QRect(place(m_alignH, viewport.left(), viewport.width(), size.width()),
                 place(m_alignV, viewport.top(), viewport.height(), size.height()), size.width(),
                 size.height());
}

bool COverlayElement::HitTest(int x, int y, const QRect &viewport) const
{
    return m_shown && PlacedRect(viewport).contains(x, y);
}

void COverlayElement::Render(QPainter &painter, const QRect &viewport)
{
    if (!m_shown)
        return;
    const QRect area = PlacedRect(viewport);
    painter.save();
    DrawBackground(painter, area);
    const QRect content = area.adjusted(m_padding, m_padding, -m_padding, -m_padding);
    for (const CRefPtr<CSceneNode> &node : m_sceneNodes)
        DrawSceneNode(painter, *node, content);
    for (const CRefPtr<CCanvas> &canvas : m_canvases)
        DrawCanvasNode(painter, *canvas, content);
    Draw(painter, area);
    DrawBorder(painter, area);
    painter.restore();
}

void COverlayElement::DrawBackground(QPainter &painter, const QRect &area)
{
    if (m_background.GetAlpha() > 0)
        painter.fillRect(area, toQColor(m_background));
}

void COverlayElement::DrawSceneNode(QPainter &painter, const CSceneNode &node, const QRect &area)
{
    if (!node.IsVisible())
        return;
    if (const auto *group = dynamic_cast<const CGroupNodeBase *>(&node)) {
        for (int i = 0; i < group->NumChildren(); ++i)
            DrawSceneNode(painter, *group->GetChild(i), area);
        return;
    }
    const auto *visual = dynamic_cast<const CVisualNode *>(&node);
    if (!visual)
        return;
    const CMatrix4 world(node.GetWorldTransform());
    VertexData data;
    for (int r = 0; r < visual->GetRenderableCount(); ++r) {
        const CRenderable &renderable = *visual->GetRenderable(r);
        renderable.GetVertexData(data);
        const bool quad = data.primitiveType == ePrimitiveQuad;
        if (!quad && data.primitiveType != ePrimitiveTriangles)
            continue;
        const size_t n = data.ElementCount(), step = quad ? 4 : 3;
        const CStateSet *look = lookOf(renderable, node);
        const CMaterial *material = look ? look->GetMaterial() : nullptr;
        const CTexture *texture = look ? look->GetTexture(0) : nullptr;
        const QImage picture = texture ? QImage(QString::fromStdString(texture->Path())) : QImage();
        for (size_t first = 0; first + step <= n; first += step) {
            QPolygonF polygon;
            for (size_t i = 0; i < step; ++i) {
                const std::uint32_t e = data.Element(first + (quad ? kQuadOutline[i] : i));
                if (e >= data.vertexCount)
                    continue;
                const CVec3 p = world.TransformPoint(CVec3(data.positions[e]));
                polygon << QPointF(area.left() + p.x, area.bottom() + 1 - p.y);
            }
            QPainterPath path;
            path.addPolygon(polygon);
            if (!picture.isNull()) {
                painter.save();
                painter.setClipPath(path, Qt::IntersectClip);
                painter.drawImage(polygon.boundingRect(), picture);
                painter.restore();
            } else {
                painter.fillPath(path, toQColor(material ? material->Diffuse() : CColor::White));
            }
        }
    }
}

void COverlayElement::DrawCanvasNode(QPainter &painter, const CCanvas &canvas, const QRect &area)
{
    canvas.Paint(painter, area.topLeft());
}

void COverlayElement::Draw(QPainter &, const QRect &) {}

void COverlayElement::DrawBorder(QPainter &painter, const QRect &area)
{
    if (m_borderWidth <= 0)
        return;
    QPen pen(toQColor(m_borderColor));
    pen.setWidth(m_borderWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const int inset = m_borderWidth / 2;
    painter.drawRect(area.adjusted(inset, inset, -inset - 1, -inset - 1));
}

bool COverlayElement::OnMouseEvent(int, int, int, int)
{
    return false;
}

bool COverlayElement::OnTickEvent(int)
{
    return false;
}

} // namespace vmk
