// Reads one request from the bytes of a connection as they arrive. The header block and the body
// are bounded: a request beyond either limit is refused before it is buffered whole.
#pragma once

#include "HttpMessage.h"

class HttpRequestParser
{
public:
    enum State { NeedMore, Complete, Failed };

    static constexpr int kMaxHeaderBytes = 16 * 1024;
    static constexpr int kMaxBodyBytes = 1024 * 1024;

    // Feeds received bytes; Complete once the whole request is there.
    State feed(const QByteArray &bytes);
    const HttpRequest &request() const { return m_request; }
    // The status to answer a failed request with (400, 413 or 431).
    int failureStatus() const { return m_failureStatus; }

private:
    State fail(int status);
    bool parseHeader(const QByteArray &block);

    QByteArray m_buffer;
    HttpRequest m_request;
    bool m_headerDone = false;
    qint64 m_bodyLength = 0;
    int m_failureStatus = 400;
    State m_state = NeedMore;
};
