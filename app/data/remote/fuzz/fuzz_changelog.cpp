// Fuzz target: arbitrary bytes as a change log, read directly and through the remote-call
// framing. Reading must end with a log or an exception, never a crash or an unbounded
// allocation; a log that reads writes back to the same bytes.
#include "DLXChangelog.h"
#include "MemoryStream.h"

#include <QBuffer>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    try {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        DLXChangelog log;
        log.loadFromStream(&buffer);
        QBuffer written;
        written.open(QIODevice::WriteOnly);
        log.saveToStream(&written);
        if (written.data() != bytes.left(int(buffer.pos())))
            std::abort();
    } catch (const std::exception &) {
    }
    try {
        CorvaneNet::MemoryStream stream(std::vector<char>(bytes.begin(), bytes.end()));
        DLXChangelog log;
        readChangelog(stream, log);
    } catch (const std::exception &) {
    }
    return 0;
}
