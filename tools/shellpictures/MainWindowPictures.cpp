// The main window's pictures: the title bar's buttons and logo, the main menu's icons, and the
// pictures of the login, settings and project dialogs.
#include "PictureKit.h"

#include <QLinearGradient>

using namespace picturekit;

namespace {

// The names in the tables below become part of the resource path, so their spelling and case,
// "MainFuntion" and "seting" included, must match the paths the pictures are loaded by.
const QString kMainWindowPrefix = QStringLiteral(":/MainWindow/Resources/MainWindow/");

// The program's mark and its name, on the dark title bar.
QImage bigLogo()
{
    return painted(112, 24, [](QPainter &painter) {
        markAndName(painter, QRectF(3, 2, 20, 20), kBlue, 24, 14);
    });
}

// All measures follow from the size, so one drawing serves both logos: the corner radius is a
// fifth of it, 6.4 at 32 pixels and 4 at 20. The house sets its own brush, so the dark plate has
// to be painted first.
QImage logo(int size)
{
    return painted(size, size, [size](QPainter &painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(16, 30, 50));
        painter.drawRoundedRect(QRectF(0, 0, size, size), size / 5.0, size / 5.0);
        glyphs::house(painter, QRectF(size * 0.15, size * 0.12, size * 0.7, size * 0.72), kBlue);
    });
}

QImage separator()
{
    return painted(6, 20, [](QPainter &painter) {
        // Half coordinates put each line, 1 pixel wide, on the middle of a pixel column, here
        // columns 2 and 3; whole ones would straddle two. A light line beside a dark one looks
        // like a groove, and both are translucent so the bar shows through.
        painter.setPen(QPen(QColor(255, 255, 255, 150), 1));
        painter.drawLine(QPointF(2.5, 1), QPointF(2.5, 19));
        painter.setPen(QPen(QColor(0, 0, 0, 170), 1));
        painter.drawLine(QPointF(3.5, 1), QPointF(3.5, 19));
    });
}

QImage loginTitle()
{
    // The gradient is already an image, so this paints straight onto it with its own painter and
    // has to turn antialiasing on itself.
    QImage image = gradient(370, 120, QColor(6, 119, 225), kBlue);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    markAndName(painter, QRectF(78, 38, 44, 44), Qt::white, 120, 30);
    return image;
}

QImage userPicture()
{
    return painted(66, 66, [](QPainter &painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(220, 230, 240));
        painter.drawEllipse(QRectF(1, 1, 64, 64));
        painter.setBrush(QColor(129, 148, 170));
        painter.drawEllipse(QRectF(22, 12, 22, 22));
        // The shoulders are the upper half of an ellipse whose box runs from 36 to 76, beyond the
        // picture's 66 pixels. Only the part from 36 down to the flat edge at 56 is drawn, as 0 to
        // 180 degrees is the top half.
        painter.drawChord(QRectF(12, 36, 42, 40), 0, 180 * 16);
    });
}

} // namespace

// Appends to the list and leaves earlier entries alone. It does not look for a path that is
// already there, so each name should be used once.
void addMainWindowPictures(ShellPictureList &pictures)
{
    // The title bar's buttons: strips of four 24-pixel frames, the main menu's a small arrow.
    const std::pair<const char *, glyphs::Glyph> buttons[] = {
        {"projectManage", glyphs::folder},
        {"Undo", glyphs::undo},
        {"Redo", glyphs::redo},
        {"save", glyphs::disk},
        {"save_as", glyphs::diskWithPencil},
        {"exit", glyphs::leave},
        {"MainFuntion", glyphs::tiles},
        {"signUp", glyphs::personWithPlus},
        {"login", glyphs::person},
        {"feedback", glyphs::bubble},
        {"install", glyphs::gear},
        {"skin_button", glyphs::shirt},
        {"min_button", glyphs::minimise},
        {"max_button", glyphs::maximise},
    };
    for (const auto &button : buttons)
        pictures.push_back({kMainWindowPrefix + QLatin1String(button.first) + QStringLiteral(".png"),
                            strip(24, 24, button.second)});
    // The closing button is wider and flatter than the others: four 47 x 22 frames, each with a
    // square cross in the middle.
    pictures.push_back({kMainWindowPrefix + QStringLiteral("close_button.png"),
                        strip(47, 22, glyphs::cross, StripKind::Closing, 18)});
    pictures.push_back({kMainWindowPrefix + QStringLiteral("edit_menu.png"),
                        strip(20, 10, glyphs::chevronDown, StripKind::Plain, 4)});

    // The main menu's icons, dark on the menu's light background.
    const QColor menuBlue(24, 110, 200);
    // Each row carries its own colour because leaving is red and the settings grey. All but the
    // info glyph also serve the title bar, so changing one of those shapes changes both places.
    const std::tuple<const char *, glyphs::Glyph, QColor> menuIcons[] = {
        {"menu_ProjectManager", glyphs::folder, menuBlue},
        {"menu_Save", glyphs::disk, menuBlue},
        {"menu_exit", glyphs::leave, QColor(200, 50, 60)},
        {"seting", glyphs::gear, QColor(90, 100, 115)},
        {"menu_Undo", glyphs::undo, menuBlue},
        {"menu_Redo", glyphs::redo, menuBlue},
        {"menu_saveas", glyphs::diskWithPencil, menuBlue},
        {"version", glyphs::info, menuBlue},
    };
    for (const auto &menuIcon : menuIcons)
        pictures.push_back({kMainWindowPrefix + QLatin1String(std::get<0>(menuIcon)) + QStringLiteral(".png"),
                            icon(16, std::get<1>(menuIcon), std::get<2>(menuIcon))});

    pictures.push_back({kMainWindowPrefix + QStringLiteral("logo_big.png"), bigLogo()});
    pictures.push_back({kMainWindowPrefix + QStringLiteral("tool_line.png"), separator()});
    pictures.push_back({kMainWindowPrefix + QStringLiteral("logo.png"), logo(32)});
    pictures.push_back({kMainWindowPrefix + QStringLiteral("logo_small.png"), logo(20)});
    // The same cross as the closing button's, but as one grey icon instead of a strip of frames.
    pictures.push_back(
        {kMainWindowPrefix + QStringLiteral("close.png"), icon(16, glyphs::cross, QColor(120, 120, 120))});
    pictures.push_back({kMainWindowPrefix + QStringLiteral("Login_Title.png"), loginTitle()});
    pictures.push_back({kMainWindowPrefix + QStringLiteral("Userlogin.png"), userPicture()});
}
