// A stand-in of the importer plug-in for the binding's tests: documents are counted, a path
// "null.ifc" gives no document, loading reports two steps ("quiet.ifc" none), and there is no
// conversion export.
#include <intaker/Intaker.h>

#include <cstring>
#include <set>

namespace {

std::set<void *> &openDocuments()
{
    static std::set<void *> documents;
    return documents;
}
int g_unloads = 0;
int g_badUnloads = 0;

} // namespace

INTAKER_API void *IfcLoadFile(const char *path, const IntakerProgress *progress)
{
    if (progress && progress->function && !std::strstr(path, "quiet.ifc")) {
        progress->function(progress->context, 1, 10, IntakerStepHeader, nullptr, nullptr);
        progress->function(progress->context, 5, 10, IntakerStepHeader, nullptr, nullptr);
        progress->function(progress->context, 2, 4, 12, nullptr, nullptr);
    }
    if (std::strstr(path, "null.ifc"))
        return nullptr;
    void *document = new char[1];
    openDocuments().insert(document);
    return document;
}

INTAKER_API void IfcUnloadFile(void *document)
{
    ++g_unloads;
    if (!openDocuments().erase(document)) {
        ++g_badUnloads;
        return;
    }
    delete[] static_cast<char *>(document);
}

INTAKER_API int32_t IfcGetFileType(void *)
{
    return IntakerFileRevit;
}

INTAKER_API void IfcGetSystemList(void *, IntakerNameList *names)
{
    names->push_back("Supply");
}

extern "C" __attribute__((visibility("default"))) int StubIntakerUnloads(int *badUnloads)
{
    *badUnloads = g_badUnloads;
    return g_unloads;
}
