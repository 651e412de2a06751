// Feeds arbitrary bytes to the exchange-file reader, walks what it accepted through the C
// interface and interprets its products' geometry. Nothing may crash, hang or read out of
// bounds. The bytes are also read in small parts on several threads, which must give the
// document, or the error, of the read in one pass.
#include "../tests/DocumentDescription.h"
#include "interp/QvGeometryContext.h"
#include "stepweave/Stepweave.h"
#include "store/IfcDocument.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void walkValue(StepweaveHandle value, int depth)
{
    IfcAttribute_GetType(value);
    IfcAttribute_AsDouble(value);
    char text[64];
    IfcAttribute_AsStringN(value, text, sizeof text);
    if (StepweaveHandle entity = IfcAttribute_AsEntity(value))
        Stepweave_CloseHandle(entity);
    if (StepweaveHandle list = IfcAttribute_AsList(value)) {
        const int count = IfcList_GetCount(list);
        for (int i = 0; i < count && depth < 8; ++i) {
            StepweaveHandle item = IfcList_GetItemByIndex(list, i);
            walkValue(item, depth + 1);
            Stepweave_CloseHandle(item);
        }
        Stepweave_CloseHandle(list);
    }
}

void walkDocument(StepweaveHandle document)
{
    StepweaveHandle all = IfcDocument_FindEntities(document, "*");
    const int count = IfcEntities_GetCount(all);
    for (int i = 0; i < count; ++i) {
        StepweaveHandle entity = IfcEntities_GetEntityByIndex(all, i);
        const int attributes = IfcEntity_GetAttributeCount(entity);
        for (int a = 0; a < attributes; ++a) {
            StepweaveHandle attribute = IfcEntity_GetAttributeByIndex(entity, a);
            walkValue(attribute, 0);
            Stepweave_CloseHandle(attribute);
        }
        Stepweave_CloseHandle(entity);
    }
    Stepweave_CloseHandle(all);
    char text[64];
    IfcDocument_GetHeaderParameterN(document, "FILE_NAME", "name", text, sizeof text);
}

void interpretDocument(StepweaveHandle document)
{
    auto &doc = *static_cast<Stepweave::IfcDocument *>(
        static_cast<Stepweave::IRefCountedObject *>(document));
    Stepweave::QvGeometryContext context;
    size_t reported = 0;
    context.objectCallback = [&](Stepweave::IfcEntity *, Stepweave::GeomPtr g,
                                 const Stepweave::QvPlacement *,
                                 int32_t) { reported += Stepweave::boundsOf(*g).empty() ? 0 : 1; };
    context.readProjectUnits(doc);
    context.readGlobalOffset(doc);
    context.readSpatialContainment(doc);
    context.readOpenings(doc);
    context.readAggregates(doc);
    context.processProducts(doc);
}

// Cuts from a part per instance to a few instances per part, so that even a small input is cut
// inside its texts, comments and references.
void compareReadInParts(const std::string &text)
{
    const std::string onePass = StepweaveTest::readAs(text, {});
    for (const Stepweave::QVIFC::ReadSplit split : {Stepweave::QVIFC::ReadSplit{3, 40, 0},
                                                    Stepweave::QVIFC::ReadSplit{2, 1, 0}}) {
        if (StepweaveTest::readAs(text, split) != onePass) {
            std::fprintf(stderr, "read in parts of %zu bytes differs from the read in one pass\n",
                         split.partBytes);
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    StepweaveHandle server = Stepweave_CreateServer();
    StepweaveHandle document =
        IfcSvr_OpenDocumentFromMemory(server, reinterpret_cast<const char *>(data), size);
    if (document) {
        walkDocument(document);
        interpretDocument(document);
        Stepweave_CloseHandle(document);
    }
    Stepweave_CloseHandle(server);
    compareReadInParts(std::string(reinterpret_cast<const char *>(data), size));
    return 0;
}
