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
};
