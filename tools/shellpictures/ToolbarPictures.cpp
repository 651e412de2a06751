// The record tool bars' row actions, the project manager's import and export, the viewpoint and
// walk path windows' actions, the query line edit's buttons and the navigator's module icon.
#include "PictureKit.h"

#include <QPainterPath>

using namespace picturekit;

namespace {

// The 3D view's tool bars add their pictures under this same prefix, so a new name must differ
// from theirs too.
const QString kToolbarPrefix = QStringLiteral(":/Icon/Resources/Toolbar/");
const QColor kGreen(46, 160, 67);
const QColor kRed(238, 60, 94);

const QColor kAmber(226, 160, 38);

// A camera: the viewpoint's mark.
QImage cameraIcon()
{
    return painted(20, 20, [](QPainter &painter) {
        painter.setPen(QPen(kBlue, 1.5));
        painter.setBrush(kBlue.lighter(160));
        painter.drawRoundedRect(QRectF(2, 6, 12, 10), 2, 2);
        // The lens starts on the body's right edge at x = 14 and widens from 4 to 9 pixels towards
        // x = 18.
        painter.drawPolygon(QPolygonF({{14, 9}, {18, 6.5}, {18, 15.5}, {14, 13}}));
    });
}

// The playback buttons: a triangle, two bars and a square.
QImage playIcon()
{
    return painted(20, 20, [](QPainter &painter) {
        // The painter's default pen would draw a black outline round the triangle.
        painter.setPen(Qt::NoPen);
        painter.setBrush(kBlue);
        painter.drawPolygon(QPolygonF({{5, 3}, {17, 10}, {5, 17}}));
    });
}

QImage lampIcon(const QColor &color)
{
    return painted(20, 20, [color](QPainter &painter) {
        // The rim is derived from the fill, so one colour argument sets the whole lamp. Half of
        // the pen falls outside the circle, which then spans about 2.4 to 17.6 of the 20 pixels.
        painter.setPen(QPen(color.darker(140), 1.2));
        painter.setBrush(color);
        painter.drawEllipse(QRectF(3, 3, 14, 14));
    });
}

QImage arrowIcon(qreal angle, const QColor &color)
{
    // Capturing by reference works because painted runs the function before it returns.
    return painted(20, 20, [&](QPainter &painter) {
        glyphs::arrow(painter, QRectF(2, 2, 16, 16), color, angle);
    });
}

// The tree rows' visibility symbol: an open eye, a half-filled one for a partly shown node, or
// a crossed-out one for a hidden node.
enum class EyeState { Shown, Partly, Hidden };

QImage eyeIcon(EyeState state, const QColor &color)
{
    return painted(20, 20, [&](QPainter &painter) {
        QPainterPath lids;
        lids.moveTo(2, 10);
        // A quadratic curve gets only halfway to its control point: the lids peak at y = 5.5 and
        // 14.5, not at 1 and 19. The pupil, from 7 to 13, fits between them.
        lids.quadTo(10, 1, 18, 10);
        lids.quadTo(10, 19, 2, 10);
        painter.setPen(QPen(color, 1.6));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(lids);
        // The brush is set only after the lids are drawn; set earlier, it would fill the whole
        // eye.
        painter.setBrush(color);
        // Angles are in sixteenths of a degree and run counter-clockwise from three o'clock, so
        // the chord starts at the top and covers the left half.
        if (state == EyeState::Partly)
            painter.drawChord(QRectF(7, 7, 6, 6), 90 * 16, 180 * 16); // half a pupil
        else
            painter.drawEllipse(QPointF(10, 10), 3, 3);
        // Drawn last, with the pen of the lids, so that the slash lies over the pupil.
        if (state == EyeState::Hidden)
            painter.drawLine(QPointF(3, 17), QPointF(17, 3));
    });
}

// An EDO's link state: two chain links joined, drawn apart for an unlinked one, the second
// dashed for a partly linked one.
enum class LinkState { Unlinked, Linked, Partly };

QImage linkIcon(LinkState state, const QColor &color)
{
    return painted(16, 16, [&](QPainter &painter) {
        // Linked and partly linked links span x = 1 to 9 and 7 to 15 and overlap by 2 pixels. The
        // gap moves each outwards by 1.5, so the inner edges lie at 7.5 and 8.5 and the outlines
        // no longer cross.
        const qreal gap = state == LinkState::Unlinked ? 1.5 : 0;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(color, 1.8));
        painter.drawRoundedRect(QRectF(1 - gap, 5, 8, 6), 3, 3);
        // A pen of its own keeps the dashes off the first link. The pattern counts in pen widths,
        // so 1.2 means about 2.2 pixels.
        QPen second(color, 1.8);
        if (state == LinkState::Partly)
            second.setDashPattern({1.2, 1.2});
        painter.setPen(second);
        painter.drawRoundedRect(QRectF(7 + gap, 5, 8, 6), 3, 3);
        // Two short ticks at x = 8, above and below the links, mark the break between them.
        if (state == LinkState::Unlinked) {
            painter.setPen(QPen(color, 1.2));
            painter.drawLine(QPointF(8, 1), QPointF(8, 3.5));
            painter.drawLine(QPointF(8, 12.5), QPointF(8, 15));
        }
    });
}

// The simple viewer's mode buttons: a pointer (select), a turning arrow (navigate) and four
// arrows (pan).
QImage pointerIcon()
{
    return painted(16, 16, [](QPainter &painter) {
        // The black outline round a white body keeps the pointer visible on light and dark bars
        // alike.
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        painter.drawPolygon(QPolygonF(
            {{4, 1.5}, {4, 13}, {6.8, 10.4}, {8.8, 14.6}, {10.6, 13.8}, {8.7, 9.7}, {12.3, 9.7}}));
    });
}

QImage turnIcon(const QColor &color)
{
    return painted(16, 16, [color](QPainter &painter) {
        painter.setPen(QPen(color, 1.8));
        painter.setBrush(Qt::NoBrush);
        // Starts at 60 degrees and runs 290 degrees counter-clockwise to 350, which leaves the gap
        // at the right. The arrow head covers the starting point, about (10.8, 3.2), and points
        // clockwise; a change of the start angle must move the head too.
        painter.drawArc(QRectF(2.5, 2.5, 11, 11), 60 * 16, 290 * 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPolygon(QPolygonF({{9.5, 0.5}, {13.5, 3.5}, {9, 6}}));
    });
}

QImage fourArrowsIcon(const QColor &color)
{
    return painted(16, 16, [color](QPainter &painter) {
        painter.setPen(QPen(color, 1.5));
        // The shafts end inside the heads, which are filled afterwards and reach 2 pixels further,
        // so the square line ends don't show beside the tips.
        painter.drawLine(QPointF(8, 2.5), QPointF(8, 13.5));
        painter.drawLine(QPointF(2.5, 8), QPointF(13.5, 8));
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPolygon(QPolygonF({{8, 0.5}, {11, 4}, {5, 4}}));
        painter.drawPolygon(QPolygonF({{8, 15.5}, {11, 12}, {5, 12}}));
        painter.drawPolygon(QPolygonF({{0.5, 8}, {4, 5}, {4, 11}}));
        painter.drawPolygon(QPolygonF({{15.5, 8}, {12, 5}, {12, 11}}));
    });
}

} // namespace

// Appends to the list and leaves what it already holds. Nothing checks for a path added twice.
// Most pictures are single images of 16 or 20 pixels, but the two for the query line edit are
// strips of four frames, 64 by 16.
void addToolbarPictures(ShellPictureList &pictures)
{
    const auto add = [&pictures](const QString &name, const QImage &image) {
        pictures.push_back({kToolbarPrefix + name, image});
    };
    add(QStringLiteral("Up.png"), arrowIcon(0, kBlue));
    add(QStringLiteral("Down.png"), arrowIcon(180, kBlue));
    add(QStringLiteral("LevelUp.png"), arrowIcon(270, kGreen));
    add(QStringLiteral("LevelDown.png"), arrowIcon(90, kGreen));
    add(QStringLiteral("Add.png"), icon(20, glyphs::plus, kGreen, 2));
    add(QStringLiteral("Delete.png"), icon(20, glyphs::cross, kRed, 2));
    add(QStringLiteral("ImportProject.png"), icon(20, glyphs::boxArrowIn, kBlue, 2));
    add(QStringLiteral("ExportProject.png"), icon(20, glyphs::boxArrowOut, kBlue, 2));
    add(QStringLiteral("ViewPoint.png"), cameraIcon());
    add(QStringLiteral("AddGroup.png"), icon(20, glyphs::folder, kAmber, 2));
    add(QStringLiteral("ExportViewPoints.png"), icon(20, glyphs::boxArrowOut, kGreen, 2));
    add(QStringLiteral("Play.png"), playIcon());
    add(QStringLiteral("CollisionGreen.png"), lampIcon(kGreen));
    add(QStringLiteral("CollisionYellow.png"), lampIcon(kAmber));
    add(QStringLiteral("CollisionRed.png"), lampIcon(kRed));
    add(QStringLiteral("QueryInEdit.png"), darkStrip(16, glyphs::magnifier));
    add(QStringLiteral("ClearInEdit.png"), darkStrip(16, glyphs::cross));
    add(QStringLiteral("Add_Local.png"), icon(16, glyphs::plus, kGreen, 1));
    add(QStringLiteral("Accessory_Open.png"), icon(16, glyphs::folder, kBlue, 1));
    // The margin of 2 leaves the cross 12 pixels, where its neighbours with a margin of 1 get 14.
    add(QStringLiteral("Accessory_Del.png"), icon(16, glyphs::cross, kRed, 2));
    add(QStringLiteral("Accessory_Export.png"), icon(16, glyphs::boxArrowOut, kBlue, 1));
    add(QStringLiteral("UnLink.png"), linkIcon(LinkState::Unlinked, Qt::gray));
    add(QStringLiteral("Link.png"), linkIcon(LinkState::Linked, kGreen));
    add(QStringLiteral("PartLink.png"), linkIcon(LinkState::Partly, kAmber));
    add(QStringLiteral("Select.png"), pointerIcon());
    add(QStringLiteral("Rotate.png"), turnIcon(kBlue));
    add(QStringLiteral("Move.png"), fourArrowsIcon(kBlue));
    // The suffix p stands for a partly shown node and x for a hidden one. The names with s repeat
    // the three states in white and light grey, so a new state needs a picture in both sets.
    add(QStringLiteral("view.png"), eyeIcon(EyeState::Shown, kBlue));
    add(QStringLiteral("view_p.png"), eyeIcon(EyeState::Partly, kBlue));
    add(QStringLiteral("view_x.png"), eyeIcon(EyeState::Hidden, Qt::gray));
    add(QStringLiteral("view_s.png"), eyeIcon(EyeState::Shown, Qt::white));
    add(QStringLiteral("view_s_p.png"), eyeIcon(EyeState::Partly, Qt::white));
    add(QStringLiteral("view_s_x.png"), eyeIcon(EyeState::Hidden, QColor(200, 200, 200)));

    // This path lies outside the tool bar prefix, so the helper above can't add it.
    pictures.push_back({QStringLiteral(":/Navigator/Resources/Navigator/ModelBrowser.png"),
                        icon(24, glyphs::cube, kBlue, 2)});
}
