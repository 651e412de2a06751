// The shell's pictures under the resource paths the program opens them by, and the ways they
// are drawn: button strips, icons, cursors, panels and captions.
#pragma once

#include "Glyphs.h"

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

struct ShellPicture
{
    QString resourcePath;
    QImage image;
};
using ShellPictureList = std::vector<ShellPicture>;

// Title bar, main menu, window and dialog pictures (":/MainWindow/...").
void addMainWindowPictures(ShellPictureList &pictures);
// Start page, title bar background, project manager and skins (":/Application/...",
// ":/Skin/...").
void addStartPagePictures(ShellPictureList &pictures);
// The 3D view's cursors (":/Cursor/...").
void addCursorPictures(ShellPictureList &pictures);
// Record tool bars, the query line edit and the navigator (":/Icon/...", ":/Navigator/...").
void addToolbarPictures(ShellPictureList &pictures);
// The 3D view's tool bars (":/Icon/Resources/Toolbar/...").
void addViewerToolbarPictures(ShellPictureList &pictures);
// The modules' tool bars and tree rows (":/Icon/Resources/Toolbar/...", ":/Navigator/...").
void addModulePictures(ShellPictureList &pictures);
// The picture of a project without a thumbnail, a file of the template folder.
QImage defaultProjectPicture();

namespace picturekit {

extern const QColor kBlue;

QImage transparent(int width, int height);
// A glyph alone, antialiased, inset by 'margin' pixels.
QImage icon(int size, glyphs::Glyph glyph, const QColor &color, qreal margin = 1);
// Four frames side by side for a picture-strip button: normal, hover, pressed, disabled. The
// glyph is light, for the dark title bar; a closing button turns red under the pointer.
enum class StripKind { Plain, Closing };
QImage strip(int width, int height, glyphs::Glyph glyph, StripKind kind = StripKind::Plain,
             qreal inset = 5);
// Four frames for the dark glyphs of a light background (the query line edit).
QImage darkStrip(int size, glyphs::Glyph glyph);
QImage gradient(int width, int height, const QColor &top, const QColor &bottom);
// Draws with antialiasing on a new transparent image.
QImage painted(int width, int height, const std::function<void(QPainter &)> &paint);
// The program's mark in the square and its name in bold white text at its right, vertically
// centred in the height.
void markAndName(QPainter &painter, const QRectF &mark, const QColor &markColor, qreal height,
                 int pixelSize);

} // namespace picturekit
