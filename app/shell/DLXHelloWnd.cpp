/*
 * Builds the page in one pass from pictures in the resource folder: command buttons, recent
 * project tiles and logo on the left, help links and news on the right. Button clicks go straight
 * to the main window, while a tile click travels from the delegate's signal to slotOpenHistory,
 * which reads the clicked id and path back from the delegate. The view, its model and its delegate
 * form one set that refreshHistory replaces as a whole, so pointers taken from the getters before
 * a refresh must not be kept.
 */
#include "DLXHelloWnd.h"

#include "DLXAppPaths.h"
#include "DLXHistoryView.h"
#include "DLXMainWindow.h"
#include "DLXMessages.h"
#include "DLXRecentFileDelegate.h"
#include "DLXRecentFileModel.h"
#include "DLXShellPictures.h"

#include <QBitmap>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QPixmap applicationPicture(const QString &name)
{
    return shellPicture(applicationResourcePath(name));
}

QLabel *pictureLabel(const QString &picture)
{
    auto *label = new QLabel;
    label->setPixmap(applicationPicture(picture));
    return label;
}

// A heading of the help column: the title in the program's language on its bar picture.
QLabel *headingLabel(const QString &picture, const QString &title)
{
    auto *label = new QLabel(title);
    label->setFixedSize(applicationPicture(picture).size());
    label->setStyleSheet(QStringLiteral("QLabel{color:white;font-size:14px;font-weight:bold;"
                                        "padding-left:10px;border-image:url(%1)}")
                             .arg(applicationResourcePath(picture)));
    return label;
}

} // namespace

DLXHelloWnd::DLXHelloWnd(DLXMainWindow *mainWindow)
    : QWidget(mainWindow)
    , m_mainWindow(mainWindow)
    , m_font(QString::fromUtf8("微软雅黑"), 10, QFont::Normal)
{
    QWidget *commands = buildCommandPanel();
    // The row must exist before buildHistory, which inserts the view into it.
    m_historyRow = new QHBoxLayout;
    m_historyRow->setContentsMargins(10, 20, 20, 0);
    buildHistory();

    QLabel *logo = pictureLabel(QStringLiteral("corvaneLogo.png"));
    // With the logo and the command panel both fixed, spare height goes to the history row.
    logo->setFixedSize(logo->pixmap(Qt::ReturnByValue).size());

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(commands);
    column->addLayout(m_historyRow);
    column->addWidget(logo);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 5);
    layout->addLayout(column);
    layout->addStretch();
    layout->addLayout(buildHelpColumn());
}

QWidget *DLXHelloWnd::buildCommandPanel()
{
    auto *panel = new QWidget;
    const QPixmap background = applicationPicture(QStringLiteral("cmd.png"));
    QPalette palette = panel->palette();
    palette.setBrush(QPalette::All, panel->backgroundRole(), QBrush(background));
    panel->setPalette(palette);
    // A child widget paints its palette background only when this is set; without it the picture
    // would not show.
    panel->setAutoFillBackground(true);
    // The picture's transparent parts are cut out of the panel: they neither paint nor take
    // clicks.
    panel->setMask(background.mask());
    panel->setFixedSize(background.size());
    const QString style =
        QStringLiteral("QPushButton{font-size:12px;color:white;background-image:url(%1);"
                       "background-repeat: none}")
            .arg(applicationResourcePath(QStringLiteral("btnbg.png")));
    const auto commandButton = [&](const QString &text, const QString &icon, int x) {
        auto *button = new QPushButton(QIcon(applicationPicture(icon)), text, panel);
        button->setFlat(true);
        // No layout manages these buttons, so x places them: the first spans 20 to 113 and the
        // second starts at 133, a gap of 20.
        button->setGeometry(x, 0, 93, 30);
        button->setFixedSize(93, 30);
        button->setIconSize(QSize(93, 30));
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(style);
        return button;
    };
    m_newProject = commandButton(tr("New project"), QStringLiteral("new.png"), 20);
    m_openProject = commandButton(tr("Open project"), QStringLiteral("open.png"), 133);
    connect(m_newProject, &QPushButton::clicked, m_mainWindow, &DLXMainWindow::createProject);
    connect(m_openProject, &QPushButton::clicked, m_mainWindow, &DLXMainWindow::ImportProjects);
    return panel;
}

QLayout *DLXHelloWnd::buildHelpColumn()
{
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(headingLabel(QStringLiteral("helptoptitle.png"), tr("Help")));
    // The strip under the heading keeps its height: grown with the column it would open a gap.
    QLabel *strip = pictureLabel(QStringLiteral("helptopbg.png"));
    strip->setFixedSize(strip->pixmap(Qt::ReturnByValue).size());
    column->addWidget(strip);
    QLabel *links = pictureLabel(QStringLiteral("helpdisply.png"));
    // The captions below sit at fixed positions on this picture, so the label may not grow past
    // it.
    links->setMaximumSize(links->pixmap(Qt::ReturnByValue).size());
    column->addWidget(links);
    column->addWidget(headingLabel(QStringLiteral("helpbottitle.png"), tr("News")));
    column->addWidget(pictureLabel(QStringLiteral("helpdisply.png")));

    const QIcon point(applicationPicture(QStringLiteral("Point.png")));
    const std::pair<QString, void (DLXHelloWnd::*)()> captions[] = {
        {tr("About Loft Wise"), &DLXHelloWnd::AboutDLXExplore},
        {tr("Help"), nullptr},
        {tr("Loftwise community"), nullptr},
        {tr("Quintar Resource"), nullptr},
        {tr("Direction"), &DLXHelloWnd::OpenQuintarHelp},
        {tr("DirectionVideo"), nullptr},
    };
    int row = 0;
    for (const auto &caption : captions) {
        auto *button = new QPushButton(point, caption.first, links);
        // The six captions get y = 10, 40, 70, 100, 130 and 160; their order in the table is their
        // order on screen.
        button->setGeometry(40, 10 + 30 * row++, 130, 20);
        button->setFlat(true);
        button->setFont(m_font);
        button->setStyleSheet(QStringLiteral("color:white;text-align:left;border-style:none"));
        button->setIconSize(QSize(16, 16));
        button->setCursor(Qt::PointingHandCursor);
        // A caption without a slot must skip connect, which would otherwise bind a null member
        // pointer to the click.
        if (caption.second)
            connect(button, &QPushButton::clicked, this, caption.second);
    }
    return column;
}

// Builds a complete new set of view, model and delegate, wires it and puts it in the row; runs
// once from the constructor and again on every refresh.
void DLXHelloWnd::buildHistory()
{
    m_historyView = new DLXHistoryView;
    m_recentModel = new DLXRecentFileModel;
    m_recentDelegate = new DLXRecentFileDelegate;
    // A view takes ownership of neither model nor delegate, so both become its children and are
    // deleted together with it.
    m_recentModel->setParent(m_historyView);
    m_recentDelegate->setParent(m_historyView);
    m_recentModel->load();
    m_historyView->setModel(m_recentModel);
    m_historyView->setItemDelegate(m_recentDelegate);
    m_historyView->setStyleSheet(QStringLiteral("background:transparent;border:0px"));
    m_historyView->setGridSize(QSize(330, 240));
    m_historyView->setFlow(QListView::LeftToRight);
    m_historyView->setWrapping(true);
    m_historyView->setResizeMode(QListView::Adjust);
    m_historyView->setUpdatesEnabled(true);
    // Without tracking, moves arrive only while a button is held, and the hover of the tiles would
    // not follow the mouse.
    m_historyView->setMouseTracking(true);
    connect(m_historyView, &DLXHistoryView::signalMouseLeaveHistoryView, m_recentDelegate,
            &DLXRecentFileDelegate::slotMouseLeaveHistoryView);
    connect(m_recentDelegate, &DLXRecentFileDelegate::signalMouseHoverItem, m_historyView,
            &DLXHistoryView::slotMouseHoverItem);
    connect(m_recentDelegate, &DLXRecentFileDelegate::signalMouseLeaveItem, m_historyView,
            &DLXHistoryView::slotMouseLeaveItem);
    connect(m_recentDelegate, &DLXRecentFileDelegate::signalOpenHistory, this,
            &DLXHelloWnd::slotOpenHistory);
    connect(m_recentDelegate, &DLXRecentFileDelegate::signalDeleteHistory, m_recentModel,
            &DLXRecentFileModel::slotlDeleteHistory);
    // The first build finds an empty row and inserts at 0. On a refresh the old view is still
    // there until its deferred deletion, so the new one goes in at 1, behind it.
    m_historyRow->insertWidget(qMin(1, m_historyRow->count()), m_historyView);
}

void DLXHelloWnd::refreshHistory()
{
    // The delegate may be the sender of the click that leads here: the old view goes later.
    m_historyView->hide();
    // Hidden, the old view takes no space in the row until the event loop deletes it.
    m_historyView->deleteLater();
    buildHistory();
}

void DLXHelloWnd::slotOpenHistory()
{
    m_mainWindow->openRecentProject(m_recentDelegate->clickedId(), m_recentDelegate->clickedPath());
}

void DLXHelloWnd::OpenCorvaneWebsite()
{
    QDesktopServices::openUrl(QUrl(QStringLiteral("https://loftwise.example.org/")));
}

void DLXHelloWnd::OpenQuintarHelp()
{
    // fromLocalFile turns the plain path into a file URL, so spaces and non-Latin characters in it
    // need no escaping by hand.
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(programFolderPath() + QString::fromUtf8("/KPX操作说明.pdf")));
}

void DLXHelloWnd::ToCloud()
{
    QDesktopServices::openUrl(QUrl(QStringLiteral("https://cloud.loftwise.example.org/")));
}

void DLXHelloWnd::AboutDLXExplore()
{
    showAboutMessage(this);
}

void DLXHelloWnd::TecSupport() {}
