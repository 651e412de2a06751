#include "IntakerConversion.h"

#include "IntakerProgressReport.h"
#include "converters/IntakerConverterFactory.h"
#include "document/GIfcDocument.h"
#include "document/LoadedDocument.h"
#include "text/IntakerText.h"

#include <iKAT.h>

#include <memory>

namespace IntakerConversion {

namespace {

struct ModelCloser
{
    void operator()(_IW_STRUCT *model) const { iwDestroyModel(model); }
};

struct Releaser
{
    void operator()(LoadedDocument *loaded) const { loaded->release(); }
};

} // namespace

bool convert(int32_t fileType, LoadedDocument &loaded, const char *path,
             const IntakerConversionParameters *parameters, const IntakerProgress &progress)
{
    GIfcDocument *document = loaded.document();
    if (!document)
        return false;
    // The conversion uses the document up, also when it fails on the way.
    std::unique_ptr<LoadedDocument, Releaser> usedUp(&loaded);
    const std::string packagePath(path);
    _IW_STRUCT *model = iwInitializeModel();
    const std::unique_ptr<_IW_STRUCT, ModelCloser> owner(model);
    if (model) {
        auto converter = IntakerConverterFactory::create(
            fileType, &model, parameters, progress, static_cast<int>(document->objects().size()));
        if (converter)
            document->accept(*converter);
    }
    // The package holds copies of all it took: the importer's objects go before the save.
    usedUp.reset();
    reportProgress(progress, 50, 100, IntakerStepSave);
    const bool saved = model && iwModelSaveToFile(model, IntakerText::toWide(packagePath).c_str());
    reportProgress(progress, 100, 100, IntakerStepSave);
    return saved;
}

} // namespace IntakerConversion
