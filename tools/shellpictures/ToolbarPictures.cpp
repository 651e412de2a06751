// The record tool bars' row actions, the project manager's import and export, the query line
// edit's buttons and the navigator's module icon.
#include "PictureKit.h"

#include <QPainterPath>

using namespace picturekit;

namespace {

const QString kToolbarPrefix = QStringLiteral(":/Icon/Resources/Toolbar/");
const QColor kGreen(46, 160, 67);
const QColor kRed(238, 60, 94);

QImage arrowIcon(qreal angle, const QColor &color)
{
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
        lids.quadTo(10, 1, 18, 10);
        lids.quadTo(10, 19, 2, 10);
        painter.setPen(QPen(color, 1.6));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(lids);
        painter.setBrush(color);
        if (state == EyeState::Partly)
            painter.drawChord(QRectF(7, 7, 6, 6), 90 * 16, 180 * 16); // half a pupil
        else
            painter.drawEllipse(QPointF(10, 10), 3, 3);
        if (state == EyeState::Hidden)
            painter.drawLine(QPointF(3, 17), QPointF(17, 3));
    });
}

} // namespace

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
    add(QStringLiteral("QueryInEdit.png"), darkStrip(16, glyphs::magnifier));
    add(QStringLiteral("ClearInEdit.png"), darkStrip(16, glyphs::cross));
    add(QStringLiteral("Add_Local.png"), icon(16, glyphs::plus, kGreen, 1));
    add(QStringLiteral("Accessory_Open.png"), icon(16, glyphs::folder, kBlue, 1));
    add(QStringLiteral("Accessory_Del.png"), icon(16, glyphs::cross, kRed, 2));
    add(QStringLiteral("Accessory_Export.png"), icon(16, glyphs::boxArrowOut, kBlue, 1));
    add(QStringLiteral("view.png"), eyeIcon(EyeState::Shown, kBlue));
    add(QStringLiteral("view_p.png"), eyeIcon(EyeState::Partly, kBlue));
    add(QStringLiteral("view_x.png"), eyeIcon(EyeState::Hidden, Qt::gray));
    add(QStringLiteral("view_s.png"), eyeIcon(EyeState::Shown, Qt::white));
    add(QStringLiteral("view_s_p.png"), eyeIcon(EyeState::Partly, Qt::white));
    add(QStringLiteral("view_s_x.png"), eyeIcon(EyeState::Hidden, QColor(200, 200, 200)));

    pictures.push_back({QStringLiteral(":/Navigator/Resources/Navigator/ModelBrowser.png"),
                        icon(24, glyphs::cube, kBlue, 2)});
}
