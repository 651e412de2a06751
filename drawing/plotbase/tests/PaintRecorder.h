#pragma once

#include <GCoordTrans.h>

#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// One call that reached the paint engine, in device coordinates, with the painter state it was
// made in.
struct PaintCall
{
    enum Kind { Lines, Polyline, Polygon, Path, Points, Text, Rects };
    Kind kind;
    QPolygonF points; // the vertices (Lines: each line's two ends)
    QRectF bounds;    // of everything drawn, device coordinates
    QPen pen;
    QBrush brush;
    QFont font;
    QPainter::CompositionMode composition;
    qreal rotation; // of the painter, degrees clockwise on the screen
    QString text;
};

// A paint device that draws nothing and records what the drawing functions asked the painter
// for: the calls GDI would have received, where pixels would be too fragile to compare.
class PaintRecorder : public QPaintDevice
{
public:
    explicit PaintRecorder(int width = 200, int height = 200);
    ~PaintRecorder() override;

    QPaintEngine *paintEngine() const override;
    const std::vector<PaintCall> &calls() const;
    void clear();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    std::unique_ptr<Engine> m_engine;
    int m_width, m_height;
};

// The calls a drawing makes on a recorder of the size whose world (0, 0) is its bottom left
// corner, at the zoom.
std::vector<PaintCall>
recordPainting(int width, int height, double zoom,
               const std::function<void(QPainter *, const GCoordTrans &)> &draw);
