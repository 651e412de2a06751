#pragma once

#include "CCanvas.h"
#include "CSceneNode.h"
#include "CTexture.h"

#include <CColor.h>
#include <CRefPtr.h>
#include <CReferenced.h>

#include <QImage>
#include <QRect>

#include <array>
#include <map>
#include <vector>

class QPainter;

namespace vmk {

class CEventArgs;
class CViewport;

// Something drawn over a viewport in widget pixels (tool bars, legends), after the scene. It
// holds scene nodes laid out in its own pixels (x rightward, y upward from its bottom-left
// corner; triangles and quads are filled with their material colour or their unit-0 picture),
// canvas nodes (scene nodes placed by their own alignment inside the element and drawn in their
// drawing order) and canvases (flat pictures, from its top-left corner). Its extent is the one
// set, or what its content covers plus a padding; it is placed by its alignment in the viewport,
// or at the rectangle set with SetRect. Parts 0 (background), 1 (border), 2 (scene nodes) and
// 3 (canvas nodes and canvases) are shown or hidden one by one; part 4 stands for the whole.
//
// Render draws in steps a subclass may override, in this order: PrepareDrawSceneNodes,
// DrawBackground, DrawSceneRootNodeImpl (DrawSceneNode for each scene node),
// DrawCanvasRootNodeImpl (DrawSceneNode for each canvas node, DrawCanvasNode for each canvas),
// Draw, DrawBorder. The viewer hands the element its mouse and tick events through processEvent.
class COverlayElement : public CReferenced
{
public:
    enum { kBackground = 0, kBorder = 1, kSceneNodes = 2, kCanvasNodes = 3 };
    enum { kPartCount = 4, kWholeElement = 4 };
    // Horizontal values 1 left, 2 centre, 3 right; vertical 1 top, 2 centre, 3 bottom. A canvas
    // node aligned by 0 keeps its own coordinates on that axis.
    enum EnAlignment { eAlignNone = 0, eAlignStart = 1, eAlignCentre = 2, eAlignEnd = 3 };

    explicit COverlayElement(int metricsMode = 1)
        : m_metricsMode(metricsMode)
    {}

    void SetVisible(int part, bool visible);
    bool GetVisible(int part) const;
    int MetricsMode() const { return m_metricsMode; }
    // A fixed place in widget pixels; an empty rectangle places the element by alignment.
    void SetRect(const QRect &rect) { m_rect = rect; }
    const QRect &Rect() const { return m_rect; }
    // The widget the element is shown in (the viewer), set when it is added to a viewport.
    void SetViewer(void *viewer) { m_viewer = viewer; }
    void *Viewer() const { return m_viewer; }
    virtual void SetViewport(CViewport *viewport) { m_viewport = viewport; }
    CViewport *Viewport() const { return m_viewport; }
    // Whether the window showing the element has the keyboard focus (its host tells).
    void SetFocused(bool focused) { m_focused = focused; }
    bool IsFocused() const { return m_focused; }

    // A node drawn in the content area after the scene nodes, lower drawing orders first, placed
    // by its box's alignment (see EnAlignment) and moved by `offset` (y upward). Pixels are the
    // only metrics: the mode is taken as given.
    virtual void AddCanvasNode(CSceneNode *node, int drawOrder, int metricsMode,
                               int horizontalAlignment, int verticalAlignment,
                               const QPoint &offset = QPoint());
    virtual void RemoveCanvasNode(CSceneNode *node);
    virtual void AddSceneNode(CSceneNode *node);
    virtual void RemoveSceneNode(CSceneNode *node);
    const std::vector<CRefPtr<CSceneNode>> &SceneNodes() const { return m_sceneNodes; }
    void AddCanvas(CCanvas *canvas);
    void RemoveCanvas(CCanvas *canvas);
    const std::vector<CRefPtr<CCanvas>> &Canvases() const { return m_canvases; }

    void SetAlignment(int horizontal, int vertical);
    int HorizontalAlignment() const { return m_alignH; }
    int VerticalAlignment() const { return m_alignV; }
    // Distance kept from the viewport's edges, and around the content inside the element.
    void SetMargin(int pixels) { m_margin = pixels; }
    void SetPadding(int pixels) { m_padding = pixels; }
    // A border of width 0 or a background of alpha 0 is not drawn.
    void SetBorder(int width, const CColor &color);
    void SetBackground(const CColor &color) { m_background = color; }
    // The element's size, fixed, instead of the one its content needs (empty: the content's).
    void SetExtent(const QSize &size) { m_extent = size; }

    // The size the element takes, padding included.
    virtual QSize ComputePixelExtent() const;
    // Where the element shows in a viewport of the given widget rectangle.
    QRect PlacedRect(const QRect &viewport) const;
    // Whether a point in the viewer's pixels falls on the shown element in its viewport; if so,
    // where in the element's own pixels (from its bottom-left corner, y upward).
    bool IsMouseHitInThisOverlay(int x, int y, int &overlayX, int &overlayY) const;

    // Draws the element when shown, step by step (see above).
    virtual void Render(QPainter &painter, const QRect &viewport);
    // The viewer's mouse events (CMouseEventArgs, in its pixels) and ticks (CTickEventArgs);
    // answers true when the element took the event, which then goes no further.
    virtual bool processEvent(const CEventArgs &event);

    // What a subclass draws over its content; area is the element's placed rectangle.
    virtual void Draw(QPainter &painter, const QRect &area);

protected:
    // Lays the canvas nodes out in the content area before they are drawn.
    virtual void PrepareDrawSceneNodes();
    virtual void DrawBackground(QPainter &painter, const QRect &area);
    // Draws a node whose own pixels start at the bottom-left corner of `area`.
    virtual void DrawSceneNode(QPainter &painter, const CSceneNode &node, const QRect &area);
    virtual void DrawSceneRootNodeImpl(QPainter &painter, const QRect &content);
    virtual void DrawCanvasNode(QPainter &painter, const CCanvas &canvas, const QRect &area);
    virtual void DrawCanvasRootNodeImpl(QPainter &painter, const QRect &content);
    virtual void DrawBorder(QPainter &painter, const QRect &area);

private:
    struct CanvasNode
    {
        CRefPtr<CSceneNode> node;
        int drawOrder;
        int alignH;
        int alignV;
        QPoint offset;
        QPoint placed; // the node's shift inside the content, y upward
    };
    struct Picture
    {
        CRefPtr<const CTexture> texture;
        unsigned revision = 0;
        QImage image;
    };
    QSize ContentSize() const;
    const QImage &pictureOf(const CTexture &texture);

    int m_metricsMode;
    QRect m_rect;
    void *m_viewer = nullptr;
    CViewport *m_viewport = nullptr;
    std::vector<CRefPtr<CSceneNode>> m_sceneNodes;
    std::vector<CanvasNode> m_canvasNodes; // in drawing order
    std::vector<CRefPtr<CCanvas>> m_canvases;
    std::map<const CTexture *, Picture> m_pictures;
    int m_alignH = eAlignStart;
    int m_alignV = eAlignStart;
    int m_margin = 0;
    int m_padding = 0;
    int m_borderWidth = 0;
    CColor m_borderColor;
    CColor m_background{0, 0, 0, 0};
    QSize m_extent;
    bool m_shown = true;
    bool m_focused = false;
    std::array<bool, kPartCount> m_parts{{true, true, true, true}};
};

} // namespace vmk
