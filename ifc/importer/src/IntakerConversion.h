// Converts a loaded document into a model package file.
#pragma once

#include <intaker/Intaker.h>

class GIfcDocument;

namespace IntakerConversion {

// Walks the document with the converter of the file type (none for other types: the package
// then holds no converted objects) and saves the package; true when it was written.
bool convert(int32_t fileType, GIfcDocument &document, const char *path,
             const IntakerConversionParameters *parameters, const IntakerProgress &progress);

} // namespace IntakerConversion
