#pragma once

#include "CorvaneCustomDrawSymbol.h"

#include <memory>

// Unit symbols: m2 and M2 as m with a raised small 2, m3 and M3 likewise with 3, and # small
// and raised; the text is wrapped into lines that start at the rectangle's top.
class CorvaneMeterDrawSymbol : public CorvaneCustomDrawSymbol
{
public:
    // Stand for m2 and m3 once the text is prepared for drawing.
    static constexpr char16_t squareMarker = 0x5F0D;
    static constexpr char16_t cubeMarker = 0x5F0E;

    bool canDraw(const QString &text) const override;
    void draw(QPainter *painter, int scalePercent, const QString &text, int alignment,
              const QRect &rect) const override;

    // The delegate's path: the same drawing without a scale.
    static void drawText(QPainter *painter, const QString &text, int alignment, const QRect &rect);
    static bool isMarker(QChar c) { return c == squareMarker || c == cubeMarker; }
    // Whether the text is one of the two marker characters.
    static bool isMarker(const QString &text) { return text.size() == 1 && isMarker(text[0]); }
    static bool isHash(const QString &text) { return text == QLatin1String("#"); }
    static bool containsHash(const QString &text) { return text.contains(QLatin1Char('#')); }
};

std::unique_ptr<CorvaneCustomDrawSymbol> createMeterDrawSymbol();
