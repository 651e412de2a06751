/*
 * Builds responses and turns them into the bytes sent on the connection. Handlers fill in a
 * status, a type and a body, and the length is worked out only when the response is written, so it
 * fits the final body.
 */
#include "HttpMessage.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 413:
        return "Payload Too Large";
    case 431:
        return "Request Header Fields Too Large";
    // The phrase is only for people to read; clients go by the number, so a status not listed here
    // still gives a usable line.
    default:
        return "Error";
    }
}

} // namespace

HttpResponse HttpResponse::json(int status, const QByteArray &body)
{
    HttpResponse response;
    response.status = status;
    response.body = body;
    return response;
}

HttpResponse HttpResponse::error(int status, const QString &code)
{
    return json(status, QJsonDocument(QJsonObject{{"error", code}}).toJson(QJsonDocument::Compact));
}

QByteArray HttpResponse::serialized() const
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    out += "Content-Type: " + contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    // Tells the client not to send another request here, as the server closes the connection after
    // one answer.
    out += "Connection: close\r\n";
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        out += it.key() + ": " + it.value() + "\r\n";
    return out + "\r\n" + body;
}
