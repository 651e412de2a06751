/*
 * Posts the credentials and turns what ends the request, be it a reply, a network error or the
 * timer, into an Outcome sent with finished(). start() first drops a request still running, and
 * m_reply marks the current one. The timer aborts the reply and so ends in onReplyFinished() like
 * a normal end, while abort() disconnects first and stays silent.
 */
#include "DLXTokenRequest.h"

#include "DLXServiceReply.h"
#include "NetworkAdapters.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <utility>

namespace {

// One probe serves all requests of the process; the setter returns the old one so that a caller
// can put it back.
DLXTokenRequest::ConnectedStateProbe g_connectedState = vmk::hasConnectedNetwork;

} // namespace

DLXTokenRequest::ConnectedStateProbe
DLXTokenRequest::setConnectedStateProbe(ConnectedStateProbe probe)
{
    return std::exchange(g_connectedState, probe);
}

DLXTokenRequest::DLXTokenRequest(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_timeout(new QTimer(this))
{
    // Lets the Outcome argument of finished() pass through queued connections.
    qRegisterMetaType<Outcome>();
    m_timeout->setSingleShot(true);
    connect(m_timeout, &QTimer::timeout, this, [this] {
        // Set before the abort, because abort() makes the reply emit finished() and
        // onReplyFinished() reads this flag.
        m_timedOut = true;
        if (m_reply)
            m_reply->abort();
    });
}

QByteArray DLXTokenRequest::formBody(const QString &user, const QString &password)
{
    // Without the encoding an "&" in a password would end the field: "a&b" is sent as "a%26b".
    return "grant_type=password&username=" + QUrl::toPercentEncoding(user) +
           "&password=" + QUrl::toPercentEncoding(password);
}

void DLXTokenRequest::start(const DLXAccountSettings &settings, const QString &user,
                            const QString &password)
{
    abort();
    m_timedOut = false;
    // Without a network only a service on this machine can answer: say so before trying.
    if (!DLXAccountSettings::isOnThisMachine(settings.tokenUrl) && !g_connectedState()) {
        // Queued, so that finished() comes after start() has returned, as it does for a posted
        // request. isRunning() is false meanwhile.
        QMetaObject::invokeMethod(
            this, [this] { emit finished(NoConnection, QString()); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(settings.tokenUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Loftwise 2.0"));
    request.setRawHeader(
        "Authorization",
        "Basic " +
            (settings.clientId + QLatin1Char(':') + settings.clientSecret).toUtf8().toBase64());
    // A redirect would carry the credentials to another address: it is an answer, not followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    m_reply = m_network->post(request, formBody(user, password));
    connect(m_reply, &QNetworkReply::finished, this, &DLXTokenRequest::onReplyFinished);
    m_timeout->start(settings.timeoutMs);
}

void DLXTokenRequest::abort()
{
    m_timeout->stop();
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    // Must precede the abort, whose finished() signal would otherwise reach onReplyFinished().
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

DLXTokenRequest::Outcome DLXTokenRequest::evaluate(int status, const QByteArray &body,
                                                   QString *token)
{
    // Cleared first, so the token is non-empty only with Granted. A 302 gives Refused, and so does
    // a 200 without a token.
    token->clear();
    if (status == 0)
        return Unreachable;
    if (status == 401)
        return WrongCredentials;
    if (status != 200)
        return Refused;
    *token = DLXServiceReply::stringMember(body, "access_token");
    return token->isEmpty() ? Refused : Granted;
}

void DLXTokenRequest::onReplyFinished()
{
    m_timeout->stop();
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    if (!reply)
        return;
    // The reply is still emitting its signal, so it may not be deleted here; it stays readable
    // until control returns to the event loop.
    reply->deleteLater();
    // A time-out counts as 0 even if a status had already arrived. A reply without a status also
    // yields 0, through the invalid QVariant.
    const int status =
        m_timedOut ? 0 : reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A service that took the connection and then refused TLS, or closed or reset it without a
    // reply, was reached: the request failed, not the connection.
    const QNetworkReply::NetworkError error = reply->error();
    if (status == 0 && !m_timedOut &&
        (error == QNetworkReply::SslHandshakeFailedError ||
         error == QNetworkReply::RemoteHostClosedError)) {
        emit finished(Refused, QString());
        return;
    }
    QString token;
    const Outcome outcome =
        evaluate(status, reply->isOpen() ? reply->readAll() : QByteArray(), &token);
    emit finished(outcome, token);
}
