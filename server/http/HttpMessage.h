// One HTTP/1.1 request as the server received it, and the response it sends back.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QUrlQuery>

struct HttpRequest
{
    QByteArray method;
    QString path;    // decoded, without the query
    QUrlQuery query; // the raw query; keys without a value are present with an empty one
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;

    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
};

struct HttpResponse
{
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    QMap<QByteArray, QByteArray> headers;

    static HttpResponse json(int status, const QByteArray &body);
    // An OAuth2-style error object: {"error": code}.
    static HttpResponse error(int status, const QString &code);
    QByteArray serialized() const;
};
