// Fuzz target: arbitrary bytes as a geometry object's text form ("VMKG" and base64) or, without
// the prefix, as its stream. Reading must answer an object or null, never crash or allocate
// without bound; an object that reads writes a text that reads back to the same bytes, and
// survives a copy and a transform.
#include <CRefPtr.h>
#include <objects/CGeometry.h>

#include <cstdlib>
#include <string>

using namespace vmk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    CRefPtr<CGeometry> object(text.compare(0, 4, "VMKG") == 0
                                  ? CGeometry::LoadFromStr(text)
                                  : CGeometry::CreateGeometry(data, size));
    if (!object)
        return 0;
    const std::vector<std::uint8_t> bytes = object->ToBytes();
    const CRefPtr<CGeometry> again(CGeometry::LoadFromStr(object->AsString()));
    if (!again || again->ToBytes() != bytes)
        std::abort();
    const CRefPtr<CGeometry> copy(object->Clone());
    copy->Transform(CMatrix4::Translation({1.5, -2, 3}));
    return 0;
}
