// The pictures of the shell as a user sees them: every picture the window opens by name is
// drawn, no button of the title bar, the main menu or the start page is invisible, the cursors
// are real pictures, a start prints no warning, and the start page of the Chinese program reads
// Chinese. Pictures of the start page, the title bar and the main menu go to the build tree's
// pictures folder.
#include "DLXAppContext.h"
#include "DLXAppPaths.h"
#include "DLXHelloWnd.h"
#include "DLXMainMenu.h"
#include "DLXPushButton.h"
#include "DLXShellPictures.h"
#include "DLXStartup.h"
#include "DLXTitleWidget.h"
#include "MainWindowFixture.h"
#include "ShellTestSupport.h"
#include "VisibleTexts.h"
#include "XKQMessageBoxRecorder.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>

namespace {

// Pixels that cover what lies below them.
int coveringPixels(const QImage &image)
{
    int count = 0;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x)
            count += qAlpha(argb.pixel(x, y)) > 128;
    }
    return count;
}

// What the widget paints itself, without its parent's background.
QImage ownPainting(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

class ShellPicturesTest : public MainWindowFixture
{};

} // namespace

// The pictures the shell opens by their resource paths, each drawn and none an empty face.
TEST(ShellPictures, EveryPictureTheWindowsOpenIsDrawn)
{
    registerShellPictures();
    const struct
    {
        QString path;
        int frames; // picture strips of buttons have four
    } pictures[] = {
        {mainWindowResourcePath("projectManage.png"), 4},
        {mainWindowResourcePath("Undo.png"), 4},
        {mainWindowResourcePath("Redo.png"), 4},
        {mainWindowResourcePath("save.png"), 4},
        {mainWindowResourcePath("save_as.png"), 4},
        {mainWindowResourcePath("exit.png"), 4},
        {mainWindowResourcePath("MainFuntion.png"), 4},
        {mainWindowResourcePath("signUp.png"), 4},
        {mainWindowResourcePath("login.png"), 4},
        {mainWindowResourcePath("feedback.png"), 4},
        {mainWindowResourcePath("install.png"), 4},
        {mainWindowResourcePath("edit_menu.png"), 4},
        {mainWindowResourcePath("skin_button.png"), 4},
        {mainWindowResourcePath("min_button.png"), 4},
        {mainWindowResourcePath("max_button.png"), 4},
        {mainWindowResourcePath("close_button.png"), 4},
        {mainWindowResourcePath("menu_ProjectManager.png"), 1},
        {mainWindowResourcePath("menu_Save.png"), 1},
        {mainWindowResourcePath("menu_exit.png"), 1},
        {mainWindowResourcePath("seting.png"), 1},
        {mainWindowResourcePath("menu_Undo.png"), 1},
        {mainWindowResourcePath("menu_Redo.png"), 1},
        {mainWindowResourcePath("menu_saveas.png"), 1},
        {mainWindowResourcePath("version.png"), 1},
        {mainWindowResourcePath("logo.png"), 1},
        {mainWindowResourcePath("logo_big.png"), 1},
        {mainWindowResourcePath("logo_small.png"), 1},
        {mainWindowResourcePath("tool_line.png"), 1},
        {mainWindowResourcePath("close.png"), 1},
        {mainWindowResourcePath("Login_Title.png"), 1},
        {mainWindowResourcePath("Userlogin.png"), 1},
        {applicationResourcePath("title.png"), 1},
        {applicationResourcePath("cmd.png"), 1},
        {applicationResourcePath("btnbg.png"), 1},
        {applicationResourcePath("new.png"), 1},
        {applicationResourcePath("open.png"), 1},
        {applicationResourcePath("corvaneLogo.png"), 1},
        {applicationResourcePath("helptoptitle.png"), 1},
        {applicationResourcePath("helptopbg.png"), 1},
        {applicationResourcePath("helpdisply.png"), 1},
        {applicationResourcePath("helpbottitle.png"), 1},
        {applicationResourcePath("Point.png"), 1},
        {applicationResourcePath("delete.png"), 1},
        {applicationResourcePath("UnClock.png"), 1},
        {applicationResourcePath("BackGround.png"), 1},
        {skinResourcePath("login.png"), 1},
        {skinResourcePath("1_big"), 1},
        {toolbarIconPath("Add.png"), 1},
        {toolbarIconPath("Delete.png"), 1},
        {toolbarIconPath("Up.png"), 1},
        {toolbarIconPath("Down.png"), 1},
        {toolbarIconPath("LevelUp.png"), 1},
        {toolbarIconPath("LevelDown.png"), 1},
        {toolbarIconPath("ImportProject.png"), 1},
        {toolbarIconPath("ExportProject.png"), 1},
        {toolbarIconPath("QueryInEdit.png"), 4},
        {toolbarIconPath("ClearInEdit.png"), 4},
        {navigatorIconPath("ModelBrowser.png"), 1},
        // A file of the program folder: the picture of a project without a thumbnail.
        {QStringLiteral(LOFTWISE_PROGRAM_DIR "/Projects/Template/DefaultPicture.png"), 1},
        // The icon the desktop entry names for project files.
        {QStringLiteral(LOFTWISE_PROGRAM_DIR "/Loftwise.png"), 1},
    };
    for (const auto &picture : pictures) {
        SCOPED_TRACE(picture.path.toStdString());
        const QImage image(picture.path);
        ASSERT_FALSE(image.isNull());
        ASSERT_EQ(image.width() % picture.frames, 0);
        const int frameWidth = image.width() / picture.frames;
        for (int frame = 0; frame < picture.frames; ++frame)
            EXPECT_GT(coveringPixels(image.copy(frame * frameWidth, 0, frameWidth, image.height())),
                      8)
                << "frame " << frame;
    }
}

// The title bar's buttons of the start page and of an open project, the main menu's actions and
// the start page's commands: each one shows a face of its own.
TEST_F(ShellPicturesTest, NoButtonTheWindowShowsIsInvisible)
{
    m_window->show();
    QApplication::processEvents();
    shelltest::saveScreenshot(m_window->startPage(), "start_page");
    shelltest::saveScreenshot(m_window->titleWidget(), "title_bar_start_page");
    for (QPushButton *command :
         {m_window->startPage()->newProjectButton(), m_window->startPage()->openProjectButton()}) {
        SCOPED_TRACE(command->text().toStdString());
        // The face is the blue button picture of the style sheet, not the bare text.
        const QImage face = ownPainting(command);
        EXPECT_GT(coveringPixels(face), face.width() * face.height() / 2);
        EXPECT_GT(qBlue(face.pixel(3, face.height() / 2)), 200);
    }

    m_window->startPage()->newProjectButton()->click();
    ASSERT_NE(m_window->project(), nullptr);
    QApplication::processEvents();
    shelltest::saveScreenshot(m_window->titleWidget(), "title_bar_project");
    const QList<DLXPushButton *> buttons = m_window->titleWidget()->findChildren<DLXPushButton *>();
    int shown = 0;
    for (DLXPushButton *button : buttons) {
        if (!button->isVisible())
            continue;
        ++shown;
        SCOPED_TRACE(button->toolTip().toStdString());
        EXPECT_GE(button->width(), 20);
        EXPECT_GE(button->height(), 10);
        EXPECT_LE(button->height(), m_window->titleWidget()->height());
        EXPECT_GT(coveringPixels(ownPainting(button)), 12);
    }
    EXPECT_EQ(shown, 10) << "sign up, login, feedback, settings, save, save as, close project, "
                            "minimise, maximise and close";
    EXPECT_GT(coveringPixels(ownPainting(m_window->titleWidget()->separator())), 12);

    DLXMainMenu *menu = m_window->mainMenu();
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        SCOPED_TRACE(action->text().toStdString());
        EXPECT_GT(coveringPixels(action->icon().pixmap(16, 16).toImage()), 12);
    }
    menu->popup(m_window->mapToGlobal(QPoint(m_window->width() - 160, 32)));
    QApplication::processEvents();
    shelltest::saveScreenshot(menu, "main_menu");
    menu->hide();
    XKQMessageBoxRecorder no(QMessageBox::No);
    m_window->slotClose();
}

// The start page of the Chinese program reads Chinese, the headings of its help column too.
TEST_F(ShellPicturesTest, TheStartPageOfTheChineseProgramReadsChinese)
{
    const auto translators =
        DLXStartup::installTranslators(QStringLiteral("chs"), QStringLiteral(LOFTWISE_PROGRAM_DIR));
    m_window = std::make_unique<DLXMainWindow>();
    m_window->resize(1280, 800);
    m_window->show();
    QApplication::processEvents();
    const QStringList english = visibletexts::textsWithoutChinese(m_window->startPage());
    EXPECT_TRUE(english.isEmpty()) << qPrintable(english.join('|'));
    QStringList headings;
    for (const QLabel *label : m_window->startPage()->findChildren<QLabel *>())
        headings << label->text();
    EXPECT_TRUE(headings.contains(QString::fromUtf8("帮助"))) << qPrintable(headings.join('|'));
    EXPECT_TRUE(headings.contains(QString::fromUtf8("资讯"))) << qPrintable(headings.join('|'));
    shelltest::saveScreenshot(m_window->startPage(), "start_page_chinese");
}

// The 3D view's cursors are pictures, centred on their hot spot; building them and the window
// warns of nothing.
TEST_F(ShellPicturesTest, CursorsAreRealPicturesAndAStartPrintsNoWarning)
{
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                warnings << text;
        });
    {
        DLXAppContext context;
        context.openSystemDatabase();
        for (int kind : {4, 7, 28, 32, 33, 34, 35, 36, 37, 38, 39}) {
            SCOPED_TRACE(kind);
            const QCursor cursor = context.cursor(kind);
            ASSERT_FALSE(cursor.pixmap().isNull());
            EXPECT_EQ(cursor.hotSpot(), QPoint(16, 16));
            EXPECT_GT(coveringPixels(cursor.pixmap().toImage()), 20);
        }
        DLXMainWindow window;
        window.show();
        QApplication::processEvents();
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, QStringList());
}
