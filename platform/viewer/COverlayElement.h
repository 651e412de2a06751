#pragma once

#include <CMouseEventArgs.h>
#include <CReferenced.h>

#include <QRect>

#include <array>

class QPainter;

namespace vmk {

// Something drawn over the 3D view in widget pixels (tool bars, legends), after the scene.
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

    // Draws the visible parts; viewport is the widget's rectangle.
    virtual void Draw(QPainter &painter, const QRect &viewport);
    // Answers true when the element took the event, which then goes no further.
    virtual bool OnMouseEvent(const CMouseEventArgs &args);

private:
    int m_metricsMode;
    QRect m_rect;
    bool m_shown = true;
    std::array<bool, kPartCount> m_parts{{true, true, true, true}};
};

} // namespace vmk
