// Fuzz target: arbitrary bytes as a sub-model stream. Loading must end with a definition or an
// exception, never a crash or an unbounded allocation; what loads must write again.
#include "CTVQSubModelInfo.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    CTVQSubModelInfo *info = new CTVQSubModelInfo;
    info->AddRef();
    try {
        info->loadFromStream(&device);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        info->saveToStream(&out);
        info->toXmlText();
    } catch (const XKQException &) {
    }
    info->Release();
    return 0;
}
