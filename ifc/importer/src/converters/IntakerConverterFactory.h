// Chooses the converter of a file type.
#pragma once

#include "converters/IntakerConverter.h"

#include <intaker/Intaker.h>

#include <iKAT.h>

#include <memory>

namespace IntakerConverterFactory {

// The converter for MagiCAD (1), Revit (2) or Tekla (3) files, its progress maximum set to
// objectCount; null for any other type.
std::unique_ptr<IntakerConverter> create(int32_t fileType, _IW_STRUCT *const *model,
                                         const IntakerConversionParameters *parameters,
                                         const IntakerProgress &progress, int objectCount);

} // namespace IntakerConverterFactory
