// Fuzz target: arbitrary bytes as a remote-call request and as a response. Reading must end
// with a package or an exception, never a crash or an unbounded allocation.
#include "DLXRequestPackage.h"
#include "DLXResponsePackage.h"
#include "MemoryStream.h"
#include "TVQEngineUtils.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool ready = [] {
        tvq::setDefaultEngineFileName(QDir(QStringLiteral(LOFTWISE_PROGRAM_DIR))
                                          .filePath(tvq::CTVQEngineUtils::libraryFileName()));
        registerRemoteCallTypes();
        return true;
    }();
    (void)ready;
    const std::vector<char> bytes(reinterpret_cast<const char *>(data),
                                  reinterpret_cast<const char *>(data) + size);
    try {
        CorvaneNet::MemoryStream stream(bytes);
        DLXRequestPackage request;
        request.readFrom(stream);
    } catch (const std::exception &) {
    }
    try {
        CorvaneNet::MemoryStream stream(bytes);
        DLXResponsePackage response;
        response.readFrom(stream);
    } catch (const std::exception &) {
    }
    return 0;
}
