// The plug-in's six calls. Nothing thrown inside may cross this edge: a failure reads as no
// document, no names or no package.
#include "IntakerConversion.h"
#include "IntakerProgressReport.h"
#include "document/GIfcDocument.h"
#include "document/IntakerNameLists.h"
#include "text/IntakerText.h"

#include <intaker/Intaker.h>

#include <iKAT.h>

namespace {

std::shared_ptr<GIfcDocument> openDocument(const char *path)
{
    StepweaveHandle server = Stepweave_CreateServer();
    if (!server)
        return nullptr;
    StepweaveHandle handle = IfcSvr_OpenDocument(server, path);
    // The engine's document does not depend on the server once opened.
    Stepweave_CloseHandle(server);
    if (!handle)
        return nullptr;
    return adoptHandle<GIfcDocument>(handle);
}

void loadDocument(GIfcDocument &document, const IntakerProgress &progress)
{
    using Step = void (GIfcDocument::*)();
    struct LoadStep
    {
        int position;
        int step;
        Step run;
    };
    static const LoadStep steps[] = {
        {10, IntakerStepHeader, &GIfcDocument::readHeader},
        {20, IntakerStepApplication, &GIfcDocument::readApplication},
        {30, IntakerStepRelationships, &GIfcDocument::readRelationships},
        {40, IntakerStepTypes, &GIfcDocument::readTypes},
        {50, IntakerStepPropertySets, &GIfcDocument::readPropertySets},
        {60, IntakerStepMaterials, &GIfcDocument::readMaterials},
        {70, IntakerStepGroups, &GIfcDocument::readGroups},
    };
    for (const LoadStep &each : steps) {
        reportProgress(progress, each.position, 100, each.step);
        (document.*each.run)();
    }
    reportProgress(progress, 100, 100, IntakerStepGeometry);
    document.readGeometry();
}

// The document behind a handle: IfcLoadFile hands out a holder of the shared document.
using DocumentHolder = std::shared_ptr<GIfcDocument>;

GIfcDocument *documentOf(void *handle)
{
    return handle ? static_cast<DocumentHolder *>(handle)->get() : nullptr;
}

using AppendNames = void (*)(const GIfcDocument &, std::vector<std::string> &);

void appendNames(void *document, IntakerNameList *names, AppendNames append)
{
    const GIfcDocument *loaded = documentOf(document);
    if (!loaded || !names)
        return;
    try {
        append(*loaded, *names);
    } catch (...) {
        // Out of memory: the list keeps what was appended before.
    }
}

} // namespace

INTAKER_API void *IfcLoadFile(const char *path, const IntakerProgress *progress)
{
    try {
        const IntakerProgress observer = progress ? *progress : IntakerProgress();
        if (!path)
            return nullptr;
        auto holder = std::make_unique<DocumentHolder>(openDocument(path));
        if (!*holder)
            return nullptr;
        loadDocument(**holder, observer);
        return holder.release();
    } catch (...) {
        return nullptr;
    }
}

INTAKER_API void IfcUnloadFile(void *document)
{
    delete static_cast<DocumentHolder *>(document);
}

INTAKER_API int32_t IfcGetFileType(void *document)
{
    const GIfcDocument *loaded = documentOf(document);
    if (!loaded)
        return IntakerFileUnknown;
    const std::string &application = loaded->applicationFullName();
    if (application.find("MagiCAD") != std::string::npos)
        return IntakerFileMagiCAD;
    if (application.find("Revit") != std::string::npos)
        return IntakerFileRevit;
    if (application.find("Tekla") != std::string::npos)
        return IntakerFileTekla;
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
    GIfcDocument *loaded = documentOf(document);
    if (!loaded || !path)
        return false;
    try {
        const IntakerProgress observer = progress ? *progress : IntakerProgress();
        return IntakerConversion::convert(fileType, *loaded, path, parameters, observer);
    } catch (...) {
        return false;
    }
}
