#pragma once

#include <QRect>
#include <QString>

class QPainter;

// A painter of cell texts that hold symbols a plain font cannot draw.
class CorvaneCustomDrawSymbol
{
public:
    virtual ~CorvaneCustomDrawSymbol() = default;
    // Whether the text holds a symbol this painter draws.
    virtual bool canDraw(const QString &text) const = 0;
    // scalePercent scales the symbol pictures; painters without pictures ignore it.
    virtual void draw(QPainter *painter, int scalePercent, const QString &text, int alignment,
                      const QRect &rect) const = 0;

    // The width of a text in the painter's font.
    static int textWidth(const QPainter *painter, const QString &text);
    // Draws a text into the rectangle (default text options); an empty text draws nothing.
    static void drawTextIn(QPainter *painter, const QRect &rect, const QString &text);
};
