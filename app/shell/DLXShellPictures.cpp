#include "DLXShellPictures.h"

#include "DLXAppPaths.h"

#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

const QColor kBlue(10, 147, 247);

// A transparent square picture drawn with antialiasing by the paint function.
QPixmap paintedPicture(int size, const std::function<void(QPainter &)> &paint)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    return picture;
}

QPixmap drawLoginTitle()
{
    QPixmap picture(370, 120);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, 120);
    gradient.setColorAt(0, QColor(6, 119, 225));
    gradient.setColorAt(1, kBlue);
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(30);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Loftwise"));
    return picture;
}

QPixmap drawUser(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(220, 230, 240));
    painter.drawEllipse(picture.rect().adjusted(1, 1, -1, -1));
    painter.setBrush(QColor(129, 148, 170));
    painter.drawEllipse(QRectF(size * 0.33, size * 0.18, size * 0.34, size * 0.34));
    painter.drawChord(QRectF(size * 0.18, size * 0.55, size * 0.64, size * 0.6), 0, 180 * 16);
    return picture;
}

QPixmap drawCross(int size, const QColor &color)
{
    return paintedPicture(size, [&](QPainter &painter) {
        painter.setPen(QPen(color, 2));
        painter.drawLine(QPointF(3, 3), QPointF(size - 3, size - 3));
        painter.drawLine(QPointF(size - 3, 3), QPointF(3, size - 3));
    });
}

QPixmap drawLogo(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBlue);
    QPainterPath roof;
    roof.moveTo(size / 2.0, 1);
    roof.lineTo(size - 1, size / 2.0);
    roof.lineTo(1, size / 2.0);
    painter.drawPath(roof);
    painter.drawRect(QRectF(size * 0.2, size / 2.0, size * 0.6, size / 2.0 - 1));
    return picture;
}

QPixmap drawMagnifier(int size, const QColor &color)
{
    return paintedPicture(size, [&](QPainter &painter) {
        painter.setPen(QPen(color, 2));
        painter.drawEllipse(QRectF(2, 2, size * 0.55, size * 0.55));
        painter.drawLine(QPointF(size * 0.6, size * 0.6), QPointF(size - 2, size - 2));
    });
}

// A picture strip of four frames (normal, hover, pressed, disabled) for DLXPushButton.
QPixmap drawStrip(int size, QPixmap (*draw)(int, const QColor &))
{
    QPixmap strip(size * 4, size);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    const QColor colors[] = {QColor(120, 120, 120), QColor(238, 60, 94), QColor(180, 30, 60),
                             QColor(200, 200, 200)};
    for (int frame = 0; frame < 4; ++frame)
        painter.drawPixmap(frame * size, 0, draw(size, colors[frame]));
    return strip;
}

QPixmap drawThumbnail(int width, int height, const QColor &color)
{
    QPixmap picture(width, height);
    picture.fill(color);
    return picture;
}

QPixmap drawDash(int size, const QColor &color)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(color, 2));
    painter.drawLine(QPointF(4, size - 5), QPointF(size - 4, size - 5));
    return picture;
}

QPixmap drawSquare(int size, const QColor &color)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(color, 1.5));
    painter.drawRect(QRectF(4, 4, size - 8, size - 8));
    return picture;
}

QPixmap drawGradient(int width, int height, const QColor &top, const QColor &bottom)
{
    QPixmap picture(width, height);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(picture.rect(), gradient);
    return picture;
}

QPixmap drawCaption(int width, int height, const QColor &background, const QString &text,
                    int pixelSize)
{
    QPixmap picture(width, height);
    picture.fill(background);
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(picture.rect().adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     text);
    return picture;
}

// The pictures of the main window and its start page.
QPixmap drawMainWindowPicture(const QString &name)
{
    const QColor panel(22, 38, 60, 200);
    if (name == QLatin1String("login"))
        return drawGradient(1436, 815, QColor(28, 52, 84), QColor(10, 18, 32));
    if (name == QLatin1String("title"))
        return drawGradient(1436, 28, QColor(16, 30, 50), QColor(24, 44, 72));
    if (name == QLatin1String("cmd"))
        return drawThumbnail(246, 30, Qt::transparent);
    if (name == QLatin1String("btnbg"))
        return drawThumbnail(93, 30, QColor(10, 147, 247));
    if (name == QLatin1String("corvaneLogo"))
        return drawCaption(220, 48, Qt::transparent, QStringLiteral("Loftwise"), 24);
    if (name == QLatin1String("helptoptitle"))
        return drawCaption(210, 32, QColor(10, 147, 247), QStringLiteral("Help"), 14);
    if (name == QLatin1String("helpbottitle"))
        return drawCaption(210, 32, QColor(10, 147, 247), QStringLiteral("News"), 14);
    if (name == QLatin1String("helptopbg"))
        return drawThumbnail(210, 6, QColor(10, 147, 247, 120));
    if (name == QLatin1String("helpdisply"))
        return drawThumbnail(210, 200, panel);
    if (name == QLatin1String("logo_big"))
        return drawLogo(24);
    if (name == QLatin1String("min_button"))
        return drawStrip(22, drawDash);
    if (name == QLatin1String("max_button"))
        return drawStrip(22, drawSquare);
    return QPixmap();
}

// An arrow pointing up, turned clockwise by the angle, for the row actions of the tool bars.
QPixmap drawArrow(int size, qreal angle, const QColor &color)
{
    return paintedPicture(size, [&](QPainter &painter) {
        painter.translate(size / 2.0, size / 2.0);
        painter.rotate(angle);
        const qreal half = size / 2.0 - 2;
        const qreal shaft = half * 0.35;
        const QPolygonF arrow(QVector<QPointF>{{0, -half},
                                               {half, 0},
                                               {shaft, 0},
                                               {shaft, half},
                                               {-shaft, half},
                                               {-shaft, 0},
                                               {-half, 0}});
        painter.setPen(QPen(color.darker(130), 1));
        painter.setBrush(color);
        painter.drawPolygon(arrow);
    });
}

QPixmap drawPlus(int size, const QColor &color)
{
    return paintedPicture(size, [&](QPainter &painter) {
        painter.setPen(QPen(color, size / 6.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(size / 2.0, 3), QPointF(size / 2.0, size - 3));
        painter.drawLine(QPointF(3, size / 2.0), QPointF(size - 3, size / 2.0));
    });
}

// The row-action pictures of the record tool bars.
QPixmap drawToolbarPicture(const QString &name)
{
    const int size = 20;
    const QColor green(46, 160, 67);
    if (name == QLatin1String("Up"))
        return drawArrow(size, 0, kBlue);
    if (name == QLatin1String("Down"))
        return drawArrow(size, 180, kBlue);
    if (name == QLatin1String("LevelUp"))
        return drawArrow(size, 270, green);
    if (name == QLatin1String("LevelDown"))
        return drawArrow(size, 90, green);
    if (name == QLatin1String("Add"))
        return drawPlus(size, green);
    if (name == QLatin1String("Delete"))
        return drawCross(size, QColor(238, 60, 94));
    return QPixmap();
}

} // namespace

QPixmap shellPicture(const QString &resourcePath)
{
    QPixmap picture(resourcePath);
    if (!picture.isNull())
        return picture;
    const QString name = QFileInfo(resourcePath).completeBaseName();
    if (name == QLatin1String("Login_Title"))
        return drawLoginTitle();
    if (name == QLatin1String("Userlogin"))
        return drawUser(66);
    if (name == QLatin1String("close"))
        return drawCross(16, QColor(120, 120, 120));
    if (name == QLatin1String("close_button") || name == QLatin1String("ClearInEdit"))
        return drawStrip(16, drawCross);
    if (name == QLatin1String("QueryInEdit"))
        return drawStrip(16, drawMagnifier);
    if (name == QLatin1String("delete"))
        return drawCross(16, QColor(238, 60, 94));
    if (name == QLatin1String("logo"))
        return drawLogo(16);
    if (name == QLatin1String("DefaultPicture") || name == QLatin1String("1_big"))
        return drawThumbnail(300, 190, QColor(60, 70, 86));
    const QPixmap mainWindowPicture = drawMainWindowPicture(name);
    if (!mainWindowPicture.isNull())
        return mainWindowPicture;
    if (resourcePath.startsWith(toolbarIconPath(QString()))) {
        const QPixmap toolbarPicture = drawToolbarPicture(name);
        if (!toolbarPicture.isNull())
            return toolbarPicture;
    }
    return drawThumbnail(16, 16, Qt::transparent);
}

QPixmap skinPicture(const QString &path)
{
    QPixmap picture(path);
    return picture.isNull() ? shellPicture(skinResourcePath(QStringLiteral("1_big"))) : picture;
}

void installShellFontSubstitutions()
{
    const QStringList fallbacks{QStringLiteral("WenQuanYi Micro Hei"),
                                QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("Microsoft YaHei"), fallbacks);
    QFont::insertSubstitutions(QString::fromUtf8("微软雅黑"), fallbacks);
}
