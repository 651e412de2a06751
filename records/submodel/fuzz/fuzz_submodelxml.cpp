// Fuzz target: arbitrary bytes as the XML text of a sub-model definition, read by the record
// framework's definition (which then writes its XML and stream forms again) and by the engine's
// (which then selects a sub-model of a fixture model). Each must end with a result or an
// exception, never a crash or an unbounded allocation.
#include "CTVQSubModelInfo.h"
#include "FuzzInputs.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    CTVQSubModelInfo *info = new CTVQSubModelInfo;
    info->AddRef();
    try {
        info->setXMLText(text);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        info->saveToStream(&out);
        info->toXmlText();
    } catch (const XKQException &) {
    }
    info->Release();
    fuzzinputs::subModelDefinition(data, size);
    return 0;
}
