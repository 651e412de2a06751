// Fuzz target: arbitrary bytes as a change log, read directly and through the remote-call
// framing. Reading must end with a log or an exception, never a crash or an unbounded
// allocation. A log that reads writes a form that reads back to itself: the first writing may
// normalise what the reader accepts (a flag byte other than 0 or 1), the second may not.
#include "DLXChangelog.h"
#include "MemoryStream.h"

#include <QBuffer>

#include <cstdlib>

namespace {

QByteArray rewritten(const QByteArray &bytes)
{
    QByteArray source = bytes;
    QBuffer buffer(&source);
    buffer.open(QIODevice::ReadOnly);
    DLXChangelog log;
    log.loadFromStream(&buffer);
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    log.saveToStream(&written);
    return written.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QByteArray once;
    try {
        once = rewritten(bytes);
    } catch (const std::exception &) {
        once.clear();
    }
    if (!once.isEmpty()) {
        try {
            if (rewritten(once) != once)
                std::abort();
        } catch (const std::exception &) {
            std::abort(); // the writer made what the reader refuses
        }
    }
    try {
        CorvaneNet::MemoryStream stream(std::vector<char>(bytes.begin(), bytes.end()));
        DLXChangelog log;
        readChangelog(stream, log);
    } catch (const std::exception &) {
    }
    return 0;
}
