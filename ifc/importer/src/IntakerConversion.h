// Converts a loaded document into a model package file.
#pragma once

#include <intaker/Intaker.h>

class LoadedDocument;

namespace IntakerConversion {

// Walks the document with the converter of the file type (none for other types: the package
// then holds no converted objects) and saves the package; true when it was written. The
// document is let go before the save (see LoadedDocument).
bool convert(int32_t fileType, LoadedDocument &loaded, const char *path,
             const IntakerConversionParameters *parameters, const IntakerProgress &progress);

} // namespace IntakerConversion
