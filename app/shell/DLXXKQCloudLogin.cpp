/*
 * Builds the form that asks for the cloud login and hands out what was entered. The buttons only
 * accept or reject the dialog; nothing is checked or sent here. The fields keep their text after
 * it closes, so the caller reads them once exec has returned, while the dialog object still
 * exists.
 */
#include "DLXXKQCloudLogin.h"

#include "DLXAppPaths.h"
#include "DLXShellPictures.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

DLXXKQCloudLogin::DLXXKQCloudLogin(QWidget *parent)
    : QDialog(parent)
    , m_userNameEdit(new QLineEdit(this))
    , m_passwordEdit(new QLineEdit(this))
    , m_rememberUserCheck(new QCheckBox(tr("IsRememberUser"), this))
{
    // This replaces the whole set of window flags, which leaves a title bar with a close button
    // and no context help button.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(shellPicture(mainWindowResourcePath(QStringLiteral("logo.png")))));
    setWindowTitle(tr("LoginCloud"));
    // The password is masked as it is typed.
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_rememberUserCheck->setChecked(true);

    auto *form = new QFormLayout(this);
    form->addRow(tr("UserName"), m_userNameEdit);
    form->addRow(tr("Password"), m_passwordEdit);
    form->addRow(m_rememberUserCheck);
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(tr("Ok"), this);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    form->addRow(buttons);
}

QString DLXXKQCloudLogin::userName() const
{
    // Outer white space goes, inner stays: " ann lee " is returned as "ann lee".
    return m_userNameEdit->text().trimmed();
}

QString DLXXKQCloudLogin::password() const
{
    return m_passwordEdit->text().trimmed();
}

bool DLXXKQCloudLogin::rememberUser() const
{
    return m_rememberUserCheck->checkState() == Qt::Checked;
}
