// The plug-in's six calls. Nothing thrown inside may cross this edge: a failure reads as no
// document, no names or no package.
#include "IntakerConversion.h"
#include "IntakerProgressReport.h"
#include "document/GIfcDocument.h"
#include "document/IntakerNameLists.h"
#include "document/LoadedDocument.h"
#include "text/IntakerText.h"

#include <intaker/Intaker.h>

#include <iKAT.h>

namespace {

// The cast holds only for handles that came from IfcLoadFile, which gives out a LoadedDocument as
// an untyped pointer.
LoadedDocument *loadedOf(void *handle)
{
    return static_cast<LoadedDocument *>(handle);
}

// Null for a null handle. After a conversion this may read the file again and throw, so callers
// keep it inside their try block.
GIfcDocument *documentOf(void *handle)
{
    return handle ? loadedOf(handle)->document() : nullptr;
}

using AppendNames = void (*)(const GIfcDocument &, std::vector<std::string> &);

// Adds to the list without clearing it, so one list can collect groups and then systems, and a
// caller that reuses a list must empty it first.
void appendNames(void *document, IntakerNameList *names, AppendNames append)
{
    if (!names)
        return;
    try {
        if (const GIfcDocument *loaded = documentOf(document))
            append(*loaded, *names);
    } catch (...) {
        // Out of memory: the list keeps what was appended before.
    }
}

} // namespace

INTAKER_API void *IfcLoadFile(const char *path, const IntakerProgress *progress)
{
    try {
        // A null observer becomes a pair without a function, which reportProgress passes over.
        const IntakerProgress observer = progress ? *progress : IntakerProgress();
        if (!path)
            return nullptr;
        // Ownership goes to the caller here and ends in IfcUnloadFile.
        return LoadedDocument::load(path, observer).release();
    } catch (...) {
        return nullptr;
    }
}

INTAKER_API void IfcUnloadFile(void *document)
{
    // Deleting null does nothing, so the handle of a failed load may be passed too.
    delete loadedOf(document);
}

INTAKER_API int32_t IfcGetFileType(void *document)
{
    try {
        const GIfcDocument *loaded = documentOf(document);
        if (!loaded)
            return IntakerFileUnknown;
        const std::string &application = loaded->applicationFullName();
        // The order decides when a name holds several of these words: "MagiCAD for Revit" is a
        // MagiCAD file, not a Revit one. The search is case-sensitive.
        if (application.find("MagiCAD") != std::string::npos)
            return IntakerFileMagiCAD;
        if (application.find("Revit") != std::string::npos)
            return IntakerFileRevit;
        if (application.find("Tekla") != std::string::npos)
            return IntakerFileTekla;
    } catch (...) {
        // A document read again after a conversion may fail to read: no known type.
    }
    return IntakerFileUnknown;
}

INTAKER_API void IfcGetGroupList(void *document, IntakerNameList *names)
{
    appendNames(document, names, &IntakerNameLists::appendGroupNames);
}

INTAKER_API void IfcGetSystemList(void *document, IntakerNameList *names)
{
    appendNames(document, names, &IntakerNameLists::appendSystemNames);
}

INTAKER_API bool IfcConvert2IKAT(int32_t fileType, void *document, const char *path,
                                 const IntakerConversionParameters *parameters,
                                 const IntakerProgress *progress)
{
    // Parameters may be null and are passed on as they are. Whatever the result, the handle stays
    // the caller's and still has to be unloaded.
    if (!document || !path)
        return false;
    try {
        const IntakerProgress observer = progress ? *progress : IntakerProgress();
        return IntakerConversion::convert(fileType, *loadedOf(document), path, parameters,
                                          observer);
    } catch (...) {
        return false;
    }
}
