#include "CorvaneMeterDrawSymbol.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QFont smallFont(const QFont &font, double factor, bool roundUp)
{
    QFont small(font);
    if (font.pointSizeF() > 0) {
        const double size = font.pointSizeF() * factor;
        small.setPointSize(std::max(1, int(roundUp ? std::ceil(size) : size)));
    } else {
        const double size = font.pixelSize() * factor;
        small.setPixelSize(std::max(1, int(roundUp ? std::ceil(size) : size)));
    }
    return small;
}

// Measures and draws one unit line in the painter's font.
class MeterLine
{
public:
    explicit MeterLine(QPainter *painter)
        : m_painter(painter)
        , m_font(painter->font())
        , m_metrics(m_font)
        , m_raised(smallFont(m_font, 0.7, false))
        , m_raisedMetrics(m_raised)
    {
        const QFontMetrics markerDigit(smallFont(m_font, 0.5, true));
        m_markerWidth = m_metrics.horizontalAdvance(QLatin1Char('m')) +
                        markerDigit.horizontalAdvance(QLatin1Char('3'));
    }

    // A character's advance on the line; "#" is measured in the painter's font though it is
    // drawn smaller, so a line holding it keeps the room its full size takes.
    int width(QChar c) const
    {
        return CorvaneMeterDrawSymbol::isMarker(c) ? m_markerWidth : m_metrics.horizontalAdvance(c);
    }

    // How many characters of the text go on a line of the given width: at least one, so that a
    // character wider than the line still moves the text on; a newline ends the line and is
    // taken with it.
    int count(const QString &text, int lineWidth, int *used) const
    {
        int room = lineWidth;
        for (int i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('\n')) {
                *used = lineWidth - room;
                return i + 1;
            }
            const int w = width(text[i]);
            if (w > room) {
                *used = i == 0 ? w : lineWidth - room;
                return std::max(i, 1);
            }
            room -= w;
        }
        *used = lineWidth - room;
        return text.size();
    }

    // Draws the line with its top at y; returns its height: the tallest character of the line in
    // the painter's font, a marker measured as itself rather than as the "m" drawn for it.
    int draw(const QString &line, int x, int y) const
    {
        int height = 0;
        for (const QChar c : line) {
            height = std::max(height, m_metrics.boundingRect(QString(c)).height());
            const QString glyph =
                CorvaneMeterDrawSymbol::isMarker(c) ? QStringLiteral("m") : QString(c);
            if (c == QLatin1Char('#')) {
                drawRaised(glyph, x, y);
            } else {
                m_painter->drawText(x, y + m_metrics.boundingRect(glyph).height(), glyph);
                if (CorvaneMeterDrawSymbol::isMarker(c)) {
                    const QString digit = c == CorvaneMeterDrawSymbol::squareMarker
                                              ? QStringLiteral("2")
                                              : QStringLiteral("3");
                    drawRaised(digit, x + m_metrics.horizontalAdvance(glyph), y);
                }
            }
            x += width(c);
        }
        return height;
    }

private:
    void drawRaised(const QString &text, int x, int y) const
    {
        m_painter->save();
        m_painter->setFont(m_raised);
        m_painter->drawText(x, y + m_raisedMetrics.boundingRect(text).height(), text);
        m_painter->restore();
    }

    QPainter *m_painter;
    QFont m_font;
    QFontMetrics m_metrics;
    QFont m_raised;
    QFontMetrics m_raisedMetrics;
    int m_markerWidth = 0;
};

QString withMarkers(QString text)
{
    const QChar square(CorvaneMeterDrawSymbol::squareMarker);
    const QChar cube(CorvaneMeterDrawSymbol::cubeMarker);
    text.replace(QLatin1String("m2"), square).replace(QLatin1String("M2"), square);
    text.replace(QLatin1String("m3"), cube).replace(QLatin1String("M3"), cube);
    return text;
}

QString trimmedRight(const QString &line)
{
    int end = line.size();
    while (end > 0 && line[end - 1].unicode() <= 32)
        --end;
    return line.left(end);
}

} // namespace

bool CorvaneMeterDrawSymbol::canDraw(const QString &text) const
{
    for (const char *symbol : {"m2", "M2", "m3", "M3", "#"}) {
        if (text.contains(QLatin1String(symbol)))
            return true;
    }
    return false;
}

void CorvaneMeterDrawSymbol::draw(QPainter *painter, int, const QString &text, int alignment,
                                  const QRect &rect) const
{
    drawText(painter, text, alignment, rect);
}

void CorvaneMeterDrawSymbol::drawText(QPainter *painter, const QString &text, int alignment,
                                      const QRect &rect)
{
    const MeterLine line(painter);
    QString rest = withMarkers(text);
    const int lineWidth = rect.right() - rect.left();
    int y = rect.top();
    int previousHeight = 0;
    while (!rest.isEmpty()) {
        int used = 0;
        const int count = line.count(rest, lineWidth, &used);
        int x = rect.left();
        if (!(alignment & Qt::AlignLeft))
            x += alignment & Qt::AlignRight ? lineWidth - used : (lineWidth - used) / 2;
        y += previousHeight;
        previousHeight = line.draw(trimmedRight(rest.left(count)), x, y);
        rest.remove(0, count);
    }
}

std::unique_ptr<CorvaneCustomDrawSymbol> createMeterDrawSymbol()
{
    return std::make_unique<CorvaneMeterDrawSymbol>();
}
