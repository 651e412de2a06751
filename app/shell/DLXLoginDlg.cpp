/*
 * Runs a login as a small state machine. slotValidate locks the form, turns the login button into
 * Cancel and starts the grace timer; its timeout calls sendRequest, and the request's outcome
 * reaches onTokenFinished. An outcome or a failed check ends in finishAttempt, which shows the
 * message, unlocks the form and emits loginFinished; cancelling stops the timer and the request
 * and unlocks the form directly. m_canRemember, set by prepareToShow before the dialog runs,
 * decides whether a password may be stored or restored.
 */
#include "DLXLoginDlg.h"

#include "DLXAppPaths.h"
#include "DLXFramelessDrag.h"
#include "DLXInputEdit.h"
#include "DLXRememberedAccount.h"
#include "DLXShellNames.h"
#include "DLXShellPictures.h"
#include "DLXTokenRequest.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const char kBlueButton[] = "background-color: rgb(10, 147, 247);color:white; "
                           "border:0px;border-radius:4px;font-family:Microsoft YaHei";
const char kRedButton[] = "background-color: rgb(238, 60, 94);color:white; "
                          "border:0px;border-radius:4px;font-family:Microsoft YaHei";
const char kMessageStyle[] =
    "QLabel{background:rgba(255,253,234,140);font-family:Microsoft YaHei;color:rgb(255,102,0);"
    "border:1px solid rgb(255,207,133)}";
// Time between the click and the request; a cancel within it means that nothing is sent.
constexpr int kGraceMs = 3000;

QLabel *linkLabel(const QString &name, const QString &word, const QUrl &page, QWidget *parent)
{
    auto *link = new QLabel(parent);
    link->setObjectName(name);
    link->setMinimumHeight(30);
    QFont font(QString::fromUtf8("微软雅黑"));
    font.setUnderline(false);
    link->setFont(font);
    link->setCursor(Qt::PointingHandCursor);
    link->setTextFormat(Qt::RichText);
    // Both values go in with one arg call, so a percent escape in the address, such as %2F, is not
    // taken for the %2 marker; HTML escaping keeps an & or a quote from breaking the tag.
    link->setText(
        QStringLiteral("<a href=\"%1\" style=\"color:rgb(10,147,247);"
                       "text-decoration:none;\">%2</a>")
            .arg(QString::fromLatin1(page.toEncoded()).toHtmlEscaped(), word.toHtmlEscaped()));
    return link;
}

DLXInputEdit *inputEdit(const QString &name, QWidget *parent)
{
    auto *edit = new DLXInputEdit(parent);
    edit->setObjectName(name);
    edit->setMinimumSize(210, 30);
    edit->setFont(QFont(QStringLiteral("Microsoft YaHei")));
    edit->setFocusPolicy(Qt::StrongFocus);
    edit->setStyleSheet(QLatin1String(kPlaceholderStyle));
    return edit;
}

QCheckBox *checkBox(const QString &name, const QString &text, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setMinimumHeight(30);
    box->setFont(QFont(QString::fromUtf8("微软雅黑")));
    return box;
}

// Only web pages open from the dialog's links.
void openWebPage(const QUrl &page)
{
    // A page that is not set has an empty scheme, so its link does nothing.
    if (page.scheme() == QLatin1String("https") || page.scheme() == QLatin1String("http"))
        QDesktopServices::openUrl(page);
}

} // namespace

DLXLoginDlg::DLXLoginDlg(const DLXAccountSettings &settings)
    : QDialog(nullptr)
    , m_settings(settings)
    , m_graceTimer(new QTimer(this))
    , m_request(new DLXTokenRequest(this))
{
    setupUi();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    new DLXFramelessDrag(this);

    m_messageLabel = new QLabel(this);
    m_messageLabel->setObjectName(QStringLiteral("messageLabel"));
    m_messageLabel->setFrameShape(QFrame::Box);
    m_messageLabel->setStyleSheet(QLatin1String(kMessageStyle));
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setAlignment(Qt::AlignCenter);
    placeMessage();
    m_messageLabel->hide();

    m_closeButton = new QPushButton(this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setFixedSize(16, 16);
    m_closeButton->setStyleSheet(QStringLiteral("background-image: url(%1); border:0px")
                                     .arg(mainWindowResourcePath(QStringLiteral("close.png"))));
    m_closeButton->setToolTip(tr("close"));
    m_closeButton->setCursor(Qt::PointingHandCursor);
    // Return in the form logs in: the close button never becomes the dialog's default.
    m_closeButton->setAutoDefault(false);
    connect(m_closeButton, &QPushButton::clicked, this, &DLXLoginDlg::closeDialog);

    // These two handlers keep one rule: automatic login needs a remembered password.
    connect(m_remeberpass, &QCheckBox::stateChanged, this,
            &DLXLoginDlg::setAutoLogoInCheckBoxState);
    connect(m_autologin, &QCheckBox::stateChanged, this, &DLXLoginDlg::setRemberPwdCheckBoxState);
    m_editAccount->setPlaceholder(tr("userName"));
    m_editPwd->setPlaceholder(tr("passWard"));
    m_editPwd->setPassword(true);
    setControlsEnabled(m_controlsEnabled);

    m_graceTimer->setSingleShot(true);
    m_graceTimer->setInterval(kGraceMs);
    connect(m_graceTimer, &QTimer::timeout, this, &DLXLoginDlg::sendRequest);
    connect(m_request, &DLXTokenRequest::finished, this,
            [this](DLXTokenRequest::Outcome outcome) { onTokenFinished(outcome); });
    connect(okButton, &QPushButton::clicked, this, &DLXLoginDlg::slotValidate);
}

DLXLoginDlg::~DLXLoginDlg() = default;

void DLXLoginDlg::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DLXLoginDlg"));
    resize(370, 294);
    setMaximumSize(500, 500);
    setWindowTitle(tr("DLXLoginDlg"));

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    labelTitle = new QLabel(this);
    labelTitle->setObjectName(QStringLiteral("labelTitle"));
    labelTitle->setMaximumSize(370, 310);
    labelTitle->setPixmap(shellPicture(mainWindowResourcePath(QStringLiteral("Login_Title.png"))));
    verticalLayout->addWidget(labelTitle);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 15, 0, 10);
    horizontalLayout->addItem(
        new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *gridLayout = new QGridLayout;
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(6);

    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setFixedSize(66, 66);
    label->setPixmap(shellPicture(mainWindowResourcePath(QStringLiteral("Userlogin.png"))));
    m_editAccount = inputEdit(QStringLiteral("m_editAccount"), this);
    m_lableRegister =
        linkLabel(QStringLiteral("m_lableRegister"), tr("register"), m_settings.registerPage, this);
    m_editPwd = inputEdit(QStringLiteral("m_editPwd"), this);
    m_lablePwdBack =
        linkLabel(QStringLiteral("m_lablePwdBack"), tr("pwdback"), m_settings.passwordPage, this);
    m_remeberpass = checkBox(QStringLiteral("m_remeberpass"), tr("rememberpwd"), this);
    m_autologin = checkBox(QStringLiteral("m_autologin"), tr("autologin"), this);
    okButton = new QPushButton(tr("login"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setMinimumHeight(30);
    okButton->setFont(QFont(QStringLiteral("Microsoft YaHei")));
    okButton->setCursor(Qt::PointingHandCursor);
    okButton->setStyleSheet(QLatin1String(kBlueButton));
    okButton->setDefault(false);

    // The picture covers two rows, and each edit spans the two columns that the check boxes share
    // below.
    gridLayout->addWidget(label, 0, 0, 2, 1);
    gridLayout->addWidget(m_editAccount, 0, 1, 1, 2);
    gridLayout->addWidget(m_lableRegister, 0, 3, 1, 1);
    gridLayout->addWidget(m_editPwd, 1, 1, 1, 2);
    gridLayout->addWidget(m_lablePwdBack, 1, 3, 1, 1);
    gridLayout->addWidget(m_remeberpass, 2, 1, 1, 1);
    gridLayout->addWidget(m_autologin, 2, 2, 1, 1);
    gridLayout->addWidget(okButton, 3, 1, 1, 2);
    horizontalLayout->addLayout(gridLayout);
    horizontalLayout->addItem(
        new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout);
    verticalLayout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // Each call puts its second widget right after its first, so the calls must run in chain
    // order: button, account, password, remember, automatic login.
    setTabOrder(okButton, m_editAccount);
    setTabOrder(m_editAccount, m_editPwd);
    setTabOrder(m_editPwd, m_remeberpass);
    setTabOrder(m_remeberpass, m_autologin);
    connect(m_lableRegister, &QLabel::linkActivated, this, &DLXLoginDlg::slotRegiter);
    connect(m_lablePwdBack, &QLabel::linkActivated, this, &DLXLoginDlg::slotPwdBack);
}

void DLXLoginDlg::setGraceMilliseconds(int milliseconds)
{
    m_graceTimer->setInterval(milliseconds);
}

QString DLXLoginDlg::message() const
{
    // isVisibleTo asks whether the label itself is hidden, so the message can be read even while
    // the dialog is not on screen.
    return m_messageLabel->isVisibleTo(this) ? m_messageLabel->text() : QString();
}

bool DLXLoginDlg::isBusy() const
{
    // An attempt has two phases, the wait and the request, and either one makes the dialog busy.
    return m_graceTimer->isActive() || m_request->isRunning();
}

void DLXLoginDlg::prepareToShow()
{
    m_canRemember = DLXRememberedAccount::isKeyringAvailable();
    if (!m_canRemember) {
        const QString why =
            tr("No system keyring is available: the password cannot be remembered.");
        // Disabling alone would not last: setControlsEnabled also checks m_canRemember, which
        // keeps the boxes off after an attempt.
        for (QCheckBox *box : {m_remeberpass, m_autologin}) {
            box->setChecked(false);
            box->setEnabled(false);
            box->setToolTip(why);
        }
    }
    // Without a keyring the user name is still filled in, but password and automatic login are
    // left out.
    const DLXRememberedAccount account = DLXRememberedAccount::load();
    if (!account.user.isEmpty())
        m_editAccount->setValue(account.user);
    if (m_canRemember && !account.password.isEmpty()) {
        m_editPwd->setValue(account.password);
        m_remeberpass->setChecked(true);
    }
    if (m_canRemember && account.autoLogin) {
        m_autologin->setChecked(true);
        // Queued until the event loop runs, so the dialog is up before the attempt starts; the
        // grace time still applies and leaves a chance to cancel.
        QTimer::singleShot(0, this, &DLXLoginDlg::slotValidate);
    }
}

int DLXLoginDlg::exec()
{
    // Must come before QDialog::exec, which blocks until the dialog closes.
    prepareToShow();
    return QDialog::exec();
}

// The login button is not touched here: it stays enabled because it serves as Cancel during an
// attempt.
void DLXLoginDlg::setControlsEnabled(bool enabled)
{
    for (QWidget *widget : std::initializer_list<QWidget *>{m_editAccount, m_editPwd,
                                                            m_lableRegister, m_lablePwdBack})
        widget->setEnabled(enabled);
    m_remeberpass->setEnabled(enabled && m_canRemember);
    m_autologin->setEnabled(enabled && m_canRemember);
}

void DLXLoginDlg::showLoginButton(bool loginState)
{
    // Without dropping the old connection each switch would add another, and one click would run
    // slotValidate and slotCancel together.
    disconnect(okButton, &QPushButton::clicked, this, nullptr);
    okButton->setText(loginState ? tr("login") : tr("Cancel"));
    okButton->setStyleSheet(QLatin1String(loginState ? kBlueButton : kRedButton));
    okButton->setCursor(Qt::PointingHandCursor);
    connect(okButton, &QPushButton::clicked, this,
            loginState ? &DLXLoginDlg::slotValidate : &DLXLoginDlg::slotCancel);
}

void DLXLoginDlg::slotValidate()
{
    // The queued automatic login and a click can both arrive; the second is ignored.
    if (isBusy())
        return;
    m_controlsEnabled = false;
    m_messageLabel->hide();
    setControlsEnabled(false);
    showLoginButton(false);
    // The values are read when the timer fires; the locked edits cannot be typed in until then.
    m_graceTimer->start();
}

void DLXLoginDlg::sendRequest()
{
    // value() is empty while the placeholder word shows, so that word is not sent as a user name
    // or password.
    const QString user = m_editAccount->value();
    const QString password = m_editPwd->value();
    if (user.isEmpty() || password.isEmpty()) {
        finishAttempt(tr("username or password isn't empty"));
        return;
    }
    // The log names the cause, while the user sees the same message as for an unreachable service.
    if (!m_settings.isLoginConfigured()) {
        qWarning("No account service is configured (or only plain HTTP away from this machine): "
                 "the login cannot reach one.");
        finishAttempt(tr("Can't connect Nimbo service"));
        return;
    }
    // The flag lets showIdle restore the cursor only when it was changed here; attempts that fail
    // earlier leave it alone.
    if (!m_waitCursor) {
        setCursor(Qt::WaitCursor);
        m_waitCursor = true;
    }
    m_request->start(m_settings, user, password);
}

void DLXLoginDlg::onTokenFinished(int outcome)
{
    switch (outcome) {
    case DLXTokenRequest::Granted:
        // Runs before finishAttempt emits loginFinished, so listeners find the stored account
        // already handled.
        rememberAccount();
        // An empty message means success. A listener may close the dialog from loginFinished, and
        // the flag tested next then keeps accept() from running.
        finishAttempt(QString());
        if (m_acceptOnSuccess)
            accept();
        return;
    case DLXTokenRequest::WrongCredentials:
        finishAttempt(tr("UserName or PassWord Error, please confirm the account status"));
        return;
    case DLXTokenRequest::Unreachable:
        finishAttempt(tr("Can't connect Nimbo service"));
        return;
    case DLXTokenRequest::NoConnection:
        finishAttempt(tr("The local connection has unexpected error"));
        return;
    default:
        finishAttempt(tr("Account verification failed, please confirm the account status"));
    }
}

void DLXLoginDlg::rememberAccount()
{
    // A successful login with the box unticked also erases what an earlier one stored.
    if (!m_canRemember || !m_remeberpass->isChecked()) {
        DLXRememberedAccount::forget();
        return;
    }
    DLXRememberedAccount account;
    account.user = m_editAccount->value();
    account.password = m_editPwd->value();
    account.autoLogin = m_autologin->isChecked();
    account.save();
}

void DLXLoginDlg::finishAttempt(const QString &message)
{
    // Shown after every attempt, empty after a success.
    m_messageLabel->setText(message);
    m_messageLabel->show();
    placeMessage();
    showIdle();
    // Emitted last, when the form is already unlocked; listeners get true together with an empty
    // text.
    emit loginFinished(message.isEmpty(), message);
}

void DLXLoginDlg::showIdle()
{
    m_controlsEnabled = true;
    setControlsEnabled(true);
    if (m_waitCursor) {
        unsetCursor();
        m_waitCursor = false;
    }
    showLoginButton(true);
}

void DLXLoginDlg::slotRegiter()
{
    openWebPage(m_settings.registerPage);
}

void DLXLoginDlg::slotPwdBack()
{
    openWebPage(m_settings.passwordPage);
}

void DLXLoginDlg::stopLogin()
{
    // The attempt may be in either phase, so both are stopped.
    m_graceTimer->stop();
    m_request->abort();
}

void DLXLoginDlg::slotCancel()
{
    stopLogin();
    showIdle();
}

void DLXLoginDlg::closeDialog()
{
    // Cleared before the stop, so an outcome reported during it cannot accept the dialog. On a
    // visible dialog close() leads on to reject(), which repeats both steps.
    m_acceptOnSuccess = false;
    stopLogin();
    close();
}

void DLXLoginDlg::reject()
{
    // Escape arrives here too, without passing through closeDialog.
    m_acceptOnSuccess = false;
    stopLogin();
    QDialog::reject();
}

void DLXLoginDlg::setAutoLogoInCheckBoxState()
{
    // Remember unticked while automatic login is on: the latter goes off, its handler then finds
    // nothing to change, and the chain ends.
    if (!m_remeberpass->isChecked() && m_autologin->isChecked())
        m_autologin->setChecked(false);
}

void DLXLoginDlg::setRemberPwdCheckBoxState()
{
    // The reverse case: ticking automatic login ticks remember, and the other handler then finds
    // both on.
    if (m_autologin->isChecked() && !m_remeberpass->isChecked())
        m_remeberpass->setChecked(true);
}

void DLXLoginDlg::placeMessage()
{
    // Centred under the title; a message wider than the dialog wraps instead of being cut.
    const int textWidth = QFontMetrics(QFont()).horizontalAdvance(m_messageLabel->text()) + 4;
    // In a 370 wide dialog a textWidth of 204 fits and starts at x = 83; one of 504 is limited to
    // 366, starts at x = 2 and wraps.
    const int messageWidth = qMin(textWidth, width() - 4);
    const int messageHeight =
        textWidth > messageWidth ? m_messageLabel->heightForWidth(messageWidth) : 20;
    m_messageLabel->setGeometry((width() - messageWidth) / 2, 105, messageWidth,
                                qMax(20, messageHeight));
}

void DLXLoginDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (!m_closeButton)
        return; // still in setupUi
    // In a 370 wide dialog the 16 wide button lands at x = 346, 8 from the right edge.
    m_closeButton->move(width() - 8 - m_closeButton->width(), 8);
    placeMessage();
}

void DLXLoginDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(6, 119, 225));
    // A one pixel pen draws the right and bottom lines one past the QRect, so at 370 by 294 they
    // fall on column 369 and row 293, still inside.
    painter.drawRect(QRect(QPoint(0, 1), QPoint(width() - 2, height() - 2)));
}
