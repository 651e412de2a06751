/*
 * Makes no converter for any file type, so a conversion walks no objects before it saves the
 * package.
 */
#include "IntakerConverterFactory.h"

namespace IntakerConverterFactory {

std::unique_ptr<GIfcObjectVisitor> create(int32_t, _IW_STRUCT *const *,
                                          const IntakerConversionParameters *,
                                          const IntakerProgress &, int)
{
    return nullptr;
}

} // namespace IntakerConverterFactory
