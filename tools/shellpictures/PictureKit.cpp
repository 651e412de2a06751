/*
 * Draws small pictures in memory with QPainter and returns them as QImage values. Each starts as a
 * fully transparent canvas. painted adds an antialiased painter and hands it to the caller's
 * function, which icon, strip and darkStrip use to place glyphs; gradient fills its canvas
 * directly. The strips put four frames side by side, and the frame index picks the colours, so the
 * colour tables must keep the order of the frames.
 */
#include "PictureKit.h"

#include <QFont>

namespace picturekit {

// External linkage comes from the extern declaration in the header; a const at namespace scope
// would otherwise be local to this file.
const QColor kBlue(10, 147, 247);

QImage transparent(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so without this fill whatever is left unpainted
    // would show garbage.
    image.fill(Qt::transparent);
    return image;
}

QImage painted(int width, int height, const std::function<void(QPainter &)> &paint)
{
    QImage image = transparent(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    return image;
}

QImage icon(int size, glyphs::Glyph glyph, const QColor &color, qreal margin)
{
    return painted(size, size, [&](QPainter &painter) {
        glyph(painter, QRectF(margin, margin, size - 2 * margin, size - 2 * margin), color);
    });
}

QImage strip(int width, int height, glyphs::Glyph glyph, StripKind kind, qreal inset)
{
    const QColor glyphColors[] = {QColor(222, 230, 242), Qt::white, QColor(190, 204, 222),
                                  QColor(112, 126, 146)};
    const QColor plainBackdrops[] = {Qt::transparent, QColor(255, 255, 255, 46),
                                     QColor(0, 0, 0, 70), Qt::transparent};
    const QColor closingBackdrops[] = {Qt::transparent, QColor(224, 38, 52), QColor(168, 24, 36),
                                       Qt::transparent};
    const QColor *backdrops = kind == StripKind::Closing ? closingBackdrops : plainBackdrops;
    return painted(width * 4, height, [&](QPainter &painter) {
        for (int frame = 0; frame < 4; ++frame) {
            const QRectF cell(frame * width, 0, width, height);
            painter.setPen(Qt::NoPen);
            painter.setBrush(backdrops[frame]);
            painter.drawRoundedRect(cell.adjusted(1, 1, -1, -1), 3, 3);
            // Caps the vertical inset at a quarter of the height, so a low strip keeps at least
            // half of it for the glyph: with inset 5, height 16 gives 4, height 28 gives 5.
            const qreal dy = qMin(inset, height / 4.0);
            glyph(painter, cell.adjusted(inset, dy, -inset, -dy), glyphColors[frame]);
        }
    });
}

QImage darkStrip(int size, glyphs::Glyph glyph)
{
    const QColor colors[] = {QColor(110, 118, 130), kBlue, QColor(6, 100, 180),
                             QColor(200, 200, 200)};
    return painted(size * 4, size, [&](QPainter &painter) {
        for (int frame = 0; frame < 4; ++frame)
            glyph(painter, QRectF(frame * size + 2, 2, size - 4, size - 4), colors[frame]);
    });
}

void markAndName(QPainter &painter, const QRectF &mark, const QColor &markColor, qreal height,
                 int pixelSize)
{
    glyphs::house(painter, mark, markColor);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The gap scales with the mark: one 32 wide that ends at 42 puts the name at 50.
    const qreal left = mark.right() + mark.width() / 4;
    painter.drawText(QRectF(left, 0, 10 * pixelSize, height), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("Loftwise"));
}

QImage gradient(int width, int height, const QColor &top, const QColor &bottom)
{
    QImage image = transparent(width, height);
    QPainter painter(&image);
    QLinearGradient fill(0, 0, 0, height);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.fillRect(image.rect(), fill);
    return image;
}

} // namespace picturekit
