#include "CorvaneDiaDrawSymbol.h"
#include "CorvaneMeterDrawSymbol.h"
#include "SilentPaintEngine.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTextItem>

#include <algorithm>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Where ink fell on a white canvas.
struct Ink
{
    QImage image;

    bool at(int x, int y) const { return qGray(image.pixel(x, y)) < 160; }
    // The ink's bounding box within the columns [fromX, toX).
    QRect box(int fromX = 0, int toX = -1) const
    {
        if (toX < 0)
            toX = image.width();
        QRect r;
        for (int y = 0; y < image.height(); ++y)
            for (int x = fromX; x < toX; ++x)
                if (at(x, y))
                    r |= QRect(x, y, 1, 1);
        return r;
    }
};

template<class Draw>
Ink paint(QSize size, Draw draw)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    painter.setPen(Qt::black);
    draw(painter);
    painter.end();
    return {image};
}

// One piece of text as it reached the paint engine: its baseline origin and the font it was
// drawn in.
struct DrawnText
{
    QString text;
    QPointF origin;
    QFont font;
};

// An image that keeps each text drawn on it instead of its pixels, so positions can be compared
// exactly with the font's own metrics rather than read back from ink.
class TextRecorder : public QImage
{
public:
    TextRecorder()
        : QImage(400, 400, QImage::Format_RGB32)
    {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    const std::vector<DrawnText> &texts() const { return m_engine.texts; }

private:
    struct Engine : SilentPaintEngine
    {
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            texts.push_back({item.text(), painter()->transform().map(p), item.font()});
        }
        std::vector<DrawnText> texts;
    };
    mutable Engine m_engine;
};

// The unit painter's texts for the text in the rectangle, and the painter's font it drew in.
struct MeterDrawing
{
    std::vector<DrawnText> texts;
    QFont font;

    MeterDrawing(const QString &text, int alignment, const QRect &rect,
                 const QFont &painterFont = QFont(QStringLiteral("DejaVu Sans"), 10))
    {
        TextRecorder device;
        QPainter painter(&device);
        painter.setFont(painterFont);
        font = painter.font();
        CorvaneMeterDrawSymbol::drawText(&painter, text, alignment, rect);
        painter.end();
        texts = device.texts();
    }
    int height(const QString &text) const { return QFontMetrics(font).boundingRect(text).height(); }
    int advance(char c) const { return QFontMetrics(font).horizontalAdvance(QLatin1Char(c)); }
};

TEST(MeterDrawSymbol, RecognisesUnitCodes)
{
    const struct
    {
        const char *text;
        bool drawn;
    } cases[] = {{"12.5m2", true}, {"10M3", true}, {"#5", true}, {"m 2", false}, {"mm", false}};
    CorvaneMeterDrawSymbol meter;
    for (const auto &c : cases)
        EXPECT_EQ(meter.canDraw(QString::fromLatin1(c.text)), c.drawn) << c.text;
}

TEST(MeterDrawSymbol, TellsMarkersAndHashesApart)
{
    const QString square{QChar(CorvaneMeterDrawSymbol::squareMarker)};
    const QString cube{QChar(CorvaneMeterDrawSymbol::cubeMarker)};
    const struct
    {
        QString text;
        bool marker;
        bool hash;
        bool containsHash;
    } cases[] = {{square, true, false, false},
                 {cube, true, false, false},
                 {square + cube, false, false, false},
                 {QStringLiteral("#"), false, true, true},
                 {QStringLiteral("#5"), false, false, true},
                 {QStringLiteral("m2"), false, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(CorvaneMeterDrawSymbol::isMarker(c.text), c.marker);
        EXPECT_EQ(CorvaneMeterDrawSymbol::isHash(c.text), c.hash);
        EXPECT_EQ(CorvaneMeterDrawSymbol::containsHash(c.text), c.containsHash);
    }
}

TEST(CustomDrawSymbol, MeasuresAndDrawsTextsInThePaintersFont)
{
    const Ink ink = paint(QSize(100, 30), [](QPainter &p) {
        EXPECT_EQ(CorvaneCustomDrawSymbol::textWidth(&p, QStringLiteral("12")),
                  QFontMetrics(QFont("DejaVu Sans", 10)).horizontalAdvance(QStringLiteral("12")));
        CorvaneCustomDrawSymbol::drawTextIn(&p, QRect(0, 0, 50, 30), QString());
    });
    EXPECT_FALSE(ink.box().isValid());
    const Ink drawn = paint(QSize(100, 30), [](QPainter &p) {
        CorvaneCustomDrawSymbol::drawTextIn(&p, QRect(0, 0, 50, 30), QStringLiteral("12"));
    });
    EXPECT_TRUE(drawn.box().isValid());
}

TEST(MeterDrawSymbol, SquareMetreDrawsARaisedTwo)
{
    const QRect cell(2, 2, 200, 30);
    for (const QString &text : {QStringLiteral("12.5m2"), QStringLiteral("12.5") + QChar(0x5F0D)}) {
        SCOPED_TRACE(text.toStdString());
        const Ink ink = paint(QSize(210, 40), [&](QPainter &p) {
            CorvaneMeterDrawSymbol::drawText(&p, text, Qt::AlignLeft, cell);
        });
        const int mEnd =
            cell.left() +
            QFontMetrics(QFont("DejaVu Sans", 10)).horizontalAdvance(QStringLiteral("12.5m"));
        const QRect base = ink.box(0, mEnd);
        const QRect raised = ink.box(mEnd, 210);
        ASSERT_TRUE(raised.isValid());
        EXPECT_LT(raised.bottom(), base.bottom() - 2); // sits above the baseline
        EXPECT_LT(raised.height(), base.height());     // and is smaller
    }
}

TEST(MeterDrawSymbol, LinesBreakAtNewlinesAndEveryCharacterIsDrawn)
{
    const QFontMetrics metrics(QFont("DejaVu Sans", 10));
    const Ink twoLines = paint(QSize(100, 80), [](QPainter &p) {
        CorvaneMeterDrawSymbol::drawText(&p, QStringLiteral("a\nb"), Qt::AlignLeft,
                                         QRect(0, 0, 100, 80));
    });
    const QRect all = twoLines.box();
    EXPECT_GT(all.height(), metrics.xHeight() * 2);

    // Wider than the line: one character a line, and the drawing ends.
    const Ink narrow = paint(QSize(40, 200), [](QPainter &p) {
        CorvaneMeterDrawSymbol::drawText(&p, QStringLiteral("WWWW"), Qt::AlignLeft,
                                         QRect(0, 0, 4, 200));
    });
    EXPECT_GT(narrow.box().height(), metrics.capHeight() * 4);

    // A text that fits exactly stays on one line.
    int exact = 0;
    for (const char c : {'a', 'b', 'c'})
        exact += metrics.horizontalAdvance(QLatin1Char(c));
    const Ink fits = paint(QSize(100, 80), [&](QPainter &p) {
        CorvaneMeterDrawSymbol::drawText(&p, QStringLiteral("abc"), Qt::AlignLeft,
                                         QRect(0, 0, exact + 1, 80));
    });
    EXPECT_LT(fits.box().height(), metrics.height());
}

// A font of this machine in which the marker character, taken from whichever font has it, is
// not as tall as "m"; only there does measuring the one for the other show.
std::optional<QFont> fontWithMarkerUnlikeM()
{
    TextRecorder device;
    QPainter painter(&device);
    for (const QString &family : QFontDatabase().families()) {
        painter.setFont(QFont(family, 10));
        const QFontMetrics metrics(painter.font());
        if (metrics.boundingRect(QChar(CorvaneMeterDrawSymbol::squareMarker)).height() !=
            metrics.boundingRect(QLatin1Char('m')).height())
            return QFont(family, 10);
    }
    return std::nullopt;
}

// A line is as tall as its tallest character, a marker measured as the marker character though
// an "m" is drawn for it; the next line starts that much lower.
TEST(MeterDrawSymbol, AMarkerLineIsAsTallAsTheMarkerCharacter)
{
    const std::optional<QFont> font = fontWithMarkerUnlikeM();
    if (!font)
        GTEST_SKIP() << "no font here has the marker character at another height than m";
    const QString marker{QChar(CorvaneMeterDrawSymbol::squareMarker)};
    for (const QString &text : {QStringLiteral("m2\n1"), QStringLiteral("1m2\n1")}) {
        SCOPED_TRACE(text.toStdString());
        const MeterDrawing drawn(text, Qt::AlignLeft, QRect(5, 10, 200, 100), *font);
        ASSERT_GE(drawn.texts.size(), 3u);
        const DrawnText &second = drawn.texts.back();
        ASSERT_EQ(second.text, QStringLiteral("1"));
        const int firstHeight = text.startsWith(QLatin1Char('1'))
                                    ? std::max(drawn.height("1"), drawn.height(marker))
                                    : drawn.height(marker);
        EXPECT_EQ(second.origin.x(), 5);
        EXPECT_EQ(second.origin.y(), 10 + firstHeight + drawn.height("1"));
        // The "m" drawn for the marker still stands on the baseline of its own height.
        const auto m = std::find_if(drawn.texts.begin(), drawn.texts.end(),
                                    [](const DrawnText &t) { return t.text == "m"; });
        ASSERT_NE(m, drawn.texts.end());
        EXPECT_EQ(m->origin.y(), 10 + drawn.height("m"));
    }
}

// "#" is drawn small and raised but takes its width in the painter's font: for the line's
// alignment and for the characters after it.
TEST(MeterDrawSymbol, AHashTakesItsWidthInThePaintersFont)
{
    const QRect rect(3, 0, 101, 40); // a line width of 100
    const struct
    {
        int alignment;
        int halves; // of the room the line leaves, put before it
    } cases[] = {{Qt::AlignLeft, 0}, {Qt::AlignRight, 2}, {Qt::AlignHCenter, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.alignment);
        const MeterDrawing drawn(QStringLiteral("#1"), c.alignment, rect);
        ASSERT_EQ(drawn.texts.size(), 2u);
        const int used = drawn.advance('#') + drawn.advance('1');
        const int x = 3 + (100 - used) * c.halves / 2;
        EXPECT_EQ(drawn.texts[0].text, QStringLiteral("#"));
        EXPECT_EQ(drawn.texts[0].origin.x(), x);
        EXPECT_EQ(drawn.texts[0].font.pointSize(), 7); // drawn small
        EXPECT_EQ(drawn.texts[1].origin.x(), x + drawn.advance('#'));
    }
}

TEST(DiaDrawSymbol, FindsTheCodesOfTheTable)
{
    CorvaneDiaDrawSymbol dia;
    const QChar phi(0x03A6);
    EXPECT_EQ(CorvaneDiaDrawSymbol::table().size(), 18);
    EXPECT_TRUE(dia.canDraw(phi + QStringLiteral("C12")));
    EXPECT_TRUE(dia.canDraw(QStringLiteral("2") + phi + QStringLiteral("16@200")));
    EXPECT_FALSE(dia.canDraw(phi + QStringLiteral("Z")));
    EXPECT_FALSE(dia.canDraw(QStringLiteral("C12")));
    for (const auto &entry : CorvaneDiaDrawSymbol::table())
        EXPECT_FALSE(CorvaneDiaDrawSymbol::picture(entry.picture).isNull())
            << entry.picture.toStdString();
    EXPECT_EQ(CorvaneDiaDrawSymbol::picture("SDIAC").cacheKey(),
              CorvaneDiaDrawSymbol::picture("SDIAC").cacheKey());
}

TEST(DiaDrawSymbol, RightAlignedCodeEndsAtTheRightEdgeAndCentresVertically)
{
    const QRect cell(0, 0, 150, 60);
    const QString text = QChar(0x03A6) + QStringLiteral("C12");
    const Ink ink = paint(QSize(160, 60), [&](QPainter &p) {
        CorvaneDiaDrawSymbol::drawText(&p, 100, text, Qt::AlignRight | Qt::AlignVCenter, cell);
    });
    const QRect box = ink.box();
    EXPECT_GE(box.right(), cell.right() - 3);
    EXPECT_LE(box.right(), cell.right());
    EXPECT_NEAR(box.center().y(), cell.center().y(), 6);
    const int pictureWidth = CorvaneDiaDrawSymbol::picture("SDIAC").width();
    const int textWidth = QFontMetrics(QFont("DejaVu Sans", 10)).horizontalAdvance("12");
    EXPECT_NEAR(box.width(), pictureWidth + textWidth, 4);
}

// One entry's picture at the rectangle's edge with the text after its code beside it: to the
// right of a left-aligned picture, to the left of a right-aligned one.
TEST(DiaDrawSymbol, DrawsOneEntryWithTheTextBesideIt)
{
    const QRect cell(0, 0, 150, 40);
    const int c = 9; // the code with the picture SDIAC
    ASSERT_EQ(CorvaneDiaDrawSymbol::table()[c].picture, QStringLiteral("SDIAC"));
    const QString text = CorvaneDiaDrawSymbol::table()[c].code + QStringLiteral("12");
    const int pictureWidth = CorvaneDiaDrawSymbol::picture("SDIAC").width();
    const int textWidth = QFontMetrics(QFont("DejaVu Sans", 10)).horizontalAdvance("12");
    for (const int alignment : {int(Qt::AlignLeft), int(Qt::AlignRight)}) {
        SCOPED_TRACE(alignment);
        const Ink ink = paint(QSize(150, 40), [&](QPainter &p) {
            CorvaneDiaDrawSymbol::drawEntry(&p, 100, c, text, alignment, cell);
        });
        const QRect box = ink.box();
        ASSERT_TRUE(box.isValid());
        if (alignment == Qt::AlignLeft)
            EXPECT_LE(box.left(), 2);
        else
            EXPECT_GE(box.right(), cell.right() - 3);
        EXPECT_NEAR(box.width(), pictureWidth + textWidth, 4);
        EXPECT_NEAR(box.center().y(), cell.center().y(), 6);
    }
}

} // namespace
