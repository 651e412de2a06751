// The text functions: which font each asks for, where the text goes and what fills its cell,
// recorded from the painter.
#include "PaintRecorder.h"

#include <GDrawFunc2d.h>

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using Draw = std::function<void(QPainter *, const GCoordTrans &)>;

// World units times the zoom are pixels; world (0, 0) is device (0, 300).
std::vector<PaintCall> recordText(const Draw &draw, double zoom = 1.0)
{
    return recordPainting(300, 300, zoom, draw);
}

std::vector<PaintCall> texts(const std::vector<PaintCall> &calls)
{
    std::vector<PaintCall> result;
    for (const PaintCall &call : calls) {
        if (call.kind == PaintCall::Text)
            result.push_back(call);
    }
    return result;
}

GTextParams sample(const QString &text, double height)
{
    GTextParams params;
    params.text = text;
    params.insertPt = {50, 50};
    params.height = height;
    params.fontName = QStringLiteral("DejaVu Sans");
    params.color = 0xFFFFFF;
    return params;
}

enum Function { Scale, ScaleVII, Fixed10 };

void drawWith(Function function, QPainter *dc, const GCoordTrans &trans, const GTextParams &text)
{
    switch (function) {
    case Scale:
        GDrawFunc2d::drawScaleText(dc, trans, text, plotbase::dmCopy);
        break;
    case ScaleVII:
        GDrawFunc2d::drawScaleTextVII(dc, trans, text, plotbase::dmCopy);
        break;
    case Fixed10:
        GDrawFunc2d::drawFixedText(dc, trans, text, 10, plotbase::dmCopy);
        break;
    }
}

} // namespace

// The heights each function asks for: world heights scale, pixel and point heights do not; a
// negative pixel height is the character height, a positive one the cell height.
TEST(GDrawText, Heights)
{
    struct Case
    {
        Function function;
        double height, zoom;
        int characterHeight; // the font's pixel size; 0: read the cell height instead
        int cellHeight;
    };
    const Case cases[] = {
        {Scale, -2.5, 4, 10, 0},   {Scale, 2.5, 4, 0, 10},      {Scale, 12, 2, 0, 24},
        {ScaleVII, -12, 4, 12, 0}, {ScaleVII, -12, 0.5, 12, 0}, {ScaleVII, 3, 2, 0, 6},
        {Fixed10, 0, 1, 13, 0},    {Fixed10, 99, 5, 13, 0},
    };
    for (const Case &c : cases) {
        const auto calls = texts(recordText(
            [&](QPainter *dc, const GCoordTrans &trans) {
                drawWith(c.function, dc, trans, sample("Wall", c.height));
            },
            c.zoom));
        ASSERT_EQ(calls.size(), 1u) << c.function << " " << c.height;
        if (c.characterHeight)
            EXPECT_EQ(calls[0].font.pixelSize(), c.characterHeight) << c.height;
        else
            EXPECT_NEAR(QFontMetrics(calls[0].font).height(), c.cellHeight, 1) << c.height;
    }
    // Height 0 of the pixel form leaves the face its own default height.
    const auto defaults = texts(recordText([](QPainter *dc, const GCoordTrans &trans) {
        GDrawFunc2d::drawScaleTextVII(dc, trans, sample("Wall", 0), plotbase::dmCopy);
    }));
    ASSERT_EQ(defaults.size(), 1u);
    EXPECT_EQ(defaults[0].font.pixelSize(), -1);
    EXPECT_GT(defaults[0].font.pointSizeF(), 0);

    // A text taller than a quarter of the device range is neither drawn nor measured: a far
    // zoom would otherwise have the rasteriser build glyphs millions of pixels high.
    const int tooTall = GCoordTrans::DeviceLimit / 4 + 1;
    EXPECT_TRUE(texts(recordText([&](QPainter *dc, const GCoordTrans &trans) {
                    GDrawFunc2d::drawScaleTextVII(dc, trans, sample("Wall", -tooTall),
                                                  plotbase::dmCopy);
                })).empty());
    EXPECT_EQ(getDrawTextWidth("Wall", "DejaVu Sans", -tooTall, 0), 0);
}

// The angle turns the text anticlockwise on the screen about its anchor, and styles become
// the font's.
TEST(GDrawText, AnglesAndStyles)
{
    struct Case
    {
        double angle, rotation;
    };
    // The turn is the angle in whole tenths of a degree, rounded half away from zero.
    const Case cases[] = {{M_PI / 2, -90}, {-M_PI / 4, 45}, {0, 0}, {0.1234, -7.1}, {-0.1234, 7.1}};
    for (const Case &c : cases) {
        GTextParams text = sample("Wall", -20);
        text.angle = c.angle;
        text.fontStyle = (1u << fsBold) | (1u << fsUnderline);
        const auto calls = texts(recordText([&](QPainter *dc, const GCoordTrans &trans) {
            GDrawFunc2d::drawScaleText(dc, trans, text, plotbase::dmCopy);
        }));
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_NEAR(calls[0].rotation, c.rotation, 1e-9) << c.angle;
        EXPECT_TRUE(calls[0].font.bold());
        EXPECT_TRUE(calls[0].font.underline());
        EXPECT_FALSE(calls[0].font.italic());
    }

    // The font asked for has at most 31 characters of the face name.
    GTextParams longName = sample("Wall", -20);
    longName.fontName = QString(40, QLatin1Char('F'));
    const auto calls = texts(recordText([&](QPainter *dc, const GCoordTrans &trans) {
        GDrawFunc2d::drawScaleText(dc, trans, longName, plotbase::dmCopy);
    }));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].font.family(), QString(31, QLatin1Char('F')));
}

// The alignments move the cell's corner from the anchor by the text's width and height (a
// centred one by their integer halves); an opaque text fills that cell first.
TEST(GDrawText, AlignmentsAndBackground)
{
    auto drawAligned = [](EnHorizAlignment horz, EnVertAlignment vert, bool transparent) {
        GTextParams text = sample("Wall", -20);
        text.horzAlignment = horz;
        text.vertAlignment = vert;
        text.transparent = transparent;
        text.backColor = 0x0000FF;
        return recordText([&](QPainter *dc, const GCoordTrans &trans) {
            GDrawFunc2d::drawScaleText(dc, trans, text, plotbase::dmCopy);
        });
    };
    const auto topLeft = drawAligned(haLeft, vaTop, false);
    ASSERT_EQ(topLeft.size(), 2u);
    ASSERT_EQ(topLeft[0].kind, PaintCall::Rects) << "the cell is filled before the text";
    EXPECT_EQ(topLeft[0].brush.color(), QColor(Qt::red));
    const QFontMetrics metrics(topLeft[1].font);
    const int width = metrics.horizontalAdvance("Wall"), height = metrics.height();
    EXPECT_EQ(topLeft[0].bounds, QRectF(50, 250, width, height)) << "the cell at the anchor";

    struct Case
    {
        EnHorizAlignment horz;
        EnVertAlignment vert;
        int dx, dy;
    };
    const Case cases[] = {{haCenter, vaTop, -(width / 2), 0},
                          {haRight, vaTop, -width, 0},
                          {haLeft, vaBottom, 0, -height},
                          {haLeft, vaCenter, 0, -(height / 2)},
                          {EnHorizAlignment(9), EnVertAlignment(9), 0, 0}};
    const QPointF origin = texts(topLeft)[0].points.first();
    for (const Case &c : cases) {
        const auto calls = drawAligned(c.horz, c.vert, true);
        ASSERT_EQ(calls.size(), 1u) << "a transparent text fills nothing";
        EXPECT_EQ(calls[0].points.first() - origin, QPointF(c.dx, c.dy)) << c.horz << c.vert;
    }
}

// Lines of a text go down by the spacing of each function; empty lines take no room except
// in the form that is given the lines.
TEST(GDrawText, WrappedLines)
{
    struct Case
    {
        const char *name;
        Draw draw;
        double zoom;
        std::vector<double> rowsBelowFirst; // device rows below the first line
        int pixelSize;
    };
    const GTextParams three = sample("AB\n\nCD\nEF", -12);
    const Case cases[] = {
        {"scale",
         [&](QPainter *dc, const GCoordTrans &t) {
             GTextParams text = three;
             text.height = -5;
             GDrawFunc2d::drawScaleWrapText(dc, t, text, plotbase::dmCopy);
         },
         2,
         {10, 20},
         10},
        {"pixels",
         [&](QPainter *dc, const GCoordTrans &t) {
             GDrawFunc2d::drawScaleWrapTextVII(dc, t, three, plotbase::dmCopy);
         },
         3,
         {12, 24},
         12},
        {"world",
         [&](QPainter *dc, const GCoordTrans &t) {
             GTextParams text = three;
             text.height = 15;
             GDrawFunc2d::drawScaleWrapTextVII(dc, t, text, plotbase::dmCopy);
         },
         2,
         {30, 60},
         0},
        {"points",
         [&](QPainter *dc, const GCoordTrans &t) {
             GDrawFunc2d::drawWrapText(dc, t, three, 10, plotbase::dmCopy);
         },
         1,
         {10, 20},
         13},
        {"given lines",
         [&](QPainter *dc, const GCoordTrans &t) {
             GDrawFunc2d::drawWrapText(dc, t, {"AB", "", "CD"}, three, 10, plotbase::dmCopy);
         },
         4,
         {20},
         13},
    };
    for (const Case &c : cases) {
        const auto calls = texts(recordText(c.draw, c.zoom));
        ASSERT_EQ(calls.size(), c.rowsBelowFirst.size() + 1) << c.name;
        for (std::size_t k = 0; k < c.rowsBelowFirst.size(); ++k) {
            EXPECT_NEAR(calls[k + 1].points.first().y() - calls[0].points.first().y(),
                        c.rowsBelowFirst[k], 1.0)
                << c.name << " line " << k + 1;
            EXPECT_EQ(calls[k + 1].points.first().x(), calls[0].points.first().x()) << c.name;
        }
        if (c.pixelSize) {
            EXPECT_EQ(calls[0].font.pixelSize(), c.pixelSize) << c.name;
        }
    }
}

// A blank line of a CR LF text is skipped like that of an LF text: the next line takes its slot.
TEST(GDrawText, CrLfBlankLinesTakeNoSlot)
{
    using DrawText = std::function<void(QPainter *, const GCoordTrans &, const GTextParams &)>;
    struct Case
    {
        const char *name;
        DrawText draw;
        double spacing; // device rows at zoom 1
    };
    const Case cases[] = {
        {"scale",
         [](QPainter *dc, const GCoordTrans &t, const GTextParams &text) {
             GDrawFunc2d::drawScaleWrapText(dc, t, text, plotbase::dmCopy);
         },
         12},
        {"pixels",
         [](QPainter *dc, const GCoordTrans &t, const GTextParams &text) {
             GDrawFunc2d::drawScaleWrapTextVII(dc, t, text, plotbase::dmCopy);
         },
         12},
        {"points",
         [](QPainter *dc, const GCoordTrans &t, const GTextParams &text) {
             GDrawFunc2d::drawWrapText(dc, t, text, 10, plotbase::dmCopy);
         },
         10},
    };
    for (const Case &c : cases) {
        const auto rowsOf = [&](const char *text) {
            std::vector<double> rows;
            for (const PaintCall &call : texts(recordText([&](QPainter *dc, const GCoordTrans &t) {
                     c.draw(dc, t, sample(QString::fromLatin1(text), -12));
                 })))
                rows.push_back(call.points.first().y());
            return rows;
        };
        const std::vector<double> crlf = rowsOf("AB\r\n\r\nCD");
        EXPECT_EQ(crlf, rowsOf("AB\n\nCD")) << c.name;
        ASSERT_EQ(crlf.size(), 2u) << c.name;
        EXPECT_NEAR(crlf[1] - crlf[0], c.spacing, 1.0) << c.name << ": CD one line below AB";
    }
}
