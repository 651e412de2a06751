// The record tool bars' row actions, the project manager's import and export, the query line
// edit's buttons and the navigator's module icon.
#include "PictureKit.h"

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

    pictures.push_back({QStringLiteral(":/Navigator/Resources/Navigator/ModelBrowser.png"),
                        icon(24, glyphs::cube, kBlue, 2)});
}
