/*
 * Collects bytes until the header block is complete, checks it, then waits for as many body bytes
 * as it announces. The state moves from needing more to complete or failed and stays there, so one
 * parser serves one request and later bytes are ignored.
 */
#include "HttpRequestParser.h"

#include <QUrl>

HttpRequestParser::State HttpRequestParser::fail(int status)
{
    m_failureStatus = status;
    m_state = Failed;
    m_buffer.clear();
    return m_state;
}

bool HttpRequestParser::parseHeader(const QByteArray &block)
{
    const QList<QByteArray> lines = block.split('\n');
    // Splitting at the line feed leaves a carriage return on each line, which the trimming
    // removes.
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1."))
        return false;
    m_request.method = requestLine[0];
    const QByteArray target = requestLine[1];
    if (!target.startsWith('/'))
        return false;
    const int question = target.indexOf('?');
    // The query is cut off before decoding, so an encoded question mark stays in the path:
    // "/a%3Fb?x=1" gives the path "/a?b" and the query "x=1".
    m_request.path =
        QUrl::fromPercentEncoding(target.left(question < 0 ? target.size() : question));
    if (question >= 0)
        m_request.query.setQuery(QString::fromLatin1(target.mid(question + 1)));
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        const int colon = line.indexOf(':');
        if (colon <= 0)
            return false;
        // A repeated header replaces the earlier one, so the last value counts.
        m_request.headers.insert(line.left(colon).trimmed().toLower(),
                                 line.mid(colon + 1).trimmed());
    }
    if (m_request.headers.contains("transfer-encoding"))
        return false; // chunked bodies are not needed by any client of this server
    bool ok = true;
    const QByteArray length = m_request.header("content-length");
    m_bodyLength = length.isEmpty() ? 0 : length.toLongLong(&ok);
    return ok && m_bodyLength >= 0;
}

HttpRequestParser::State HttpRequestParser::feed(const QByteArray &bytes)
{
    if (m_state != NeedMore)
        return m_state;
    m_buffer += bytes;
    if (!m_headerDone) {
        const int end = m_buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return m_buffer.size() > kMaxHeaderBytes ? fail(431) : NeedMore;
        // Needed as well as the check above, since one large read can bring an oversized block
        // together with its end.
        if (end > kMaxHeaderBytes)
            return fail(431);
        if (!parseHeader(m_buffer.left(end)))
            return fail(400);
        // Goes by the announced length, so an oversized body is refused without waiting for it. It
        // also keeps the later cast to int in range.
        if (m_bodyLength > kMaxBodyBytes)
            return fail(413);
        m_buffer.remove(0, end + 4);
        m_headerDone = true;
    }
    if (m_buffer.size() < m_bodyLength)
        return NeedMore;
    m_request.body = m_buffer.left(int(m_bodyLength));
    m_buffer.clear();
    return m_state = Complete;
}
