/*
 * Feeds the request parser bytes directly, without a socket, and checks the request it puts
 * together from pieces and the status it gives for input it refuses.
 */
#include "HttpRequestParser.h"

#include <gtest/gtest.h>

namespace {

TEST(HttpRequestParser, ReadsARequestArrivingInPieces)
{
    HttpRequestParser parser;
    EXPECT_EQ(parser.feed("POST /account/oauth2/to"), HttpRequestParser::NeedMore);
    // The first cut fell inside the path; this piece ends with 2 of the 5 body bytes, so the
    // parser still needs the "cde" below.
    EXPECT_EQ(parser.feed("ken?x=1&all HTTP/1.1\r\nContent-Length: 5\r\nX-A:  b \r\n\r\nab"),
              HttpRequestParser::NeedMore);
    EXPECT_EQ(parser.feed("cde"), HttpRequestParser::Complete);
    const HttpRequest &request = parser.request();
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.path, QString("/account/oauth2/token"));
    EXPECT_TRUE(request.query.hasQueryItem("all"));
    // Sent as "X-A" with spaces around the value: the lookup ignores case and the value comes back
    // trimmed.
    EXPECT_EQ(request.header("x-a"), QByteArray("b"));
    EXPECT_EQ(request.body, QByteArray("abcde"));
}

TEST(HttpRequestParser, RefusesWhatItCannotOrWillNotRead)
{
    // The first two rows pass a limit by little, and the body limit is enforced on the announced
    // length, as no body follows. The length of twenty nines does not fit 64 bits and must not
    // wrap round to a small number.
    const struct
    {
        QByteArray bytes;
        int status;
    } cases[] = {
        {"GET / HTTP/1.1\r\nX: " + QByteArray(HttpRequestParser::kMaxHeaderBytes, 'a'), 431},
        {"POST / HTTP/1.1\r\nContent-Length: " +
             QByteArray::number(HttpRequestParser::kMaxBodyBytes + 1) + "\r\n\r\n",
         413},
        {"POST / HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n", 400},
        {"POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
        {"GET http://elsewhere/ HTTP/1.1\r\n\r\n", 400},
        {"GET /\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nno colon here\r\n\r\n", 400},
    };
    for (const auto &c : cases) {
        HttpRequestParser parser;
        EXPECT_EQ(parser.feed(c.bytes), HttpRequestParser::Failed) << c.bytes.left(60).data();
        EXPECT_EQ(parser.failureStatus(), c.status) << c.bytes.left(60).data();
    }
}

} // namespace
