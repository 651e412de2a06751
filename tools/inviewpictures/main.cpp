// Draws the in-view tool bar's 48 x 48 button pictures: a light glyph on a clear ground
// (normal), on a lit rounded square (hovered), greyed (disabled), and on a blue square
// (checked, lighter when hovered). The full-screen button's alternate pair shows the glyph of
// leaving full screen.
#include "PictureToolStart.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

constexpr int kPictureSize = 48;
using Glyph = std::function<void(QPainter &)>;

enum class Look { Normal, Hovered, Disabled, Checked, CheckedHovered };

void arrowHead(QPainterPath &path, QPointF tip, QPointF back, qreal width)
{
    const QPointF along = tip - back;
    const QPointF side(-along.y() * width, along.x() * width);
    path.moveTo(back + side);
    path.lineTo(tip);
    path.lineTo(back - side);
}

// A cross of four arrows.
void moveGlyph(QPainter &painter)
{
    QPainterPath path;
    path.moveTo(24, 9);
    path.lineTo(24, 39);
    path.moveTo(9, 24);
    path.lineTo(39, 24);
    arrowHead(path, {24, 7}, {24, 13}, 0.9);
    arrowHead(path, {24, 41}, {24, 35}, 0.9);
    arrowHead(path, {7, 24}, {13, 24}, 0.9);
    arrowHead(path, {41, 24}, {35, 24}, 0.9);
    painter.drawPath(path);
}

// Three quarters of a circle with an arrow at its end.
void rotateGlyph(QPainter &painter)
{
    QPainterPath path;
    path.arcMoveTo(QRectF(10, 10, 28, 28), 90);
    path.arcTo(QRectF(10, 10, 28, 28), 90, 270);
    arrowHead(path, {38, 20}, {38, 26}, 0.9);
    painter.drawPath(path);
    painter.drawEllipse(QPointF(24, 24), 2, 2);
}

// A magnifier with a mark inside its lens.
void magnifierGlyph(QPainter &painter, const std::function<void(QPainterPath &)> &mark)
{
    QPainterPath path;
    path.addEllipse(QRectF(8, 8, 22, 22));
    path.moveTo(27, 27);
    path.lineTo(39, 39);
    mark(path);
    painter.drawPath(path);
}

void zoomInGlyph(QPainter &painter)
{
    magnifierGlyph(painter, [](QPainterPath &path) {
        path.moveTo(13, 19);
        path.lineTo(25, 19);
        path.moveTo(19, 13);
        path.lineTo(19, 25);
    });
}

void zoomOutGlyph(QPainter &painter)
{
    magnifierGlyph(painter, [](QPainterPath &path) {
        path.moveTo(13, 19);
        path.lineTo(25, 19);
    });
}

// A magnifier over a small box: the whole model.
void zoomAllGlyph(QPainter &painter)
{
    magnifierGlyph(painter, [](QPainterPath &path) { path.addRect(QRectF(14, 14, 10, 10)); });
}

// Four corners, turned outward (entering) or inward (leaving).
void cornersGlyph(QPainter &painter, bool outward)
{
    QPainterPath path;
    const qreal a = outward ? 8 : 18, b = outward ? 18 : 8;
    for (const QPointF sign : {QPointF(1, 1), QPointF(-1, 1), QPointF(1, -1), QPointF(-1, -1)}) {
        const auto at = [&sign](qreal x, qreal y) {
            return QPointF(24 + sign.x() * (x - 24), 24 + sign.y() * (y - 24));
        };
        path.moveTo(at(a, b));
        path.lineTo(at(a, a));
        path.lineTo(at(b, a));
    }
    painter.drawPath(path);
}

QImage picture(const Glyph &glyph, Look look)
{
    QImage image(kPictureSize, kPictureSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ground(3, 3, 42, 42);
    QColor ink(245, 245, 245);
    switch (look) {
    case Look::Normal:
        break;
    case Look::Hovered:
        painter.setPen(QPen(QColor(255, 255, 255, 200), 1.5));
        painter.setBrush(QColor(255, 255, 255, 70));
        painter.drawRoundedRect(ground, 7, 7);
        break;
    case Look::Disabled:
        ink = QColor(150, 150, 150, 160);
        break;
    case Look::Checked:
    case Look::CheckedHovered:
        painter.setPen(QPen(QColor(160, 210, 255), 1.5));
        painter.setBrush(look == Look::Checked ? QColor(30, 110, 200, 220)
                                               : QColor(70, 150, 235, 235));
        painter.drawRoundedRect(ground, 7, 7);
        break;
    }
    // A dark rim under the glyph keeps it readable over a light model.
    painter.setBrush(Qt::NoBrush);
    if (look != Look::Disabled) {
        painter.setPen(QPen(QColor(0, 0, 0, 110), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        glyph(painter);
    }
    painter.setPen(QPen(ink, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    glyph(painter);
    return image;
}

struct ButtonPictures
{
    const char *name;
    Glyph glyph;
    int count; // 3: normal, hovered, disabled; 5: and the checked pair
};

bool save(const QImage &image, const QDir &folder, const QString &name)
{
    const QString file = folder.filePath(name + QStringLiteral(".png"));
    if (image.save(file, "PNG"))
        return true;
    std::fprintf(stderr, "inviewpictures: cannot write %s\n", qPrintable(file));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    const char usage[] = "usage: inviewpictures <folder>\n"
                         "Draws the in-view tool bar's button pictures into the folder.\n";
    const PictureToolStart start = startPictureTool(argc, argv, usage);
    if (start.exitStatus >= 0)
        return start.exitStatus;
    const QDir &folder = start.folder;
    folder.mkpath(QStringLiteral("."));
    const ButtonPictures buttons[] = {
        {"Move", moveGlyph, 5},
        {"Rotate", rotateGlyph, 5},
        {"ZoomIn", zoomInGlyph, 3},
        {"ZoomOut", zoomOutGlyph, 3},
        {"ZoomAll", zoomAllGlyph, 3},
        {"FullScreen", [](QPainter &p) { cornersGlyph(p, true); }, 3},
    };
    const Look looks[] = {Look::Normal, Look::Hovered, Look::Disabled, Look::Checked,
                          Look::CheckedHovered};
    for (const ButtonPictures &button : buttons) {
        for (int i = 0; i < button.count; ++i) {
            if (!save(picture(button.glyph, looks[i]), folder,
                      QLatin1String(button.name) + QString::number(i)))
                return 1;
        }
    }
    // Leaving full screen: hovered, then normal.
    const Glyph leave = [](QPainter &p) { cornersGlyph(p, false); };
    return save(picture(leave, Look::Hovered), folder, QStringLiteral("ExitFull1")) &&
                   save(picture(leave, Look::Normal), folder, QStringLiteral("ExitFull2"))
               ? 0
               : 1;
}
