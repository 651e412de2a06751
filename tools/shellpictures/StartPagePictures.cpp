// The start page's panels, buttons, logo and help column, the title bar's background, the
// project manager's background and the skins.
#include "PictureKit.h"

#include <QLinearGradient>
#include <QPainterPath>

using namespace picturekit;

namespace {

const QString kStartPagePrefix = QStringLiteral(":/Application/Resources/Application/");
const QString kSkinPrefix = QStringLiteral(":/Skin/Resources/MainWindow/Skin/");
const QColor kPanel(22, 38, 60, 200);

QImage roundedPanel(int width, int height, const QColor &top, const QColor &bottom, qreal radius)
{
    return painted(width, height, [&](QPainter &painter) {
        QLinearGradient fill(0, 0, 0, height);
        fill.setColorAt(0, top);
        fill.setColorAt(1, bottom);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(0, 0, width, height), radius, radius);
    });
}

// The maker's logo on the start page: the mark and the program's name.
QImage makerLogo()
{
    return painted(220, 48, [](QPainter &painter) {
        markAndName(painter, QRectF(10, 8, 32, 32), kBlue, 48, 24);
    });
}

QImage bullet()
{
    return painted(16, 16, [](QPainter &painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kBlue);
        painter.drawEllipse(QRectF(5, 5, 6, 6));
    });
}

QImage deleteMark()
{
    return painted(16, 16, [](QPainter &painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(224, 38, 52));
        painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        glyphs::cross(painter, QRectF(3, 3, 10, 10), Qt::white);
    });
}

// A building on a plain ground: the picture of a project without a thumbnail of its own.
QImage thumbnail(const QColor &background)
{
    QImage image = gradient(300, 190, background.lighter(115), background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    glyphs::house(painter, QRectF(115, 50, 70, 70), QColor(255, 255, 255, 90));
    return image;
}

} // namespace

QImage defaultProjectPicture()
{
    return thumbnail(QColor(60, 70, 86));
}

void addStartPagePictures(ShellPictureList &pictures)
{
    const auto add = [&pictures](const QString &name, const QImage &image) {
        pictures.push_back({kStartPagePrefix + name, image});
    };
    add(QStringLiteral("title.png"), gradient(1436, 28, QColor(16, 30, 50), QColor(24, 44, 72)));
    add(QStringLiteral("cmd.png"),
        roundedPanel(246, 30, QColor(22, 38, 60, 230), QColor(14, 26, 44, 230), 4));
    add(QStringLiteral("btnbg.png"),
        roundedPanel(93, 30, QColor(40, 165, 250), kBlue.darker(115), 3));
    add(QStringLiteral("new.png"), icon(14, glyphs::newDocument, Qt::white));
    add(QStringLiteral("open.png"), icon(14, glyphs::folder, Qt::white));
    add(QStringLiteral("corvaneLogo.png"), makerLogo());
    // The start page writes the headings on their bars in the program's language.
    add(QStringLiteral("helptoptitle.png"), gradient(210, 32, kBlue, kBlue));
    add(QStringLiteral("helptopbg.png"), gradient(210, 6, QColor(10, 147, 247, 160), kPanel));
    add(QStringLiteral("helpdisply.png"), gradient(210, 200, kPanel, QColor(14, 26, 44, 200)));
    add(QStringLiteral("helpbottitle.png"), gradient(210, 32, kBlue, kBlue));
    add(QStringLiteral("Point.png"), bullet());
    add(QStringLiteral("delete.png"), deleteMark());
    add(QStringLiteral("UnClock.png"), icon(16, glyphs::openLock, QColor(90, 100, 115)));
    // The settings dialog and the project manager take its size as their largest.
    add(QStringLiteral("BackGround.png"),
        gradient(2000, 1500, QColor(236, 241, 247), QColor(214, 223, 234)));

    pictures.push_back({kSkinPrefix + QStringLiteral("login.png"),
                        gradient(1436, 815, QColor(28, 52, 84), QColor(10, 18, 32))});
    pictures.push_back({kSkinPrefix + QStringLiteral("1_big"), thumbnail(QColor(40, 58, 84))});
}
