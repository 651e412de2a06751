/*
 * Drives the login dialog, the token request below it and the startup login against local servers,
 * and checks messages, results and form state. Most dialog tests go through logIn, which fills the
 * form, clicks the button and returns the message; tests of a login under way click by themselves.
 * Server behaviour is scripted with routes on the token service or with bare TCP servers that drop
 * or ignore the connection. The connection probe and the default TLS configuration are shared by
 * the whole process, so the tests that replace them put them back at the end.
 */
#include "DLXInputEdit.h"
#include "DLXLoginDlg.h"
#include "DLXRememberedAccount.h"
#include "DLXStartupLogin.h"
#include "DLXTokenRequest.h"
#include "ShellTestSupport.h"
#include "XKQDialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using shelltest::kPassword;
using shelltest::kUser;

// The three texts follow how far a login got: a 401 gives the first, another failed reply or a
// dropped connection the second, and a refused or timed-out connection the third. They are
// compared word for word, so a new wording in the dialog has to be made here too.
const char kWrongCredentials[] = "UserName or PassWord Error, please confirm the account status";
const char kVerificationFailed[] = "Account verification failed, please confirm the account status";
const char kUnreachable[] = "Can't connect Nimbo service";

// Runs one login through the dialog's button and waits for its end.
QString logIn(DLXLoginDlg &dialog, const QString &user, const QString &password)
{
    // Zero removes the delay between the click and the request, in which a second click would
    // cancel.
    dialog.setGraceMilliseconds(0);
    dialog.accountEdit()->setValue(user);
    dialog.passwordEdit()->setValue(password);
    QSignalSpy finished(&dialog, &DLXLoginDlg::loginFinished);
    dialog.loginButton()->click();
    // An empty user name or password can end the login within the click, before wait() listens, so
    // a signal already counted passes too. EXPECT is used because ASSERT can't return from a
    // function with a value.
    EXPECT_TRUE(finished.count() == 1 || finished.wait(20000));
    return dialog.message();
}

// The JSON helper sets up the response, and the content type is then overwritten, so a reply can
// pose as a web page while it keeps its status and body.
HttpResponse scripted(int status, const QByteArray &body,
                      const QByteArray &type = "application/json")
{
    HttpResponse response = HttpResponse::json(status, body);
    response.contentType = type;
    return response;
}

TEST(LoginDialog, OnlyAGrantedTokenAcceptsAndEveryFailureSaysWhy)
{
    shelltest::TokenService token;
    HttpServer &server = token.service().server();
    server.addRoute("POST", "/captive", [](const HttpRequest &) {
        return scripted(200, "<html>Please sign in to the hotel network</html>", "text/html");
    });
    // A 200 reply with the key present but an empty token must still count as a failure.
    server.addRoute("POST", "/no-token", [](const HttpRequest &) {
        return scripted(200, R"({"access_token":"","token_type":"bearer"})");
    });
    // The body is valid JSON and contains the word access_token, but as an array element and not
    // as the key of an object.
    server.addRoute("POST", "/array",
                    [](const HttpRequest &) { return scripted(200, R"(["access_token"])"); });
    server.addRoute("POST", "/unauthorized", [](const HttpRequest &) {
        return scripted(401, R"({"error":"unauthorized"})");
    });
    // Only a 401 says the credentials are wrong, whatever another refusal's body names.
    server.addRoute("POST", "/invalid-grant", [](const HttpRequest &) {
        return scripted(400, R"({"error":"invalid_grant"})");
    });
    const QByteArray grantingUrl = token.url("/account/oauth2/token").toEncoded();
    // A 307 asks the client to repeat the same POST, body included, at the new address. That
    // address would grant the token, so a client that followed it would be accepted and the case
    // would fail.
    server.addRoute("POST", "/redirect", [grantingUrl](const HttpRequest &) {
        HttpResponse moved = scripted(307, "");
        moved.headers.insert("Location", grantingUrl);
        return moved;
    });
    // The body carries a token on purpose: the status decides first, and a 500 is a failure
    // whatever comes with it.
    server.addRoute("POST", "/server-error", [](const HttpRequest &) {
        return scripted(500, R"({"access_token":"looks-fine"})");
    });
    // The reply is read as the service's clients read it: comments and text after it pass.
    server.addRoute("POST", "/commented", [](const HttpRequest &) {
        return scripted(200, R"({/* issued */ "access_token":"t"} and more)");
    });
    // A service that takes the connection and drops it unanswered was reached.
    QTcpServer dropping;
    // Port 0 lets the system pick a free port, which is read back with serverPort() for the URL.
    ASSERT_TRUE(dropping.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&dropping, &QTcpServer::newConnection, [&dropping] {
        while (QTcpSocket *socket = dropping.nextPendingConnection()) {
            // The connection is closed only once request data has arrived, so the client has been
            // connected and has sent something. The socket is released with deleteLater because
            // this code runs inside one of its own signals.
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->readAll();
                socket->close();
                socket->deleteLater();
            });
        }
    });
    const QString dropped =
        QString("http://127.0.0.1:%1/account/oauth2/token").arg(dropping.serverPort());

    // Nothing accepts connections on this port, so the login ends as unreachable, unlike the
    // dropped connection above, which ends as a failed verification.
    const QString refused =
        QString("http://127.0.0.1:%1/account/oauth2/token").arg(shelltest::refusedPort());
    // Each row is one login: the endpoint, what is typed, the exact message expected and whether
    // the dialog accepts. A success expects an empty message.
    const struct
    {
        QString tokenUrl;
        QString user;
        QString password;
        QString message;
        bool accepted;
    } cases[] = {
        {token.url("/account/oauth2/token").toString(), kUser, kPassword, "", true},
        {token.url("/account/oauth2/token").toString(), kUser, "wrong", kWrongCredentials, false},
        {token.url("/account/oauth2/token").toString(), "nobody", kPassword, kWrongCredentials,
         false},
        {token.url("/unauthorized").toString(), kUser, kPassword, kWrongCredentials, false},
        {token.url("/invalid-grant").toString(), kUser, kPassword, kVerificationFailed, false},
        {token.url("/captive").toString(), kUser, kPassword, kVerificationFailed, false},
        {token.url("/no-token").toString(), kUser, kPassword, kVerificationFailed, false},
        {token.url("/array").toString(), kUser, kPassword, kVerificationFailed, false},
        {token.url("/server-error").toString(), kUser, kPassword, kVerificationFailed, false},
        // A redirect is not followed with the credentials, even to a granting endpoint.
        {token.url("/redirect").toString(), kUser, kPassword, kVerificationFailed, false},
        {refused, kUser, kPassword, kUnreachable, false},
        {token.url("/commented").toString(), kUser, kPassword, "", true},
        {dropped, kUser, kPassword, kVerificationFailed, false},
        // The placeholder words are no credentials.
        {token.url("/account/oauth2/token").toString(), "", kPassword,
         "username or password isn't empty", false},
        {token.url("/account/oauth2/token").toString(), kUser, "",
         "username or password isn't empty", false},
        // Plain HTTP leaves the machine never; no address is no service.
        {"http://192.0.2.1/account/oauth2/token", kUser, kPassword, kUnreachable, false},
        {"", kUser, kPassword, kUnreachable, false},
    };
    for (const auto &c : cases) {
        // Settings and dialog are new for each row, so no message, result or field content carries
        // over from the row before.
        DLXAccountSettings settings = token.settings();
        settings.tokenUrl = QUrl(c.tokenUrl);
        DLXLoginDlg dialog(settings);
        EXPECT_EQ(logIn(dialog, c.user, c.password), c.message) << c.tokenUrl.toStdString();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.tokenUrl.toStdString();
        // Whatever the outcome, the form must be usable again: the button no longer reads Cancel
        // and the fields can be edited for another try.
        EXPECT_EQ(dialog.loginButton()->text(), QString("login"));
        EXPECT_TRUE(dialog.accountEdit()->isEnabled());
        // The message label shows after every attempt, empty after a success.
        const QLabel *label = dialog.findChild<QLabel *>("messageLabel");
        ASSERT_NE(label, nullptr);
        // The dialog itself is never shown here, so isVisible() would be false for all its
        // children; isVisibleTo asks whether the label would show together with the dialog.
        EXPECT_TRUE(label->isVisibleTo(&dialog)) << c.tokenUrl.toStdString();
    }
}

TEST(LoginDialog, AMachineWithoutANetworkSaysSoUnlessTheServiceIsOnIt)
{
    // The probe is replaced for the whole process, and the setter hands back the old one for the
    // end of the test. The checks in between are EXPECTs, which don't leave the test on failure,
    // so the restore is still reached.
    const DLXTokenRequest::ConnectedStateProbe previous =
        DLXTokenRequest::setConnectedStateProbe([] { return false; });
    shelltest::TokenService token;
    DLXAccountSettings settings = token.settings();
    settings.tokenUrl = QUrl("https://accounts.example.invalid/account/oauth2/token");
    DLXLoginDlg away(settings);
    EXPECT_EQ(logIn(away, kUser, kPassword), QString("The local connection has unexpected error"));
    EXPECT_NE(away.result(), QDialog::Accepted);

    // The probe still reports no connection, but this service runs on the same machine, so the
    // login must go through.
    DLXLoginDlg here(token.settings());
    EXPECT_EQ(logIn(here, kUser, kPassword), QString());
    EXPECT_EQ(here.result(), QDialog::Accepted);
    DLXTokenRequest::setConnectedStateProbe(previous);
}

TEST(LoginDialog, CredentialsTravelExactlyInTheBodyNeverInTheAddress)
{
    shelltest::TokenService token;
    HttpRequest seen;
    // The handler copies the whole request into a local variable, so it can be examined after the
    // reply has ended the exchange.
    token.service().server().addRoute("POST", "/capture", [&seen](const HttpRequest &request) {
        seen = request;
        return scripted(200, R"({"access_token":"t"})");
    });
    DLXTokenRequest request;
    QSignalSpy finished(&request, &DLXTokenRequest::finished);
    request.start(token.settings("/capture"), QString::fromUtf8(kUser),
                  QString::fromUtf8(kPassword));
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_EQ(finished.first().at(0).value<DLXTokenRequest::Outcome>(), DLXTokenRequest::Granted);

    EXPECT_TRUE(seen.query.isEmpty());
    // QUrlQuery undoes percent encoding but leaves a plus sign as it is. A space sent as a plus,
    // or a plus sent unescaped by a form that means a space, is therefore not smoothed over: the
    // values must match character for character as percent-encoded text.
    const QUrlQuery form(QString::fromLatin1(seen.body));
    EXPECT_EQ(form.queryItemValue("grant_type", QUrl::FullyDecoded), QString("password"));
    EXPECT_EQ(form.queryItemValue("username", QUrl::FullyDecoded), QString::fromUtf8(kUser));
    EXPECT_EQ(form.queryItemValue("password", QUrl::FullyDecoded), QString::fromUtf8(kPassword));
    // HTTP Basic authentication joins the client's name and secret with a colon and encodes the
    // pair in Base64; the user's own name and password belong in the body only.
    EXPECT_EQ(seen.header("authorization"), "Basic " + QByteArray("client:secret").toBase64());
    EXPECT_EQ(seen.header("content-type"), "application/x-www-form-urlencoded");
}

TEST(LoginDialog, CancelInTheGracePeriodSendsNothing)
{
    shelltest::TokenService token;
    int requests = 0;
    token.service().server().addRoute("POST", "/count", [&requests](const HttpRequest &) {
        ++requests;
        return scripted(200, R"({"access_token":"t"})");
    });
    // The grace period keeps its default here, so after the first click the dialog is busy but
    // still waiting to send.
    DLXLoginDlg dialog(token.settings("/count"));
    dialog.accountEdit()->setValue(kUser);
    dialog.passwordEdit()->setValue(kPassword);
    dialog.loginButton()->click();
    EXPECT_EQ(dialog.loginButton()->text(), QString("Cancel"));
    EXPECT_FALSE(dialog.accountEdit()->isEnabled());
    EXPECT_TRUE(dialog.isBusy());

    // The same button now cancels. The state must be back to idle as soon as the click returns,
    // without a turn of the event loop.
    dialog.loginButton()->click();
    EXPECT_FALSE(dialog.isBusy());
    EXPECT_EQ(dialog.loginButton()->text(), QString("login"));
    EXPECT_TRUE(dialog.accountEdit()->isEnabled());
    // Gives events already queued a chance to run, so a request that was merely posted and not
    // cancelled could show up in the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(requests, 0);
}

TEST(LoginDialog, ClosingDuringTheRequestAbortsItAndNeverAccepts)
{
    // A server that takes the connection and never answers.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    DLXAccountSettings settings;
    settings.tokenUrl = QUrl(QString("http://127.0.0.1:%1/token").arg(silent.serverPort()));
    DLXLoginDlg dialog(settings);
    dialog.setGraceMilliseconds(0);
    dialog.accountEdit()->setValue(kUser);
    dialog.passwordEdit()->setValue(kPassword);
    QSignalSpy finished(&dialog, &DLXLoginDlg::loginFinished);
    dialog.loginButton()->click();
    // A pending connection proves that the request has left the dialog, so the close below hits a
    // running request and not the grace period.
    ASSERT_TRUE(QTest::qWaitFor([&silent] { return silent.hasPendingConnections(); }, 20000));
    EXPECT_TRUE(dialog.isBusy());
    dialog.closeDialog();
    EXPECT_FALSE(dialog.isBusy());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    QCoreApplication::processEvents();
    // The events are processed first, so a late signal from the aborted request would be counted.
    // A closed dialog must not report a finished login.
    EXPECT_EQ(finished.count(), 0);
}

TEST(LoginDialog, ReturnInTheFormLogsInAndNeverCloses)
{
    shelltest::TokenService token;
    DLXLoginDlg dialog(token.settings("/count"));
    // With a minute of grace the login is still waiting when the checks run, so no reply is needed
    // and isBusy() can't change in between.
    dialog.setGraceMilliseconds(60000);
    dialog.show();
    dialog.accountEdit()->setValue(kUser);
    dialog.passwordEdit()->setValue(kPassword);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    // In a QDialog, Return may press a default button. The check on rejected makes sure that the
    // key starts the login and doesn't reach a button that closes the dialog.
    QTest::keyClick(dialog.passwordEdit(), Qt::Key_Return);
    EXPECT_EQ(rejected.count(), 0);
    EXPECT_TRUE(dialog.isBusy());
    // The second press cancels the waiting login before the dialog is destroyed.
    dialog.loginButton()->click();
}

TEST(LoginDialog, ATimeOutEndsTheRequest)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    DLXAccountSettings settings;
    settings.tokenUrl = QUrl(QString("http://127.0.0.1:%1/token").arg(silent.serverPort()));
    // The server takes the connection but stays silent, so only this limit can end the request. It
    // lies far below the 20 seconds logIn waits, and the result reads as unreachable.
    settings.timeoutMs = 50;
    DLXLoginDlg dialog(settings);
    EXPECT_EQ(logIn(dialog, kUser, kPassword), QString(kUnreachable));
    EXPECT_FALSE(dialog.isBusy());
}

TEST(LoginDialog, RememberAndAutoLoginGoTogether)
{
    // The rule has two halves: automatic login needs a remembered account, so ticking it ticks the
    // other box, and clearing "remember" clears automatic login.
    DLXLoginDlg dialog(DLXAccountSettings{});
    dialog.autoLoginBox()->setChecked(true);
    EXPECT_TRUE(dialog.rememberBox()->isChecked());
    dialog.rememberBox()->setChecked(false);
    EXPECT_FALSE(dialog.autoLoginBox()->isChecked());
}

TEST(LoginDialog, PlaceholderWordsShowUntilTheFieldIsUsed)
{
    DLXLoginDlg dialog(DLXAccountSettings{});
    DLXInputEdit *password = dialog.passwordEdit();
    // The placeholder is real text in the field, so text() returns it while value() stays empty.
    // Code that needs the typed password must use value(), or it would send the placeholder word.
    EXPECT_EQ(password->text(), QString("passWard"));
    // The placeholder has to be readable, so the field hides its characters only while it holds a
    // real value.
    EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
    EXPECT_TRUE(password->value().isEmpty());
    password->setValue("secret");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password->value(), QString("secret"));
    password->setValue("");
    EXPECT_EQ(password->text(), QString("passWard"));
}

// A message wider than the dialog wraps inside it; placed at its own width it would be cut at
// both edges of the dialog.
TEST(LoginDialog, AMessageWiderThanTheDialogWrapsInsideIt)
{
    shelltest::TokenService token;
    token.service().server().addRoute("POST", "/refuse",
                                      [](const HttpRequest &) { return scripted(500, "{}"); });
    DLXLoginDlg dialog(token.settings("/refuse"));
    ASSERT_EQ(logIn(dialog, kUser, kPassword), QString(kVerificationFailed));
    const QLabel *label = dialog.findChild<QLabel *>("messageLabel");
    ASSERT_NE(label, nullptr);
    // A precondition of the test: if the text fitted on one line of the dialog, the checks below
    // would pass without any wrapping.
    ASSERT_GT(QFontMetrics(QFont()).horizontalAdvance(label->text()) + 4, dialog.width());
    EXPECT_GE(label->x(), 0);
    // QRect::right() is the last column inside the rectangle, x + width - 1. In a dialog 400 wide,
    // a label from 0 with width 400 ends at 399, which is still inside.
    EXPECT_LE(label->geometry().right(), dialog.width() - 1);
    // The label must be tall enough for all wrapped lines at its actual width, or the last ones
    // would be cut off.
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
}

TEST(LoginDialog, LinksPointToTheServicePagesAndTheCloseButtonDrawsItsPicture)
{
    DLXAccountSettings settings;
    settings.registerPage = QUrl("https://accounts.example.org/register?from=app&lang=en");
    settings.passwordPage = QUrl("https://accounts.example.org/forgotten");
    DLXLoginDlg dialog(settings);
    const QLabel *registerLink = dialog.findChild<QLabel *>("m_lableRegister");
    const QLabel *passwordLink = dialog.findChild<QLabel *>("m_lablePwdBack");
    const QPushButton *closeButton = dialog.findChild<QPushButton *>("closeButton");
    ASSERT_TRUE(registerLink && passwordLink && closeButton);
    // The link stands in rich text, so the ampersand of the query must be escaped as an entity;
    // the other characters of the address stay unchanged.
    EXPECT_TRUE(registerLink->text().contains(
        "href=\"https://accounts.example.org/register?from=app&amp;lang=en\""));
    EXPECT_TRUE(passwordLink->text().contains("href=\"https://accounts.example.org/forgotten\""));
    EXPECT_EQ(closeButton->styleSheet(),
              QString("background-image: url(:/MainWindow/Resources/MainWindow/close.png); "
                      "border:0px"));
}

// Style sheets and tests reach the form's parts by their object names.
TEST(LoginDialog, EveryPartOfTheFormIsFoundByItsName)
{
    DLXLoginDlg dialog(DLXAccountSettings{});
    const struct
    {
        const char *name;
        const QMetaObject *kind;
    } parts[] = {
        {"verticalLayout", &QVBoxLayout::staticMetaObject},
        {"labelTitle", &QLabel::staticMetaObject},
        {"horizontalLayout", &QHBoxLayout::staticMetaObject},
        {"gridLayout", &QGridLayout::staticMetaObject},
        {"label", &QLabel::staticMetaObject},
        {"m_editAccount", &DLXInputEdit::staticMetaObject},
        {"m_lableRegister", &QLabel::staticMetaObject},
        {"m_editPwd", &DLXInputEdit::staticMetaObject},
        {"m_lablePwdBack", &QLabel::staticMetaObject},
        {"m_remeberpass", &QCheckBox::staticMetaObject},
        {"m_autologin", &QCheckBox::staticMetaObject},
        {"okButton", &QPushButton::staticMetaObject},
    };
    for (const auto &part : parts) {
        // The search goes through all levels and finds layouts as well as widgets. Exactly one hit
        // is required, because a second object with the same name would make lookups by name
        // ambiguous.
        const QList<QObject *> found = dialog.findChildren<QObject *>(part.name);
        ASSERT_EQ(found.size(), 1) << part.name;
        // QMetaObject::cast gives null unless the object is of this class or derived from it, so a
        // part may become a subclass but not another kind of widget.
        EXPECT_TRUE(part.kind->cast(found.front())) << part.name;
    }
    // The accessors and the names must lead to the same objects, not to two boxes of the same
    // kind.
    EXPECT_EQ(dialog.findChild<QCheckBox *>("m_remeberpass"), dialog.rememberBox());
    EXPECT_EQ(dialog.findChild<QCheckBox *>("m_autologin"), dialog.autoLoginBox());
    EXPECT_EQ(dialog.findChild<QGridLayout *>("gridLayout")->itemAtPosition(0, 0)->widget(),
              dialog.findChild<QLabel *>("label"));
}

TEST(LoginDialog, Screenshot)
{
    shelltest::TokenService token;
    DLXLoginDlg dialog(token.settings());
    // The login fails first so that the picture includes the error message. The returned text
    // isn't checked here.
    logIn(dialog, "ann", "wrong password");
    dialog.show();
    shelltest::saveScreenshot(&dialog, "login-error");
}

} // namespace

namespace {

TEST(StartupLogin, SkippedWithoutAServiceAndDecidedByTheDialogWithOne)
{
    XKQDialogAnswers answers;
    int shown = 0;
    // The handler stands in for the user: it counts each dialog and rejects the login dialog by
    // its object name. For other dialogs it returns -1.
    answers.onExec([&shown](QDialog &dialog) {
        ++shown;
        return dialog.objectName() == "DLXLoginDlg" ? int(QDialog::Rejected) : -1;
    });
    // Without a token address there is nothing to log in to, so startup goes on with true and no
    // dialog is run.
    EXPECT_TRUE(runStartupLogin(DLXAccountSettings{}));
    EXPECT_EQ(shown, 0);

    shelltest::TokenService token;
    // The rejected dialog must stop the startup, and the count shows that it was run exactly once.
    EXPECT_FALSE(runStartupLogin(token.settings()));
    EXPECT_EQ(shown, 1);
}

} // namespace

namespace {

// A self-signed pair for 127.0.0.1, made by the openssl tool; false when it is missing.
bool makeCertificate(const QString &folder)
{
    QProcess openssl;
    // The key is written without a passphrase, so the server can load it unattended. The address
    // is also given as a subject alternative name, which is where TLS clients look for the host
    // they connect to.
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                              "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                              "-keyout", folder + "/key.pem", "-out", folder + "/cert.pem"});
    // waitForFinished returns false if the tool can't be started or takes over a minute; the exit
    // status and code then rule out a crash and an error reported by openssl.
    return openssl.waitForFinished(60000) && openssl.exitStatus() == QProcess::NormalExit &&
           openssl.exitCode() == 0;
}

DLXTokenRequest::Outcome requestToken(const DLXAccountSettings &settings)
{
    DLXTokenRequest request;
    QSignalSpy finished(&request, &DLXTokenRequest::finished);
    request.start(settings, QString::fromUtf8(kUser), QString::fromUtf8(kPassword));
    EXPECT_TRUE(finished.wait(20000));
    // If no signal came, the EXPECT above has already failed the test; the fixed value only avoids
    // reading the first entry of an empty list.
    return finished.isEmpty() ? DLXTokenRequest::Refused
                              : finished.first().at(0).value<DLXTokenRequest::Outcome>();
}

TEST(LoginDialog, TheServiceCertificateIsVerified)
{
    QTemporaryDir dir;
    if (!makeCertificate(dir.path()))
        GTEST_SKIP() << "no openssl tool";
    // The user is added to the same folder the service gets as its data folder, and before it
    // starts, so the second request can be granted.
    ASSERT_TRUE(HttpCloudService::addUser(dir.path(), QString::fromUtf8(kUser),
                                          QString::fromUtf8(kPassword)));
    HttpCloudService service;
    HttpCloudOptions options;
    options.dataFolder = dir.path();
    options.listen.certificateFile = dir.filePath("cert.pem");
    options.listen.keyFile = dir.filePath("key.pem");
    QString error;
    ASSERT_TRUE(service.start(options, &error)) << error.toStdString();
    DLXAccountSettings settings;
    settings.tokenUrl =
        QUrl(QString("https://127.0.0.1:%1/account/oauth2/token").arg(service.port()));

    // Untrusted: the service was reached but the request fails, and sends no credentials.
    EXPECT_EQ(requestToken(settings), DLXTokenRequest::Refused);

    // The default configuration applies to the whole process, so the original is kept and put
    // back. The settings are the same in both requests; only the trust in the certificate differs,
    // so that alone turns the refusal into a grant.
    const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = original;
    trusting.addCaCertificates(QSslCertificate::fromPath(dir.filePath("cert.pem")));
    QSslConfiguration::setDefaultConfiguration(trusting);
    EXPECT_EQ(requestToken(settings), DLXTokenRequest::Granted);
    QSslConfiguration::setDefaultConfiguration(original);
}

} // namespace
