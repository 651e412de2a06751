#include "converters/IntakerConverterFactory.h"

#include "converters/GMagiCADConverter_1.h"
#include "converters/GRevitMEPConverter_1.h"
#include "converters/GTeklaConverter_1.h"

namespace IntakerConverterFactory {

std::unique_ptr<IntakerConverter> create(int32_t fileType, _IW_STRUCT *const *model,
                                         const IntakerConversionParameters *parameters,
                                         const IntakerProgress &progress, int objectCount)
{
    std::unique_ptr<IntakerConverter> made;
    switch (fileType) {
    case IntakerFileMagiCAD:
        made = std::make_unique<GMagiCADConverter_1>(model, parameters, progress);
        break;
    case IntakerFileRevit:
        made = std::make_unique<GRevitMEPConverter_1>(model, parameters, progress);
        break;
    case IntakerFileTekla:
        made = std::make_unique<GTeklaConverter_1>(model, parameters, progress);
        break;
    default:
        return nullptr;
    }
    made->setProgressMaximum(objectCount);
    return made;
}

} // namespace IntakerConverterFactory
