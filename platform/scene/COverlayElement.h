#pragma once

#include <CReferenced.h>

#include <QRect>

#include <array>

class QPainter;

namespace vmk {

// Something drawn over a viewport in widget pixels (tool bars, legends), after the scene.
// Its parts 0-3 are shown or hidden one by one; part 4 stands for the whole element.
class COverlayElement : public CReferenced
{
public:
    enum { kPartCount = 4, kWholeElement = 4 };

    explicit COverlayElement(int metricsMode = 1)
        : m_metricsMode(metricsMode)
    {}

    void SetVisible(int part, bool visible);
    bool GetVisible(int part) const;
    int MetricsMode() const { return m_metricsMode; }
    void SetRect(const QRect &rect) { m_rect = rect; }
    const QRect &Rect() const { return m_rect; }
    // The widget the element is shown in (the viewer), set when it is added to a viewport.
    void SetViewer(void *viewer) { m_viewer = viewer; }
    void *Viewer() const { return m_viewer; }

    // Draws the visible parts; viewport is the widget's rectangle.
    virtual void Draw(QPainter &painter, const QRect &viewport);
    // A mouse event of the given type (the command framework's event types) and button in
    // widget pixels; answers true when the element took it, which then goes no further.
    virtual bool OnMouseEvent(int eventType, int button, int x, int y);

private:
    int m_metricsMode;
    QRect m_rect;
    void *m_viewer = nullptr;
    bool m_shown = true;
    std::array<bool, kPartCount> m_parts{{true, true, true, true}};
};

} // namespace vmk
