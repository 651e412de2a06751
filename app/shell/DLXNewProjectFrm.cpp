/*
 * Builds a small fixed-size dialog with its own title row in place of the system frame, and hands
 * back one line of text. Mouse and keyboard both end in accept or reject, so the caller looks at
 * the result of exec and then reads projectName. The text is not checked: an empty name is
 * accepted like any other.
 */
#include "DLXNewProjectFrm.h"

#include "DLXAppPaths.h"
#include "DLXFramelessDrag.h"
#include "DLXPushButton.h"
#include "DLXShellPictures.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

DLXNewProjectFrm::DLXNewProjectFrm()
    : QDialog(nullptr)
    , m_nameEdit(new QLineEdit(this))
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    new DLXFramelessDrag(this);
    setFixedSize(350, 200);

    auto *header = new QHBoxLayout;
    auto *logo = new QLabel(this);
    logo->setPixmap(shellPicture(mainWindowResourcePath(QStringLiteral("logo.png"))));
    auto *title = new QLabel(tr("new Project"), this);
    title->setStyleSheet(QStringLiteral("QLabel{color:rgb(93,165,183)}"));
    auto *close = new DLXPushButton(this);
    close->setPixmap(shellPicture(mainWindowResourcePath(QStringLiteral("close_button.png"))));
    close->setToolTip(tr("close"));
    connect(close, &QPushButton::clicked, this, &DLXNewProjectFrm::doClose);
    header->addWidget(logo);
    header->addWidget(title);
    header->addStretch();
    header->addWidget(close);

    auto *body = new QVBoxLayout;
    auto *labelRow = new QHBoxLayout;
    labelRow->addWidget(new QLabel(tr("ProjectName:"), this));
    labelRow->addStretch();
    body->addLayout(labelRow);
    body->addSpacing(8);
    auto *editRow = new QHBoxLayout;
    editRow->addWidget(m_nameEdit);
    body->addLayout(editRow);

    auto *buttons = new QHBoxLayout;
    // The empty splitter expands sideways and so pushes both buttons to the right edge.
    buttons->addWidget(new QSplitter(Qt::Horizontal, this));
    auto *ok = new QPushButton(tr("btnOk"), this);
    auto *cancel = new QPushButton(tr("btnCancel"), this);
    // With auto-default off, Enter on one of these buttons is no click: it travels on to
    // keyPressEvent, which accepts, even when the cancel button has the focus.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &DLXNewProjectFrm::doOk);
    connect(cancel, &QPushButton::clicked, this, &DLXNewProjectFrm::doCancel);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 1, 0, 0);
    outer->addLayout(header);
    outer->addSpacing(30);
    outer->addLayout(body);
    outer->addSpacing(80);
    outer->addLayout(buttons);
    outer->addSpacing(5);
}

QString DLXNewProjectFrm::projectName() const
{
    return m_nameEdit->text();
}

void DLXNewProjectFrm::doClose()
{
    // Closing a visible QDialog goes through reject, so exec returns Rejected as it does for
    // doCancel.
    close();
}

void DLXNewProjectFrm::doOk()
{
    accept();
}

void DLXNewProjectFrm::doCancel()
{
    reject();
}

void DLXNewProjectFrm::keyPressEvent(QKeyEvent *event)
{
    // QDialog's own handler is not called, so its search for a default button on Enter is replaced
    // by a plain accept.
    if (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return)
        accept();
    else if (event->key() == Qt::Key_Escape)
        reject();
    else
        event->ignore();
}
