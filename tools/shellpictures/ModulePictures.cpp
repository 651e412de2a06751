// The modules' own tool bars and trees: the model browser's file, panel and export buttons and
// its tree rows, the revision window's "save as", the building matching rows, the slice windows'
// tools and the project information module's navigator icon.
#include "PictureKit.h"

#include <QPainterPath>

using namespace picturekit;

namespace {

const QString kToolbarPrefix = QStringLiteral(":/Icon/Resources/Toolbar/");
const QColor kInk(70, 84, 104);
const QColor kGreen(46, 160, 67);
const QColor kRed(238, 60, 94);
const QColor kAmber(226, 160, 38);

// A glyph with a small badge glyph over its lower right corner.
QImage badged(glyphs::Glyph glyph, const QColor &color, glyphs::Glyph badge,
              const QColor &badgeColor)
{
    return painted(20, 20, [&](QPainter &painter) {
        glyph(painter, QRectF(1, 1, 15, 15), color);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(10, 10, 10, 10));
        badge(painter, QRectF(11.5, 11.5, 7, 7), badgeColor);
    });
}

void minus(QPainter &painter, const QRectF &r, const QColor &color)
{
    painter.setPen(glyphs::pen(r, color));
    painter.drawLine(glyphs::at(r, 0.1, 0.5), glyphs::at(r, 0.9, 0.5));
}

// A plus or a minus sign in the rectangle.
void plusOrMinus(QPainter &painter, const QRectF &r, const QColor &color, bool plus)
{
    if (plus)
        glyphs::plus(painter, r, color);
    else
        minus(painter, r, color);
}

// A magnifier with a plus or a minus in its glass.
QImage zoomIcon(bool in)
{
    return painted(20, 20, [in](QPainter &painter) {
        glyphs::magnifier(painter, QRectF(1, 1, 18, 18), kInk);
        plusOrMinus(painter, QRectF(4.5, 4.5, 6, 6), kBlue, in);
    });
}

// Three quarters of a circle from nine o'clock over the top to six o'clock, its head pointing
// on: a clockwise turn of the view, mirrored for counterclockwise.
QImage turnIcon(bool clockwise)
{
    return painted(20, 20, [clockwise](QPainter &painter) {
        if (!clockwise) {
            painter.translate(20, 0);
            painter.scale(-1, 1);
        }
        painter.setPen(QPen(kBlue, 1.8, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRectF(3, 3, 14, 14), 180 * 16, -270 * 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kBlue);
        painter.drawPolygon(QPolygonF({{11, 13.5}, {11, 20.5}, {6, 17}}));
    });
}

// A box with a plus (expand) or a minus (collapse): the tree's fold buttons.
QImage foldIcon(bool expand)
{
    return painted(20, 20, [expand](QPainter &painter) {
        painter.setPen(QPen(kInk, 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(4, 4, 12, 12));
        plusOrMinus(painter, QRectF(6, 6, 8, 8), kInk, expand);
    });
}

// A cube cut by a translucent plane: a slice.
QImage sliceIcon(bool wire)
{
    return painted(20, 20, [wire](QPainter &painter) {
        glyphs::cube(painter, QRectF(1, 1, 18, 18), wire ? kInk : kBlue);
        if (wire)
            return;
        painter.setPen(QPen(kRed, 1.2));
        painter.setBrush(QColor(238, 60, 94, 90));
        painter.drawPolygon(QPolygonF({{2, 11}, {10, 6.5}, {18, 11}, {10, 15.5}}));
    });
}

// A floor slab seen from above at an angle.
void slab(QPainter &painter, const QRectF &r, const QColor &color)
{
    painter.setPen(glyphs::pen(r, color.darker(130)));
    painter.setBrush(color);
    painter.drawPolygon(QPolygonF({glyphs::at(r, 0.02, 0.55), glyphs::at(r, 0.35, 0.3),
                                   glyphs::at(r, 0.98, 0.3), glyphs::at(r, 0.65, 0.55)}));
    painter.drawRect(QRectF(glyphs::at(r, 0.02, 0.55), glyphs::at(r, 0.65, 0.7)));
}

// Rows of a property sheet: a name column and a value column.
void sheet(QPainter &painter, const QRectF &r, const QColor &color)
{
    painter.setPen(glyphs::pen(r, color));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(glyphs::at(r, 0.1, 0.05), glyphs::at(r, 0.9, 0.95)));
    for (const qreal y : {0.3, 0.5, 0.7})
        painter.drawLine(glyphs::at(r, 0.1, y), glyphs::at(r, 0.9, y));
    painter.drawLine(glyphs::at(r, 0.42, 0.05), glyphs::at(r, 0.42, 0.95));
}

// A small tree: a root with two children.
void tree(QPainter &painter, const QRectF &r, const QColor &color)
{
    painter.setPen(glyphs::pen(r, kInk));
    painter.drawLine(glyphs::at(r, 0.25, 0.25), glyphs::at(r, 0.25, 0.82));
    painter.drawLine(glyphs::at(r, 0.25, 0.5), glyphs::at(r, 0.6, 0.5));
    painter.drawLine(glyphs::at(r, 0.25, 0.82), glyphs::at(r, 0.6, 0.82));
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRect(QRectF(glyphs::at(r, 0.05, 0.02), glyphs::at(r, 0.45, 0.3)));
    painter.drawRect(QRectF(glyphs::at(r, 0.55, 0.38), glyphs::at(r, 0.95, 0.62)));
    painter.drawRect(QRectF(glyphs::at(r, 0.55, 0.7), glyphs::at(r, 0.95, 0.94)));
}

// A paper clip: a file attached to an element.
void clip(QPainter &painter, const QRectF &r, const QColor &color)
{
    QPainterPath path;
    path.moveTo(glyphs::at(r, 0.62, 0.3));
    path.lineTo(glyphs::at(r, 0.62, 0.75));
    path.arcTo(QRectF(glyphs::at(r, 0.3, 0.6), glyphs::at(r, 0.62, 0.9)), 0, -180);
    path.lineTo(glyphs::at(r, 0.3, 0.2));
    path.arcTo(QRectF(glyphs::at(r, 0.3, 0.02), glyphs::at(r, 0.78, 0.38)), 180, -180);
    path.lineTo(glyphs::at(r, 0.78, 0.75));
    painter.setPen(glyphs::pen(r, color));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

QImage lamp(const QColor &color)
{
    return painted(16, 16, [&color](QPainter &painter) {
        painter.setPen(QPen(color.darker(140), 1));
        painter.setBrush(color);
        painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    });
}

// Four colour squares: a row's colour button.
QImage colourSwatches()
{
    return painted(20, 20, [](QPainter &painter) {
        const QColor colours[] = {kRed, kGreen, kBlue, kAmber};
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < 4; ++i) {
            painter.setBrush(colours[i]);
            painter.drawRect(QRectF(2 + (i % 2) * 8, 2 + (i / 2) * 8, 8, 8));
        }
    });
}

// A checker of two tones: a row's texture button without a texture.
QImage textureChecker()
{
    return painted(20, 20, [](QPainter &painter) {
        painter.setPen(Qt::NoPen);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                painter.setBrush((x + y) % 2 ? QColor(188, 150, 112) : QColor(232, 214, 190));
                painter.drawRect(QRectF(2 + x * 4, 2 + y * 4, 4, 4));
            }
        }
    });
}

} // namespace

void addModulePictures(ShellPictureList &pictures)
{
    const auto add = [&pictures](const char *name, const QImage &image) {
        pictures.push_back({kToolbarPrefix + QLatin1String(name), image});
    };
    // The model browser's tool bars.
    add("ImportModel.png", icon(20, glyphs::boxArrowIn, kBlue, 2));
    add("DeleteModel.png", badged(glyphs::cube, kBlue, glyphs::cross, kRed));
    add("ExportIKAT.png", icon(20, glyphs::boxArrowOut, kGreen, 2));
    add("Window.png", icon(20, glyphs::tiles, kBlue, 2));
    add("EDOTree.png", icon(20, tree, kBlue, 2));
    add("Property.png", icon(20, sheet, kInk, 2));
    add("Info.png", icon(20, glyphs::info, kBlue, 2));
    add("edofile.png", icon(20, clip, kInk, 2));
    add("Containment.png", icon(16, glyphs::house, kBlue, 1));
    add("Component.png", icon(16, glyphs::tiles, kBlue, 1));
    // The model tree's rows, level by level.
    add("modelfile.png", icon(16, glyphs::newDocument, kBlue, 1));
    add("building.png", icon(16, glyphs::house, kAmber, 1));
    add("Floor.png", icon(16, slab, QColor(150, 170, 196), 1));
    add("specialty.png", icon(16, glyphs::gear, kGreen, 1));
    add("ElementType.png", icon(16, glyphs::tiles, kAmber, 1));
    add("element.png", icon(16, glyphs::cube, kAmber, 1));
    add("EDO.png", icon(16, glyphs::cube, kBlue, 1));
    add("color.png", colourSwatches());
    add("texture_1.png", textureChecker());
    // The revision window and the building matching rows.
    add("SaveAs.png", icon(20, glyphs::diskWithPencil, kBlue, 2));
    add("collision0.png", lamp(QColor(170, 176, 186)));
    add("collision2.png", lamp(kGreen));
    // The slice windows.
    add("3DSlice.png", sliceIcon(false));
    add("WireLine.png", sliceIcon(true));
    add("SaveSlice.png", icon(20, glyphs::disk, kBlue, 2));
    add("AddSubGroup.png", badged(glyphs::folder, kAmber, glyphs::plus, kGreen));
    add("Clockwise.png", turnIcon(true));
    add("CounterClockwise.png", turnIcon(false));
    add("ZoomIn.png", zoomIcon(true));
    add("ZoomOut.png", zoomIcon(false));
    add("ExpandAll.png", foldIcon(true));
    add("CollapseAll.png", foldIcon(false));

    pictures.push_back({QStringLiteral(":/Navigator/Resources/Navigator/ProjectInfo.png"),
                        icon(24, glyphs::house, kBlue, 2)});
}
