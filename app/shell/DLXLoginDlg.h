// The frameless login dialog: user name, password, remember and auto-login boxes and the login
// button. A click gives a grace period (the red "Cancel" button) before one asynchronous token
// request; only a granted token accepts the dialog. The password is remembered in the system
// keyring only, and the boxes are disabled when there is none.
#pragma once

#include "DLXAccountSettings.h"

#include <QDialog>

class DLXInputEdit;
class DLXTokenRequest;
class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

class DLXLoginDlg : public QDialog
{
    Q_OBJECT

public:
    explicit DLXLoginDlg(
        const DLXAccountSettings &settings = DLXAccountSettings::fromConfiguration());
    ~DLXLoginDlg() override;

    // Fills the fields from the remembered account, checks the keyring and, with auto-login,
    // starts the login once the dialog's event loop runs. exec() calls it first.
    void prepareToShow();
    // 3000 ms unless changed (tests use 0).
    void setGraceMilliseconds(int milliseconds);
    // Whether the keyring was found by prepareToShow (true before it runs).
    bool canRemember() const { return m_canRemember; }
    QString message() const;
    bool isBusy() const;

    DLXInputEdit *accountEdit() const { return m_editAccount; }
    DLXInputEdit *passwordEdit() const { return m_editPwd; }
    QCheckBox *rememberBox() const { return m_remeberpass; }
    QCheckBox *autoLoginBox() const { return m_autologin; }
    QPushButton *loginButton() const { return okButton; }

public slots:
    int exec() override;
    void slotValidate();
    void slotRegiter();
    void slotPwdBack();
    void slotCancel();
    void closeDialog();
    void setAutoLogoInCheckBoxState();
    void setRemberPwdCheckBoxState();
    void reject() override;

signals:
    // A login attempt ended; the message is empty on success.
    void loginFinished(bool granted, const QString &message);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void setControlsEnabled(bool enabled);
    void placeMessage();
    void showLoginButton(bool loginState);
    void sendRequest();
    // Ends the grace period or the running request without an outcome.
    void stopLogin();
    // Controls enabled, no wait cursor, the login button back: no attempt running.
    void showIdle();
    void onTokenFinished(int outcome);
    void finishAttempt(const QString &message);
    void rememberAccount();

    DLXAccountSettings m_settings;
    QLabel *labelTitle = nullptr;
    QLabel *label = nullptr;
    DLXInputEdit *m_editAccount = nullptr;
    DLXInputEdit *m_editPwd = nullptr;
    QLabel *m_lableRegister = nullptr;
    QLabel *m_lablePwdBack = nullptr;
    QCheckBox *m_remeberpass = nullptr;
    QCheckBox *m_autologin = nullptr;
    QPushButton *okButton = nullptr;
    QLabel *m_messageLabel = nullptr;
    QPushButton *m_closeButton = nullptr;
    QTimer *m_graceTimer = nullptr;
    DLXTokenRequest *m_request = nullptr;
    bool m_acceptOnSuccess = true;
    bool m_controlsEnabled = true;
    bool m_canRemember = true;
    bool m_waitCursor = false;
};
