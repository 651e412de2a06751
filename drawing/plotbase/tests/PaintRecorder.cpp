/*
 * Records what a QPainter draws as a list of PaintCall entries instead of producing pixels. The
 * device hands its Engine to the painter, and the draw overrides go through record, which stores
 * points in device coordinates together with the painter's state at that moment. recordPainting
 * wraps this for one drawing callback and returns the calls in drawing order.
 */
#include "PaintRecorder.h"

#include "SilentPaintEngine.h"

#include <QPainterPath>
#include <QTextItem>

#include <cmath>

class PaintRecorder::Engine : public SilentPaintEngine
{
public:
    void drawLines(const QLineF *lines, int count) override
    {
        QPolygonF ends;
        for (int i = 0; i < count; ++i)
            ends << lines[i].p1() << lines[i].p2();
        record(PaintCall::Lines, ends);
    }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        record(mode == PolylineMode ? PaintCall::Polyline : PaintCall::Polygon,
               QPolygonF(QVector<QPointF>(points, points + count)));
    }
    void drawPoints(const QPointF *points, int count) override
    {
        record(PaintCall::Points, QPolygonF(QVector<QPointF>(points, points + count)));
    }
    void drawRects(const QRectF *rects, int count) override
    {
        // Each rectangle adds two points, its top left and bottom right corners.
        QPolygonF corners;
        for (int i = 0; i < count; ++i)
            corners << rects[i].topLeft() << rects[i].bottomRight();
        record(PaintCall::Rects, corners);
    }
    void drawPath(const QPainterPath &path) override
    {
        PaintCall &call = record(PaintCall::Path, QPolygonF());
        // The control points' rectangle can be larger than the curve itself, while the points hold
        // the flattened outline.
        call.bounds = painter()->transform().map(path).controlPointRect();
        call.points = painter()->transform().map(path.toFillPolygon());
    }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        PaintCall &call = record(PaintCall::Text, QPolygonF({p}));
        call.text = item.text();
        // The item's font replaces the painter's font that record stored.
        call.font = item.font();
    }

    std::vector<PaintCall> calls;

private:
    // The returned reference lasts only until the next call is recorded, since push_back may move
    // the entries.
    PaintCall &record(PaintCall::Kind kind, const QPolygonF &points)
    {
        const QTransform transform = painter()->transform();
        PaintCall call;
        call.kind = kind;
        call.points = transform.map(points);
        call.bounds = call.points.boundingRect();
        call.pen = painter()->pen();
        call.brush = painter()->brush();
        call.font = painter()->font();
        call.composition = painter()->compositionMode();
        // Degrees, positive clockwise on screen because device y grows downward: rotate(-90) is
        // recorded as -90.
        call.rotation = std::atan2(transform.m12(), transform.m11()) * 180.0 / M_PI;
        calls.push_back(call);
        return calls.back();
    }
};

PaintRecorder::PaintRecorder(int width, int height)
    : m_engine(std::make_unique<Engine>())
    , m_width(width)
    , m_height(height)
{}

// Defined here because the owning pointer needs the complete Engine type to delete it.
PaintRecorder::~PaintRecorder() = default;

QPaintEngine *PaintRecorder::paintEngine() const
{
    return m_engine.get();
}

const std::vector<PaintCall> &PaintRecorder::calls() const
{
    return m_engine->calls;
}

void PaintRecorder::clear()
{
    m_engine->calls.clear();
}

int PaintRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_width;
    case PdmHeight:
        return m_height;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDepth:
        return 32;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    case PdmWidthMM:
        // Millimetres at 96 dots per inch, in whole numbers: 960 pixels give 254.
        return m_width * 254 / 960;
    case PdmHeightMM:
        return m_height * 254 / 960;
    default:
        return 1;
    }
}

std::vector<PaintCall>
recordPainting(int width, int height, double zoom,
               const std::function<void(QPainter *, const GCoordTrans &)> &draw)
{
    PaintRecorder device(width, height);
    GCoordTrans trans;
    trans.setCoordTransParam({0, height}, {0, 0}, zoom);
    QPainter dc(&device);
    draw(&dc, trans);
    dc.end();
    // Returned by value, so the list is copied before the device that owns it goes away.
    return device.calls();
}
