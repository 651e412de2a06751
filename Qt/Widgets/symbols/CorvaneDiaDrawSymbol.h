#pragma once

#include "CorvaneCustomDrawSymbol.h"

#include <QPixmap>

#include <memory>

// Bar-grade symbols: each code of the table (the letter U+03A6 followed by a grade mark) is
// drawn as its picture from ":/icons/", the rest of the text around the pictures on one line.
class CorvaneDiaDrawSymbol : public CorvaneCustomDrawSymbol
{
public:
    struct Entry
    {
        QString code;
        QString picture;
    };
    // The 18 codes in their fixed order.
    static const QVector<Entry> &table();

    bool canDraw(const QString &text) const override;
    void draw(QPainter *painter, int scalePercent, const QString &text, int alignment,
              const QRect &rect) const override;

    // The delegate's path: the same drawing.
    static void drawText(QPainter *painter, int scalePercent, const QString &text, int alignment,
                         const QRect &rect);
    // The picture with white made transparent; null when it cannot be loaded. Loaded once.
    static QPixmap picture(const QString &name);
    // Draws the picture of one table entry at the rectangle's left (right with Qt::AlignRight),
    // centred vertically by its unscaled height, and the text after the code beside it.
    static void drawEntry(QPainter *painter, int scalePercent, int entry, const QString &text,
                          int alignment, const QRect &rect);
};

std::unique_ptr<CorvaneCustomDrawSymbol> createDiaDrawSymbol();
