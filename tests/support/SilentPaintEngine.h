#pragma once

#include <QPaintEngine>

// A paint engine that accepts every call and draws nothing: the base of the test devices that
// record what a drawing asked the painter for, each overriding the calls it keeps.
class SilentPaintEngine : public QPaintEngine
{
public:
    SilentPaintEngine()
        : QPaintEngine(AllFeatures)
    {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return User; }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
};
