// One OAuth2 password-grant request to the account service, asynchronous: the credentials go in
// a UTF-8 form body (never in the address), the client pair in HTTP Basic authorisation, TLS is
// verified by Qt, and a time-out or abort() ends it. Success only on a 200 reply whose body is a
// JSON object with a non-empty "access_token".
#pragma once

#include "DLXAccountSettings.h"

#include <QNetworkReply>
#include <QObject>
#include <QPointer>

class QNetworkAccessManager;

class QTimer;

class DLXTokenRequest : public QObject
{
    Q_OBJECT

public:
    enum Outcome {
        Granted,
        WrongCredentials, // 401
        Unreachable,      // refused, unknown host, time-out
        Refused,          // any other reply, a 200 without a token, TLS refused
        NoConnection      // the machine is not connected and the service is not on it
    };
    Q_ENUM(Outcome)

    explicit DLXTokenRequest(QObject *parent = nullptr);

    // Starts the request; finished() follows exactly once unless abort() comes first.
    void start(const DLXAccountSettings &settings, const QString &user, const QString &password);
    void abort();
    bool isRunning() const { return m_reply != nullptr; }

    // Answers whether the machine is connected to a network; returns the previous one.
    using ConnectedStateProbe = bool (*)();
    static ConnectedStateProbe setConnectedStateProbe(ConnectedStateProbe probe);

    // The form body for the credentials, UTF-8 and percent-encoded.
    static QByteArray formBody(const QString &user, const QString &password);
    // The outcome of a finished reply's status (0: no reply) and body.
    static Outcome evaluate(int status, const QByteArray &body, QString *token);

signals:
    void finished(DLXTokenRequest::Outcome outcome, const QString &accessToken);

private:
    void onReplyFinished();

    QNetworkAccessManager *m_network;
    QTimer *m_timeout;
    QPointer<QNetworkReply> m_reply;
    bool m_timedOut = false;
};
