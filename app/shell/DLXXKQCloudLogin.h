// The cloud document client's login dialog: user name, password and whether to remember the
// user.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

class DLXXKQCloudLogin : public QDialog
{
    Q_OBJECT

public:
    explicit DLXXKQCloudLogin(QWidget *parent = nullptr);

    QString userName() const;
    QString password() const;
    bool rememberUser() const;

    QLineEdit *userNameEdit() const { return m_userNameEdit; }
    QLineEdit *passwordEdit() const { return m_passwordEdit; }
    QCheckBox *rememberUserCheck() const { return m_rememberUserCheck; }

private:
    QLineEdit *m_userNameEdit;
    QLineEdit *m_passwordEdit;
    QCheckBox *m_rememberUserCheck;
};
