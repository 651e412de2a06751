// glyphdump --font F --text T --size S --png out.png [--mesh]
// Draws the text as the font library lays it out: lines for shape and vector fonts, triangles
// for TrueType fonts (--mesh: the glyph-cache mesh instead of the text's own polygons). A font
// the library cannot use falls back to the default font.

#include "ToolHelp.h"

#include <GFontBase.h>
#include <Glyphel.h>

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <memory>

namespace {

// The indices refer to points and are read in pairs as line ends when lines is set, otherwise in
// threes as triangles.
struct Drawing
{
    std::vector<vmk::CVec3f> points;
    std::vector<unsigned> indices;
    bool lines = false;
};

// Fills the drawing from the glyph cache (mesh) or from the text's own points. False means there
// is nothing usable to draw.
bool layout(vmk::Glyphel &text, bool mesh, Drawing &drawing)
{
    if (mesh) {
        int kind = 0;
        text.TessellateText(drawing.points, drawing.indices, kind);
        // Only kind 5 is accepted. As lines stays false, render() then reads the indices in
        // threes.
        return kind == 5;
    }
    if (text.TessellateText(drawing.points) != vmk::Glyphel::Success)
        return false;
    drawing.lines = text.Font()->FontType() != vmk::GFontBase::FreeTypeFont;
    // These points come without indices and are used in their own order, so the indices simply
    // count 0, 1, 2 and so on.
    for (unsigned i = 0; i < drawing.points.size(); ++i)
        drawing.indices.push_back(i);
    return true;
}

// Sizes the picture to the points plus a margin. Font y grows upwards and image y downwards, so y
// is negated both in the bounds and in the drawing.
bool render(const Drawing &drawing, const QString &path)
{
    const int margin = 12;
    QRectF bounds;
    // united() ignores a null rectangle, so each point gets a tiny size to count.
    for (const vmk::CVec3f &p : drawing.points)
        bounds = bounds.united(QRectF(p.x, -p.y, 0.001, 0.001));
    // Bounds of 100.4 by 40.2 give 124 by 64 pixels; the margin takes up the cut fractions.
    QImage image(int(bounds.width()) + 2 * margin, int(bounds.height()) + 2 * margin,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto at = [&](unsigned index) {
        const vmk::CVec3f &p = drawing.points[index];
        // With the highest point at y = 30, bounds.top() is -30 and that point lands on row 12,
        // the margin.
        return QPointF(p.x - bounds.left() + margin, -p.y - bounds.top() + margin);
    };
    if (drawing.lines) {
        painter.setPen(QPen(Qt::black, 1.5));
        // The bound leaves out a last index without a partner.
        for (std::size_t i = 0; i + 1 < drawing.indices.size(); i += 2)
            painter.drawLine(at(drawing.indices[i]), at(drawing.indices[i + 1]));
    } else {
        QPainterPath path;
        // Under the default odd-even rule, a spot covered by two triangles would stay white.
        path.setFillRule(Qt::WindingFill);
        // The first corner is repeated to close each triangle.
        for (std::size_t i = 0; i + 2 < drawing.indices.size(); i += 3)
            path.addPolygon(QPolygonF({at(drawing.indices[i]), at(drawing.indices[i + 1]),
                                       at(drawing.indices[i + 2]), at(drawing.indices[i])}));
        painter.fillPath(path, Qt::black);
    }
    // The painter must finish with the image before it is saved.
    painter.end();
    return image.save(path, "PNG");
}

} // namespace

// Ends with status 2 when a required option is missing and 1 when the font, the layout or the
// writing fails. On success it prints the font actually used, which shows a fallback.
int main(int argc, char **argv)
{
    // Qt's parser prints the help from a plain application: it needs no display.
    const std::unique_ptr<QCoreApplication> app(asksForHelp(argc, argv)
                                                    ? new QCoreApplication(argc, argv)
                                                    : new QGuiApplication(argc, argv));
    QCommandLineParser parser;
    parser.setApplicationDescription("Renders a text through the font library to a PNG.");
    parser.addHelpOption();
    parser.addOption({"font", "Font file (ttf, ttc, shx, qvf); default font when empty.", "path"});
    parser.addOption({"text", "The text.", "text"});
    parser.addOption({"size", "Character size in pixels.", "size", "48"});
    parser.addOption({"png", "Output image.", "path"});
    parser.addOption({"mesh", "Draw the glyph-cache mesh (TrueType fonts)."});
    // Ends the program itself for the help option or an unknown option.
    parser.process(*app);
    QTextStream err(stderr);
    if (!parser.isSet("text") || !parser.isSet("png")) {
        err << "glyphdump: --text and --png are required\n";
        return 2;
    }
    const std::wstring fontPath = parser.value("font").toStdWString();
    const std::wstring content = parser.value("text").toStdWString();
    vmk::Glyphel text(fontPath.c_str(), {}, {1, 0, 0}, {0, 0, 1}, parser.value("size").toDouble(),
                      content.c_str(), int(content.size()));
    if (!text.Font()) {
        err << "glyphdump: no usable font\n";
        return 1;
    }
    Drawing drawing;
    // A layout can succeed without points, which would otherwise give an empty white picture.
    if (!layout(text, parser.isSet("mesh"), drawing) || drawing.points.empty()) {
        err << "glyphdump: the text draws nothing in this font\n";
        return 1;
    }
    if (!render(drawing, parser.value("png"))) {
        err << "glyphdump: cannot write " << parser.value("png") << "\n";
        return 1;
    }
    QTextStream(stdout) << QString::fromStdWString(text.Font()->FullPath()) << ": "
                        << drawing.points.size() << " points\n";
    return 0;
}
