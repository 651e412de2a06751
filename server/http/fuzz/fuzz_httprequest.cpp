// Fuzz target: arbitrary bytes as what a client sends the data server. The first byte sets the
// size of the pieces the rest arrives in. The parser must end with a request or a refusal within
// its bounds, never a crash, and the pieces must make no difference: the request read piece by
// piece is the one read at once.
#include "HttpRequestParser.h"

#include <algorithm>
#include <cstdlib>

namespace {

HttpRequestParser::State parseInPieces(HttpRequestParser &parser, const QByteArray &bytes,
                                       int pieceSize)
{
    HttpRequestParser::State state = HttpRequestParser::NeedMore;
    for (int at = 0; at < bytes.size() && state == HttpRequestParser::NeedMore; at += pieceSize)
        state = parser.feed(bytes.mid(at, pieceSize));
    return state;
}

bool sameRequest(const HttpRequest &a, const HttpRequest &b)
{
    return a.method == b.method && a.path == b.path && a.headers == b.headers && a.body == b.body &&
           a.query.query(QUrl::FullyEncoded) == b.query.query(QUrl::FullyEncoded);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int pieceSize = 1 + data[0] % 64;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    HttpRequestParser whole;
    HttpRequestParser pieces;
    const HttpRequestParser::State atOnce =
        parseInPieces(whole, bytes, std::max(1, int(bytes.size())));
    const HttpRequestParser::State inPieces = parseInPieces(pieces, bytes, pieceSize);
    if (atOnce != inPieces)
        std::abort();
    if (atOnce == HttpRequestParser::Failed && whole.failureStatus() != pieces.failureStatus())
        std::abort();
    if (atOnce == HttpRequestParser::Complete && !sameRequest(whole.request(), pieces.request()))
        std::abort();
    return 0;
}
