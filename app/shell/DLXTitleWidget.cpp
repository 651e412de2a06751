/*
 * Builds the title bar and turns mouse input on it into signals and window moves. Buttons are made
 * by addButton(), which ties a click straight to one of the widget's own signals, so no command is
 * carried out here. setTitle() and retranslate() both write the title label. The mouse handlers
 * share the dragging flag and the press position: a press sets them, moves use them, a release
 * clears the flag.
 */
#include "DLXTitleWidget.h"

#include "DLXAppContext.h"
#include "DLXAppPaths.h"
#include "DLXPushButton.h"
#include "DLXShellPictures.h"

#include <QBitmap>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {

// Presses on these top rows belong to the window's edge, not to the drag.
constexpr int kEdgeRows = 5;

// Fixing the label to the size of its pixmap keeps the layout from stretching it; a null pixmap
// gives 0 by 0 and the label takes no room.
QLabel *pictureLabel(const QString &picture, QWidget *parent)
{
    auto *label = new QLabel(parent);
    const QPixmap pixmap = shellPicture(mainWindowResourcePath(picture));
    label->setPixmap(pixmap);
    label->setFixedSize(pixmap.size());
    return label;
}

} // namespace

DLXTitleWidget::DLXTitleWidget(QWidget *parent)
    : QWidget(parent)
    , m_title(new QLabel(this))
    , m_separator(pictureLabel(QStringLiteral("tool_line.png"), this))
{
    setFixedHeight(28);
    const QPixmap background = shellPicture(applicationResourcePath(QStringLiteral("title.png")));
    QPalette palette = this->palette();
    palette.setBrush(backgroundRole(), QBrush(background));
    setPalette(palette);
    // A child widget does not paint its palette background by default; without this the brush set
    // above would not show.
    setAutoFillBackground(true);

    QLabel *logo = pictureLabel(QStringLiteral("logo_big.png"), this);
    logo->setCursor(Qt::PointingHandCursor);
    m_separator->hide();

    m_projectManage = addButton(QStringLiteral("projectManage.png"), &DLXTitleWidget::newProject);
    m_undo = addButton(QStringLiteral("Undo.png"), &DLXTitleWidget::undo);
    m_redo = addButton(QStringLiteral("Redo.png"), &DLXTitleWidget::redo);
    m_save = addButton(QStringLiteral("save.png"), &DLXTitleWidget::saveProject);
    m_saveAs = addButton(QStringLiteral("save_as.png"), &DLXTitleWidget::saveProjectAs);
    m_closeProject = addButton(QStringLiteral("exit.png"), &DLXTitleWidget::closeProject);
    m_navigate = addButton(QStringLiteral("MainFuntion.png"), &DLXTitleWidget::showNavigateMenu);
    m_signUp = addButton(QStringLiteral("signUp.png"), &DLXTitleWidget::signalSignUp);
    m_login = addButton(QStringLiteral("login.png"), &DLXTitleWidget::signalLogin);
    m_feedback = addButton(QStringLiteral("feedback.png"), &DLXTitleWidget::signalFeedback);
    m_settings = addButton(QStringLiteral("install.png"), &DLXTitleWidget::selectSetting);
    m_mainMenu = addButton(QStringLiteral("edit_menu.png"), &DLXTitleWidget::showMainMenu);
    m_skin = addButton(QStringLiteral("skin_button.png"), &DLXTitleWidget::showSkin);
    m_min = addButton(QStringLiteral("min_button.png"), &DLXTitleWidget::showMin);
    m_max = addButton(QStringLiteral("max_button.png"), &DLXTitleWidget::showMax);
    m_close = addButton(QStringLiteral("close_button.png"), &DLXTitleWidget::closeWidget);
    m_mainMenu->setFixedSize(20, 10);
    m_skin->setContentsMargins(0, 0, 10, 0);
    // An explicit hide() keeps these buttons hidden when the bar itself is shown. They still go
    // into the layout below, which gives hidden widgets no room, so showing one later puts it in
    // its place.
    for (DLXPushButton *hidden : {m_projectManage, m_undo, m_redo, m_save, m_saveAs, m_closeProject,
                                  m_navigate, m_mainMenu, m_skin})
        hidden->hide();
    for (DLXPushButton *disabled : {m_save, m_saveAs, m_closeProject, m_navigate, m_settings})
        disabled->setButtonEnabled(false);

    m_title->setStyleSheet(QStringLiteral("color:white;"));
    QFont font(QString::fromUtf8("微软雅黑"), 9, QFont::Bold);
    font.setWeight(9);
    m_title->setFont(font);
    m_title->setContentsMargins(140, 0, 0, 0);

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(2, 2, 5, 0);
    layout->addWidget(logo, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m_separator, 0, Qt::AlignLeft | Qt::AlignVCenter);
    for (DLXPushButton *button :
         {m_projectManage, m_undo, m_redo, m_save, m_saveAs, m_closeProject, m_navigate})
        layout->addWidget(button);
    // This stretch and the one after the title share the spare width, which keeps the title
    // between the two button groups.
    layout->addStretch();
    layout->addWidget(m_title, 0, Qt::AlignCenter);
    layout->addStretch();
    for (DLXPushButton *button :
         {m_signUp, m_login, m_feedback, m_settings, m_mainMenu, m_skin, m_min, m_max, m_close})
        layout->addWidget(button, 0, Qt::AlignVCenter);
    // Must come after all addButton() calls, since it dereferences every button pointer.
    retranslate();
}

// Connects signal to signal; the checked flag of clicked() is dropped because the target signals
// take no argument. The button is a child of this widget and is deleted with it.
DLXPushButton *DLXTitleWidget::addButton(const QString &picture, void (DLXTitleWidget::*signal)())
{
    auto *button = new DLXPushButton(this);
    button->setPixmap(shellPicture(mainWindowResourcePath(picture)));
    connect(button, &QPushButton::clicked, this, signal);
    return button;
}

void DLXTitleWidget::retranslate()
{
    m_projectManage->setToolTip(tr("Project Manage"));
    m_undo->setToolTip(tr("Undo"));
    m_redo->setToolTip(tr("Redo"));
    m_save->setToolTip(tr("Save"));
    m_saveAs->setToolTip(tr("SaveAs"));
    m_closeProject->setToolTip(tr("Close"));
    m_navigate->setToolTip(tr("NavigateMenu"));
    m_signUp->setToolTip(tr("sign up"));
    m_login->setToolTip(tr("login"));
    m_feedback->setToolTip(tr("feed back"));
    m_settings->setToolTip(tr("Install"));
    m_mainMenu->setToolTip(tr("Main menu"));
    m_skin->setToolTip(tr("Change skin"));
    m_min->setToolTip(tr("Minimize"));
    m_max->setToolTip(tr("Maximize"));
    m_close->setToolTip(tr("Exit"));
    // Writes the bare application title, so a project name shown before has to be given to
    // setTitle() again.
    m_title->setText(DLXAppContext::applicationTitle());
}

void DLXTitleWidget::setTitle(const QString &text)
{
    const QString title = DLXAppContext::applicationTitle();
    m_title->setText(text.isEmpty() ? title : title + QStringLiteral("--") + text);
}

QString DLXTitleWidget::title() const
{
    return m_title->text();
}

void DLXTitleWidget::mousePressEvent(QMouseEvent *event)
{
    // A press at y = 4 leaves the flag unset, so the moves after it do nothing; y = 5 starts a
    // drag.
    if (event->pos().y() < kEdgeRows)
        return;
    m_dragging = true;
    m_pressPosition = event->pos();
}

void DLXTitleWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Positions are relative to this bar, which travels with its parent, so the difference to the
    // press position is the step still to go. With the parent at (100, 100), a press at (50, 10)
    // and the pointer now at (60, 12), the parent moves to (110, 102) and the pointer is over (50,
    // 10) again. The exact comparison stops the move while a second mouse button is held.
    if (m_dragging && event->buttons() == Qt::LeftButton && parentWidget())
        parentWidget()->move(parentWidget()->pos() + event->pos() - m_pressPosition);
}

void DLXTitleWidget::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
}

// Qt's default handler would call mousePressEvent(); leaving it out keeps the second press from
// starting a drag while the window changes its size.
void DLXTitleWidget::mouseDoubleClickEvent(QMouseEvent *)
{
    emit showMax();
}
