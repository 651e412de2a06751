// Fuzz target: arbitrary bytes as a grid or record grid layout, in the XML form when they start
// like XML and in the stream form otherwise. Reading must end with a document or an
// XKQException, never a crash or an unbounded allocation; a document that reads must also
// write both forms again (or refuse a text that has no GBK form).
#include "GridSettingTestSupport.h"

#include <QByteArray>

#include <functional>
#include <memory>

namespace {

using Factory = std::function<std::unique_ptr<XKQCustomGridSetting>()>;

void readAndWrite(const Factory &make, const std::function<void(XKQCustomGridSetting &)> &read)
{
    auto setting = make();
    try {
        read(*setting);
        setting->setUpdating(false);
        streamBytes(*setting);
        xmlText(*setting);
    } catch (const XKQException &) {
    }
}

bool looksLikeXml(const QByteArray &bytes)
{
    return bytes.trimmed().startsWith('<');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const Factory documents[] = {
        [] { return std::unique_ptr<XKQCustomGridSetting>(NamedGridSetting::create()); },
        [] { return std::unique_ptr<XKQCustomGridSetting>(NamedRecordGridSetting::create()); }};
    for (const Factory &make : documents) {
        if (looksLikeXml(bytes))
            readAndWrite(make,
                         [&](XKQCustomGridSetting &s) { loadXml(s, QString::fromUtf8(bytes)); });
        else
            readAndWrite(make, [&](XKQCustomGridSetting &s) { loadStream(s, bytes); });
    }
    return 0;
}
